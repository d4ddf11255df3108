// The clone protocol, the main window's side: the one sender of every frame to the radio,
// the programming handshake, the identification, the read and write commands with the
// model check, the collection of the radio's replies, the communication log and the port's
// opened and closed events.
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Main.h"
#include "ProgressHidden.h"
#include "codec/BlockAnswer.h"
#include "codec/ModelCodes.h"
#include "codec/RecordLookup.h"
#include "serial/TComm.h"
#include "vcl/gui/Dialogs.h"
#include "win32/Serial.h"

namespace {

constexpr unsigned char kWake = 0x02;  // also asks for the identification once programming
constexpr unsigned char kAck = 0x06;
constexpr unsigned char kReadLetter = 'R';
constexpr unsigned char kWriteLetter = 'W';
constexpr unsigned char kEnd = 'E';
constexpr unsigned char kSignalling = 'S';  // a test frame
constexpr unsigned char kProgram[] = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
constexpr unsigned char kIdentificationMark = 'P';

constexpr int kHandshakeAttempts = 3;
constexpr int kWakePauseMs = 150;
constexpr int kIdentificationLength = 8;
constexpr int kModelCodeOffset = 5;  // from the 'P' of the identification
constexpr int kBlockLength = 8;
constexpr int kRecordLength = codec::kRecordSize;
constexpr int kReadBlocks = 128;     // 0x000 .. 0x3F8
constexpr int kWriteBlocks = 123;    // 0x000 .. 0x3D0
constexpr int kWriteProgressMax = 125;

bool HoldsAck(const unsigned char* bytes, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (bytes[i] == kAck) return true;
    }
    return false;
}

bool IsBlockRead(const unsigned char* frame, int length) {
    return length == 4 && frame[0] == kReadLetter && frame[3] == kBlockLength;
}

int BlockOf(const unsigned char* frame) { return (frame[1] << 8) | frame[2]; }

}  // namespace

void TfrmMain::Delay(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void TfrmMain::LogLine(const AnsiString& prefix, const unsigned char* bytes, int length) {
    if (Memo1->Visible) Memo1->Lines->Add(prefix + TComm::Char2Hex(bytes, static_cast<unsigned long>(length)));
}

// The wake byte sent ahead of a repeated "PROGRAM", and of the handshake repeated after
// "Try again?": it gets no answer that counts.
void TfrmMain::SendWakeByte() {
    LogLine("S:", &kWake, 1);
    ExpectReply = 0;
    Comm1->Send(&kWake, 1, 0);
    Delay(kWakePauseMs);
    ExpectReply = 1;
}

// The programming handshake once more, its answers not examined (after "Try again?").
void TfrmMain::RepeatHandshake() {
    SendWakeByte();
    ExpectedReplyLength = 1;
    const unsigned char wake = kWake, ack = kAck;
    const struct {
        const unsigned char* bytes;
        unsigned long length;
    } frames[] = {{kProgram, sizeof kProgram}, {&wake, 1}, {&ack, 1}};
    for (const auto& frame : frames) {
        Comm1->Send(frame.bytes, frame.length, 0);
        Delay(WaitInterval);
        Comm1->WaitPort();
    }
}

// The port open, opened now when it is not; one that cannot be opened is reported.
bool TfrmMain::EnsurePortOpen() {
    if (Comm1->bPortOpen || Comm1->OpenPort()) return true;
    ShowMsg("Failed to open port!", "打开端口失败！");
    return false;
}

void TfrmMain::SendFrame(const unsigned char* frame, int length) {
    LogLine("S:", frame, length);
    Comm1->Send(frame, static_cast<unsigned long>(length), 0);
}

// What came since start for the frame: a block read's answer counts only as the record of
// that block; another frame's answer by its length, and a block write's must hold an ACK.
TfrmMain::TAnswer TfrmMain::JudgeAnswer(const unsigned char* frame, int length, int start,
                                        const std::vector<int>& resentAt) const {
    if (ExpectReply != 0) {
        if (IsBlockRead(frame, length)) {
            return codec::FindBlockAnswer(Memory, Library, BlockOf(frame), start, resentAt) ? TAnswer::Came
                                                                                            : TAnswer::Missing;
        }
        if (Memory.ReplyCount - start < ExpectedReplyLength) return TAnswer::Missing;
    }
    if (ExpectedReplyLength == 1 && frame[0] == kWriteLetter) {
        return HoldsAck(Memory.ReplyBuffer, start, Memory.ReplyCount) ? TAnswer::Came : TAnswer::NotAcknowledged;
    }
    return TAnswer::Came;
}

// A block read's answer that came is left in ReplyBuffer as its record, so that the record
// lookups find the radio's bytes for the block; other answers stay as they came.
void TfrmMain::TakeAnswer(const unsigned char* frame, int length, int start, const std::vector<int>& resentAt) {
    if (ExpectReply == 0 || !IsBlockRead(frame, length)) return;
    if (const auto answer = codec::FindBlockAnswer(Memory, Library, BlockOf(frame), start, resentAt)) {
        codec::TakeBlockAnswer(Memory, start, *answer);
    }
}

// "Try again?" after the last send; Yes repeats the handshake, except in the test window.
// A port that closed on the way (its device went away) is opened again for the retry.
bool TfrmMain::TryAgain() {
    if (MessageDlg(PickText("Communication failed!Try again?", "通信失败！重试吗？"), mtConfirmation, mbYesNo, 0) !=
        mrYes) {
        return false;
    }
    if (!EnsurePortOpen()) return false;
    if (TestModeActive == 0) RepeatHandshake();
    return true;
}

// One frame in the protocol's order: send, pause, wait, judge the answer; then send again,
// or after the last of ReadTryTimes sends ask whether to go on.
int TfrmMain::SendAndWait(const unsigned char* frame, int length) {
    if (!EnsurePortOpen()) return 1;
    const int start = Memory.ReplyCount;
    std::vector<int> resentAt;  // where the replies stood at each repeat of the frame
    int tries = ReadTryTimes;
    while (tries > 0) {
        if (tries < ReadTryTimes) {
            resentAt.push_back(Memory.ReplyCount);
            if (HandshakeInProgress == 1) SendWakeByte();
        }
        --tries;
        SendFrame(frame, length);
        Delay(frame[0] == kAck ? WaitInterval / 4 : WaitInterval);
        Comm1->WaitPort();
        switch (JudgeAnswer(frame, length, start, resentAt)) {
            case TAnswer::Came:
                TakeAnswer(frame, length, start, resentAt);
                return 0;
            case TAnswer::NotAcknowledged:
                if (tries == 0) return 1;   // a block write fails without a question
                Memory.ReplyCount = start;  // and is sent again at once
                break;
            case TAnswer::Missing:
                if (tries > 0) {
                    Delay(WaitInterval);
                    if (TestModeActive == 1 && frame[0] == kSignalling) {
                        // A signalling frame counts as sent; the platform bounds this wait.
                        Comm1->WaitPort();
                        return 0;
                    }
                    break;
                }
                if (!TryAgain()) return 1;
                Memory.ReplyCount = start;  // what arrived during this call is dropped
                resentAt.clear();
                tries = ReadTryTimes;
                if (frame[0] == kAck) return 0;  // the repeated handshake has just sent one
                break;
        }
    }
    return 0;  // no sends allowed
}

int TfrmMain::EnterProgramMode() {
    const int start = Memory.ReplyCount;
    ExpectedReplyLength = 1;
    HandshakeInProgress = 1;
    struct Over {
        int& flag;
        ~Over() { flag = 0; }  // however the handshake ends, a failed frame or an exception too
    } over{HandshakeInProgress};
    for (int attempt = 0; attempt < kHandshakeAttempts; ++attempt) {
        ExpectReply = 0;
        if (SendAndWait(&kWake, 1) == 1) return 1;
        Delay(kWakePauseMs);
        ExpectReply = 1;
        if (SendAndWait(kProgram, sizeof kProgram) == 1) return 1;
        if (HoldsAck(Memory.ReplyBuffer, start, Memory.ReplyCount)) return 0;
    }
    return 1;
}

int TfrmMain::ReadRadioId() {
    ExpectReply = 1;
    const int start = Memory.ReplyCount;
    ExpectedReplyLength = kIdentificationLength;
    if (SendAndWait(&kWake, 1) == 1) return 1;
    if (Memory.ReplyCount - start < kIdentificationLength) return 1;
    for (int i = start; i < start + kIdentificationLength; ++i) {
        if (Memory.ReplyBuffer[i] == kIdentificationMark) return 0;
    }
    ShowMsg("Wrong data readed!", "读到的数据错误！");
    return 1;
}

// Puts the block command's header into FrameBuffer: letter, address high, address low, 8.
void TfrmMain::SetBlockFrame(unsigned char letter, int address) { codec::PutHeader(Memory.FrameBuffer, letter, address); }

// The header template of a block run: letter, 0, 8, 0.
void TfrmMain::SetHeaderTemplate(unsigned char letter) {
    const unsigned char templateHeader[] = {letter, 0, kBlockLength, 0};
    std::memcpy(Memory.FrameHeader, templateHeader, sizeof Memory.FrameHeader);
}

// The state every block run starts from: replies collected from an empty buffer, and the
// progress bar shown.
void TfrmMain::BeginBlockTransfer(int progressMax) {
    ExpectReply = 1;
    Memory.ReplyCount = 0;
    ProgressBar1->Visible = true;
    ProgressBar1->Max = progressMax;
    Memory.HeaderLength = codec::kHeaderLength;
}

// The blocks at the addresses, each read and acknowledged in turn, the progress bar counting
// them; ReplyBuffer holds their answers afterwards. The first failure ends the run.
int TfrmMain::ReadBlocks(const std::vector<int>& addresses) {
    BeginBlockTransfer(static_cast<int>(addresses.size()));
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        ProgressBar1->Position = static_cast<int>(i) + 1;
        SetBlockFrame(kReadLetter, addresses[i]);
        ExpectedReplyLength = kRecordLength;
        if (SendAndWait(Memory.FrameBuffer, Memory.HeaderLength) == 1) return 1;
        ExpectedReplyLength = 1;
        if (SendAndWait(&kAck, 1) == 1) return 1;
    }
    return 0;
}

// The radio's 128 blocks.
int TfrmMain::ReadAllBlocks() {
    SetHeaderTemplate(kReadLetter);
    std::vector<int> addresses;
    for (int block = 0; block < kReadBlocks; ++block) addresses.push_back(block * kBlockLength);
    return ReadBlocks(addresses);
}

void TfrmMain::LeaveProgramMode() {
    ExpectReply = 0;
    SendAndWait(&kAck, 1);
    SendAndWait(&kEnd, 1);
}

int TfrmMain::ReadFromRadio() {
    if (!EnsurePortOpen()) return 1;
    const TProgressHidden hidden(ProgressBar1);
    try {
        SetStatusText(0, PickText("Reading...", "正在读..."));
        Repaint();
        bool failed = EnterProgramMode() == 1 || ReadRadioId() == 1;
        if (!failed) {
            ExpectedReplyLength = 1;
            SendAndWait(&kAck, 1);
            failed = ReadAllBlocks() == 1;
            if (!failed) LeaveProgramMode();  // a failed read leaves the radio as it is
        }
        ProgressBar1->Visible = false;
        if (failed) {
            MessageDlg(Language != 0 ? "读数据失败！" : "Reading Failed!", mtError, TMsgDlgButtons{mbOK}, 0);
            SetStatusText(0, PickText("Reading Failed!", "读数据失败！"));
            Memory.ReplyCount = 0;
            return 1;
        }
        DataRead = 1;
        SetStatusText(0, PickText("Reading Completed", "读数据成功！"));
        return 0;
    } catch (const Exception&) {
        return 1;
    }
}

void TfrmMain::tbReadPhoneClick(TObject*) {
    if (MessageDlg(PickText("Are you sure you want to read data from Radio?", "您确认要读数据？"), mtConfirmation,
                   mbYesNo, 0) != mrYes) {
        return;
    }
    ToolBar1->Show();
    ToolBar1->Repaint();
    if (ReadFromRadio() == 1) return;
    RefreshChannelGrid();
    if (DecodeSettings() != 0) ShowMsg("Failed to save config !", "保存设置时失败！");
}

int TfrmMain::CheckRadioModel() {
    std::memset(Memory.ReplyBuffer, 0, sizeof Memory.ReplyBuffer);
    Memory.ReplyCount = 0;
    int result = 0;
    if (EnterProgramMode() == 1) {
        result = 2;
    } else if (ReadRadioId() == 1) {
        result = 3;
    } else {
        ExpectedReplyLength = 1;
        SendAndWait(&kAck, 1);
        const unsigned code = codec::ModelCode(static_cast<unsigned>(CbModelType->ItemIndex));
        result = 1;
        for (int i = 0; i <= Memory.ReplyCount - 6; ++i) {
            if (Memory.ReplyBuffer[i] == kIdentificationMark && Memory.ReplyBuffer[i + kModelCodeOffset] == code) {
                result = 0;
                break;
            }
        }
    }
    std::memset(Memory.ReplyBuffer, 0, sizeof Memory.ReplyBuffer);
    Memory.ReplyCount = 0;
    return result;  // the radio stays in programming mode for the writes
}

// The 123 blocks from the image; a block the image has no record of goes as eight FF.
int TfrmMain::WriteAllBlocks() {
    SetHeaderTemplate(kWriteLetter);
    BeginBlockTransfer(kWriteProgressMax);
    Repaint();
    for (int block = 0; block < kWriteBlocks; ++block) {
        ProgressBar1->Position = block + 1;
        const int address = block * kBlockLength;
        SetBlockFrame(kWriteLetter, address);
        if (!codec::LookupRecord(Memory, Library, Memory.MemoryImage, Memory.ImageLength, address)) {
            std::memset(Memory.FrameBuffer + Memory.HeaderLength, 0xFF, kBlockLength);
        }
        ExpectReply = 1;
        if (SendAndWait(Memory.FrameBuffer, Memory.HeaderLength + kBlockLength) == 1) return 1;
    }
    return 0;
}

int TfrmMain::WriteToRadio() {
    if (MessageDlg(PickText("Are you sure you want to Write data to Radio?", "您确认要写数据？"), mtConfirmation,
                   mbYesNo, 0) != mrYes) {
        return 1;
    }
    ToolBar1->Show();
    ToolBar1->Repaint();
    if (BuildMemoryImage() == 1) {
        SetStatusText(0, PickText("Ready.", "完成."));
        return 1;
    }
    if (!Comm1->bPortOpen) Comm1->OpenPort();  // a port that stays closed is reported by SendAndWait
    if (Memory.ImageLength < kRecordLength) {
        ShowMsg("Wrong data packet !", "错误的数据包！");
        return 1;
    }
    switch (CheckRadioModel()) {
        case 0: break;
        case 1:
            if (MessageDlg(PickText("Model type is wrong! Overwrite?", "型式错误，是否覆盖？"), mtConfirmation, mbYesNo,
                           0) != mrYes) {
                return 1;
            }
            break;
        default:
            ShowMsg("Communicate failed!", "通信失败");
            SetStatusText(0, "");
            return 1;
    }
    SetStatusText(0, PickText("Writing ...", "写数据..."));
    Repaint();
    const TProgressHidden hidden(ProgressBar1);
    const bool failed = WriteAllBlocks() == 1;
    LeaveProgramMode();  // also after a failure
    ProgressBar1->Visible = false;
    if (failed) {
        ShowMsg("Write data Failed! Please try again !", "写数据失败！请再试一次！");
        SetStatusText(0, PickText("Write data Failed!", "写数据失败！"));
        return 1;
    }
    SetStatusText(0, PickText("Writing Completed", "写数据成功！"));
    return 0;
}

void TfrmMain::tbWriteClick(TObject*) { WriteToRadio(); }

void TfrmMain::Comm1Receive(TComm*) { AppendReceived(); }

void TfrmMain::AppendReceived() {
    if (ExpectReply != 1) return;  // neither stored nor logged
    const auto* bytes = reinterpret_cast<const unsigned char*>(Comm1->Read());
    const int n = static_cast<int>(Comm1->InBuffByte);
    LogLine("R:", bytes, n);
    if (Memory.ReplyCount + n > static_cast<int>(sizeof Memory.ReplyBuffer)) {
        ShowMsg("Got data too longer than buffer size!", "读到的数据比接收缓冲区更大！");
        return;
    }
    std::memcpy(Memory.ReplyBuffer + Memory.ReplyCount, bytes, static_cast<std::size_t>(n));
    Memory.ReplyCount += n;
}

void TfrmMain::Comm1PortOpened(TComm*) {
    DCB state{};
    if (!GetCommState(Comm1->hComm, &state)) {
        SetStatusText(0, "Read State failed!");
        return;
    }
    SetStatusText(1, PortNames[Comm1->Setting->GetPort()]);
    SetStatusText(2, Comm1->bPortOpen ? PickText("Opened", "打开") : PickText("Closed", "关闭"));
    Repaint();
}

void TfrmMain::Comm1PortClosed(TComm*) {
    SetStatusText(2, PickText("Closed", "关闭"));
    Repaint();
}

// With the handshake's DTR control the request is refused and the line stays as it is.
void TfrmMain::Memo1DblClick(TObject*) { Comm1->FlowCtrl->ClearDtr(true); }
