// The channel grid and the settings panel: bandwidth and power on every used row, the scan
// chain with its priority and revert lists, loading the scan settings, keyboard moves, and
// opening a row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Main.h"
#include "Modul.h"
#include "RowNames.h"

namespace {

// Common ground for the tests below: each starts its own application session, fills rows by hand,
// raises handlers as a user would, and then compares the controls with the keys in CurrentSet.ini.
// Rows and columns count from 0 here, 16 rows by 9 columns.
class Panel : public testing::Test {
protected:
    void SetUp() override { app.Start(); }

    // A used row as the channel editor leaves it; setting the scan cell runs the scan chain.
    void UseRow(int row, bool scanned, int narrowTag = 0, int highPowerTag = 1) {
        // The tags hold the state (1 is narrow, 1 is high power) and columns 7 and 8 show it as
        // text, so both must agree for a row to be consistent.
        frmMain->RowLabels[row]->Tag = narrowTag;
        frmMain->RowPanels[row]->Tag = highPowerTag;
        const char* texts[] = {"460.00000", "460.00000", "NONE", "NONE", "No", "No",
                               scanned ? "Yes" : "No", narrowTag ? "N" : "W", highPowerTag ? "Hi" : "Low"};
        // The index is the column, and the order matters: columns 0 to 5 are filled when column 6
        // gets its text and runs the scan chain, while 7 and 8 follow it.
        for (int column = 0; column < 9; ++column) Cells(row)[column]->Text = texts[column];
    }
    TEdit** Cells(int row) { return frmMain->RowCells(row); }
    AnsiString Key(const char* key) { return app.Ini("CurrentSet.ini", "default", key); }
    // What the user's choice of an entry raises.
    void Choose(TComboBox* combo, int index) {
        // Assigning ItemIndex only selects the entry. The handler is called by hand afterwards, so
        // that it finds the new choice in place.
        combo->ItemIndex = index;
        combo->OnChange(combo);
    }
    std::vector<std::string> Entries(TComboBox* combo) {
        std::vector<std::string> texts;
        for (int i = 0; i < combo->Items->Count; ++i) texts.push_back(combo->Items->Strings[i].str());
        return texts;
    }

    TAppSession app;
};

// ---- bandwidth ----

TEST_F(Panel, MixedBandwidthChangesNoRow) {
    // One narrow and one wide row, so that a handler writing either value to both would show.
    // Entry 2 leaves each row's tag and letter alone, yet the choice itself is still stored as 2
    // in the file and in Memory.
    UseRow(0, false, 1);
    UseRow(1, false, 0);
    Choose(frmMain->cbxWorN, 2);
    EXPECT_EQ(frmMain->RowLabels[0]->Tag, 1);
    EXPECT_EQ(frmMain->RowLabels[1]->Tag, 0);
    EXPECT_EQ(Cells(0)[7]->Text, "N");
    EXPECT_EQ(Cells(1)[7]->Text, "W");
    EXPECT_EQ(Key("WideNarrow"), "2");
    EXPECT_EQ(frmMain->Memory.WideNarrowIndex, 2);
    EXPECT_EQ(frmMain->lblWN->Hint, "Channel Spacing:12.5kHz");
}

TEST_F(Panel, WideForAllSetsEveryRowLabelAndLeavesEmptyRowsBlank) {
    UseRow(0, false, 1);
    // The narrow tag on a row without texts separates the two effects of the choice: the tag is
    // cleared on all 16 rows, but the letter is written only where the row is used, so cell 7 of
    // row 5 stays blank.
    frmMain->RowLabels[5]->Tag = 1;  // an empty row
    Choose(frmMain->cbxWorN, 0);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(frmMain->RowLabels[row]->Tag, 0) << row;
    EXPECT_EQ(Cells(0)[7]->Text, "W");
    EXPECT_EQ(Cells(5)[7]->Text, "");
    EXPECT_EQ(Key("WideNarrow"), "0");
    EXPECT_EQ(frmMain->lblWN->Hint, "Channel Spacing:25kHz");
    EXPECT_EQ(frmMain->cbxWorN->Hint, "Channel Spacing:25kHz");
}

// One set of used rows and the entry expected for it. The position in narrowTags is the row index,
// and an empty list means that no row is used.
struct BandwidthRow {
    const char* name;
    std::vector<int> narrowTags;  // of the used rows 1, 2, ...
    int choice;
};
using qxtest::PrintTo;

class RefreshBandwidth : public Panel, public testing::WithParamInterface<BandwidthRow> {};

TEST_P(RefreshBandwidth, ChoosesTheEntryTheRowsHave) {
    const BandwidthRow& row = GetParam();
    for (std::size_t i = 0; i < row.narrowTags.size(); ++i) UseRow(int(i), false, row.narrowTags[i]);
    // This runs the other way from the choice tests: the rows decide the entry. Tags {0, 1, 0}
    // differ and give 2, {1, 1} gives 1, {0} gives 0, and with no used row the result is 0 as
    // well. The entry is also stored, and the letters stay as they were.
    frmMain->RefreshWideNarrow();
    EXPECT_EQ(frmMain->cbxWorN->ItemIndex, row.choice);
    EXPECT_EQ(Key("WideNarrow"), AnsiString(row.choice));
    for (std::size_t i = 0; i < row.narrowTags.size(); ++i) {
        EXPECT_EQ(Cells(int(i))[7]->Text, row.narrowTags[i] ? "N" : "W");
    }
    // Row 15 is not used in any of the cases, so the refresh must not write a letter into it.
    EXPECT_EQ(Cells(15)[7]->Text, "");
}

INSTANTIATE_TEST_SUITE_P(Rows, RefreshBandwidth,
                         testing::Values(BandwidthRow{"WideAndNarrow", {0, 1, 0}, 2},
                                         BandwidthRow{"OnlyNarrow", {1, 1}, 1},
                                         BandwidthRow{"OnlyWide", {0}, 0},
                                         BandwidthRow{"NoUsedRow", {}, 0}),
                         qxtest::RowName{});

// ---- power ----

TEST_F(Panel, PowerForAllSetsTheUsedRowsOnly) {
    UseRow(0, false, 0, 1);
    UseRow(2, false, 0, 0);
    // The tag starts at 1 because entry 1 writes 0 to the used rows. Finding 1 afterwards shows
    // that an empty row's tag is skipped, unlike the bandwidth choice, which resets the tags of
    // empty rows too.
    frmMain->RowPanels[4]->Tag = 1;  // an empty row
    Choose(frmMain->cbxHpower, 1);
    EXPECT_EQ(Cells(0)[8]->Text, "Low");
    EXPECT_EQ(Cells(2)[8]->Text, "Low");
    EXPECT_EQ(frmMain->RowPanels[0]->Tag, 0);
    EXPECT_EQ(frmMain->RowPanels[4]->Tag, 1);
    EXPECT_EQ(Cells(4)[8]->Text, "");
    // Setting one power for all rows leaves the switch free; entry 2 is the one that locks it.
    EXPECT_TRUE(frmMain->cbxHLPwr->Enabled);
    Choose(frmMain->cbxHpower, 0);
    EXPECT_EQ(Cells(2)[8]->Text, "Hi");
    EXPECT_EQ(frmMain->RowPanels[2]->Tag, 1);
}

TEST_F(Panel, PowerPerChannelLocksTheSwitchAndItsMenuItems) {
    UseRow(0, false, 0, 0);
    // Entry 0 turns the row from Low to Hi, which is the power the last two checks expect to
    // survive. The switch is then turned off and its stored 0 confirmed, so that the later 1 can
    // come only from choosing entry 2.
    Choose(frmMain->cbxHpower, 0);
    frmMain->cbxHLPwr->Checked = false;  // its click handler stores it
    ASSERT_EQ(Key("HLPowerCtrl"), "0");
    Choose(frmMain->cbxHpower, 2);
    EXPECT_TRUE(frmMain->cbxHLPwr->Checked);
    EXPECT_FALSE(frmMain->cbxHLPwr->Enabled);
    EXPECT_EQ(Key("HLPowerCtrl"), "1");
    for (TMenuItem* item : {DataModule1->N7, DataModule1->eN7}) {
        EXPECT_TRUE(item->Checked);
        EXPECT_FALSE(item->Enabled);
    }
    EXPECT_EQ(Cells(0)[8]->Text, "Hi");  // the row keeps its own power
    EXPECT_EQ(frmMain->RowPanels[0]->Tag, 1);
}

// ---- the scan chain ----

TEST_F(Panel, FewerThanTwoScannedChannelsTurnScanningOff) {
    // Two scanned rows are the least that allow scanning. Manner is turned on first, so that
    // taking one row out has something to switch off.
    UseRow(0, true);
    UseRow(1, true);
    Choose(frmMain->cbxManner, 1);
    // Changing the text is enough to run the chain. Ini keys count rows from 0 and list entries
    // from 1: row 1 clears Channel1, while the remaining row 0 appears as "1".
    Cells(1)[6]->Text = "No";
    EXPECT_EQ(Key("Channel1"), "0");
    EXPECT_EQ(Entries(frmMain->cbxPriority), (std::vector<std::string>{"NONE", "1"}));
    EXPECT_EQ(frmMain->ScanChannelCount, 1);
    EXPECT_EQ(frmMain->cbxManner->ItemIndex, 0);
    EXPECT_EQ(Key("Manner"), "0");
    EXPECT_FALSE(frmMain->cbxManner->Enabled);
    for (TComboBox* combo : {frmMain->cbxPriority, frmMain->cbxRevert, frmMain->cbxTXDWell, frmMain->cbxDelayTime}) {
        EXPECT_FALSE(combo->Enabled) << combo->Name().str();
    }
}

TEST_F(Panel, ScanningOnAppliesTheDefaultsAndAnotherMannerKeepsTheChoices) {
    UseRow(0, true);
    UseRow(3, true);
    EXPECT_EQ(Key("Channel3"), "1");
    EXPECT_EQ(Entries(frmMain->cbxPriority), (std::vector<std::string>{"NONE", "1", "4"}));
    EXPECT_TRUE(frmMain->cbxManner->Enabled);
    // Index 1 is put there without its handler, so that the 5 expected below shows the default
    // replacing an earlier selection.
    frmMain->cbxTXDWell->ItemIndex = 1;
    // Going from manner 0 to 1 turns scanning on and applies the defaults. Going from 1 to 2
    // further down is a change between two active manners and must leave the selections alone.
    Choose(frmMain->cbxManner, 1);
    EXPECT_EQ(frmMain->cbxPriority->ItemIndex, 0);
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, 0);
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, 5);
    EXPECT_EQ(frmMain->cbxDelayTime->ItemIndex, 5);
    EXPECT_EQ(Key("Manner"), "1");
    // NONE is stored as FF rather than as a number. The other three lists store their index plus
    // one: revert 0 becomes 1, and dwell and delay 5 become 6.
    EXPECT_EQ(Key("Priority"), "FF");
    EXPECT_EQ(Key("RevertChnl"), "1");
    EXPECT_EQ(Key("TxDwell"), "6");
    EXPECT_EQ(Key("DropoutDelay"), "6");
    for (TComboBox* combo : {frmMain->cbxPriority, frmMain->cbxRevert, frmMain->cbxTXDWell, frmMain->cbxDelayTime}) {
        EXPECT_TRUE(combo->Enabled) << combo->Name().str();
    }
    // A dwell other than the default index 5 is needed here, otherwise a second round of defaults
    // would go unnoticed.
    Choose(frmMain->cbxTXDWell, 2);
    Choose(frmMain->cbxManner, 2);
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, 2);
    EXPECT_EQ(Key("TxDwell"), "3");
    EXPECT_EQ(Key("Manner"), "2");
}

TEST_F(Panel, RevertListHasItsLastTwoEntriesOnlyWithAPriorityChannel) {
    UseRow(0, true);
    UseRow(1, true);
    Choose(frmMain->cbxManner, 1);
    EXPECT_EQ(frmMain->cbxRevert->Items->Count, 2);
    // The list is NONE, 1, 2, so index 2 is channel 2. Having a priority channel adds two revert
    // entries, and the selected index 0 stays valid.
    Choose(frmMain->cbxPriority, 2);  // channel 2
    EXPECT_EQ(Key("Priority"), "2");
    EXPECT_EQ(frmMain->cbxRevert->Items->Count, 4);
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, 0);
    // Index 3 exists only in the longer list, so it shows whether the list is kept when one
    // priority channel replaces another.
    Choose(frmMain->cbxRevert, 3);
    EXPECT_EQ(Key("RevertChnl"), "4");
    Choose(frmMain->cbxPriority, 1);  // another channel keeps the revert choice
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, 3);
    // With NONE the list shrinks to two entries and index 3 no longer exists. The selection must
    // drop to 0 and the stored key to 1, or the file would name an entry the list lacks.
    Choose(frmMain->cbxPriority, 0);  // NONE
    EXPECT_EQ(frmMain->cbxRevert->Items->Count, 2);
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, 0);
    EXPECT_EQ(Key("Priority"), "FF");
    EXPECT_EQ(Key("RevertChnl"), "1");
}

TEST_F(Panel, PriorityChannelThatStopsScanningFallsBackToNone) {
    UseRow(0, true);
    UseRow(1, true);
    // The third scanned row keeps scanning on after one leaves. The reset of the priority then
    // comes from the channel leaving the list, not from scanning being turned off.
    UseRow(2, true);
    Choose(frmMain->cbxManner, 1);
    Choose(frmMain->cbxPriority, 3);  // channel 3
    ASSERT_EQ(frmMain->cbxRevert->Items->Count, 4);
    Cells(2)[6]->Text = "No";
    EXPECT_EQ(Entries(frmMain->cbxPriority), (std::vector<std::string>{"NONE", "1", "2"}));
    EXPECT_EQ(frmMain->cbxPriority->ItemIndex, 0);
    EXPECT_EQ(frmMain->cbxRevert->Items->Count, 2);
    EXPECT_EQ(Key("Priority"), "FF");
    EXPECT_EQ(frmMain->cbxManner->ItemIndex, 1);  // two channels still scan
}

// Each stored text stands beside the index expected after loading it; -1 means that nothing is
// selected.
struct LoadRow {
    const char* name;
    const char* priority;
    int priorityIndex;
    const char* revert;
    int revertIndex;
    const char* dwell;
    int dwellIndex;
    const char* manner;
    int mannerIndex;
};

class LoadScan : public Panel, public testing::WithParamInterface<LoadRow> {};

TEST_P(LoadScan, SelectsWhatTheListsHold) {
    const LoadRow& row = GetParam();
    // Row 0 is left out so that channel numbers and list positions differ: a stored 3 must be
    // looked up and found at index 2, not used as an index.
    UseRow(1, true);
    UseRow(2, true);  // priority list: NONE, 2, 3
    // The keys are written after the rows, because the scan chain run by UseRow writes to the same
    // section.
    app.SetIni("CurrentSet.ini", "default", "Priority", row.priority);
    app.SetIni("CurrentSet.ini", "default", "RevertChnl", row.revert);
    app.SetIni("CurrentSet.ini", "default", "TxDwell", row.dwell);
    app.SetIni("CurrentSet.ini", "default", "Manner", row.manner);
    frmMain->LoadScanSettings();
    EXPECT_EQ(frmMain->cbxPriority->ItemIndex, row.priorityIndex);
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, row.revertIndex);
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, row.dwellIndex);
    EXPECT_EQ(frmMain->cbxManner->ItemIndex, row.mannerIndex);
    // The revert list takes its length from the loaded priority, so the priority has to be settled
    // before a stored revert of 4 can be selected.
    EXPECT_EQ(frmMain->cbxRevert->Items->Count, row.priorityIndex > 0 ? 4 : 2);
    EXPECT_EQ(Key("Priority"), row.priority);  // no change handler ran
}

// Revert and dwell are stored one-based: dwell 10 selects 9, while 0 and 11 select nothing. Revert
// 3 selects nothing while the list has two entries, but 4 works once a priority is set. Manner is
// stored as the index itself, so 3 is past its end, and the unreadable x counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadScan,
    testing::Values(LoadRow{"PriorityFF", "FF", 0, "1", 0, "1", 0, "0", 0},
                    LoadRow{"PriorityZero", "0", 0, "2", 1, "10", 9, "2", 2},
                    // Channel 1 is not in the list, yet 1 loads as NONE.
                    LoadRow{"PriorityOneIsNone", "1", 0, "3", -1, "0", -1, "3", -1},
                    LoadRow{"PriorityInTheList", "3", 2, "4", 3, "11", -1, "1", 1},
                    LoadRow{"PriorityNotInTheList", "4", -1, "0", -1, "x", -1, "x", 0}),
    qxtest::RowName{});

// ---- the simple panel controls ----

struct ComboKeyRow {
    const char* name;
    // A pointer to member rather than to a control, because the table is built before any test's
    // SetUp has started the application.
    TComboBox* TfrmMain::*combo;
    int index;
    const char* key;
    const char* value;
};

class PanelKeys : public Panel, public testing::WithParamInterface<ComboKeyRow> {};

TEST_P(PanelKeys, ChoiceIsStoredAtOnce) {
    const ComboKeyRow& row = GetParam();
    Choose(frmMain->*row.combo, row.index);
    EXPECT_EQ(Key(row.key), row.value);
}

// The first three lists store the index unchanged, even the -1 of an empty selection. Dwell and
// delay store it plus one, so 0 becomes 1 and 9 becomes 10.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelKeys,
    testing::Values(ComboKeyRow{"KeyAssignment", &TfrmMain::cbxKeyAssgn, 3, "keyassign", "3"},
                    ComboKeyRow{"TimeOut", &TfrmMain::cbxTimeout, 2, "Timeouttimer", "2"},
                    ComboKeyRow{"Squelch", &TfrmMain::cbxSqLevel, 7, "SpuelchLevel", "7"},
                    ComboKeyRow{"SquelchNothingSelected", &TfrmMain::cbxSqLevel, -1, "SpuelchLevel", "-1"},
                    ComboKeyRow{"Dwell", &TfrmMain::cbxTXDWell, 0, "TxDwell", "1"},
                    ComboKeyRow{"Delay", &TfrmMain::cbxDelayTime, 9, "DropoutDelay", "10"}),
    qxtest::RowName{});

TEST_F(Panel, CheckBoxesStoreOneOrZero) {
    for (auto [box, key] : {std::pair{frmMain->cbxBeepTone, "Beeptone"}, std::pair{frmMain->cbxBatSave, "BatterySave"}}) {
        // Assigning Checked is enough to store the key, and taking both states in turn shows that
        // each value is written.
        box->Checked = false;
        EXPECT_EQ(Key(key), "0");
        box->Checked = true;
        EXPECT_EQ(Key(key), "1");
    }
}

// ---- moving between cells ----

struct MoveRow {
    const char* name;
    int row, column;
    WORD key;
    int toRow, toColumn;  // the same cell: nothing moves
};

class ArrowKeys : public Panel, public testing::WithParamInterface<MoveRow> {};

TEST_P(ArrowKeys, MoveTheFocusWithinTheGrid) {
    const MoveRow& move = GetParam();
    Cells(move.row)[move.column]->SetFocus();
    ASSERT_TRUE(Cells(move.row)[move.column]->Focused());
    // Key handlers take the key by non-const reference so that they can change it, hence a copy of
    // the constant test parameter.
    WORD key = move.key;
    frmMain->FormKeyDown(frmMain, key, TShiftState{});
    EXPECT_TRUE(Cells(move.toRow)[move.toColumn]->Focused());
}

// Sideways moves wrap between column 0 and column 7, passing over the power column: right from 7
// goes to the next row, and left from 0 lands on 7 above. Column 8 is left sideways by either
// arrow but reached only by up and down. At the grid's edges the focus stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArrowKeys,
    testing::Values(MoveRow{"LeftFromFirstColumnToWideNarrowAbove", 1, 0, VK_LEFT, 0, 7},
                    MoveRow{"LeftInTheFirstCell", 0, 0, VK_LEFT, 0, 0},
                    MoveRow{"LeftFromPower", 3, 8, VK_LEFT, 3, 7},
                    MoveRow{"RightFromWideNarrow", 0, 7, VK_RIGHT, 1, 0},
                    MoveRow{"RightFromPower", 0, 8, VK_RIGHT, 1, 0},
                    MoveRow{"RightInTheLastRow", 15, 7, VK_RIGHT, 15, 7},
                    MoveRow{"RightFromLastPower", 15, 8, VK_RIGHT, 15, 8},
                    MoveRow{"Right", 4, 2, VK_RIGHT, 4, 3},
                    MoveRow{"UpInTheFirstRow", 0, 4, VK_UP, 0, 4},
                    MoveRow{"Up", 6, 8, VK_UP, 5, 8},
                    MoveRow{"DownInTheLastRow", 15, 3, VK_DOWN, 15, 3},
                    MoveRow{"Down", 2, 4, VK_DOWN, 3, 4}),
    qxtest::RowName{});

TEST_F(Panel, ArrowKeysOutsideTheGridMoveNothing) {
    // With no scanned rows the list is disabled, and a disabled control cannot take the focus.
    frmMain->cbxManner->Enabled = true;
    frmMain->cbxManner->SetFocus();
    ASSERT_TRUE(frmMain->cbxManner->Focused());
    WORD key = VK_DOWN;
    frmMain->FormKeyDown(frmMain, key, TShiftState{});
    EXPECT_TRUE(frmMain->cbxManner->Focused());
}

TEST_F(Panel, ClickOnAGroupBoxFocusesTheFirstReceiveCell) {
    for (TGroupBox* box : {frmMain->grpBxChannel, frmMain->gbModelType, frmMain->gbxKeyAssgn, frmMain->gbxOpts,
                           frmMain->gbxScan}) {
        // The focus is moved away before each click, so that one box cannot pass on the result of
        // the box before it.
        Cells(9)[4]->SetFocus();
        box->Click();
        EXPECT_TRUE(Cells(0)[0]->Focused()) << box->Name().str();
    }
}

// ---- opening a row ----

TEST_F(Panel, DoubleClickOrButtonOpensTheRowInTheEditorPaintedBlue) {
    UseRow(6, false);
    const auto paintedWhileOpen = [this](int row, bool& painted) {
        // The callback runs later, while the editor is open, and writes through the reference. The
        // flag passed in must therefore outlive the modal call.
        return [this, row, &painted](TCustomForm&) {
            // The flag becomes true only when the callback runs, then stays true only if all nine
            // cells match. An editor that never opened leaves it false.
            painted = true;
            for (int column = 0; column < 9; ++column) {
                painted = painted && Cells(row)[column]->Color == clBlue && Cells(row)[column]->Font->Color == clWhite;
            }
        };
    };
    bool seventh = false, ninth = false;
    // The answer is queued before the double click, because the click does not return until the
    // modal editor has closed.
    app.script.RunModal(paintedWhileOpen(6, seventh), mrCancel);
    Cells(6)[3]->DoDblClick();
    app.script.RunModal(paintedWhileOpen(8, ninth), mrCancel);
    // Buttons are numbered from 1, so Button9 belongs to row index 8. That row is empty, which
    // shows that an unused row can be opened too.
    frmMain->FindComponent<TButton>("Button9")->Click();
    EXPECT_TRUE(seventh);
    EXPECT_TRUE(ninth);
    EXPECT_EQ(app.script.PendingAnswers(), 0u);
    EXPECT_EQ(Cells(5)[0]->Color, clSilver);  // the other rows stay as they are
}

}  // namespace
