// The main window's commands of the test and alignment mode: the entry into the radio's test
// mode and the test window around it, the tuning commands the test window runs, the test
// access, test frequency and tuning values dialogs, and the write of the two tuning records.
#include <cstring>
#include <vector>

#include "Main.h"
#include "ModalDialog.h"
#include "ProgressHidden.h"
#include "codec/RecordLookup.h"
#include "codec/SettingsFiles.h"
#include "serial/TComm.h"
#include "test/Password.h"
#include "test/TestFrameSender.h"
#include "test/TestMain.h"
#include "test/TestSet.h"
#include "test/TuningItems.h"
#include "test/Writetest.h"
#include "vcl/core/IniFiles.h"

using testmode::AckFrame;
using testmode::ChannelFrame;
using testmode::KeyFrame;
using testmode::SendTestFrames;
using testmode::TTestFrame;
using testmode::ValueFrame;

namespace {

constexpr unsigned char kAck = 0x06;
constexpr int kBlockLength = 8;
constexpr int kRecordLength = codec::kRecordSize;

// What the test mode reads on entry: the first channel blocks and the two tuning records.
constexpr int kFirstChannelBlock = 0x010;
constexpr int kLastChannelBlock = 0x098;
constexpr int kTuningRecords[] = {0x3F0, 0x3F8};

std::vector<int> TestModeBlocks() {
    std::vector<int> blocks;
    for (int address = kFirstChannelBlock; address <= kLastChannelBlock; address += kBlockLength) {
        blocks.push_back(address);
    }
    blocks.insert(blocks.end(), std::begin(kTuningRecords), std::end(kTuningRecords));
    return blocks;
}

// A tuning command's bytes.
constexpr int kCommandChannel = 0;
constexpr int kCommandKey = 1;
constexpr int kCommandLetter = 2;
constexpr int kCommandValue = 3;

// 0x13 and 0x17 pressed, then both released: opens an item, or stores its value.
const std::vector<TTestFrame> kItemMenuKeys = {
    KeyFrame(testmode::kItemMenuKeyA, testmode::kPress), KeyFrame(testmode::kItemMenuKeyB, testmode::kPress),
    KeyFrame(testmode::kItemMenuKeyA, testmode::kRelease), KeyFrame(testmode::kItemMenuKeyB, testmode::kRelease)};

// Each tuning command starts a fresh collection of the radio's answers before its first frame;
// what differs between them is the length of the answer each frame waits for.
constexpr int kFrameAnswer = 1;                    // the one byte that answers a test frame
constexpr int kTuningRecordAnswer = kRecordLength;  // the record that answers a block read
constexpr int kAnswerOfTheCommandsRun = 0;          // set by the commands it runs

void StartTestAnswers(TfrmMain& main, int answerLength) {
    if (answerLength != kAnswerOfTheCommandsRun) main.ExpectedReplyLength = answerLength;
    main.ExpectReply = 1;
    main.Memory.ReplyCount = 0;
}

void ShowTuningStatus(TfrmMain& main, int result) {
    main.SetStatusText(0, result == 0 ? main.PickText("Tuning Mode...", "调整模式...")
                                      : main.PickText("Failed Enter Tuning Mode...", "进入测试状态失败..."));
}

// Shows the test window modally and destroys it; its state when it closed.
int RunTestWindow(TfrmMain& main) {
    int state = 0;
    RunModal(TestMain, new TTestMain(&main, main.TestCommandArea), TAfterModal::Destroy,
             [&state](TTestMain& window) { state = window.TestWindowState; });
    return state;
}

// The radio's test-mode entry command as configured.
AnsiString ConfiguredTestCommand(const TfrmMain& main) {
    return TIniFile(settings_files::Config(main.ResourceDir)).ReadString("default", testmode::kTestCommandKey, "");
}

}  // namespace

void TfrmMain::EnterTestMode() {
    if (AccessLevel == 0) {
        ShowMsg("You have no enough right to do this", "您的权限不够！");
        return;
    }
    if (DataRead == 0) {
        ShowMsg("Please read data from Radio first!", "请先从对讲机读数据！");
        return;
    }
    // The radio would not know another command: nothing is sent.
    if (!testmode::IsTestModeCommand(ConfiguredTestCommand(*this))) {
        ShowMsg("Missing or malformed in " + settings_files::Config() +
                    " [default]: TestModeCommand. It must hold the radio's test-mode entry command: 7 capital "
                    "letters A to Z.",
                settings_files::Config() +
                    " [default] 中缺少或格式错误：TestModeCommand。它必须是对讲机的测试模式进入命令：7 个大写字母 A 到 Z。");
        return;
    }
    ToolBar1->Show();
    ToolBar1->Repaint();
    if (StartTesting() == 0) {
        DecodeTuningItems();
        TestModeActive = 1;
        struct Visit {
            int& active;
            ~Visit() { active = 0; }  // also when a handler of the window throws
        } visit{TestModeActive};
        if (RunTestWindow(*this) == 2) {
            EndTuning(TestCommandArea);
        } else {
            ReadTuningBlock();
        }
    }
    SetStatusText(0, PickText("Ready.", "就绪"));
}

int TfrmMain::StartTesting() {
    if (!EnsurePortOpen()) return 1;
    const TProgressHidden hidden(ProgressBar1);
    bool failed = EnterProgramMode() == 1 || ReadRadioId() == 1;
    if (!failed) {
        ExpectedReplyLength = 1;
        SendAndWait(&kAck, 1);
        failed = ReadBlocks(TestModeBlocks()) == 1;
    }
    if (!failed) {
        // The entry command is a setting; one that the radio cannot know is not sent.
        const AnsiString command = ConfiguredTestCommand(*this);
        ExpectedReplyLength = 1;
        failed = !testmode::IsTestModeCommand(command) ||
                 SendTestFrames(*this, TestCommandArea,
                                {testmode::EntryFrame(command), KeyFrame(testmode::kTestStartKey, testmode::kPress),
                                 KeyFrame(testmode::kTestStartKey, testmode::kRelease), ChannelFrame(1),
                                 testmode::SignallingFrame(testmode::kNoSignalling, testmode::kNoSignalling)}) != 0;
    }
    ProgressBar1->Visible = false;
    SetStatusText(0, failed ? PickText("Failed Enter Testing Mode...", "进入测试状态失败...")
                            : PickText("Testing Mode...", "测试状态..."));
    return failed ? 1 : 0;
}

int TfrmMain::ReadTuningBlock() {
    StartTestAnswers(*this, kTuningRecordAnswer);
    if (SendTestFrames(*this, TestCommandArea, {testmode::BlockReadFrame(kTuningRecords[1])}) != 0) return 1;
    ExpectedReplyLength = kFrameAnswer;
    return SendTestFrames(*this, TestCommandArea, {AckFrame()});
}

int TfrmMain::EnterTuningMode(int channel, unsigned char code1, unsigned char code2) {
    StartTestAnswers(*this, kFrameAnswer);
    int result = SendTestFrames(*this, TestCommandArea, {ChannelFrame(channel)});
    Delay(2 * WaitInterval);
    if (result == 0) result = SendTestFrames(*this, TestCommandArea, {testmode::SignallingFrame(code1, code2)});
    ShowTuningStatus(*this, result);
    return result;
}

int TfrmMain::SelectTuningItem(const unsigned char* command, int once) {
    // The command may be the frame area itself: its bytes are taken before the first frame.
    const unsigned char channel = command[kCommandChannel];
    const unsigned char key = command[kCommandKey];
    const unsigned char letter = command[kCommandLetter];
    const unsigned char value = command[kCommandValue];
    StartTestAnswers(*this, kFrameAnswer);
    std::vector<TTestFrame> frames = {ChannelFrame(channel)};
    frames.insert(frames.end(), kItemMenuKeys.begin(), kItemMenuKeys.end());
    if (TuningNarrowItem == 1) frames.push_back(testmode::NarrowFrame());
    for (int press = 0; press < (once == 0 ? 2 : 1); ++press) {
        frames.push_back(KeyFrame(key, testmode::kPress));
        frames.push_back(KeyFrame(key, testmode::kRelease));
    }
    frames.push_back(ValueFrame(letter, value));
    const int result = SendTestFrames(*this, TestCommandArea, frames);
    ShowTuningStatus(*this, result);
    return result;
}

int TfrmMain::StoreTuningItem(int channel) {
    StartTestAnswers(*this, kFrameAnswer);
    std::vector<TTestFrame> frames = kItemMenuKeys;
    frames.push_back(ChannelFrame(channel));
    return SendTestFrames(*this, TestCommandArea, frames);
}

int TfrmMain::RestoreTuningItem(const unsigned char* command) {
    const unsigned char channel = command[kCommandChannel];
    const unsigned char letter = command[kCommandLetter];
    const unsigned char value = command[kCommandValue];
    StartTestAnswers(*this, kFrameAnswer);
    if (SendTestFrames(*this, TestCommandArea, {ValueFrame(letter, value)}) != 0) return 1;
    return StoreTuningItem(channel);
}

int TfrmMain::EndTuning(const unsigned char* command) {
    if (TuningItemStored == 1) return 0;
    StartTestAnswers(*this, kAnswerOfTheCommandsRun);
    if (RestoreTuningItem(command) != 0) return 1;
    return ReadTuningBlock();
}

// The reply expectation and ReplyCount stay as the previous command left them.
int TfrmMain::SendItemValue(const unsigned char* command) {
    // Only the letter and value bytes are used; channel and key may hold anything.
    return SendTestFrames(*this, TestCommandArea, {ValueFrame(command[kCommandLetter], command[kCommandValue])});
}

int TfrmMain::LoadTestFreq(int n, TEdit* receive, TEdit* transmit) {
    TIniFile settings(settings_files::CurrentSet(ResourceDir));
    receive->Text = settings.ReadString("default", "RecvFreq" + AnsiString(n), "");
    transmit->Text = settings.ReadString("default", "SendFreq" + AnsiString(n), "");
    return 0;
}

// One lookup for two codes: a letter argument other than 0 gives the item's command letter, 0
// gives its key code. An item number without an entry gives 0.
unsigned char TfrmMain::TuningItemCode(unsigned item, int letter) {
    const testmode::TTuningItem* entry = testmode::TuningItem(item);
    if (!entry) return 0;
    return letter != 0 ? entry->letter : entry->keyCode;
}

AnsiString TfrmMain::TuningItemName(unsigned item) {
    const testmode::TTuningItem* entry = testmode::TuningItem(item);
    return entry ? AnsiString(entry->keyName) : AnsiString();
}

void TfrmMain::ShowPasswordDialog() {
    // Kept until the program ends, as every earlier one is; the application frees them.
    RunModal(frmPwd, new TfrmPwd(Application), TAfterModal::Keep);
}

void TfrmMain::ShowTestSetDialog() {
    RunDialog(frmTestSet);
}

void TfrmMain::tbtnWriteTestClick(TObject*) {
    if (DataRead == 0) {
        ShowMsg("Please read data from Radio first!", "请先从对讲机读数据！");
        return;
    }
    RunDialog(frmWriteTest);
}

void TfrmMain::WriteTestCommand() {
    // Calls the tool button's handler under the condition that makes the button visible at
    // start-up, an access level other than 0. The handler still demands that data was read.
    if (AccessLevel != 0) tbtnWriteTestClick(this);
}

// Both records are found and copied before the radio is contacted, so a missing one ends the
// command with nothing sent. After the identification is acknowledged they go out in the order
// 0x3F0, 0x3F8.
void TfrmMain::WriteTuningData() {
    if (BuildMemoryImage() != 0) {
        ShowMsg("Failed to generate data!", "生成数据失败!");
        return;
    }
    Memory.ReplyCount = 0;
    struct Missing {
        const char* english;
        const char* chinese;
    };
    const Missing missing[] = {{"not found 03F0", "未找到03F0数据块"}, {"not found 03F8", "未找到03F8数据块"}};
    unsigned char records[2][kRecordLength];
    for (int i = 0; i < 2; ++i) {
        if (!codec::LookupRecord(Memory, Library, Memory.MemoryImage, Memory.ImageLength, kTuningRecords[i])) {
            SetStatusText(0, PickText(missing[i].english, missing[i].chinese));
            return;
        }
        // LookupRecord leaves its result in the shared FrameBuffer, which the second lookup
        // overwrites; hence the copy.
        std::memcpy(records[i], Memory.FrameBuffer, kRecordLength);
    }
    if (EnterProgramMode() == 1 || ReadRadioId() == 1) {
        SetStatusText(0, PickText("Write failed!", "写失败!"));
        return;
    }
    ExpectedReplyLength = 1;
    SendAndWait(&kAck, 1);
    for (const auto& record : records) {
        ExpectReply = 1;
        ExpectedReplyLength = 1;
        // The first failure ends the write. If it is the second record's, the first has already
        // been sent.
        if (SendAndWait(record, kRecordLength) != 0) {
            ShowMsg("Write data failed!", "写失败!");
            return;
        }
    }
    ShowMsg("Write data successful!", "写成功!");
}
