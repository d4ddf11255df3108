#!/usr/bin/env python3
"""Writes the text form files of the program into resources/forms/: Main.dfm (the main window
with its 16 x 9 channel grid and the settings panel), Modul.dfm (the data module: menus, image
list, timer, file dialogs), Start.dfm (the start-up picture) and About.dfm.

The grid and the long component families are generated here rather than typed; the pictures
come from resources/pictures/ (see gen-pictures.py) and are stored in the forms as the class
library's binary property data. Run from anywhere; the results are committed."""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FORMS = os.path.join(ROOT, "resources", "forms")
PICTURES = os.path.join(ROOT, "resources", "pictures")


# ---- Form file writer -------------------------------------------------------------------------

class Raw(str):
    """A value written as it stands: identifiers, numbers, sets, references."""


class Binary(bytes):
    """A binary property, written as {hex} lines."""


class Items(list):
    """A collection property: a list of dicts, written as < item ... end >."""


def quote(text):
    """A string literal of the form file: ASCII runs in quotes, other characters as #code."""
    out, run = [], ""
    for ch in text:
        if 32 <= ord(ch) < 127:
            run += "''" if ch == "'" else ch
        else:
            if run:
                out.append("'" + run + "'")
                run = ""
            out.append("#%d" % ord(ch))
    if run or not out:
        out.append("'" + run + "'")
    return "".join(out)


def value(v, indent):
    pad = "  " * indent
    if isinstance(v, Raw):
        return str(v)
    if isinstance(v, bool):
        return "True" if v else "False"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, str):
        return quote(v)
    if isinstance(v, Binary):
        hexs = v.hex().upper()
        lines = [hexs[i:i + 64] for i in range(0, len(hexs), 64)]
        return "{\n" + "\n".join(pad + "  " + line for line in lines) + "}"
    if isinstance(v, Items):
        parts = []
        for item in v:
            body = "".join("%s    %s = %s\n" % (pad, k, value(x, indent + 2)) for k, x in item.items())
            parts.append("%s  item\n%s%s  end" % (pad, body, pad))
        return "<\n" + "\n".join(parts) + ">"
    if isinstance(v, list):  # a string list: ( 'a' 'b' )
        return "(\n" + "\n".join(pad + "  " + quote(s) for s in v) + ")"
    raise TypeError(v)


class Obj:
    def __init__(self, name, cls, props=None, children=None):
        self.name, self.cls = name, cls
        self.props = props or {}
        self.children = children or []

    def add(self, *children):
        self.children.extend(children)
        return self

    def text(self, indent=0):
        pad = "  " * indent
        lines = ["%sobject %s: %s" % (pad, self.name, self.cls)]
        for k, v in self.props.items():
            lines.append("%s  %s = %s" % (pad, k, value(v, indent + 1)))
        for c in self.children:
            lines.append(c.text(indent + 1))
        lines.append(pad + "end")
        return "\n".join(lines)


def picture_data(class_name, payload):
    """TPicture.Data: the graphic's class name as a short string, then its own stream."""
    name = class_name.encode("ascii")
    return bytes([len(name)]) + name + payload


def sized(data):
    """The stream of a graphic that stores its length first (TBitmap, TJPEGImage)."""
    return struct.pack("<I", len(data)) + data


def read_picture(name):
    with open(os.path.join(PICTURES, name), "rb") as f:
        return f.read()


def font(name="Tahoma", height=-11, color="clWindowText", style="[]"):
    return {"Font.Charset": Raw("DEFAULT_CHARSET"), "Font.Color": Raw(color), "Font.Height": height,
            "Font.Name": name, "Font.Style": Raw(style)}


def write(name, root):
    os.makedirs(FORMS, exist_ok=True)
    with open(os.path.join(FORMS, name), "w", encoding="ascii", newline="\n") as f:
        f.write(root.text() + "\n")


# ---- Main window -----------------------------------------------------------------------------

ROWS = 16
ROW_TOP = 43          # first row panel inside the channel group
ROW_STEP = 22         # rows are stacked 22 pixels apart
ROW_LEFT = 12         # the headings are centred with the same 12 pixel offset
CELL_LEFT = 14        # first cell inside a row panel, after the row label
# Column widths of the nine cells, then the row button.
COLUMN_WIDTHS = [79, 79, 46, 46, 44, 32, 32, 32, 32]
BUTTON_WIDTH = 28
ROW_WIDTH = CELL_LEFT + sum(COLUMN_WIDTHS) + BUTTON_WIDTH + 2


def row_handler(row):
    """Published handler of a row (1-based) bound to its button and to its cells' double clicks."""
    return {1: "Button1Click25", 2: "Button2Click2", 3: "Button3Click23"}.get(row, "Button%dClick2" % row)


def cell_numbers(row):
    """Edit numbers of a row's nine cells (row 1-based), in column order."""
    first = 8 * (row - 1) + 1
    return list(range(first, first + 8)) + [128 + row]


def grid_row(row):
    handler = row_handler(row)
    panel = Obj("Panel%d" % (99 + row), "TPanel", {
        "Left": ROW_LEFT, "Top": ROW_TOP + ROW_STEP * (row - 1), "Width": ROW_WIDTH, "Height": ROW_STEP,
        "BevelOuter": Raw("bvNone"), "TabOrder": row - 1})
    panel.add(Obj("lblChn%d" % row, "TLabel", {
        "Left": 0, "Top": 4, "Width": CELL_LEFT - 3, "Height": 13, "Alignment": Raw("taRightJustify"),
        "AutoSize": False, "Caption": str(row)}))
    left = CELL_LEFT
    for column, (number, width) in enumerate(zip(cell_numbers(row), COLUMN_WIDTHS)):
        props = {"Left": left, "Top": 0, "Width": width, "Height": 21, "TabOrder": column,
                 "Color": Raw("clSilver"), "ReadOnly": True}
        props.update(font(name="Courier", height=-11, color="clBlack"))
        props["ParentFont"] = False
        if column == 6:  # the scan cell knows its row, for the scan flag it writes
            props["Tag"] = row - 1
            props["OnChange"] = Raw("Edit7Change")
        props["OnDblClick"] = Raw(handler)
        panel.add(Obj("Edit%d" % number, "TEdit", props))
        left += width
    panel.add(Obj("Button%d" % row, "TButton", {
        "Left": left, "Top": 0, "Width": BUTTON_WIDTH, "Height": 21, "Caption": ">>",
        "TabOrder": 9, "OnClick": Raw(handler)}))
    return panel


def column_left(column):
    return ROW_LEFT + CELL_LEFT + sum(COLUMN_WIDTHS[:column])


def heading(name, top, column, caption, hint=None):
    props = {"Left": column_left(column), "Top": top, "Width": 40, "Height": 13, "Caption": caption}
    if hint:
        props["ParentShowHint"] = False
        props["ShowHint"] = True
    return Obj(name, "TLabel", props)


def channel_group():
    group = Obj("grpBxChannel", "TGroupBox", {
        "Left": 216, "Top": 2, "Width": 497, "Height": ROW_TOP + ROW_STEP * ROWS + 6,
        "Caption": "Channel Edit", "TabOrder": 1, "OnClick": Raw("gbModelTypeClick")})
    upper, lower = 14, 28
    group.add(
        heading("Label3", upper, 0, "Frequency"),
        heading("Label4", lower, 0, "Receive"),
        heading("Label5", lower, 1, "Transmit"),
        heading("Label6", upper, 2, "QT/DQT"),
        heading("Label7", lower, 2, "Decode"),
        heading("Label8", lower, 3, "Encode"),
        heading("Label9", lower, 4, "BsyLk", hint=True),
        heading("Label10", lower, 5, "BtShft", hint=True),
        heading("lblScan", lower, 6, "Scan"),
        heading("lblWoN", lower, 7, "W/N"),
        # The power heading keeps this place; the others are centred at start-up.
        Obj("lbHL", "TLabel", {"Left": column_left(8) - 1, "Top": lower, "Width": 32, "Height": 13,
                               "Caption": "Power"}),
        Obj("lblEdit", "TLabel", {"Left": column_left(9) + 2, "Top": lower, "Width": 40, "Height": 13,
                                  "Caption": "Edit(&C)"}),
    )
    for row in range(1, ROWS + 1):
        group.add(grid_row(row))
    return group


LABEL_LEFT = 6
COMBO_LEFT = 106
COMBO_WIDTH = 102


def labelled_combo(label, combo, top, handler, items=None, index=None, label_events=None):
    lab = {"Left": LABEL_LEFT, "Top": top + 4, "Width": COMBO_LEFT - LABEL_LEFT - 2, "Height": 13, "Caption": label}
    if label_events:
        lab.update(label_events)
    props = {"Left": COMBO_LEFT, "Top": top, "Width": COMBO_WIDTH, "Height": 21,
             "Style": Raw("csDropDownList"), "ItemHeight": 13, "OnChange": Raw(handler)}
    if items is not None:
        props["Items.Strings"] = items
    if index is not None:
        props["ItemIndex"] = index
    return [Obj(label, "TLabel", lab), Obj(combo, "TComboBox", props)]


def check(name, left, top, caption, handler, checked=False, enabled=True, width=96):
    props = {"Left": left, "Top": top, "Width": width, "Height": 17, "Caption": caption}
    if checked:
        props["Checked"] = True
        props["State"] = Raw("cbChecked")
    if not enabled:
        props["Enabled"] = False
    props["OnClick"] = Raw(handler)
    return Obj(name, "TCheckBox", props)


def settings_panel():
    panel = Obj("Panel18", "TPanel", {"Left": 0, "Top": 0, "Width": 214, "Height": 430,
                                      "Align": Raw("alLeft"), "BevelOuter": Raw("bvNone"), "TabOrder": 0})
    model = Obj("gbModelType", "TGroupBox", {"Left": 2, "Top": 2, "Width": 210, "Height": 62,
                                             "Caption": "Model Information", "TabOrder": 0,
                                             "OnClick": Raw("gbModelTypeClick")})
    model.add(Obj("CbModelType", "TComboBox", {"Left": 6, "Top": 16, "Width": 198, "Height": 21,
                                               "Style": Raw("csDropDownList"), "ItemHeight": 13,
                                               "OnChange": Raw("CbModelTypeChange")}),
              Obj("lblMachineName", "TLabel", {"Left": 10, "Top": 42, "Width": 190, "Height": 13,
                                               "AutoSize": False, "Caption": "RQ-8391S(2)"}))
    keys = Obj("gbxKeyAssgn", "TGroupBox", {"Left": 2, "Top": 66, "Width": 210, "Height": 46,
                                            "Caption": "Key Assignment", "TabOrder": 1,
                                            "OnClick": Raw("gbModelTypeClick")})
    keys.add(*labelled_combo("LblKeyAssg", "cbxKeyAssgn", 16, "cbxKeyAssgnChange"))
    opts = Obj("gbxOpts", "TGroupBox", {"Left": 2, "Top": 114, "Width": 210, "Height": 150,
                                        "Caption": "Optional Feature", "TabOrder": 2,
                                        "OnClick": Raw("gbModelTypeClick")})
    hint_events = {"OnMouseEnter": Raw("lblWNMouseEnter")}
    opts.add(*labelled_combo("lblTimeout", "cbxTimeout", 16, "cbxTimeoutChange"))
    opts.add(*labelled_combo("lblSqLevel", "cbxSqLevel", 40, "cbxSqLevelChange",
                             items=[str(i) for i in range(10)], index=0))
    opts.add(*labelled_combo("lblWN", "cbxWorN", 64, "cbxWorNChange", label_events=hint_events))
    opts.add(*labelled_combo("lblHpower", "cbxHpower", 88, "cbxHpowerChange", label_events=hint_events))
    opts.add(check("cbxHLPwr", LABEL_LEFT, 113, "Dis.H/L Pwr", "cbxHLPwrClick", checked=True, enabled=False),
             check("cbxBatSave", COMBO_LEFT, 113, "Batt Save", "cbxBatSaveClick", width=96),
             check("cbxBeepTone", LABEL_LEFT, 130, "Beep Tone", "cbxBeepToneClick"))
    scan = Obj("gbxScan", "TGroupBox", {"Left": 2, "Top": 266, "Width": 210, "Height": 134,
                                        "Caption": "Scan Option", "TabOrder": 3,
                                        "OnClick": Raw("gbModelTypeClick")})
    for i, (label, combo, handler) in enumerate([
            ("lblManner", "cbxManner", "cbxMannerChange"),
            ("lblPriority", "cbxPriority", "cbxPriorityChange"),
            ("lblRevert", "cbxRevert", "cbxRevertChange"),
            ("lblTXdwell", "cbxTXDWell", "cbxTXDWellChange"),
            ("lblDelaytime", "cbxDelayTime", "cbxDelayTimeChange")]):
        scan.add(*labelled_combo(label, combo, 16 + 23 * i, handler))
    # The communication log lies over the scan group while it is shown (F11).
    memo = Obj("Memo1", "TMemo", {"Left": 2, "Top": 266, "Width": 210, "Height": 134,
                                  "ScrollBars": Raw("ssVertical"), "TabOrder": 4, "Visible": False,
                                  "OnDblClick": Raw("Memo1DblClick")})
    memo.props.update(font(name="Courier", height=-11))
    memo.props["ParentFont"] = False
    return panel.add(model, keys, opts, scan, memo)


def tool_bar():
    bar = Obj("ToolBar1", "TToolBar", {
        "Left": 9, "Top": 0, "Width": 700, "Height": 40, "AutoSize": True, "ButtonHeight": 36,
        "ButtonWidth": 42, "Caption": "ToolBar1", "EdgeBorders": Raw("[]"), "Flat": True,
        "Images": Raw("DataModule1.ImageList1"), "ParentShowHint": False, "ShowCaptions": True,
        "ShowHint": True, "TabOrder": 0})
    left = [0]
    separators = [0]

    def button(name, image, caption, handler, extra=None):
        props = {"Left": left[0], "Top": 0, "Caption": caption, "ImageIndex": image, "OnClick": Raw(handler)}
        props.update(extra or {})
        left[0] += 42
        return Obj(name, "TToolButton", props)

    def separator():
        separators[0] += 1
        props = {"Left": left[0], "Top": 0, "Width": 8, "Caption": "ToolButton%d" % separators[0],
                 "ImageIndex": -1, "Style": Raw("tbsSeparator")}
        left[0] += 8
        return Obj("ToolButton%d" % separators[0], "TToolButton", props)

    bar.add(button("tbNew", 0, "New", "tbNewClick"), separator(),
            button("tbSave", 1, "Save", "tbSaveClick"), button("tbOpen", 2, "Open", "tbOpenClick"),
            separator(),
            button("tbReadPhone", 3, "Read", "tbReadPhoneClick"), button("tbWrite", 4, "Write", "tbWriteClick"),
            separator(),
            button("tBtnExit", 5, "Exit", "tBtnExitClick"), separator(),
            button("tbtnWriteTest", 6, "Test", "tbtnWriteTestClick",
                   {"Hint": "\u6279\u5199\u6d4b\u8bd5\u6570\u636e", "Visible": False}))
    bar.add(Obj("ProgressBar1", "TProgressBar", {"Left": left[0] + 2, "Top": 6, "Width": 300, "Height": 24,
                                                 "Smooth": True, "TabOrder": 0, "Visible": False}))
    return bar


def main_form():
    form = Obj("frmMain", "TfrmMain", {
        "Left": 0, "Top": 0, "Width": 721, "Height": 516,
        "Caption": "ZEMRO     [UHF:450-470MHZ]", "Color": Raw("clBtnFace"),
        "Constraints.MinHeight": 480, "Constraints.MinWidth": 640,
        **font(),
        "Icon.Data": Binary(read_picture("Quendrilax.ico")),
        "KeyPreview": True, "Menu": Raw("DataModule1.eMainMenu"), "Position": Raw("poScreenCenter"),
        "ShowHint": True,
        "OnClose": Raw("FormClose"), "OnCreate": Raw("FormCreate"), "OnKeyDown": Raw("FormKeyDown"),
        "OnKeyPress": Raw("FormKeyPress"), "OnShow": Raw("FormShow"),
        "PixelsPerInch": 96, "TextHeight": 13})
    cool = Obj("CoolBar1", "TCoolBar", {
        "Left": 0, "Top": 0, "Width": 713, "Height": 44, "AutoSize": True,
        "Bands": Items([{"Control": Raw("ToolBar1"), "ImageIndex": -1, "MinHeight": 40, "Width": 709}])})
    cool.add(tool_bar())
    panel52 = Obj("Panel52", "TPanel", {"Left": 0, "Top": 0, "Width": 713, "Height": 430,
                                        "Align": Raw("alClient"), "BevelOuter": Raw("bvNone"), "TabOrder": 0})
    panel52.add(settings_panel(), channel_group())
    panel1 = Obj("Panel1", "TPanel", {"Left": 0, "Top": 44, "Width": 713, "Height": 430,
                                      "Align": Raw("alClient"), "BevelOuter": Raw("bvNone"), "TabOrder": 1})
    panel1.add(panel52)
    status = Obj("StatusBar1", "TStatusBar", {
        "Left": 0, "Top": 474, "Width": 713, "Height": 25,
        "Panels": Items([{"Width": w} for w in (150, 45, 50, 50)]), "SimplePanel": False})
    comm = Obj("Comm1", "TComm", {
        "Setting.DataBit": Raw("sbEight"), "FlowCtrl.bReplErrChar": True, "FlowCtrl.ReplErrChar": "?",
        "FlowCtrl.bAbortOnError": True, "FlowCtrl.Handshake": Raw("hsRTS"), "NoNeedThread": 1,
        "OnReceive": Raw("Comm1Receive"), "OnPortOpened": Raw("Comm1PortOpened"),
        "OnPortClosed": Raw("Comm1PortClosed"), "Left": 16, "Top": 440})
    form.add(cool, panel1, status, comm)
    return form


# ---- Data module -----------------------------------------------------------------------------

# (position name of the Chinese item, Chinese caption, English name, English caption, handler, picture)
MENUS = [
    (("F1", "\u6587\u4ef6(&F)"), ("File1", "&File"), [
        ("N1", "\u65b0\u5efa(&N)", "New1", "&New", "N1Click", "new"),
        ("O1", "\u6253\u5f00(&O)", "Open1", "&Open", "O1Click", "open"),
        ("S1", "\u4fdd\u5b58(&S)", "Save1", "&Save", "S1Click", "save"),
        ("A1", "\u53e6\u5b58\u4e3a(&A)", "Saveas1", "S&ave as", "A1Click", None),
        ("N2", "-", "N3", "-", None, None),
        ("X1", "\u9000\u51fa(&X)", "Exit1", "E&xit", "X1Click", "exit")]),
    (("M1", "\u8bbe\u7f6e(&S)"), ("Setup1", "&Setup"), [
        ("P1", "\u901a\u4fe1\u7aef\u53e3(&P)", "CommunicationPort1", "Communication &Port",
         "CommunicationPort1Click", None),
        ("T2", "\u65f6\u95f4\u95f4\u9694(&T)", "TimeIntervalT1", "Time Interval(&T)", "TimeIntervalT1Click", None),
        ("N7", "\u7981\u6b62\u5207\u6362\u529f\u7387(&Z)", "eN7", "Dis. H/L Pwr(&Z)", "eN7Click", None),
        ("N13", "-", "N14", "-", None, None),
        ("E1", "\u82f1\u6587\u754c\u9762(&E)(English Face)", "ChineseFace1",
         "&Chinese Face(\u4e2d\u6587\u754c\u9762)", "E1Click", None)]),
    (("N4", "\u7f16\u8f91(&E)"), ("Edit1", "&Edit"), [
        ("N5", "\u53ef\u9009\u529f\u80fd(&O)", "Optionalfeatures1", "&Optional Features",
         "Optionalfeatures1Click", None),
        ("N6", "\u952e\u8bbe\u5b9a(&K)", "KeyAssignment1", "&Key Assignment", "KeyAssignment1Click", None),
        ("DTMFD1", "\u6d4b\u8bd5\u9891\u7387\u8bbe\u5b9a(&D)", "DTMF1", "&Test frequency", "DTMF1Click", None)]),
    (("T1", "\u5de5\u5177(&T)"), ("Tools1", "&Tools"), [
        ("R2", "\u8bfb\u6570\u636e(&R)", "ReadData1", "&Read Data", "R2Click", "read"),
        ("W2", "\u5199\u6570\u636e(&W)", "WriteData1", "&Write Data", "W2Click", "write"),
        ("N8", "-", "N11", "-", None, None),
        ("I1", "\u6d4b\u8bd5\u6a21\u5f0f(&I)", "RadioInformation1", "Test &Mode", "I1Click", None),
        ("N15", "-", "N16", "-", None, None),
        ("P2", "\u6d4b\u8bd5\u5bc6\u7801(&P)", "InputTestPassword1", "Test &Password",
         "InputTestPassword1Click", None)]),
    (("H1", "\u5e2e\u52a9(&H)"), ("Help1", "&Help"), [
        ("H2", "\u5e2e\u52a9(&H)", "Help2", "&Help", "Help2Click", None),
        ("N9", "-", "N12", "-", None, None),
        ("A2", "\u5173\u4e8e(&A)", "About1", "&About", "About1Click", None)]),
]


def png_bitmap(picture):
    return Binary(sized(read_picture("menu-%s.png" % picture)))


def menu(name, chinese):
    root = Obj(name, "TMainMenu", {"Left": 24 if chinese else 80, "Top": 16})
    for title_c, title_e, items in MENUS:
        title_name, title_caption = title_c if chinese else title_e
        title = Obj(title_name, "TMenuItem", {"Caption": title_caption})
        for c_name, c_caption, e_name, e_caption, handler, picture in items:
            item_name, caption = (c_name, c_caption) if chinese else (e_name, e_caption)
            props = {"Caption": caption}
            if picture:
                props["Bitmap.Data"] = png_bitmap(picture)
            if item_name in ("N7", "eN7"):  # the power lock mirror: never shown
                props.update({"Checked": True, "Enabled": False, "Visible": False})
            if handler:
                props["OnClick"] = Raw(handler)
            title.add(Obj(item_name, "TMenuItem", props))
        root.add(title)
    return root


TOOL_IMAGES = ["new", "save", "open", "read", "write", "exit", "test"]


def data_module():
    module = Obj("DataModule1", "TDataModule", {"OldCreateOrder": False, "Left": 200, "Top": 120,
                                                "Height": 200, "Width": 300})
    module.add(menu("cMainMenu", True), menu("eMainMenu", False))
    images = Obj("ImageList1", "TImageList", {"Left": 136, "Top": 16, "Height": 16, "Width": 16})
    images.props["Bitmap"] = Binary(read_picture("toolbar-strip.png"))
    module.add(images,
               Obj("Timer1", "TTimer", {"Enabled": False, "OnTimer": Raw("Timer1Timer"), "Left": 184, "Top": 16}),
               Obj("OpenDialog1", "TOpenDialog", {"Filter": "Data File(*.Dat)|*.dat", "Left": 24, "Top": 72}),
               Obj("SaveDialog1", "TSaveDialog", {"Filter": "Data File(*.Dat)|*.dat", "Left": 80, "Top": 72}))
    return module


# ---- Start-up picture and about box ------------------------------------------------------------

def start_form():
    form = Obj("frmStart", "TfrmStart", {
        "Left": 0, "Top": 0, "BorderIcons": Raw("[]"), "BorderStyle": Raw("bsNone"),
        "ClientHeight": 303, "ClientWidth": 450, "Color": Raw("clWindow"), **font(),
        "FormStyle": Raw("fsStayOnTop"), "KeyPreview": True, "Position": Raw("poScreenCenter"),
        "OnClose": Raw("FormClose"), "OnKeyPress": Raw("FormKeyPress"), "OnShow": Raw("FormShow"),
        "PixelsPerInch": 96, "TextHeight": 13})
    for name, picture in (("Image1", "StartEnglish.jpg"), ("Image2", "StartChinese.jpg")):
        form.add(Obj(name, "TImage", {
            "Left": 0, "Top": 0, "Width": 450, "Height": 303, "Align": Raw("alClient"),
            "Picture.Data": Binary(picture_data("TJPEGImage", sized(read_picture(picture)))),
            "Stretch": True, "Visible": False, "OnClick": Raw("Image1Click")}))
    return form


def about_form():
    icon = read_picture("Quendrilax.ico")
    form = Obj("frmAbout", "TfrmAbout", {
        "Left": 0, "Top": 0, "BorderIcons": Raw("[]"), "BorderStyle": Raw("bsSingle"),
        "Caption": "Morvane ZEMRO", "ClientHeight": 231, "ClientWidth": 389, "Color": Raw("clBtnFace"), **font(),
        "Icon.Data": Binary(icon), "KeyPreview": True, "Position": Raw("poMainFormCenter"),
        "OnCreate": Raw("FormCreate"), "OnKeyPress": Raw("FormKeyPress"), "OnShow": Raw("FormShow"),
        "PixelsPerInch": 96, "TextHeight": 13})
    form.add(
        Obj("Image1", "TImage", {"Left": 12, "Top": 16, "Width": 32, "Height": 33,
                                 "Picture.Data": Binary(picture_data("TIcon", icon)), "Stretch": True}),
        Obj("lblAbout", "TLabel", {"Left": 48, "Top": 16, "Width": 325, "Height": 157, "AutoSize": False,
                                   "Caption": "lblAbout", **font(name="\u5b8b\u4f53", height=-13),
                                   "ParentFont": False, "WordWrap": True}),
        Obj("Panel1", "TPanel", {"Left": 10, "Top": 183, "Width": 355, "Height": 3,
                                 "BevelOuter": Raw("bvLowered"), "TabOrder": 1}),
        Obj("BitBtn1", "TBitBtn", {"Left": 272, "Top": 192, "Width": 67, "Height": 29, "Caption": "OK",
                                   "Default": True, "ModalResult": 1, **font(name="\u5b8b\u4f53", height=-12),
                                   "ParentFont": False, "TabOrder": 0, "Kind": Raw("bkOK"), "Spacing": 8,
                                   "OnClick": Raw("BitBtn1Click")}))
    return form


def main():
    write("Main.dfm", main_form())
    write("Modul.dfm", data_module())
    write("Start.dfm", start_form())
    write("About.dfm", about_form())
    return 0


if __name__ == "__main__":
    sys.exit(main())
