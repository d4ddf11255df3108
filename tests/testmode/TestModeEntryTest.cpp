// The test mode command against the stand-in radio: its refusals, one whole visit with the
// frames in order, the tuning values it copies into CurrentSet.ini, and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Main.h"
#include "RowNames.h"
#include "TestModeKit.h"
#include "serial/TComm.h"
#include "test/TestMain.h"

namespace {

using qxtest::PrintTo;

// What the test mode reads on entry.
std::vector<int> EntryBlocks() {
    // 0x010 to 0x098 in steps of 8 makes 18 blocks, and the two tuning records make 20, which is
    // also the progress bar's Max.
    std::vector<int> blocks;
    for (int address = 0x010; address <= 0x098; address += 8) blocks.push_back(address);
    blocks.push_back(0x3F0);
    blocks.push_back(0x3F8);
    return blocks;
}

std::vector<TFrameIn> Handshake() {
    return {Frame("STX", {0x02}), Frame("PROGRAM", "PROGRAM"), Frame("STX", {0x02}), Frame("ACK", {0x06})};
}

std::vector<TFrameIn> EntryFrames(const std::string& entryCommand = "TESTMOD") {
    std::vector<TFrameIn> frames = Handshake();
    for (int address : EntryBlocks()) {
        frames.push_back(Frame("READ", {'R', address >> 8, address & 0xFF, 8}));
        frames.push_back(Frame("ACK", {0x06}));
    }
    for (const TFrameIn& frame : {Frame("TESTCMD", entryCommand), Frame("KEY", {'K', 0x16, 1}),
                                  Frame("KEY", {'K', 0x16, 2}), Frame("CHANNEL", {'C', 1}),
                                  Frame("SIGNAL", {'S', 0xFF, 0xFF})}) {
        frames.push_back(frame);
    }
    return frames;
}

// Leaving reads the block at 0x3F8 once more, so a full visit ends with this pair after the entry
// frames.
std::vector<TFrameIn> ClosingFrames() { return {Frame("READ", {'R', 0x03, 0xF8, 8}), Frame("ACK", {0x06})}; }

// The frames after the read's closing 'E', the last frame of the read.
std::vector<TFrameIn> AfterTheRead(const std::vector<TFrameIn>& frames) {
    const auto end = std::find(frames.begin(), frames.end(), Frame("END", "E"));
    return end == frames.end() ? frames : std::vector<TFrameIn>(end + 1, frames.end());
}

// The third block read of the entry.
const TFrameIn kThirdBlock = Frame("READ", {'R', 0, 0x20, 8});

// The order must match the values array in ReadThenAWholeVisit, which is paired with these names
// by index.
const char* const kTuningKeys[] = {"FrequencyTune",     "HPowerLowestFreq", "HPowerMiddleFreq", "HPowerHighestFreq",
                                   "LPowerLowestFreq",  "LPowerMiddleFreq", "LPowerHighestFreq", "Battery",
                                   "SquelchTight",      "SquelchOpen",      "QTDeviationWide",   "DQTDeviationWide",
                                   "QTDeviationNarrow", "DQTDeviationNarrow"};

class TestModeEntry : public testing::Test {
protected:
    void SetUp() override { session.Start(); }

    // The test window is closed at once with its Close button.
    void CloseWindowAtOnce() {
        // Must be called before EnterTestMode, which shows the window and returns after it has
        // closed. The state is noted inside the handler because it is reset on the way out:
        // TestModeActive is 1 there and 0 afterwards.
        session.script.RunModal(
            [&](TCustomForm& form) {
                activeInside = frmMain->TestModeActive;
                statusInside = session.Status();
                progressShownInside = frmMain->ProgressBar1->Visible;
                static_cast<TTestMain&>(form).btnReturn->Click();
            },
            mrNone);
    }

    TSession session;
    // Declared after session because it is built from it; members are also destroyed in reverse,
    // so the radio goes first. It exists before SetUp starts the session.
    TRadio radio{session};
    // The start values of these three differ from what the tests expect inside the window (1, a
    // status text, false), so a window that never opened fails the checks.
    int activeInside = -1;
    AnsiString statusInside;
    bool progressShownInside = true;
};

struct RefusalCase {
    const char* name;
    int accessLevel;
    int dataRead;
    const char* message;
};

// Level and read data are checked in that order: with neither, LevelZeroWithoutRead gets the
// message about the right, not the one about reading.
const RefusalCase kRefusals[] = {
    {"LevelZeroAfterRead", 0, 1, "You have no enough right to do this"},
    {"LevelZeroWithoutRead", 0, 0, "You have no enough right to do this"},
    {"LevelOneWithoutRead", 1, 0, "Please read data from Radio first!"},
    {"LevelTwoWithoutRead", 2, 0, "Please read data from Radio first!"},
};

class TestModeRefusals : public TestModeEntry, public testing::WithParamInterface<RefusalCase> {};

TEST_P(TestModeRefusals, SendNothingAndLeaveThePortClosed) {
    frmMain->AccessLevel = GetParam().accessLevel;
    frmMain->DataRead = GetParam().dataRead;
    session.script.Answer(mrOk);
    frmMain->EnterTestMode();
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{GetParam().message});
    // The refusal must come before the port is touched, hence both checks: port closed and no
    // frame at the radio.
    EXPECT_FALSE(frmMain->Comm1->bPortOpen);
    EXPECT_TRUE(radio.Frames().empty());
}

INSTANTIATE_TEST_SUITE_P(Checks, TestModeRefusals, testing::ValuesIn(kRefusals),
                         qxtest::RowName{});

TEST_F(TestModeEntry, RefusalsInChinese) {
    frmMain->Language = 1;
    // Two answers, one for each EnterTestMode call. The first is refused for the level; with level
    // 1 the second gets as far as the missing data.
    session.script.Answer(mrOk).Answer(mrOk);
    frmMain->EnterTestMode();
    frmMain->AccessLevel = 1;
    frmMain->EnterTestMode();
    EXPECT_EQ(session.TakeMessages(), (std::vector<std::string>{"您的权限不够！", "请先从对讲机读数据！"}));
}

TEST_F(TestModeEntry, ReadThenAWholeVisit) {
    session.script.Answer(mrYes);  // read from the radio
    frmMain->tbReadPhoneClick(frmMain);
    ASSERT_EQ(frmMain->DataRead, 1);
    session.TakeMessages();
    frmMain->AccessLevel = 1;
    for (const char* key : kTuningKeys) session.SetIni("CurrentSet.ini", "tuningitem", key, "999");

    CloseWindowAtOnce();
    frmMain->EnterTestMode();

    std::vector<TFrameIn> expected = EntryFrames();
    for (const TFrameIn& frame : ClosingFrames()) expected.push_back(frame);
    EXPECT_TRUE(FramesAre(AfterTheRead(radio.Frames()), expected));
    EXPECT_EQ(activeInside, 1);
    EXPECT_EQ(statusInside, "Testing Mode...");
    EXPECT_FALSE(progressShownInside);
    EXPECT_EQ(frmMain->ProgressBar1->Max, 20);
    EXPECT_EQ(frmMain->ProgressBar1->Position, 20);
    EXPECT_EQ(frmMain->TestModeActive, 0);
    EXPECT_EQ(TestMain, nullptr);
    EXPECT_EQ(session.Status(), "Ready.");
    EXPECT_TRUE(session.TakeMessages().empty());

    // The tuning records read on entry are now the values of [tuningitem].
    const TMemoryImage memory = radio.Memory();
    const auto* a = &memory[0x3F0];
    const auto* b = &memory[0x3F8];
    const int values[] = {a[7], b[3], b[2], a[3], b[6], b[5], b[4], 255 - a[0], 255 - a[1], 255 - a[2], a[4], a[5],
                          b[0], b[1]};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(session.Ini("CurrentSet.ini", "tuningitem", kTuningKeys[i]), AnsiString(values[i])) << kTuningKeys[i];
    }
}

TEST_F(TestModeEntry, EntryCommandComesFromTheSettings) {
    TSession& s = session;
    radio.Stop();
    TRadio other(s, {"--test-command", "QWERTYU"});
    s.SetIni("config.ini", "default", "TestModeCommand", "QWERTYU");
    s.Unlock(2);
    CloseWindowAtOnce();
    frmMain->EnterTestMode();
    std::vector<TFrameIn> expected = EntryFrames("QWERTYU");
    for (const TFrameIn& frame : ClosingFrames()) expected.push_back(frame);
    EXPECT_TRUE(FramesAre(other.Frames(), expected));
    EXPECT_EQ(activeInside, 1);
}

// An entry command the radio cannot know is named with what it must hold; nothing is sent.
struct EntryCommandCase {
    const char* name;
    const char* command;  // nullptr: the key is missing
};

class UnknownEntryCommand : public TestModeEntry, public testing::WithParamInterface<EntryCommandCase> {};

TEST_P(UnknownEntryCommand, IsReportedAndNothingIsSent) {
    if (GetParam().command) {
        session.SetIni("config.ini", "default", "TestModeCommand", GetParam().command);
    } else {
        session.DeleteIniKey("config.ini", "default", "TestModeCommand");
    }
    session.Unlock(1);
    session.script.Answer(mrOk);
    frmMain->EnterTestMode();  // no test window: the script would refuse an unscripted one
    const std::vector<std::string> messages = session.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("TestModeCommand"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("7 capital letters"), std::string::npos) << messages[0];
    EXPECT_TRUE(radio.Frames().empty());
    EXPECT_FALSE(frmMain->Comm1->bPortOpen);
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
    EXPECT_EQ(frmMain->TestModeActive, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, UnknownEntryCommand,
                         testing::Values(EntryCommandCase{"SmallLetters", "testmod"},
                                         EntryCommandCase{"EightLetters", "TESTMODE"},
                                         EntryCommandCase{"ADigit", "TEST1OD"}, EntryCommandCase{"Empty", ""},
                                         EntryCommandCase{"Missing", nullptr}),
                         qxtest::RowName{});

TEST_F(TestModeEntry, UnknownEntryCommandInChinese) {
    frmMain->Language = 1;
    session.SetIni("config.ini", "default", "TestModeCommand", "TESTMO");
    session.Unlock(1);
    session.script.Answer(mrOk);
    frmMain->EnterTestMode();
    const std::vector<std::string> messages = session.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("7 个大写字母"), std::string::npos) << messages[0];
    EXPECT_TRUE(radio.Frames().empty());
}

TEST_F(TestModeEntry, PortThatCannotOpenStopsAtOnce) {
    radio.Stop();
    const auto link = session.XdgDir() / "quendrilax" / "dosdevices" / "com1";
    std::filesystem::create_directories(link.parent_path());
    // This form of create_symlink throws if com1 already exists, so no link may be left there at
    // this point.
    std::filesystem::create_symlink("/nonexistent/tty", link);  // COM1 names no device
    session.Unlock(1);
    session.script.Answer(mrOk);
    frmMain->EnterTestMode();
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Failed to open port!"});
    EXPECT_EQ(session.Status(), "Ready.");
}

// Has no radio of its own, unlike TestModeEntry: each test makes one with its faults after the
// session has started.
class SilentRadio : public testing::Test {
protected:
    void SetUp() override { session.Start(); }
    TSession session;
};

// The third block read gets no answer, the first time and its two repeats.
TEST_F(SilentRadio, RadioThatStopsAnsweringEndsTheEntryAfterThatBlock) {
    TRadio radio(session, FaultOn("none", kThirdBlock, 1, 3));
    session.Unlock(1);
    session.script.Answer(mrNo);  // Communication failed! Try again?
    frmMain->EnterTestMode();
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Communication failed!Try again?"});
    std::vector<TFrameIn> expected = Handshake();
    for (int address : {0x010, 0x018}) {
        expected.push_back(Frame("READ", {'R', 0, address, 8}));
        expected.push_back(Frame("ACK", {0x06}));
    }
    for (int i = 0; i < 3; ++i) expected.push_back(kThirdBlock);
    const std::vector<TFrameIn> frames = radio.Frames();
    EXPECT_TRUE(FramesAre(frames, expected));
    EXPECT_EQ(std::count(frames.begin(), frames.end(), kThirdBlock), 3);
    EXPECT_EQ(frmMain->ProgressBar1->Position, 3);
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
    EXPECT_EQ(session.Status(), "Ready.");
}

// The same silence, and the "Try again?" box ends the entry with an exception: the progress
// bar goes as it does on a failure.
TEST_F(SilentRadio, AnExceptionThatEndsTheEntryHidesTheProgressBar) {
    TRadio radio(session, FaultOn("none", kThirdBlock, 1, 3));
    session.Unlock(1);
    session.script.SetStrict(true);  // the unscripted "Try again?" raises
    EXPECT_THROW(frmMain->EnterTestMode(), Exception);
    EXPECT_EQ(frmMain->ProgressBar1->Position, 3);
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
}

}  // namespace
