// Moving between rows, the flag boxes, bandwidth and power, opening and closing a channel
// and its transmitter, the saved defaults, and clearing every channel.
#include <ostream>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "Main.h"
#include "RowNames.h"

namespace {

using Texts = std::vector<std::string>;

// Shared helpers for the tests in this suite. A row is nine text cells: receive, transmit, decode,
// encode, busy lockout, beat shift, scan, bandwidth and power. Bandwidth and power also live
// outside the cells, in the Tag of the row's label (1 is narrow) and of its panel (1 is high
// power), so tests that change them check both places.
class ChannelBoxes : public EditorTest {
protected:
    // The selected row is expected in white on blue, a row that has lost the selection in black on
    // white. The streamed row and column tell which cell failed.
    void ExpectRowPainted(int row, TColor text, TColor background) {
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(Cells(row)[column]->Color, background) << row << "," << column;
            EXPECT_EQ(Cells(row)[column]->Font->Color, text) << row << "," << column;
        }
    }
    // Values are matched to keys by position, and a shorter list leaves the later keys as they
    // are: one value sets just RcvFreq, four stop after QTencode. A list must not be longer than
    // the nine keys, since both are indexed together.
    void SaveDefaults(const Texts& values) {
        const char* keys[] = {"RcvFreq", "SndFreq", "QTdecode", "QTencode", "ChanlLock",
                              "BeatShift", "Scan", "nWN", "ckbHLpower"};
        for (std::size_t i = 0; i < values.size(); ++i) app.SetIni("CurrentSet.ini", "DefaChannel", keys[i], values[i]);
    }
    // Reads the keys in the order SaveDefaults writes them, so the result compares directly with a
    // list in that form. A change to one key list has to be made in the other too.
    Texts Defaults() {
        Texts values;
        for (const char* key : {"RcvFreq", "SndFreq", "QTdecode", "QTencode", "ChanlLock", "BeatShift", "Scan", "nWN",
                                "ckbHLpower"}) {
            values.push_back(Default(key).str());
        }
        return values;
    }
};

// ---- moving between rows ----

struct SpinRow {
    const char* name;
    // Row indexes count from 0, so the sixteen rows run from 0 to 15.
    int from;
    TUDBtnType arrow;  // btNext is the up arrow
    int to;
};
using qxtest::PrintTo;

// Runs one arrow click per SpinRow, with the painting helper inherited from ChannelBoxes.
class Spinner : public ChannelBoxes, public testing::WithParamInterface<SpinRow> {};

// Clicks one arrow and expects the list, the edits and the highlight to agree on the target row.
// At either end the index cannot show that anything happened, so the replaced decode text is the
// evidence that the row was loaded again.
TEST_P(Spinner, MovesToTheNeighbourOrReloadsAtTheEnds) {
    const SpinRow& row = GetParam();
    Start();
    UseRow(row.from, {.decode = "88.5"});
    // The target gets a receive frequency and decode code of its own, so loading the wrong
    // neighbour would show in the edits.
    UseRow(row.to, {.receive = "462.00000", .decode = "D754I"});
    Open(row.from, [&](TfrmChannel& editor) {
        editor.CmbDecode->Text = "D777N";  // not in the row: a reload shows the row's code again
        editor.UpDown1->UserClicked(row.arrow);
        EXPECT_EQ(editor.RowIndex, row.to);
        EXPECT_EQ(editor.cbxChannelNo->ItemIndex, row.to);
        // Compared with the cell and not with a literal, because at the ends the start and target
        // are the same row.
        EXPECT_EQ(editor.CmbDecode->Text, Cells(row.to)[2]->Text);
        EXPECT_EQ(editor.Edit1->Text, Cells(row.to)[0]->Text);
        ExpectRowPainted(row.to, clWhite, clBlue);
        // With equal indexes the row is still the selected one and stays blue, so the check for
        // the unselected colours would fail there.
        if (row.to != row.from) ExpectRowPainted(row.from, clBlack, clWhite);
    });
}

// The up arrow lowers the index, 6 to 5, and the down arrow raises it, 6 to 7. There is no
// wrapping: 0 stays 0 and 15 stays 15.
INSTANTIATE_TEST_SUITE_P(Arrows, Spinner,
                         testing::Values(SpinRow{"UpOnTheFirstRow", 0, btNext, 0},
                                         SpinRow{"DownOnTheLastRow", 15, btPrev, 15},
                                         SpinRow{"UpToThePreviousRow", 6, btNext, 5},
                                         SpinRow{"DownToTheNextRow", 6, btPrev, 7}),
                         qxtest::RowName{});

// Row 9 is never filled, so moving to it must show a closed channel with empty edits. Neither the
// row left behind nor the empty one may be written by the move; only the highlight changes.
TEST_F(ChannelBoxes, ChoosingAnEmptyRowLeavesBothRowsAsTheyWere) {
    Start();
    UseRow(2);
    // Taken before the dialog opens, so a write made while loading the editor would be noticed as
    // well.
    const Texts used = RowTexts(2);
    Open(2, [&](TfrmChannel& editor) {
        Choose(editor.cbxChannelNo, 9);
        EXPECT_EQ(editor.RowIndex, 9);
        EXPECT_EQ(RowTexts(2), used);
        EXPECT_EQ(RowTexts(9), Texts(9, ""));
        EXPECT_FALSE(editor.cbxOpenChnl->Checked);
        EXPECT_EQ(editor.Edit1->Text, "");
        EXPECT_FALSE(editor.Edit2->Enabled);
        ExpectRowPainted(2, clBlack, clWhite);
        ExpectRowPainted(9, clWhite, clBlue);
    });
    ExpectRowPainted(9, clWhite, clBlue);  // closed by the dialog service, not by Close
}

TEST_F(ChannelBoxes, ChoosingAUsedRowLoadsIt) {
    Start();
    UseRow(2);
    // The flags are the reverse of what a plain UseRow gives (busy lockout Yes, scan No, wide,
    // high power), so a box still showing row 2 fails the checks below.
    UseRow(11, {.receive = "463.12500", .transmit = "", .decode = "D023I", .encode = "", .busyLockout = "No",
                .scan = "Yes", .narrowTag = 1, .highPowerTag = 0});
    const Texts before = RowTexts(11);
    Open(2, [&](TfrmChannel& editor) {
        editor.CheckBox4->Checked = true;  // Save As Default: unchecked on the move
        app.script.ClearShown();
        Choose(editor.cbxChannelNo, 11);
        EXPECT_EQ(editor.Edit1->Text, "463.12500");
        EXPECT_EQ(editor.CmbDecode->Text, "D023I");
        EXPECT_EQ(editor.CmbEncode->Text, "");
        // The encode box is usable only with a transmitter, and this row has no transmit
        // frequency.
        EXPECT_FALSE(editor.CmbEncode->Enabled);
        // A ticked cboxWN means wide, so the narrow tag 1 leaves it clear.
        EXPECT_FALSE(editor.cboxWN->Checked);
        EXPECT_FALSE(editor.ckbHLpower->Checked);
        EXPECT_TRUE(editor.CheckBox3->Checked);
        EXPECT_FALSE(editor.CheckBox4->Checked);
        // Loading sets the same boxes that write cells when clicked. The comparison makes sure
        // that filling the editor did not alter the row it was read from.
        EXPECT_EQ(RowTexts(11), before);
    });
}

// ---- flags ----

struct FlagRow {
    const char* name;
    // 0 is the English interface and 1 the Chinese one.
    int language;
    // A pointer to member lets the table name a box before any editor exists; the test joins it to
    // the open editor with the .* operator.
    TCheckBox* TfrmChannel::*box;
    int column;
    const char* yes;
    const char* no;
};

// One run per flag box and language; the FlagRow gives the box, the column it owns and the two
// words expected there.
class FlagBox : public ChannelBoxes, public testing::WithParamInterface<FlagRow> {};

TEST_P(FlagBox, WritesItsCellInTheInterfaceLanguage) {
    const FlagRow& row = GetParam();
    Start(row.language);
    // The three flag cells start blank, so a Yes or No found later was written through the dialog
    // and is not left from the setup.
    UseRow(3, {.busyLockout = "", .beatShift = "", .scan = ""});
    Open(3, [&](TfrmChannel& editor) {
        TCheckBox* box = editor.*row.box;
        // Fixes the starting state, so the first click ticks the box and the second clears it.
        box->Checked = false;
        ClickBox(box);
        EXPECT_EQ(Cells(3)[row.column]->Text, row.yes);
        // After a click the focus is expected on the channel list, not on the box that was
        // clicked.
        EXPECT_TRUE(editor.cbxChannelNo->Focused());
        ClickBox(box);
        EXPECT_EQ(Cells(3)[row.column]->Text, row.no);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FlagBox,
    testing::Values(FlagRow{"BusyLockout", 0, &TfrmChannel::CheckBox2, 4, "Yes", "No"},
                    FlagRow{"BeatShift", 0, &TfrmChannel::CheckBox1, 5, "Yes", "No"},
                    FlagRow{"Scan", 0, &TfrmChannel::CheckBox3, 6, "Yes", "No"},
                    FlagRow{"BusyLockoutChinese", 1, &TfrmChannel::CheckBox2, 4, "是", "否"},
                    FlagRow{"ScanChinese", 1, &TfrmChannel::CheckBox3, 6, "是", "否"}),
    qxtest::RowName{});

// Besides its cell, the scan box stores a 1 or 0 in the ini file. The key carries the zero-based
// row index, so row 3 is Channel3.
TEST_F(ChannelBoxes, ScanBoxRunsTheScanChain) {
    Start();
    UseRow(3);
    Open(3, [this](TfrmChannel& editor) {
        ClickBox(editor.CheckBox3);
        EXPECT_EQ(app.Ini("CurrentSet.ini", "default", "Channel3"), "1");
        ClickBox(editor.CheckBox3);
        EXPECT_EQ(app.Ini("CurrentSet.ini", "default", "Channel3"), "0");
    });
}

// The row starts wide with the box ticked, so the first click makes it narrow. Four things must
// move together: the box, the label's Tag, the cell and the bandwidth choice of the main form,
// where 0 is wide and 1 is narrow.
TEST_F(ChannelBoxes, WideBoxSetsTheRowBandwidth) {
    Start();
    UseRow(3);
    Open(3, [this](TfrmChannel& editor) {
        ClickBox(editor.cboxWN);
        EXPECT_EQ(frmMain->RowLabels[3]->Tag, 1);
        EXPECT_EQ(Cells(3)[7]->Text, "N");
        EXPECT_EQ(frmMain->cbxWorN->ItemIndex, 1);
        ClickBox(editor.cboxWN);
        EXPECT_EQ(frmMain->RowLabels[3]->Tag, 0);
        EXPECT_EQ(Cells(3)[7]->Text, "W");
        EXPECT_EQ(frmMain->cbxWorN->ItemIndex, 0);
    });
}

// The power choice on the main form sums up the used rows: 0 when they are high, 1 when they are
// low, 2 when they differ. Lowering row 3 while row 10 stays high gives 2, and raising it again
// gives 0.
TEST_F(ChannelBoxes, PowerBoxSetsTheRowAndThePowerChoice) {
    Start();
    UseRow(3);
    UseRow(10);  // high power too
    Open(3, [this](TfrmChannel& editor) {
        ClickBox(editor.ckbHLpower);
        EXPECT_EQ(frmMain->RowPanels[3]->Tag, 0);
        EXPECT_EQ(Cells(3)[8]->Text, "Low");
        EXPECT_EQ(frmMain->cbxHpower->ItemIndex, 2);  // the rows differ
        // The click must change the edited row alone, both in its text and in its Tag.
        EXPECT_EQ(Cells(10)[8]->Text, "Hi");
        EXPECT_EQ(frmMain->RowPanels[10]->Tag, 1);
        ClickBox(editor.ckbHLpower);
        EXPECT_EQ(Cells(3)[8]->Text, "Hi");
        EXPECT_EQ(frmMain->cbxHpower->ItemIndex, 0);  // all high
    });
}

// With a single used row there is nothing to differ from, so low power gives choice 1 and not 2.
// This holds only because empty rows are left out of the comparison.
TEST_F(ChannelBoxes, PowerBoxOfTheOnlyUsedRowChoosesLowForAll) {
    Start(1);
    UseRow(3);
    Open(3, [this](TfrmChannel& editor) {
        ClickBox(editor.ckbHLpower);
        EXPECT_EQ(Cells(3)[8]->Text, "低");
        EXPECT_EQ(frmMain->cbxHpower->ItemIndex, 1);
    });
}

// ---- open channel, open TX ----

struct DefaultsRow {
    const char* name;
    int language;
    Texts saved;     // RcvFreq .. ckbHLpower
    Texts row;       // the row after Open Channel
    // The reverse of the saved nWN value, where 1 means wide: a saved 0 gives tag 1 and the cell
    // N.
    int narrowTag;
    int highPowerTag;
};

// Opens row 12, which no test setup fills, once per DefaultsRow.
class OpenChannel : public ChannelBoxes, public testing::WithParamInterface<DefaultsRow> {};

// The defaults must be in the ini file before the box is clicked, since the click fills the row
// from them. The cells, the two tags and the edits are then checked against the same DefaultsRow.
TEST_P(OpenChannel, FillsAnEmptyRowFromTheDefaults) {
    const DefaultsRow& row = GetParam();
    Start(row.language);
    SaveDefaults(row.saved);
    Open(12, [&](TfrmChannel& editor) {
        ClickBox(editor.cbxOpenChnl);
        EXPECT_EQ(RowTexts(12), row.row);
        EXPECT_EQ(frmMain->RowLabels[12]->Tag, row.narrowTag);
        EXPECT_EQ(frmMain->RowPanels[12]->Tag, row.highPowerTag);
        EXPECT_EQ(editor.Edit1->Text, row.row[0]);
        EXPECT_EQ(editor.CmbDecode->Text, row.row[2]);
        EXPECT_TRUE(editor.CmbDecode->Enabled);
        // The transmitter box follows the transmit frequency: ticked in the first two cases, clear
        // for ReceiveOnly, whose saved SndFreq is empty.
        EXPECT_EQ(editor.cbxOpenTX->Checked, !row.row[1].empty());
    });
}

// The word for no code is saved in one language and must be shown in the other: 无 becomes NONE in
// the English case and NONE becomes 无 in the Chinese one. ReceiveOnly checks that an empty encode
// code stays empty and is not turned into that word.
INSTANTIATE_TEST_SUITE_P(
    Defaults, OpenChannel,
    testing::Values(
        DefaultsRow{"English",
                    0,
                    {"455.00000", "456.00000", "无", "D023N", "1", "0", "1", "0", "1"},
                    {"455.00000", "456.00000", "NONE", "D023N", "Yes", "No", "Yes", "N", "Hi"},
                    1,
                    1},
        DefaultsRow{"Chinese",
                    1,
                    {"455.00000", "456.00000", "NONE", "NONE", "0", "1", "0", "1", "0"},
                    {"455.00000", "456.00000", "无", "无", "否", "是", "否", "宽", "低"},
                    0,
                    0},
        DefaultsRow{"ReceiveOnly",
                    0,
                    {"455.00000", "", "88.5", "", "0", "0", "0", "1", "1"},
                    {"455.00000", "", "88.5", "", "No", "No", "No", "W", "Hi"},
                    0,
                    1}),
    qxtest::RowName{});

// A round trip from row 1 through the ini file into row 14. The narrow tag 1 is stored as nWN 0
// and must come back as tag 1, so a mistake in just one direction would show.
TEST_F(ChannelBoxes, SavedDefaultsReproduceTheChannelInAnotherRow) {
    Start();
    UseRow(1, {.receive = "461.02500", .transmit = "466.00000", .decode = "D023I", .encode = "131.8",
               .busyLockout = "No", .beatShift = "Yes", .scan = "Yes", .narrowTag = 1, .highPowerTag = 0});
    const Texts saved = RowTexts(1);
    Open(1, [&](TfrmChannel& editor) {
        ClickBox(editor.CheckBox4);
        EXPECT_EQ(Defaults(), (Texts{"461.02500", "466.00000", "D023I", "131.8", "0", "1", "1", "0", "0"}));
        EXPECT_TRUE(editor.CheckBox4->Checked);
        // Moving to another row clears the save box, so the defaults are not tied to the row that
        // is now shown.
        Choose(editor.cbxChannelNo, 14);
        EXPECT_FALSE(editor.CheckBox4->Checked);
        ClickBox(editor.cbxOpenChnl);
        EXPECT_EQ(RowTexts(14), saved);
        EXPECT_EQ(frmMain->RowLabels[14]->Tag, 1);
        EXPECT_EQ(frmMain->RowPanels[14]->Tag, 0);
    });
    // Neither saving a filled channel nor opening one from the defaults may ask or report
    // anything.
    EXPECT_TRUE(app.TakeMessages().empty());
}

TEST_F(ChannelBoxes, EmptyChannelIsNotSavedAsDefault) {
    Start();
    SaveDefaults({"455.00000"});
    Open(0, [this](TfrmChannel& editor) {
        // The answer has to be queued first, because the message appears while the next assignment
        // is still running.
        app.script.Answer(mrOk);
        editor.CheckBox4->Checked = true;
        EXPECT_EQ(app.TakeMessages(), Texts{"Can not save empty as default!"});
        // The refusal leaves the box ticked, although nothing was stored.
        EXPECT_TRUE(editor.CheckBox4->Checked);
    });
    EXPECT_EQ(Default("RcvFreq"), "455.00000");
    EXPECT_EQ(Default("QTdecode"), "NONE");  // the template's value
}

// Clearing the open box wipes the nine cells and also switches off the controls that need an open
// channel, the decode box and the transmitter box.
TEST_F(ChannelBoxes, ClosingAChannelEmptiesTheRow) {
    Start();
    UseRow(5);
    Open(5, [this](TfrmChannel& editor) {
        ClickBox(editor.cbxOpenChnl);
        EXPECT_EQ(RowTexts(5), Texts(9, ""));
        EXPECT_EQ(editor.Edit1->Text, "");
        EXPECT_EQ(editor.CmbDecode->Text, "");
        EXPECT_FALSE(editor.cbxOpenTX->Checked);
        EXPECT_FALSE(editor.CmbDecode->Enabled);
        EXPECT_FALSE(editor.cbxOpenTX->Enabled);
    });
}

// Opening the transmitter takes just the transmit frequency and encode code from the defaults. The
// saved 455.00000 and NONE differ from the row's 460.00000 and 88.5, which must survive; closing
// empties the same two cells again.
TEST_F(ChannelBoxes, TransmitterOpensFromTheDefaultsAndCloses) {
    Start();
    SaveDefaults({"455.00000", "457.50000", "NONE", "D754N"});
    UseRow(5, {.transmit = "", .encode = ""});
    Open(5, [this](TfrmChannel& editor) {
        ClickBox(editor.cbxOpenTX);
        EXPECT_EQ(editor.Edit2->Text, "457.50000");
        EXPECT_EQ(editor.CmbEncode->Text, "D754N");
        EXPECT_TRUE(editor.CmbEncode->Enabled);
        EXPECT_EQ(RowTexts(5), (Texts{"460.00000", "457.50000", "88.5", "D754N", "Yes", "No", "No", "W", "Hi"}));
        ClickBox(editor.cbxOpenTX);
        EXPECT_EQ(editor.Edit2->Text, "");
        EXPECT_FALSE(editor.CmbEncode->Enabled);
        EXPECT_EQ(RowTexts(5), (Texts{"460.00000", "", "88.5", "", "Yes", "No", "No", "W", "Hi"}));
    });
}

// ---- Clear Channels Data ----

TEST_F(ChannelBoxes, ClearingAnsweredNoChangesNothing) {
    Start();
    UseRow(0);
    UseRow(9);
    const Texts first = RowTexts(0), ninth = RowTexts(9);
    Open(0, [&](TfrmChannel& editor) {
        app.script.Answer(mrNo);
        ClickBox(editor.cbxSetAllDef);
        // A fatal check, since back() on an empty list of shown dialogs would be undefined.
        ASSERT_EQ(app.script.Messages().size(), 1u);
        const TDialogRecord& box = app.script.Shown().back();
        EXPECT_EQ(box.Text(), "Will Clear All Channels Data?");
        EXPECT_EQ(box.Type(), mtConfirmation);
        EXPECT_EQ(box.Request.Buttons, mbYesNo);
        EXPECT_FALSE(editor.cbxSetAllDef->Checked);
        EXPECT_EQ(RowTexts(0), first);
        EXPECT_EQ(RowTexts(9), ninth);
    });
}

TEST_F(ChannelBoxes, ClearingAnsweredYesEmptiesEveryRow) {
    Start(1);
    UseRow(0);
    UseRow(9);
    // Rows 0 and 15 are the two ends, so a loop that stops short or starts late leaves data
    // behind.
    UseRow(15);
    // Set to a nonzero value so that the reset to 0 checked below is a visible change.
    frmMain->Memory.ReplyCount = 1024;
    Open(9, [this](TfrmChannel& editor) {
        app.script.Answer(mrYes);
        ClickBox(editor.cbxSetAllDef);
        EXPECT_EQ(app.TakeMessages(), Texts{"要删除所有的信道数据？"});
        EXPECT_FALSE(editor.cbxSetAllDef->Checked);
        for (int row = 0; row < 16; ++row) EXPECT_EQ(RowTexts(row), Texts(9, "")) << row;
        EXPECT_EQ(frmMain->Memory.ReplyCount, 0);
        EXPECT_EQ(frmMain->Memory.UsedChannelCount, 0);
    });
}

}  // namespace
