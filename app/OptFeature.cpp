/*
 * Edits the optional features in a modal dialog that works on copies: showing it loads the values
 * from CurrentSet.ini and the main window, and only OK carries them back. One table ties each
 * stored key to its control here and its twin in the main window, and loading, storing and
 * mirroring all walk it. Power and its lock travel outside that table, directly between the two
 * windows.
 */
#include "OptFeature.h"

#include <mutex>

#include "Main.h"
#include "codec/SettingsFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmOptFeature* frmOptFeature = nullptr;

namespace {

constexpr int kPowerPerChannel = 2;  // the power entry that leaves each channel its own power
constexpr char kEnter = 13;

}  // namespace

TfrmOptFeature::TfrmOptFeature(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmOptFeature>("TfrmOptFeature"); });
    PUBLISH(FormShow);
    PUBLISH(FormKeyPress);
    PUBLISH(BitBtn1Click);
    PUBLISH(BitBtn2Click);
    PUBLISH(cbxHpowerChange);
    PUBLISH_FIELD(GroupBox1);
    PUBLISH_FIELD(Label1);
    PUBLISH_FIELD(ComboBox1);
    PUBLISH_FIELD(lblTotPro);
    PUBLISH_FIELD(cbxtotPro);
    PUBLISH_FIELD(lbReky);
    PUBLISH_FIELD(cbxRekey);
    PUBLISH_FIELD(lblReset);
    PUBLISH_FIELD(cbxReset);
    PUBLISH_FIELD(Label5);
    PUBLISH_FIELD(ComboBox5);
    PUBLISH_FIELD(Label7);
    PUBLISH_FIELD(ComboBox7);
    PUBLISH_FIELD(CheckBox1);
    PUBLISH_FIELD(CheckBox2);
    PUBLISH_FIELD(lblHpower);
    PUBLISH_FIELD(cbxHpower);
    PUBLISH_FIELD(cbxHLPwr);
    PUBLISH_FIELD(BitBtn1);
    PUBLISH_FIELD(BitBtn2);
    LoadFromResource("OptFeature");
}

// The three time-out follow-ups are edited only here; the others have twins on the panel.
std::array<TDialogSetting, 8> TfrmOptFeature::StoredSettings() const {
    return {{
        {"Timeouttimer", ComboBox1, nullptr, frmMain->cbxTimeout},
        {"SpuelchLevel", ComboBox5, nullptr, frmMain->cbxSqLevel},
        {"WideNarrow", ComboBox7, nullptr, frmMain->cbxWorN},
        {"Beeptone", nullptr, CheckBox1, nullptr, frmMain->cbxBeepTone},
        {"BatterySave", nullptr, CheckBox2, nullptr, frmMain->cbxBatSave},
        {"TOTPre-alert", cbxtotPro},
        {"TOTRekeytime", cbxRekey},
        {"TOTResetTime", cbxReset},
    }};
}

void TfrmOptFeature::SetTexts() {
    const struct {
        TControl* control;
        TextEntry entry;
    } texts[] = {
        {this, kTextOptionalFeature}, {Label1, kTextTimeOutTimer},   {lblTotPro, kTextTotPreAlert},
        {lbReky, kTextTotRekeyTime},  {lblReset, kTextTotResetTime}, {Label5, kTextSquelchLevel},
        {Label7, kTextWideNarrow},    {CheckBox1, kTextBeepTone},    {CheckBox2, kTextBattSave},
    };
    SetOkCloseCaptions(BitBtn1, BitBtn2);
    for (const auto& text : texts) text.control->Caption = frmMain->Text(text.entry);
    lblHpower->Caption = frmMain->PickText("Power", "功率");
    cbxHLPwr->Caption = frmMain->PickText("Dis.H/L Pwr", "禁止切换功率");
}

// The squelch levels are fixed in the form.
void TfrmOptFeature::FillLists() {
    const struct {
        TComboBox* list;
        const char* section;
    } lists[] = {
        {ComboBox7, "WideNarrow"}, {ComboBox1, "OptSign"}, {cbxtotPro, "TOTAlert"},
        {cbxRekey, "TOTReKey"},    {cbxReset, "TOTReset"}, {cbxHpower, "Hpower"},
    };
    const TIniFile config(settings_files::Config());
    // The section depends on the language, so an entry's position, not its text, has to mean the
    // same in both languages.
    for (const auto& list : lists) FillFromSection(list.list, config, ListSection(list.section, frmMain->Language));
}

// The power and its lock are not kept in CurrentSet.ini: they come from the main window.
void TfrmOptFeature::FormShow(TObject*) {
    SetTexts();
    // The lists are filled before any value is loaded, because an entry can only be selected once
    // it exists.
    FillLists();
    const TIniFile current(settings_files::CurrentSet());
    for (const TDialogSetting& setting : StoredSettings()) LoadSetting(current, setting);
    // The lock is copied as it stands in the main window, not worked out again from the power
    // entry.
    cbxHLPwr->Enabled = frmMain->cbxHLPwr->Enabled;
    cbxHLPwr->Checked = frmMain->cbxHLPwr->Checked;
    SelectEntry(cbxHpower, frmMain->cbxHpower->ItemIndex);
}

// Per-channel power locks the switching between high and low power.
void TfrmOptFeature::cbxHpowerChange(TObject*) {
    if (cbxHpower->ItemIndex == kPowerPerChannel) {
        cbxHLPwr->Checked = true;
        cbxHLPwr->Enabled = false;
    } else {
        // Only the enabling is undone: going from entry 2 to entry 0 leaves the lock ticked until
        // the user clears it.
        cbxHLPwr->Enabled = true;
    }
}

// Enter moves on to the next control; the buttons are not default buttons.
void TfrmOptFeature::FormKeyPress(TObject*, char& Key) {
    if (Key != kEnter) return;
    SelectNext(ActiveControl, true, false);
    // A zero key counts as handled, so the control that had the focus does not act on Enter as
    // well.
    Key = 0;
}

void TfrmOptFeature::BitBtn1Click(TObject*) {
    const std::array<TDialogSetting, 8> settings = StoredSettings();
    {
        // The block ends this TIniFile before the main window's handlers run, since they store
        // settings of their own.
        TIniFile current(settings_files::CurrentSet());
        for (const TDialogSetting& setting : settings) StoreSetting(current, setting);
    }
    for (const TDialogSetting& setting : settings) MirrorSetting(setting);
    // The handlers are called explicitly once the twins hold the new values, so that the main
    // window acts on them.
    frmMain->cbxWorNChange(frmMain);
    frmMain->cbxHLPwr->Enabled = cbxHLPwr->Enabled;
    frmMain->cbxHLPwr->Checked = cbxHLPwr->Checked;
    // Lock and power are both copied before either handler runs; otherwise the first would work
    // with one new and one old value.
    SelectEntry(frmMain->cbxHpower, cbxHpower->ItemIndex);
    frmMain->cbxHLPwrClick(frmMain);
    frmMain->cbxHpowerChange(frmMain);
    Close();
}

// Nothing needs undoing, as the edits so far exist only in this dialog's controls.
void TfrmOptFeature::BitBtn2Click(TObject*) { Close(); }

// The dialog is created anew for each showing and destroyed afterwards, so abandoned edits cannot
// reappear.
void TfrmMain::ShowOptFeatureDialog() { RunDialog(frmOptFeature); }
