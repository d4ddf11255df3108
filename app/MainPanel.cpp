// The settings panel: every control writes its key of CurrentSet.ini [default] the moment
// it changes. The scan settings form a chain: a scan cell of the grid rebuilds the priority
// list, which may reset the manner and with it the other scan controls.
#include <string>

#include "ComboSelection.h"
#include "Main.h"
#include "codec/ChannelGrid.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"

namespace {

// Stores changed controls through the library's R_WIniFile and keeps the scan controls consistent
// with the grid. Edit7Change starts the longest path: RebuildPriorityList lists the scanned rows
// and sets ScanChannelCount, cbxPriorityChange fits the revert list to the priority, and
// cbxMannerChange follows if too few channels remain. Selections made in code raise no change
// event, so these routines call the handlers by hand. LoadScanSettings goes the other way, from
// the file to the controls.
constexpr int kRevertWithPriority = 2;  // the revert entries from here on need a priority channel
constexpr int kDefaultScanTimeIndex = 5;
constexpr int kScanTimeEntries = 10;
constexpr int kMannerEntries = 3;

void DeleteItem(TComboBox* combo, int index) {
    if (index < combo->Items->Count) combo->Items->Delete(index);
}

}  // namespace

void TfrmMain::WriteCurrentSetting(const AnsiString& key, const AnsiString& value) {
    if (!Library.R_WIniFile) return;  // the library is not bound yet
    // R_WIniFile gets a writable copy and a length that counts the closing zero: "FF" is passed
    // with 3.
    std::string buffer = value.str();
    Library.R_WIniFile(settings_files::CurrentSet().c_str(), "default", key.c_str(), buffer.data(), 1,
                       static_cast<int>(buffer.size()) + 1);
}

// The selected index (-1 when none) plus offset, as decimal text.
void TfrmMain::WriteComboSetting(TComboBox* combo, const AnsiString& key, int offset) {
    // Offset 1 stores positions counted from 1: index 0 becomes "1", and no selection becomes "0".
    WriteCurrentSetting(key, AnsiString(combo->ItemIndex + offset));
}

void TfrmMain::cbxKeyAssgnChange(TObject*) { WriteComboSetting(cbxKeyAssgn, "keyassign", 0); }
void TfrmMain::cbxTimeoutChange(TObject*) { WriteComboSetting(cbxTimeout, "Timeouttimer", 0); }
void TfrmMain::cbxSqLevelChange(TObject*) { WriteComboSetting(cbxSqLevel, "SpuelchLevel", 0); }
void TfrmMain::cbxRevertChange(TObject*) { WriteComboSetting(cbxRevert, "RevertChnl", 1); }
void TfrmMain::cbxTXDWellChange(TObject*) { WriteComboSetting(cbxTXDWell, "TxDwell", 1); }
void TfrmMain::cbxDelayTimeChange(TObject*) { WriteComboSetting(cbxDelayTime, "DropoutDelay", 1); }
void TfrmMain::cbxBeepToneClick(TObject*) { WriteCurrentSetting("Beeptone", cbxBeepTone->Checked ? "1" : "0"); }
void TfrmMain::cbxBatSaveClick(TObject*) { WriteCurrentSetting("BatterySave", cbxBatSave->Checked ? "1" : "0"); }

bool TfrmMain::RowScanned(int row) {
    TEdit** cells = RowCells(row);
    return !cells[codec::ColReceive]->GetText().IsEmpty() && cells[codec::ColScan]->Text == Text(kTextYes);
}

// A scan cell changed; its Tag is its row.
void TfrmMain::Edit7Change(TObject* Sender) {
    auto* cell = dynamic_cast<TEdit*>(Sender);
    if (!cell) return;
    WriteCurrentSetting("Channel" + AnsiString(cell->Tag), cell->Text == Text(kTextYes) ? "1" : "0");
    // The rebuild refills the revert list, so the index is kept here and put back if it still
    // exists: 3 falls to 0 once the list is cut to two entries.
    const int revert = cbxRevert->ItemIndex;
    RebuildPriorityList();
    UpdateScanControls();
    SelectEntry(cbxRevert, cbxRevert->Items->Count > revert ? revert : 0);
}

void TfrmMain::RebuildPriorityList() {
    const int selected = cbxPriority->ItemIndex;
    // The channel is remembered by its text because its index shifts: with rows 3, 5 and 7
    // scanned, 7 is at index 3, but at 2 once 5 is dropped. If the channel itself is gone, NONE
    // stays selected.
    const AnsiString previous = selected >= 0 ? AnsiString(cbxPriority->Items->Strings[selected]) : AnsiString();
    cbxPriority->Items->Clear();
    cbxPriority->Items->Add(PickText("NONE", "无"));
    for (int row = 0; row < kGridRows; ++row) {
        if (RowScanned(row)) cbxPriority->Items->Add(AnsiString(row + 1));
    }
    SelectEntry(cbxPriority, 0);
    if (!previous.IsEmpty()) {
        for (int i = 0; i < cbxPriority->Items->Count; ++i) {
            if (cbxPriority->Items->Strings[i] == previous) {
                cbxPriority->ItemIndex = i;
                break;
            }
        }
    }
    if (cbxPriority->ItemIndex == 0 && cbxRevert->Items->Count > kRevertWithPriority) {
        if (cbxRevert->ItemIndex > 1) SelectEntry(cbxRevert, 0);
        DeleteItem(cbxRevert, kRevertWithPriority);
        // The first delete moves the next entry down to the same index, so repeating the call
        // removes that one too.
        DeleteItem(cbxRevert, kRevertWithPriority);
    }
    cbxPriorityChange(this);
    ScanChannelCount = cbxPriority->Items->Count - 1;
    // Scanning needs two channels. With fewer, the manner goes back to 0, and its handler stores
    // that and disables the scan controls.
    if (ScanChannelCount < 2) {
        SelectEntry(cbxManner, 0);
        cbxMannerChange(this);
    }
}

void TfrmMain::RefillRevertList() {
    TStringList names;
    TIniFile(settings_files::Config(ResourceDir)).ReadSection(Language == 1 ? "CRevertManner" : "RevertManner", &names);
    cbxRevert->Items->Clear();
    cbxRevert->Items->AddStrings(names);
}

// Without a priority channel only the first two revert choices apply.
void TfrmMain::DropPriorityRevertEntries() {
    // The higher index goes first, so the lower one still points at the right entry.
    DeleteItem(cbxRevert, kRevertWithPriority + 1);
    DeleteItem(cbxRevert, kRevertWithPriority);
}

void TfrmMain::cbxPriorityChange(TObject*) {
    const bool none = cbxPriority->ItemIndex <= 0;
    WriteCurrentSetting("Priority",
                        none ? AnsiString("FF")
                             : AnsiString(cbxPriority->Items->Strings[cbxPriority->ItemIndex].ToIntDef(0)));
    const int revert = cbxRevert->ItemIndex;
    // Refilled in full first, so entries cut while there was no priority come back when a channel
    // is chosen.
    RefillRevertList();
    if (none) {
        DropPriorityRevertEntries();
        SelectEntry(cbxPriority, 0);
        WriteCurrentSetting("Priority", "FF");
    }
    SelectEntry(cbxRevert, cbxRevert->Items->Count > revert ? revert : 0);
    WriteCurrentSetting("RevertChnl", AnsiString(cbxRevert->ItemIndex + 1));
}

void TfrmMain::cbxMannerChange(TObject*) {
    const int manner = cbxManner->ItemIndex;
    WriteCurrentSetting("Manner", AnsiString(manner));
    const bool scanning = manner != 0;
    for (TComboBox* combo : {cbxPriority, cbxRevert, cbxTXDWell, cbxDelayTime}) combo->Enabled = scanning;
    // Defaults are set on the step from manner 0 to scanning; going from 1 to 2 keeps the user's
    // choices. LastScanManner must still hold the former manner here, so it is updated at the end.
    if (Memory.LastScanManner == 0 && scanning) {
        SelectEntry(cbxPriority, 0);
        SelectEntry(cbxRevert, 0);
        SelectEntry(cbxTXDWell, kDefaultScanTimeIndex);
        SelectEntry(cbxDelayTime, kDefaultScanTimeIndex);
    }
    // Run for manner 0 too, so the four keys match the controls. The priority goes first because
    // it can change the revert selection.
    cbxPriorityChange(this);
    cbxRevertChange(this);
    cbxTXDWellChange(this);
    cbxDelayTimeChange(this);
    Memory.LastScanManner = manner;
}

void TfrmMain::UpdateScanControls() {
    const bool enough = ScanChannelCount > 1;
    cbxManner->Enabled = enough;
    const bool scanning = enough && cbxManner->ItemIndex > 0;
    for (TComboBox* combo : {cbxPriority, cbxRevert, cbxTXDWell, cbxDelayTime}) combo->Enabled = scanning;
}

// The selections are set from code, so no change handler runs.
void TfrmMain::LoadScanSettings() {
    TIniFile current(settings_files::CurrentSet());
    const auto number = [&current](const char* key, const char* fallback) {
        return current.ReadString("default", key, fallback).ToIntDef(0);
    };
    const int manner = number("Manner", "0");
    SelectEntry(cbxManner, manner < kMannerEntries ? manner : -1);

    const int priority = number("Priority", "0");  // "FF" reads as 0
    // A stored 0 or 1 starts on NONE, a higher number on no selection; the loop then picks the
    // listed channel. With 3 and 7 listed, 7 gives index 2 and 5 gives -1.
    SelectEntry(cbxPriority, priority <= 1 ? 0 : -1);
    for (int i = 1; i < cbxPriority->Items->Count; ++i) {
        if (cbxPriority->Items->Strings[i].ToIntDef(0) == priority) cbxPriority->ItemIndex = i;
    }

    // Must follow the priority, which decides whether the later revert entries stay.
    RefillRevertList();
    if (cbxPriority->ItemIndex <= 0) DropPriorityRevertEntries();
    const int revert = number("RevertChnl", "0");
    cbxRevert->ItemIndex = -1;
    // Stored from 1: "2" selects index 1, while "4" in a list cut to two entries leaves nothing
    // selected.
    if (cbxRevert->Items->Count > 0 && cbxRevert->Items->Count >= revert) SelectEntry(cbxRevert, revert - 1);

    const struct {
        TComboBox* combo;
        const char* key;
    } scanTimes[] = {{cbxTXDWell, "TxDwell"}, {cbxDelayTime, "DropoutDelay"}};
    for (const auto& scanTime : scanTimes) {
        // A missing key gives index 4; a stored 11 gives 10, past the last entry, and so no
        // selection.
        const int index = number(scanTime.key, "5") - 1;
        SelectEntry(scanTime.combo, index < kScanTimeEntries ? index : -1);
    }
}
