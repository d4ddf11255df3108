// The data module's own commands: the send pause input ("Time Interval") and the hidden
// power lock items.
#include "AppFixture.h"
#include "Main.h"
#include "Modul.h"
#include "RowNames.h"
#include "vcl/core/IniFiles.h"

namespace {

using qxtest::PrintTo;

class Menu : public AppFixture {
protected:
    void SetUp() override { StartUp(); }
    // A null value removes the key rather than writing a blank, so a missing key can be tested
    // apart from an empty one.
    void Store(const char* value) {
        if (value) {
            SetIni("config.ini", "default", "nWaitMscnd", value);
        } else {
            TIniFile(AnsiString(ResourcePath("config.ini").string())).DeleteKey("default", "nWaitMscnd");
        }
    }
    AnsiString Stored() { return Ini("config.ini", "default", "nWaitMscnd"); }
    void Run() { DataModule1->TimeIntervalT1Click(DataModule1); }
};

struct PauseInput {
    const char* name;
    const char* stored;  // nullptr: no key
    const char* typed;   // nullptr: Cancel
    bool accepted;       // written, WaitInterval follows
    const char* afterwards;
    int waitInterval;
};

class SendPauseInput : public Menu, public testing::WithParamInterface<PauseInput> {};

TEST_P(SendPauseInput, AcceptedOrWrongNumber) {
    const PauseInput& c = GetParam();
    Store(c.stored);
    // 35 is the value in force before the command. Refused rows must leave it alone, and the
    // accepted rows all expect another number, so a forgotten update shows.
    frmMain->WaitInterval = 35;
    if (c.typed) {
        script.AnswerInput(c.typed);
    } else {
        script.CancelInput();
    }
    // A refused input opens a second box while Run() is still busy, so its answer has to be queued
    // beforehand.
    if (!c.accepted) script.Answer(mrOk);
    Run();
    ASSERT_GE(script.Shown().size(), 1u);
    const TDialogRecord& box = script.Shown()[0];
    EXPECT_EQ(box.Kind(), TDialogKind::InputBox);
    EXPECT_EQ(box.Title(), "Time Interval Setup(Range: 30-65)  ");
    EXPECT_EQ(box.Text(), "Input New Invterval(ms):  ");
    EXPECT_EQ(box.Request.Value, c.stored ? c.stored : "");
    if (c.accepted) {
        EXPECT_EQ(script.Shown().size(), 1u);
    } else {
        ASSERT_EQ(script.Shown().size(), 2u);
        EXPECT_EQ(script.Shown()[1].Type(), mtError);
        EXPECT_EQ(script.Shown()[1].Text(), "Wrong number!");
    }
    EXPECT_EQ(Stored(), c.afterwards);
    EXPECT_EQ(frmMain->WaitInterval, c.waitInterval);
}

// Both ends of 30 to 65 belong to the range, and "35." and "3 5" fail because of the character
// that is no digit. An accepted text is stored as typed: "0040" stays in the file while
// WaitInterval becomes 40. Cancel puts the stored text through the same check, so 40 is taken
// over, while 200 brings the error box and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendPauseInput,
    testing::Values(PauseInput{"Low", "35", "29", false, "35", 35}, PauseInput{"High", "35", "66", false, "35", 35},
                    PauseInput{"Lowest", "35", "30", true, "30", 30}, PauseInput{"Highest", "35", "65", true, "65", 65},
                    PauseInput{"LeadingZeros", "35", "0040", true, "0040", 40},
                    PauseInput{"Point", "35", "35.", false, "35", 35}, PauseInput{"Blank", "35", "3 5", false, "35", 35},
                    PauseInput{"CancelGood", "40", nullptr, true, "40", 40},
                    PauseInput{"CancelBad", "200", nullptr, false, "200", 35}),
    qxtest::RowName{});

TEST_F(Menu, CancelWithNothingStoredDoesNothing) {
    Store(nullptr);
    script.CancelInput();
    Run();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_FALSE(HasKey("config.ini", "default", "nWaitMscnd"));
    EXPECT_EQ(frmMain->WaitInterval, 35);
}

// The box holds four characters: a longer stored text is offered cut to its first four.
TEST_F(Menu, LongStoredValueIsOfferedCut) {
    // As a whole this text means 40 and would be in range. Cut to "0004" it means 4, so even
    // Cancel ends in the error box, and the file keeps its five characters.
    Store("00040");
    script.CancelInput();
    script.Answer(mrOk);
    Run();
    EXPECT_EQ(script.Shown()[0].Request.Value, "0004");
    EXPECT_EQ(script.Shown()[1].Text(), "Wrong number!");
    EXPECT_EQ(Stored(), "00040");
}

TEST_F(Menu, ChineseTexts) {
    frmMain->Language = 1;
    script.AnswerInput("99");
    script.Answer(mrOk);
    Run();
    EXPECT_EQ(script.Shown()[0].Title(), "时间间隔设置(范围：30-65)  ");
    EXPECT_EQ(script.Shown()[0].Text(), "新间隔时间(毫秒):    ");
    EXPECT_EQ(script.Shown()[1].Text(), "非法的数字！");
}

TEST_F(Menu, PowerLockItemTurnsItsCheckOverIntoTheCheckBox) {
    // Check box and item both start checked. The handler flips the item passed as sender and gives
    // the box the item's new state, so one click clears both; N7 then goes the other way through
    // the same handler.
    frmMain->cbxHLPwr->Checked = true;
    DataModule1->eN7->Checked = true;
    DataModule1->eN7Click(DataModule1->eN7);
    EXPECT_FALSE(DataModule1->eN7->Checked);
    EXPECT_FALSE(frmMain->cbxHLPwr->Checked);
    DataModule1->N7->Checked = false;
    DataModule1->eN7Click(DataModule1->N7);
    EXPECT_TRUE(DataModule1->N7->Checked);
    EXPECT_TRUE(frmMain->cbxHLPwr->Checked);
}

}  // namespace
