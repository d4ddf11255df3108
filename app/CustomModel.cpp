/*
 * Lets the user set the band of the custom model and stores it only once it has passed the checks.
 * Showing the form fills the edits from config.ini, the key filters limit what can be typed, and
 * the exit handlers complete each text when the focus leaves it. OK then refuses empty edits,
 * checks the band in whole 10 Hz units, writes config.ini, derives six test frequencies into
 * default.ini and renames the main window. The frequency functions use no form state; the dialog
 * takes its language, number parsing and resource folder from frmMain.
 */
#include "CustomModel.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "EditTextControl.h"
#include "Main.h"
#include "SettingDialogs.h"
#include "codec/FreqText.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Dialogs.h"
#include "vcl/gui/FormLoader.h"

TfrmCustomModel* frmCustomModel = nullptr;

namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr int kWholeMHzLength = 3;
constexpr int kMidFreqPointAt = 2;        // "dd.dd": the point follows two digits
constexpr long long kUnitsPerMHz = 100000;
// 70 MHz comes to 7,000,000 units.
constexpr long long kWidestSpread = 70 * kUnitsPerMHz;

// Test channel offsets from the band's lowest, middle and highest frequency, in 10 Hz units.
constexpr long long kNear = 5000;   // 0.05 MHz
constexpr long long kFar = 15000;   // 0.15 MHz

}  // namespace

// Rounds to the nearest unit rather than cutting off, so a value held just below its decimal form
// does not lose 10 Hz: 450.0125 becomes 45001250.
long long FrequencyUnits(long double mhz) { return std::llround(mhz * kUnitsPerMHz); }

// The sign is written apart from the digits because whole-number division would lose it below 1
// MHz: -5000 gives "-000.05000". A usual value such as 45001250 gives "450.01250".
AnsiString UnitsFrequencyText(long long units) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%03lld.%05lld", units < 0 ? "-" : "", std::llabs(units) / kUnitsPerMHz,
                  std::llabs(units) % kUnitsPerMHz);
    return text;
}

// Compared in 10 Hz units, so that a spread of exactly 70 MHz passes whatever the
// frequencies' binary form.
TBandCheck CheckCustomBand(long double lowest, long double highest) {
    const long long low = FrequencyUnits(lowest);
    const long long high = FrequencyUnits(highest);
    // Equal edges are refused too. From 400 MHz, 470 gives a difference of 7,000,000 and passes,
    // while 470.00001 gives 7,000,001 and is too wide.
    if (low >= high) return TBandCheck::HighestNotAboveLowest;
    if (high - low > kWidestSpread) return TBandCheck::SpreadTooWide;
    return TBandCheck::Passes;
}

// For 450 to 470 MHz the result is 450.15, 450.05, 460.15, 460.05, 469.95 and 469.85, each with
// five decimals. The position in the array is the Q number under which OK stores the text, so the
// order must stay.
std::array<AnsiString, 6> CustomTestFrequencies(long double lowest, long double highest) {
    const long long low = FrequencyUnits(lowest);
    const long long high = FrequencyUnits(highest);
    const long long middle = FrequencyUnits((lowest + highest) / 2);
    return {UnitsFrequencyText(low + kFar),    UnitsFrequencyText(low + kNear),
            UnitsFrequencyText(middle + kFar), UnitsFrequencyText(middle + kNear),
            UnitsFrequencyText(high - kNear),  UnitsFrequencyText(high - kFar)};
}

TfrmCustomModel::TfrmCustomModel(TComponent* Owner) : TForm(Owner) {
    // The class is registered once however many instances are made. Handlers and fields are
    // published before the form file is loaded, because the file refers to them by name.
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmCustomModel>("TfrmCustomModel"); });
    PUBLISH(FormShow);
    PUBLISH(FormKeyPress);
    PUBLISH(edtMinFreqKeyPress);
    PUBLISH(edtMinFreqExit);
    PUBLISH(edtMidFreqKeyPress);
    PUBLISH(edtMidFreqExit);
    PUBLISH(btnOkClick);
    PUBLISH(btnExitClick);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(lblMinFreq);
    PUBLISH_FIELD(edtMinFreq);
    PUBLISH_FIELD(lblMaxFreq);
    PUBLISH_FIELD(edtMaxFreq);
    PUBLISH_FIELD(lblMidFreq);
    PUBLISH_FIELD(edtMidFreq);
    PUBLISH_FIELD(cbxShake);
    PUBLISH_FIELD(btnOk);
    PUBLISH_FIELD(btnExit);
    LoadFromResource("CustomModel");
}

void TfrmCustomModel::FormShow(TObject*) {
    lblMinFreq->Caption = frmMain->PickText("Lowest Frequency", "最低频率");
    lblMaxFreq->Caption = frmMain->PickText("Highest Frequency", "最高频率");
    lblMidFreq->Caption = frmMain->PickText("Middle Frequency", "第一中频");
    cbxShake->Caption = frmMain->PickText("High Local Oscillator", "高本振");
    // The stored values are read at each showing, so entries abandoned with the exit button do not
    // come back. A missing key leaves its edit empty, and a missing or non-numeric Shake leaves
    // the box unticked.
    const TIniFile config(settings_files::Config(frmMain->ResourceDir));
    edtMinFreq->Text = config.ReadString("Custom Model", "MinFreq", "");
    edtMaxFreq->Text = config.ReadString("Custom Model", "MaxFreq", "");
    edtMidFreq->Text = config.ReadString("Custom Model", "MidFreq", "");
    cbxShake->Checked = config.ReadString("Custom Model", "Shake", "0").ToIntDef(0) == 1;
}

// Digits and backspace; the point only after the three digits of the whole MHz.
void TfrmCustomModel::edtMinFreqKeyPress(TObject* Sender, char& Key) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    // The cast keeps a character above 127 from reaching isdigit as a negative number, for which
    // its result is undefined.
    if (Key == kBackspace || std::isdigit(static_cast<unsigned char>(Key))) return;
    // The length of the whole text decides, not the caret: "450" takes a point, "45" and "450." do
    // not.
    if (Key == '.' && edit && edit->GetText().Length() == kWholeMHzLength) return;
    Key = 0;
}

// After two digits whatever is typed becomes the point, which is refused anywhere else.
void TfrmCustomModel::edtMidFreqKeyPress(TObject*, char& Key) {
    // Tested before the length, or a backspace after two digits would turn into a point. With "50"
    // in the edit, typing 7 gives "50." and the 7 itself is lost.
    if (Key == kBackspace) return;
    const int length = edtMidFreq->GetText().Length();
    if (length == kMidFreqPointAt) Key = '.';
    if (Key == '.' && length != kMidFreqPointAt) Key = 0;
}

// A band edge left empty starts at 100 MHz; a value of 0 empties it; anything else goes on
// the channel raster and is written out as the nine characters of a frequency text.
void TfrmCustomModel::edtMinFreqExit(TObject* Sender) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (!edit) return;
    // The filled-in value then runs through the same steps as a typed one.
    if (edit->GetText().IsEmpty()) edit->Text = "100.00000";
    if (frmMain->Library.S2Double(edit->Text) == 0) {
        edit->Text = "";
        return;
    }
    // The wrapper lets the normaliser rewrite the edit in place, so the text has to be read again
    // from the edit afterwards.
    TEditText text(*edit);
    codec::NormalizeFreq(text, frmMain->Library, frmMain->DecimalChar);
    const AnsiString frequency = codec::FullFreqText(edit->Text);
    // Writing only a different text avoids a needless OnChange.
    if (frequency != edit->GetText()) edit->Text = frequency;
}

void TfrmCustomModel::edtMidFreqExit(TObject*) {
    if (edtMidFreq->GetText().IsEmpty()) edtMidFreq->Text = "50.00";
}

// Enter moves on to the next control; there is no default button.
void TfrmCustomModel::FormKeyPress(TObject*, char& Key) {
    if (Key != kEnter) return;
    SelectNext(ActiveControl, true, false);
    // Clearing the key keeps the focused control from handling Enter as well.
    Key = 0;
}

// Each failed check leaves the dialog open for the user to correct the entries.
void TfrmCustomModel::btnOkClick(TObject*) {
    // The first empty edit gets the focus and nothing is stored. This also catches a band edge of
    // 0, which its exit handler has emptied.
    for (TEdit* edit : {edtMinFreq, edtMaxFreq, edtMidFreq}) {
        if (edit->GetText().IsEmpty()) {
            edit->SetFocus();
            return;
        }
    }
    const long double lowest = frmMain->Library.S2Double(edtMinFreq->Text);
    const long double highest = frmMain->Library.S2Double(edtMaxFreq->Text);
    switch (CheckCustomBand(lowest, highest)) {
        case TBandCheck::HighestNotAboveLowest:
            MessageDlg(frmMain->PickText("Highest frequency must be larger than lowest frequency!",
                                         "最高频率应该大于最低频率！"),
                       mtError, TMsgDlgButtons{mbOK}, 0);
            return;
        case TBandCheck::SpreadTooWide:
            MessageDlg(frmMain->PickText("Frequency Spread!", "频率扩展超出范围！"), mtError, TMsgDlgButtons{mbOK}, 0);
            return;
        case TBandCheck::Passes:
            break;
    }
    {
        TIniFile config(settings_files::Config(frmMain->ResourceDir));
        config.WriteString("Custom Model", "MinFreq", edtMinFreq->Text);
        config.WriteString("Custom Model", "MaxFreq", edtMaxFreq->Text);
        config.WriteString("Custom Model", "MidFreq", edtMidFreq->Text);
        config.WriteString("Custom Model", "Shake", cbxShake->Checked ? "1" : "0");
    }
    // Reached only after every check has passed, so the test frequencies in default.ini belong to
    // the band just written to config.ini.
    TIniFile defaults(settings_files::Defaults(frmMain->ResourceDir));
    const std::array<AnsiString, 6> testFrequencies = CustomTestFrequencies(lowest, highest);
    for (int q = 0; q < static_cast<int>(testFrequencies.size()); ++q) {
        defaults.WriteString("TestFreqCustom", "Q" + AnsiString(q), testFrequencies[q]);
    }
    // SubString counts from 1, so the first three characters are the whole MHz: "450.00000" and
    // "470.00000" show as 450-470MHz.
    frmMain->Caption = frmMain->ProductName + "     [UHF:" + edtMinFreq->GetText().SubString(1, kWholeMHzLength) + "-" +
                       edtMaxFreq->GetText().SubString(1, kWholeMHzLength) + "MHz]";
    Close();
}

void TfrmCustomModel::btnExitClick(TObject*) { Close(); }

void TfrmMain::ShowCustomModelDialog() { RunDialog(frmCustomModel); }
