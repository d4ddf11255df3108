// The test window's work on one tuning item: opening it on the radio, stepping and typing
// its value (each change sent at once), storing it in the radio and in CurrentSet.ini, or
// giving the radio the stored value back; and the frequency a power item is tuned at.
#include <algorithm>
#include <charconv>

#include "Main.h"
#include "codec/ModelCodes.h"
#include "codec/SettingsFiles.h"
#include "test/ControlInput.h"
#include "test/TestMain.h"
#include "test/TuningItems.h"
#include "vcl/core/IniFiles.h"

namespace {

constexpr int kHighestValue = 255;
// The two bars show one value: 100 gives coarse 93 and fine 4, and 255 gives coarse 248 and fine
// 7, the highest position of both.
constexpr int kCoarseOffset = 7;   // the coarse bar shows the value minus 7
constexpr int kCoarseHighest = 248;
constexpr int kFineSteps = 8;      // the fine bar shows the value modulo 8
constexpr int kFineHighest = kFineSteps - 1;
constexpr int kStoreAttempts = 3;
constexpr int kFrequencyTextLength = 9;

// The middle test frequency of a band, by the low four bits of the model code.
const char* const kBandMiddleTable[16] = {"160.05", "146.05", "160.05", "146.05", "460.05", "480.05",
                                          "500.05", "416.05", "410.05", "460.05", "480.05", "500.05",
                                          "0     ", "380.05", "360.05", "410.05"};

const char* const kTuningSection = "tuningitem";

// The shortest general decimal form, at most 15 significant digits, '.' as the point.
AnsiString ShortestNumber(double value) {
    char text[32];
    // Fifteen digits hide the rounding noise of binary fractions, so 400 + 0.05 gives "400.05".
    // to_chars writes no closing 0, so the length comes from the returned pointer.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return AnsiString(text, static_cast<int>(result.ptr - text));
}

// "400" becomes "400.00000", "400.05" becomes "400.05000".
AnsiString PadFrequency(AnsiString text) {
    while (text.Length() < 3) text += "0";
    if (text.Length() == 3) text += ".";
    while (text.Length() < kFrequencyTextLength) text += "0";
    return text;
}

// Values from 0 to 7 all give 0; there only the fine bar tells them apart.
int CoarsePosition(int value) { return std::max(value - kCoarseOffset, 0); }

}  // namespace

unsigned TTestMain::SelectedItem() const { return static_cast<unsigned>(rgTuningIItems->ItemIndex); }

// Fills the whole buffer each time, since the window's own frames use the same bytes. valueByte is
// the byte for the radio, which TuningValueByte derives from the shown value.
void TTestMain::SetItemCommand(unsigned item, int valueByte) {
    ItemCommand[0] = static_cast<unsigned char>(ChannelNumber());
    ItemCommand[1] = frmMain->TuningItemCode(item, 0);
    ItemCommand[2] = frmMain->TuningItemCode(item, 1);
    ItemCommand[3] = static_cast<unsigned char>(valueByte);
    ItemCommand[4] = 0;
}

// A value that is missing or no number counts as 0, the encoder's default; one outside
// 0..255 is taken at the nearer end.
int TTestMain::StoredItemValue(unsigned item) const {
    const AnsiString name = frmMain->TuningItemName(item);
    if (name.IsEmpty()) return 0;
    const AnsiString text = TIniFile(settings_files::CurrentSet()).ReadString(kTuningSection, name, "0");
    return std::clamp(text.ToIntDef(0), 0, kHighestValue);
}

int TTestMain::CurrentValue() const { return editCurrentValue->Text().ToIntDef(0); }

void TTestMain::SetBars(int value, int fine) {
    // The fine position is passed in because StepTuningValue counts it on its own, wrapping
    // between 7 and 0.
    ProgressBar2->Position = fine;
    ProgressBar1->Position = CoarsePosition(value);
}

void TTestMain::btnTuningClick(TObject*) {
    if (btnTuning->Caption() == Text(kTextTuning)) {
        OpenItem();
    } else {
        LeaveItem();
    }
}

void TTestMain::OpenItem() {
    const unsigned item = SelectedItem();
    const testmode::TTuningItem* entry = testmode::TuningItem(item);
    // A name past the radio's items in the settings has no key or letter: the radio would
    // get key 0 and letter 0, so it opens nothing and sends nothing.
    if (!entry) return;
    SetItemCommand(item, 0);
    frmMain->TuningItemStored = 0;
    const bool power = testmode::IsPowerItem(item);
    if (power) {
        SavedTransmitFreq = Edit2->Text;
        Edit2->Text = GetTuningFrequency();
    }
    const int value = StoredItemValue(item);
    editCurrentValue->Text = AnsiString(value);
    SetBars(value, value % kFineSteps);
    ItemCommand[3] = testmode::TuningValueByte(item, value);
    frmMain->TuningNarrowItem = entry->narrow ? 1 : 0;
    const int once = entry->keyTwice ? 0 : 1;
    if (frmMain->SelectTuningItem(ItemCommand, once) == 0) {
        ShowAdjustControls(true);
        TestWindowState = 2;
    } else if (power) {
        Edit2->Text = SavedTransmitFreq;  // a second attempt keeps the channel's frequency
    }
    btnTuneOk->Caption = Text(kTextOk);
    rgTuningIItems->Enabled = false;
    testmode::FocusIfPossible(TestWindowState == 2 ? static_cast<TWinControl*>(editCurrentValue) : Panel4);
    ShowKeyHelp(TestWindowState);
}

void TTestMain::LeaveItem() {
    const unsigned item = SelectedItem();
    // Uses the value from the settings file, not the one in the edit, so the changes made since
    // opening are undone on the radio.
    SetItemCommand(item, testmode::TuningValueByte(item, StoredItemValue(item)));
    frmMain->TuningItemStored = 1;
    // If the radio does not take the value, the item stays open in state 2 and leaving can be
    // tried again.
    if (frmMain->RestoreTuningItem(ItemCommand) == 0) {
        ShowAdjustControls(false);
        TestWindowState = 1;
        // Only once the item is closed: another item must not be chosen while this one is open.
        rgTuningIItems->Enabled = true;
        if (testmode::IsPowerItem(item)) Edit2->Text = SavedTransmitFreq;
    }
    ShowKeyHelp(TestWindowState);
}

int TTestMain::StepTuningValue(int direction) {
    const int coarse = ProgressBar1->Position;
    int fine = ProgressBar2->Position;
    int value = CurrentValue();
    if (direction == 1) {
        // Both bars at their top means 255, both at 0 means 0. The result 1 tells the caller that
        // nothing changed and nothing is to be sent.
        if (fine == kFineHighest && coarse == kCoarseHighest) return 1;
        // The fine bar wraps while the value moves by one: from 15 (coarse 8, fine 7) a step up
        // gives 16 (coarse 9, fine 0).
        fine = fine == kFineHighest ? 0 : fine + 1;
        editCurrentValue->Text = AnsiString(++value);
    } else if (direction == 0) {
        if (fine == 0 && coarse == 0) return 1;
        fine = fine == 0 ? kFineHighest : fine - 1;
        editCurrentValue->Text = AnsiString(--value);
    } else {
        fine = value % kFineSteps;
    }
    SetBars(value, fine);
    return 0;
}

int TTestMain::SendTuningValue() {
    const unsigned item = SelectedItem();
    SetItemCommand(item, testmode::TuningValueByte(item, CurrentValue()));
    if (frmMain->SendItemValue(ItemCommand) != 0) return 1;
    // The radio now works with a value that has not been stored; a failed send leaves the mark as
    // it was.
    frmMain->TuningItemStored = 0;
    return 0;
}

void TTestMain::bbtnIncClick(TObject*) {
    if (StepTuningValue(1) == 0) SendTuningValue();
}

void TTestMain::bbtnDecClick(TObject*) {
    if (StepTuningValue(0) == 0) SendTuningValue();
}

// Remembers the number at entry, so that leaving the edit unchanged sends nothing.
void TTestMain::editCurrentValueEnter(TObject*) { EnteredValue = CurrentValue(); }

void TTestMain::editCurrentValueExit(TObject*) {
    if (editCurrentValue->Text().IsEmpty()) editCurrentValue->Text = "0";
    const int value = CurrentValue();
    if (value == EnteredValue) return;
    if (value > kHighestValue) editCurrentValue->Text = AnsiString(kHighestValue);
    if (value < 0) editCurrentValue->Text = "0";
    // Neither up nor down: this only sets the bars to the corrected number, which is then sent. A
    // typed 300 arrives here as 255.
    StepTuningValue(2);
    SendTuningValue();
}

void TTestMain::editCurrentValueKeyPress(TObject*, char& Key) {
    if (!testmode::IsDigitOrBackspace(Key)) Key = 0;
}

void TTestMain::btnTuneOkClick(TObject*) {
    const unsigned item = SelectedItem();
    SendTuningValue();
    if (testmode::IsPowerItem(item)) Edit2->Text = SavedTransmitFreq;
    bool stored = false;
    for (int attempt = 0; attempt < kStoreAttempts && !stored; ++attempt) {
        frmMain->SetStatusText(0, frmMain->PickText("Writing...", "下在写..."));
        stored = frmMain->StoreTuningItem(ChannelNumber()) == 0;
    }
    if (!stored) {
        frmMain->ShowMsg("Failed to Write,Try again please!", "写失败,请再试！");
        return;
    }
    ShowAdjustControls(false);
    frmMain->TuningItemStored = 1;
    const AnsiString name = frmMain->TuningItemName(item);
    if (name.IsEmpty()) return;
    TIniFile(settings_files::CurrentSet()).WriteString(kTuningSection, name, AnsiString(CurrentValue()));
    rgTuningIItems->Enabled = true;
    TestWindowState = 1;
    frmMain->SetStatusText(0, frmMain->PickText("Write Ok!", "写成功!"));
    ShowKeyHelp(1);
}

AnsiString TTestMain::GetTuningFrequency() {
    const TfrmMain& main = *frmMain;
    switch (SelectedItem()) {
        case 1:
        // Items 1 and 4 are tuned just inside the lower band edge and 3 and 6 just inside the
        // upper one: a band of 400 to 470 gives "400.05000" and "469.95000".
        case 4: return PadFrequency(ShortestNumber(main.BandMin + 0.05));
        case 3:
        case 6: return PadFrequency(ShortestNumber(main.BandMax - 0.05));
        case 2:
        case 5: {
            const int model = main.CbModelType->ItemIndex;
            // The last entry of the model list takes the middle of the current band limits, 435
            // for 400 to 470; other models use the table.
            if (model >= 0 && model == main.CbModelType->Items->Count - 1) {
                return PadFrequency(ShortestNumber((main.BandMin + main.BandMax) / 2));
            }
            // The mask keeps the index within the sixteen table entries.
            return PadFrequency(kBandMiddleTable[codec::ModelCode(static_cast<unsigned>(model)) & 0xF]);
        }
        default: return "";
    }
}
