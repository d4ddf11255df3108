// The language-dependent texts of the main window's frame, grid and settings panel, and the
// lists of the panel's combo boxes, set once at start-up.
#include "Main.h"
#include "Modul.h"
#include "vcl/core/IniFiles.h"

namespace {

struct TextPairRef {
    const char* english;
    const char* chinese;
};

// A caption from the text table (entry >= 0) or from a literal pair.
struct CaptionSource {
    int entry;
    TextPairRef literal;
};

constexpr CaptionSource Entry(int entry) { return CaptionSource{entry, {nullptr, nullptr}}; }
constexpr CaptionSource Literal(const char* english, const char* chinese) {
    return CaptionSource{-1, {english, chinese}};
}

AnsiString TextOf(const TfrmMain& form, const CaptionSource& source) {
    return source.entry >= 0 ? form.Text(source.entry) : form.PickText(source.literal.english, source.literal.chinese);
}

}  // namespace

void TfrmMain::SetToolButtonTexts() {
    const struct {
        TToolButton* button;
        TextPairRef text;
    } buttons[] = {
        {tbNew, {"New", "新建"}},        {tbOpen, {"Open", "打开"}},          {tbReadPhone, {"Read", "读数"}},
        {tbSave, {"Save", "保存"}},      {tbtnWriteTest, {"Test", "测试"}},   {tbWrite, {"Write", "写数"}},
        {tBtnExit, {"Exit", "退出"}},
    };
    for (const auto& b : buttons) b.button->Caption = PickText(b.text.english, b.text.chinese);
}

// Captions of the panel and the lists of its combo boxes, in the order start-up sets them.
// A list is the key names of a config.ini section (the Chinese twin for Language 1).
void TfrmMain::FillSettingsPanel(TIniFile& config) {
    const auto caption = [this](TControl* control, const CaptionSource& source) {
        control->Caption = TextOf(*this, source);
    };
    const auto list = [this, &config](TComboBox* combo, const char* english, const char* chinese, int index) {
        TStringList names;
        config.ReadSection(Language == 1 ? chinese : english, &names);
        combo->Items->Clear();
        combo->Items->AddStrings(names);
        if (index >= 0) combo->ItemIndex = index;
    };
    constexpr int kKeep = -1;  // the list's selection is left as it is
    list(CbModelType, "modeltype", "modeltype", 0);
    caption(gbModelType, Entry(kTextModelInformation));
    caption(lblTimeout, Entry(kTextTimeOutTimer));
    caption(lblSqLevel, Entry(kTextSquelchLevel));
    caption(lblWN, Entry(kTextWideNarrow));
    caption(cbxBeepTone, Entry(kTextBeepTone));
    caption(cbxHLPwr, Literal("Dis.H/L Pwr", "禁止切换功率"));
    caption(cbxBatSave, Entry(kTextBattSave));
    caption(lblManner, Entry(kTextScanFunction));
    caption(lblPriority, Entry(kTextPriorityChannel));
    caption(lblRevert, Entry(kTextRevertChannel));
    caption(lblTXdwell, Entry(kTextTxDwellTime));
    caption(lblDelaytime, Entry(kTextDropoutDelayTime));
    list(cbxManner, "scan", "cscan", 0);
    list(cbxPriority, "ChannelsNo", "ChannelsNo", kKeep);
    list(cbxRevert, "RevertManner", "CRevertManner", kKeep);
    list(cbxTXDWell, "Scantime", "Scantime", 5);
    list(cbxDelayTime, "Scantime", "Scantime", 5);
    caption(gbxOpts, Entry(kTextOptionalFeature));
    caption(gbxKeyAssgn, Entry(kTextKeyAssignment));
    caption(gbxScan, Literal("Scan Option", "扫描选项"));
    list(cbxKeyAssgn, "KeyAssig", "CKeyAssig", kKeep);
    list(cbxWorN, "WideNarrow", "CWideNarrow", kKeep);
    list(cbxHpower, "Hpower", "CHpower", 2);
    list(cbxTimeout, "OptSign", "COptSign", kKeep);
}

void TfrmMain::SetGridHeadings() {
    const struct {
        TControl* control;
        CaptionSource text;
    } headings[] = {
        {Label3, Entry(kTextFrequency)},
        {Label4, Entry(kTextReceive)},
        {Label5, Entry(kTextTransmit)},
        {Label6, Entry(kTextQtDqt)},
        {Label7, Entry(kTextDecode)},
        {Label8, Entry(kTextEncode)},
        {Label9, Literal("BsyLk", "遇忙禁发")},
        {Label10, Literal("BtShft", "拍频")},
        {grpBxChannel, Entry(kTextChannelEdit)},
        {lblScan, Entry(kTextScan)},
        {lblWoN, Literal("W/N", "宽/窄")},
        {lbHL, Literal("Power", "功率")},
        {lblHpower, Literal("Power", "功率")},
        {lblEdit, Entry(kTextEdit)},
    };
    for (const auto& h : headings) h.control->Caption = TextOf(*this, h.text);
    Label9->Hint = Text(kTextBusyChannelLockout);
    Label10->Hint = Text(kTextBeatShift);
}

// Each heading is centred over the cells of row 1 below it; the power heading keeps its place.
void TfrmMain::PlaceGridHeadings() {
    TEdit** row = RowCells(0);
    const auto over = [this](TControl* heading, TControl* first, TControl* last) {
        heading->Left = CenterOver(first->Left, last->Left + last->Width - first->Left, heading->Width);
    };
    over(Label3, row[0], row[1]);
    over(Label4, row[0], row[0]);
    over(Label5, row[1], row[1]);
    over(Label6, row[2], row[3]);
    over(Label7, row[2], row[2]);
    over(Label8, row[3], row[3]);
    over(Label9, row[4], row[4]);
    over(Label10, row[5], row[5]);
    over(lblScan, row[6], row[6]);
    over(lblWoN, row[7], row[7]);
    over(lblEdit, Button1, Button1);
}

void TfrmMain::SetHints() {
    tbNew->Hint = Text(kTextNew);
    tbSave->Hint = Text(kTextSave);
    tbOpen->Hint = Text(kTextOpen);
    tbReadPhone->Hint = Text(kTextReadFromRadio);
    tbWrite->Hint = Text(kTextWriteToRadio);
    for (int row = 1; row <= kGridRows; ++row) {
        if (auto* button = FindComponent<TButton>("Button" + AnsiString(row)))
            button->Hint = Text(kTextClickToEditChannel);
    }
}
