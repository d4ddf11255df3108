#!/usr/bin/env python3
"""Writes the form files of the test and alignment mode into resources/forms/: TestSet.dfm (the
test frequency table, whose 32 edits and their 64 handler names are generated here from one
table), TestMain.dfm (the test window), Writetest.dfm (the tuning values list) and
Password.dfm (the test access dialog).

The form file writer is the one of gen-forms.py. Run from anywhere; the results are
committed."""
import importlib.util
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("gen_forms", os.path.join(HERE, "gen-forms.py"))
forms = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(forms)
Obj, Raw, Binary, font, write = forms.Obj, forms.Raw, forms.Binary, forms.font, forms.write

SONG = "\u5b8b\u4f53"


def form(name, cls, width, height, caption, extra):
    props = {"Left": 0, "Top": 0, "BorderStyle": Raw("bsDialog"), "Caption": caption, "ClientHeight": height,
             "ClientWidth": width, "Color": Raw("clBtnFace"), **font(), "Position": Raw("poMainFormCenter")}
    props.update(extra)
    props.update({"PixelsPerInch": 96, "TextHeight": 13})
    return Obj(name, cls, props)


def label(name, left, top, caption, **extra):
    return Obj(name, "TLabel", {"Left": left, "Top": top, "Caption": caption, **extra})


def button(name, left, top, width, height, caption, tab, handler=None, cls="TBitBtn", kind=None, **extra):
    props = {}
    if kind:  # the kind's glyph; its caption, result and default are replaced below
        props["Kind"] = Raw(kind)
    props.update({"Left": left, "Top": top, "Width": width, "Height": height, "Caption": caption, "TabOrder": tab})
    if cls == "TBitBtn" and kind:
        props["Default"] = extra.pop("Default", False)
        props["ModalResult"] = extra.pop("ModalResult", 0)
    props.update(extra)
    if handler:
        props["OnClick"] = Raw(handler)
    return Obj(name, cls, props)


# ---- Glyphs ---------------------------------------------------------------------------------

def arrow_glyph(pointing_left):
    """A 16 x 16 bitmap with a dark triangle; the bottom left pixel's colour is transparent."""
    size, back, ink = 16, (255, 0, 255), (0, 0, 128)
    rows = []
    for y in range(size):  # BMP rows run bottom up
        top = size - 1 - y
        half = 7 - abs(top - 7) if 1 <= top <= 14 else -1
        row = bytearray()
        for x in range(size):
            reach = x - 4 if not pointing_left else 11 - x
            inside = half >= 0 and 0 <= reach <= half
            b, g, r = (ink if inside else back)[::-1]
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    bitmap = header + info + pixels
    return Binary(struct.pack("<I", len(bitmap)) + bitmap)


# ---- Test frequency table --------------------------------------------------------------------

CHANNELS = 16
ROWS = 8
ROW_TOP = 28
ROW_STEP = 26
COLUMN_LEFT = (8, 232)   # the left column holds channels 1-8, the right 9-16
EDIT_WIDTH = 90


def receive_edit(channel):
    return 2 * channel - 1


def transmit_edit(channel):
    return 2 * channel


def frequency_edit(number, channel, left, top, transmit):
    """Both edits of a channel share its change and enter handlers; each has its own exit."""
    handlers = "Edit%d" % receive_edit(channel)
    props = {"Left": left, "Top": top, "Width": EDIT_WIDTH, "Height": 21, "MaxLength": 9,
             "TabOrder": number - 1}
    if transmit:
        props["Enabled"] = False
    props.update({"OnChange": Raw(handlers + "Change"), "OnEnter": Raw(handlers + "Enter"),
                  "OnExit": Raw("Edit%dExit" % number), "OnKeyPress": Raw("Edit1KeyPress")})
    return Obj("Edit%d" % number, "TEdit", props)


def test_set_form():
    root = form("frmTestSet", "TfrmTestSet", 472, 302, "Test Frequency",
                {"BorderIcons": Raw("[]"), "KeyPreview": True, "OnKeyPress": Raw("FormKeyPress"),
                 "OnShow": Raw("FormShow")})
    panel = Obj("Panel1", "TPanel", {"Left": 8, "Top": 8, "Width": 456, "Height": 250,
                                     "BevelOuter": Raw("bvLowered"), "TabOrder": 0})
    headings = (("Label17", "Label18"), ("Label19", "Label20"))
    for column, left in enumerate(COLUMN_LEFT):
        receive, transmit = headings[column]
        panel.add(label(receive, left + 24, 8, "Receive"), label(transmit, left + 120, 8, "Transmit"))
    for channel in range(1, CHANNELS + 1):
        column, row = divmod(channel - 1, ROWS)
        left, top = COLUMN_LEFT[column], ROW_TOP + ROW_STEP * row
        panel.add(label("Label%d" % channel, left, top + 4, str(channel)),
                  frequency_edit(receive_edit(channel), channel, left + 24, top, False),
                  frequency_edit(transmit_edit(channel), channel, left + 120, top, True))
    root.add(panel,
             button("BitBtn1", 280, 266, 80, 28, "OK", 1, "BitBtn1Click", kind="bkOK", ModalResult=1),
             button("BitBtn2", 376, 266, 80, 28, "Close", 2, "BitBtn2Click", kind="bkCancel", ModalResult=2,
                    Cancel=True),
             button("btnWrite", 8, 266, 120, 28, "\u5199\u6d4b\u8bd5\u6570\u636e(&W)", 3, "btnWriteClick",
                    cls="TButton", Visible=False))
    return root


# ---- Test window -----------------------------------------------------------------------------

def test_main_form():
    root = form("TestMain", "TTestMain", 539, 380, "Test Mode Channel & Signalling",
                {"BorderIcons": Raw("[]"), "KeyPreview": True, "OnClose": Raw("FormClose"),
                 "OnKeyDown": Raw("FormKeyDown"), "OnKeyUp": Raw("FormKeyUp"), "OnShow": Raw("FormShow")})
    test = Obj("Panel1", "TPanel", {"Left": 8, "Top": 8, "Width": 523, "Height": 140,
                                    "BevelOuter": Raw("bvLowered"), "TabOrder": 0})
    test.add(
        label("lblChannel", 16, 16, "Channel NO."),
        Obj("cbxChannelNo", "TComboBox", {"Left": 104, "Top": 12, "Width": 56, "Height": 21,
                                          "Style": Raw("csDropDownList"), "TabOrder": 0,
                                          "OnChange": Raw("cbxChannelNoChange"),
                                          "OnKeyDown": Raw("cbxChannelNoKeyDown")}),
        Obj("UpDown1", "TUpDown", {"Left": 160, "Top": 12, "Width": 16, "Height": 21, "Min": 1, "Max": 16,
                                   "Position": 1, "TabOrder": 1, "OnChangingEx": Raw("UpDown1ChangingEx")}),
        label("lblFreq", 16, 48, "Frequency"),
        Obj("rbRecvFreq", "TRadioButton", {"Left": 104, "Top": 46, "Width": 90, "Height": 17,
                                           "Caption": "Receive", "Checked": True, "TabOrder": 2,
                                           "OnClick": Raw("rbRecvFreqClick")}),
        Obj("Edit1", "TEdit", {"Left": 200, "Top": 44, "Width": 90, "Height": 21, "Enabled": False,
                               "MaxLength": 9, "TabOrder": 3}),
        Obj("rbSendFreq", "TRadioButton", {"Left": 104, "Top": 74, "Width": 90, "Height": 17,
                                           "Caption": "Transmit", "TabOrder": 4,
                                           "OnClick": Raw("rbSendFreqClick")}),
        Obj("Edit2", "TEdit", {"Left": 200, "Top": 72, "Width": 90, "Height": 21, "Enabled": False,
                               "MaxLength": 9, "TabOrder": 5}),
        label("lblSignalling", 16, 110, "Signalling"),
        Obj("editSign", "TEdit", {"Left": 104, "Top": 106, "Width": 32, "Height": 21, "MaxLength": 2,
                                  "Text": "0", "TabOrder": 6, "OnExit": Raw("editSignExit"),
                                  "OnKeyPress": Raw("editSignKeyPress")}),
        Obj("UpDown2", "TUpDown", {"Left": 136, "Top": 106, "Width": 16, "Height": 21, "Min": 0, "Max": 38,
                                   "TabOrder": 7, "OnChangingEx": Raw("UpDown2ChangingEx")}),
        Obj("cbxSign", "TComboBox", {"Left": 160, "Top": 106, "Width": 130, "Height": 21,
                                     "Style": Raw("csDropDownList"), "DropDownCount": 16, "TabOrder": 8,
                                     "OnChange": Raw("cbxSignChange")}),
        button("BtnInput", 336, 36, 160, 30, "Input", 9, "BtnInputClick"),
        button("btnRecvTX", 336, 80, 160, 30, "Recv/TX", 10, "btnRecvTXClick"))

    # Panel4 takes the focus in the tuning mode: alone in Panel3, the arrow keys move it nowhere.
    items = Obj("Panel3", "TPanel", {"Left": 8, "Top": 154, "Width": 356, "Height": 158,
                                     "BevelOuter": Raw("bvNone"), "TabOrder": 1})
    focus = Obj("Panel4", "TPanel", {"Left": 0, "Top": 0, "Width": 356, "Height": 158,
                                     "BevelOuter": Raw("bvNone"), "TabOrder": 0})
    focus.add(Obj("rgTuningIItems", "TRadioGroup", {"Left": 0, "Top": 0, "Width": 356, "Height": 158,
                                                    "Caption": "Tuning Item", "Columns": 2, "TabOrder": 0,
                                                    "Visible": False, "OnClick": Raw("rgTuningIItemsClick")}))
    items.add(focus)

    adjust = Obj("Panel2", "TPanel", {"Left": 370, "Top": 154, "Width": 161, "Height": 158,
                                      "BevelOuter": Raw("bvLowered"), "TabOrder": 2, "Visible": False})
    adjust.add(
        Obj("editCurrentValue", "TEdit", {"Left": 55, "Top": 12, "Width": 50, "Height": 21, "MaxLength": 3,
                                          "TabOrder": 0, "Visible": False, "OnEnter": Raw("editCurrentValueEnter"),
                                          "OnExit": Raw("editCurrentValueExit"),
                                          "OnKeyPress": Raw("editCurrentValueKeyPress")}),
        label("lblMin", 8, 44, "0", Visible=False),
        label("lblMax", 134, 44, "255", Visible=False),
        Obj("ProgressBar1", "TProgressBar", {"Left": 8, "Top": 60, "Width": 145, "Height": 16, "Max": 248,
                                             "Smooth": True, "TabOrder": 1, "Visible": False}),
        Obj("ProgressBar2", "TProgressBar", {"Left": 8, "Top": 82, "Width": 145, "Height": 10, "Max": 8,
                                             "Smooth": True, "TabOrder": 2, "Visible": False}),
        button("bbtnDec", 8, 100, 40, 24, "", 3, "bbtnDecClick", Visible=False,
               **{"Glyph.Data": arrow_glyph(True)}),
        button("bbtnInc", 113, 100, 40, 24, "", 4, "bbtnIncClick", Visible=False,
               **{"Glyph.Data": arrow_glyph(False)}),
        button("btnTuneOk", 33, 124, 95, 28, "OK", 5, "btnTuneOkClick", Visible=False))

    commands = Obj("Panel5", "TPanel", {"Left": 8, "Top": 316, "Width": 523, "Height": 40,
                                        "BevelOuter": Raw("bvNone"), "TabOrder": 3})
    commands.add(
        button("btnTuning", 0, 6, 120, 30, "Tuning", 0, "btnTuningClick", Visible=False),
        button("BtnTurn", 180, 6, 160, 30, "Enter Tuning Mode", 1, "BtnTurnClick"),
        button("btnReturn", 423, 6, 100, 30, "Close", 2, "btnReturnClick", cls="TButton"))

    status = Obj("StatusBar1", "TStatusBar", {"Left": 0, "Top": 361, "Width": 539, "Height": 19,
                                              "Align": Raw("alBottom"), "SimplePanel": True})
    root.add(test, items, adjust, commands, status)
    return root


# ---- Tuning values list ----------------------------------------------------------------------

def write_test_form():
    root = form("frmWriteTest", "TfrmWriteTest", 394, 302, "Write Whole Test Data",
                {"BorderIcons": Raw("[]"), "BorderStyle": Raw("bsSizeable"), "OnShow": Raw("FormShow"),
                 "ActiveControl": Raw("btnOk")})
    root.add(
        Obj("ValueListEditor1", "TValueListEditor", {
            "Left": 18, "Top": 16, "Width": 356, "Height": 201, "TabOrder": 0,
            # Shown, not edited: OK writes what CurrentSet.ini holds.
            "Options": Raw("[goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, "
                           "goThumbTracking]"),
            "ColWidths": Raw("(\n    155\n    195)"),
            "TitleCaptions.Strings": ["Turning Items", "Current value"]}),
        button("btnOk", 96, 240, 90, 30, "OK", 1, "btnOkClick", kind="bkOK", Default=True, ModalResult=1),
        button("btnCancel", 208, 240, 90, 30, "Close", 2, kind="bkCancel", ModalResult=2, Cancel=True))
    return root


# ---- Test access dialog ----------------------------------------------------------------------

def password_form():
    root = form("frmPwd", "TfrmPwd", 302, 124, "Password", {"OnShow": Raw("FormShow")})
    root.add(
        label("lblPassword", 24, 28, "Password:"),
        Obj("edtPassword", "TEdit", {"Left": 100, "Top": 24, "Width": 176, "Height": 21, "PasswordChar": "*",
                                     "TabOrder": 0, "OnKeyPress": Raw("edtPasswordKeyPress")}),
        button("btnOk", 56, 76, 84, 30, "&Ok", 1, "btnOkClick", kind="bkOK", ModalResult=1),
        button("btnExit", 162, 76, 84, 30, "E&xit", 2, kind="bkCancel", ModalResult=2, Cancel=True))
    return root


def main():
    write("TestSet.dfm", test_set_form())
    write("TestMain.dfm", test_main_form())
    write("Writetest.dfm", write_test_form())
    write("Password.dfm", password_form())
    return 0


if __name__ == "__main__":
    sys.exit(main())
