// The receive and transmit frequency edits: the key filter, leaving an edit (band check,
// raster, filling to the full text, the row's cells), a frequency of 0, the transmit
// frequency on its own.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "EditorSession.h"
#include "Main.h"
#include "RowNames.h"

namespace {

using Texts = std::vector<std::string>;

class Frequency : public EditorTest {};

// Follows an unused row from the first key to a complete channel. While typing, only the receive
// text changes; leaving the edit fills in the transmit frequency, the codes, the flags and the
// row's cells.
TEST_F(Frequency, NewChannelFromTypingItsReceiveFrequency) {
    Start();
    Open(5, [this](TfrmChannel& editor) {
        // The fourth key becomes the point whatever it is, so the second 1 is what adds the
        // decimal: 4601 gives 460. and one more 1 gives 460.1.
        Type(editor.Edit1, "4601");
        EXPECT_EQ(editor.Edit1->Text, "460.");
        Type(editor.Edit1, "1");
        EXPECT_EQ(editor.Edit1->Text, "460.1");
        EXPECT_EQ(Cells(5)[0]->Text, "460.1");  // the cell follows every key
        Leave(editor);
        EXPECT_EQ(editor.Edit1->Text, "460.10000");
        EXPECT_EQ(editor.Edit2->Text, "460.10000");
        // The texts a new channel receives: transmit equal to receive, no codes, busy lockout on,
        // beat shift and scan off, wide, high power.
        EXPECT_EQ(RowTexts(5), (Texts{"460.10000", "460.10000", "NONE", "NONE", "Yes", "No", "No", "W", "Hi"}));
        // Entry 0 is the one that reads NONE.
        EXPECT_EQ(editor.CmbDecode->ItemIndex, 0);
        EXPECT_EQ(editor.CmbEncode->ItemIndex, 0);
        EXPECT_TRUE(editor.CheckBox2->Checked);
        EXPECT_FALSE(editor.CheckBox1->Checked);
        EXPECT_FALSE(editor.CheckBox3->Checked);
        EXPECT_TRUE(editor.cboxWN->Checked);
        EXPECT_TRUE(editor.ckbHLpower->Checked);
        EXPECT_TRUE(editor.cbxOpenChnl->Checked);
        EXPECT_TRUE(editor.cbxOpenTX->Checked);
        for (TControl* control : std::initializer_list<TControl*>{editor.Edit2, editor.CmbDecode, editor.CmbEncode,
                                                                  editor.cbxOpenTX, editor.CheckBox4}) {
            EXPECT_TRUE(control->Enabled) << control->Name().str();
        }
        // The tags agree with the W and Hi cells: 0 for wide, 1 for high power.
        EXPECT_EQ(frmMain->RowLabels[5]->Tag, 0);
        EXPECT_EQ(frmMain->RowPanels[5]->Tag, 1);
    });
    // 460.1 lies between the limits of 450 and 470, so no warning came up.
    EXPECT_TRUE(app.TakeMessages().empty());
    ASSERT_EQ(mouse.size(), 1u);  // a left-button release, no movement
    EXPECT_EQ(mouse[0].flags, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(mouse[0].dx, 0);
    EXPECT_EQ(mouse[0].dy, 0);
}

struct TypingRow {
    const char* name;
    const char* keys;
    const char* typed;   // the edit's text before leaving
    const char* stored;  // after leaving: edits and cells
};
using qxtest::PrintTo;

// Each row with no decimal separator set and with the comma: frequency texts keep '.'.
class ReceiveTyping : public Frequency, public testing::WithParamInterface<std::tuple<TypingRow, char>> {};

// Checks two stages: what the key filter lets into the edit, then what leaving makes of it. The
// stored text must reach both edits and both cells, as the transmit frequency follows the receive
// one.
TEST_P(ReceiveTyping, StoresTheFullTextOnTheRaster) {
    const auto& [row, decimal] = GetParam();
    Start(0, decimal);
    Open(0, [&](TfrmChannel& editor) {
        Type(editor.Edit1, row.keys);
        EXPECT_EQ(editor.Edit1->Text, row.typed);
        Leave(editor);
        EXPECT_EQ(editor.Edit1->Text, row.stored);
        EXPECT_EQ(editor.Edit2->Text, row.stored);
        EXPECT_EQ(Cells(0)[0]->Text, row.stored);
        EXPECT_EQ(Cells(0)[1]->Text, row.stored);
    });
    EXPECT_TRUE(app.TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReceiveTyping,
    testing::Combine(
        testing::Values(TypingRow{"WholeMegahertz", "460", "460", "460.00000"},
                        TypingRow{"FourthKeyIsThePointWhateverItIs", "46a0x5", "460.5", "460.50000"},
                        TypingRow{"SeparatorAsFourthKeyIsThePoint", "460,5", "460.5", "460.50000"},
                        TypingRow{"PointAsSecondKeyIsRejected", "4.6055", "460.5", "460.50000"},
                        TypingRow{"OnTheSixPointTwoFiveRaster", "46000125", "460.0125", "460.01250"},
                        TypingRow{"WholeKilohertzDownToFive", "4600009", "460.009", "460.00500"},
                        TypingRow{"BelowFiveKilohertzDownToWhole", "4600003", "460.003", "460.00000"},
                        TypingRow{"NineCharactersAtMostThenNearestPoint", "4609999999", "460.99999", "461.00000"},
                        TypingRow{"BackspaceThenRetyped", "461\b0", "460", "460.00000"}),
        testing::Values('\0', ',')),
    [](const testing::TestParamInfo<std::tuple<TypingRow, char>>& info) {
        // gtest allows only letters, digits and underscores in these names, so the separator is
        // written as a word; the zero character counts as none.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Comma" : "_NoSeparator");
    });

TEST_F(Frequency, PastedTextWithTheUsersSeparatorStopsAtTheConversionError) {
    Start(0, ',');
    Open(0, [this](TfrmChannel& editor) {
        Focus(editor.Edit1);
        editor.Edit1->Text = "460,5";  // past the key filter, as a paste is
        // The edit's exit handler runs inside the focus change, so its error comes out of Leave
        // and is caught here.
        try {
            Leave(editor);
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, "'460,5' is not a valid integer value");
        }
        // The failed conversion leaves edit and cell as they were, with no rounding and no
        // filling.
        EXPECT_EQ(editor.Edit1->Text, "460,5");
        EXPECT_EQ(Cells(0)[0]->Text, "460,5");  // the encoder reports it as bad data later
    });
}

struct RangeRow {
    const char* name;
    int language;
    const char* keys;
    const char* stored;
    const char* message;
};

class OutOfBand : public Frequency, public testing::WithParamInterface<RangeRow> {};

// An out-of-band value is warned about but not refused: it is still filled to the full text and
// copied to both cells.
TEST_P(OutOfBand, ReceiveWarnsOncePerEditAndKeepsTheValue) {
    const RangeRow& row = GetParam();
    Start(row.language);
    Open(8, [&](TfrmChannel& editor) {
        // Given ahead, because the warning comes up while Leave is still running.
        app.script.Answer(mrOk);
        Type(editor.Edit1, row.keys);
        Leave(editor);
        EXPECT_EQ(app.TakeMessages(), Texts{row.message});
        EXPECT_EQ(editor.Edit1->Text, row.stored);
        EXPECT_EQ(Cells(8)[0]->Text, row.stored);
        EXPECT_EQ(Cells(8)[1]->Text, row.stored);
        Focus(editor.Edit1);  // entered again and left unchanged: no second warning
        Leave(editor);
        EXPECT_TRUE(app.TakeMessages().empty());
    });
    // Two events here, against one for the in-band entry in
    // NewChannelFromTypingItsReceiveFrequency.
    EXPECT_EQ(mouse.size(), 2u);
}

TEST_P(OutOfBand, TransmitWarnsOncePerEditAndKeepsTheValue) {
    const RangeRow& row = GetParam();
    Start(row.language);
    // The transmit edit is disabled on an empty row, so the row has to be in use first.
    UseRow(8);
    Open(8, [&](TfrmChannel& editor) {
        app.script.Answer(mrOk);
        Replace(editor.Edit2, row.keys);
        Leave(editor);
        EXPECT_EQ(app.TakeMessages(), Texts{row.message});
        EXPECT_EQ(editor.Edit2->Text, row.stored);
        EXPECT_EQ(Cells(8)[1]->Text, row.stored);
        // The copying goes one way: a new transmit frequency leaves the receive cell alone.
        EXPECT_EQ(Cells(8)[0]->Text, "460.00000");
        Focus(editor.Edit2);
        Leave(editor);
        EXPECT_TRUE(app.TakeMessages().empty());
    });
}

// The keys 48055 pass through the filter as 480.5, since the 5 in fourth place becomes the point.
// Both sides of the band give the same message, in the language of the interface.
INSTANTIATE_TEST_SUITE_P(Band, OutOfBand,
                         testing::Values(RangeRow{"BelowEnglish", 0, "440", "440.00000", "Out of range!"},
                                         RangeRow{"AboveEnglish", 0, "48055", "480.50000", "Out of range!"},
                                         RangeRow{"AboveChinese", 1, "471", "471.00000", "超出范围！"}),
                         qxtest::RowName{});

// The limits are inclusive: 450 and 470 are stored without a warning.
TEST_F(Frequency, BandLimitsThemselvesAreInside) {
    Start();
    Open(0, [this](TfrmChannel& editor) {
        Type(editor.Edit1, "450");
        Leave(editor);
        Replace(editor.Edit1, "470");
        Leave(editor);
        EXPECT_EQ(Cells(0)[0]->Text, "470.00000");
    });
    EXPECT_TRUE(app.TakeMessages().empty());
}

TEST_F(Frequency, ReceiveZeroEmptiesTheRowAndClosesTheChannel) {
    Start();
    UseRow(3);
    Open(3, [this](TfrmChannel& editor) {
        Replace(editor.Edit1, "0");
        Leave(editor);
        // Nine empty strings, one for each cell of the row: a receive frequency of 0 takes the
        // codes, flags, bandwidth and power with it.
        EXPECT_EQ(RowTexts(3), Texts(9, ""));
        EXPECT_EQ(editor.Edit1->Text, "");
        EXPECT_EQ(editor.Edit2->Text, "");
        EXPECT_FALSE(editor.cbxOpenChnl->Checked);
        EXPECT_FALSE(editor.cbxOpenTX->Checked);
        for (TControl* control : std::initializer_list<TControl*>{editor.Edit2, editor.CmbDecode, editor.CmbEncode,
                                                                  editor.ckbHLpower, editor.CheckBox4}) {
            EXPECT_FALSE(control->Enabled) << control->Name().str();
        }
        // The receive edit remains enabled, so a new frequency can be entered in the emptied row.
        EXPECT_TRUE(editor.Edit1->Enabled);
    });
}

TEST_F(Frequency, EmptiedReceiveEditEmptiesTheRow) {
    Start();
    UseRow(3);
    Open(3, [this](TfrmChannel& editor) {
        // Replace selects the whole text first, so one backspace deletes it all. The outcome in
        // the row is the same as for a typed 0.
        Replace(editor.Edit1, "\b");
        Leave(editor);
        EXPECT_EQ(RowTexts(3), Texts(9, ""));
        EXPECT_FALSE(editor.cbxOpenChnl->Checked);
        EXPECT_FALSE(editor.CmbDecode->Enabled);
    });
    // No mouse event this time, unlike after a new frequency.
    EXPECT_TRUE(mouse.empty());
}

TEST_F(Frequency, NewReceiveFrequencyOfAUsedChannelKeepsItsCodes) {
    Start();
    UseRow(2);
    Open(2, [this](TfrmChannel& editor) {
        Replace(editor.Edit1, "461");
        Leave(editor);
        // Only the two frequencies change. The defaults for codes and flags belong to a row that
        // was empty, so a used row keeps 88.5 and D023N.
        EXPECT_EQ(RowTexts(2), (Texts{"461.00000", "461.00000", "88.5", "D023N", "Yes", "No", "No", "W", "Hi"}));
    });
}

TEST_F(Frequency, EditedTransmitFrequencyResetsTheEncodeCode) {
    Start();
    UseRow(4);
    Open(4, [this](TfrmChannel& editor) {
        Replace(editor.Edit2, "465");
        Leave(editor);
        EXPECT_EQ(editor.Edit2->Text, "465.00000");
        EXPECT_EQ(editor.CmbEncode->ItemIndex, 0);
        // A new transmit frequency puts the encode code back to NONE, while the decode code, which
        // goes with receiving, stays.
        EXPECT_EQ(RowTexts(4), (Texts{"460.00000", "465.00000", "88.5", "NONE", "Yes", "No", "No", "W", "Hi"}));
    });
    EXPECT_EQ(mouse.size(), 1u);
}

// The counterpart of the reset above: leaving the edit is not enough, its text must have changed.
TEST_F(Frequency, TransmitLeftUnchangedKeepsTheEncodeCode) {
    Start();
    UseRow(4);
    Open(4, [this](TfrmChannel& editor) {
        Focus(editor.Edit2);
        Leave(editor);
        EXPECT_EQ(Cells(4)[3]->Text, "D023N");
    });
    EXPECT_TRUE(mouse.empty());
}

TEST_F(Frequency, TransmitZeroRemovesTheTransmitter) {
    Start();
    UseRow(4);
    Open(4, [this](TfrmChannel& editor) {
        Replace(editor.Edit2, "0");
        Leave(editor);
        EXPECT_EQ(editor.Edit2->Text, "");
        EXPECT_EQ(editor.CmbEncode->Text, "");
        EXPECT_FALSE(editor.CmbEncode->Enabled);
        EXPECT_FALSE(editor.cbxOpenTX->Checked);
        // Cells 1 and 3 are emptied together and the other seven keep their texts, so the channel
        // remains as receive only.
        EXPECT_EQ(RowTexts(4), (Texts{"460.00000", "", "88.5", "", "Yes", "No", "No", "W", "Hi"}));
    });
}

}  // namespace
