// Reading and writing the stand-in radio over a pseudo-terminal: what the grid, the settings
// files and the radio's memory hold afterwards, the frames on the line, and every failure the
// user can meet on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AppSession.h"
#include "DeviceHolder.h"
#include "Main.h"
#include "RadioFrames.h"
#include "RadioLink.h"
#include "RowNames.h"
#include "serial/TComm.h"

namespace fs = std::filesystem;
using Kinds = std::vector<std::string>;
using Texts = std::vector<std::string>;

namespace {

constexpr const char* kReadQuestion = "Are you sure you want to read data from Radio?";
constexpr const char* kWriteQuestion = "Are you sure you want to Write data to Radio?";
constexpr const char* kTryAgain = "Communication failed!Try again?";
constexpr int kReadReplyBytes = 128 * 13;  // each record and the answer to its ACK

Kinds Repeat(const Kinds& kinds, int times) {
    Kinds all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), kinds.begin(), kinds.end());
    return all;
}

Kinds Join(std::initializer_list<Kinds> parts) {
    Kinds all;
    for (const Kinds& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Kinds kHandshake = {"STX", "PROGRAM", "STX", "ACK"};  // wake, PROGRAM, identification, ACK


// The frames the planned faults fall on, by what they are and which time they come.
const TFrameIn kStx = Frame("STX", {0x02});  // the wake byte, and the call for the identification
const TFrameIn kProgram = Frame("PROGRAM", "PROGRAM");
const TFrameIn kAckIn = Frame("ACK", {0x06});
// A fresh session's image has no record of block 0: its write carries eight FF.
const TFrameIn kFirstWrite = Frame("WRITE", {'W', 0x00, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

// Frames by their kind alone, as the rows name them.
std::vector<TFrameIn> ByKind(const Kinds& kinds) {
    std::vector<TFrameIn> frames;
    for (const std::string& kind : kinds) frames.push_back({kind, ""});
    return frames;
}
const Kinds kFullWrite = Join({kHandshake, Repeat({"WRITE"}, 123), {"ACK", "END"}});

// A whole read or write: the handshake, every block in address order, between them only
// ACKs, then the closing ACK and 'E'. A frame sent again at once counts once, as an answer
// may come late on a busy machine and be asked for again.
void ExpectWholeExchange(const std::vector<TRadioFrame>& frames, const std::string& blockKind, unsigned lastBlock) {
    ASSERT_GT(frames.size(), 6u);
    Kinds kinds;
    for (const TRadioFrame& frame : frames) kinds.push_back(frame.kind);
    EXPECT_EQ(Kinds(kinds.begin(), kinds.begin() + 4), kHandshake);
    EXPECT_EQ(Kinds(kinds.end() - 2, kinds.end()), (Kinds{"ACK", "END"}));
    std::vector<unsigned> blocks, expected;
    for (std::size_t i = 4; i + 2 < frames.size(); ++i) {
        if (frames[i].kind == "ACK") continue;
        EXPECT_EQ(frames[i].kind, blockKind) << i;
        if (frames[i].bytes != frames[i - 1].bytes) blocks.push_back(frames[i].Address());
    }
    for (unsigned address = 0; address <= lastBlock; address += 8) expected.push_back(address);
    EXPECT_EQ(blocks, expected);
}

class Clone : public testing::Test {
protected:
    void Open(const TLinkSettings& link = {}) {
        app = std::make_unique<TAppSession>(TSessionConfig{.link = link});
    }
    void StartRadio(const std::vector<std::string>& args = {}, const std::optional<TRadioImage>& memory = {},
                    bool paced = false) {
        radio = std::make_unique<TRadioLink>(app->Dir(), app->XdgDir(), args, memory, paced);
    }
    // COM1 leads nowhere: a configured device that is absent.
    void LinkPortToNothing() {
        const fs::path links = app->XdgDir() / "quendrilax" / "dosdevices";
        fs::create_directories(links);
        fs::create_symlink(app->Dir() / "no-such-device", links / "com1");
    }
    // Yes to the command's question, then the answers to the boxes that follow it.
    void Read(const std::vector<TModalResult>& then = {}) {
        Answer(then);
        frmMain->tbReadPhoneClick(frmMain);
    }
    void Write(const std::vector<TModalResult>& then = {}) {
        Answer(then);
        frmMain->tbWriteClick(frmMain);
    }
    void Answer(const std::vector<TModalResult>& then) {
        app->script.Answer(mrYes);
        for (TModalResult answer : then) app->script.Answer(answer);
    }
    AnsiString Cell(int row, int column) { return frmMain->RowCells(row)[column]->Text; }

    std::unique_ptr<TAppSession> app;
    std::unique_ptr<TRadioLink> radio;
};

// ---- a full read ----

struct GridRow {
    const char* cells[9];
    int narrowTag;
    int highPowerTag;
};

// The factory memory of the stand-in radio: channels 1 to 4 in use, all four scanned.
const GridRow kFactoryRows[] = {
    {{"460.12500", "460.12500", "NONE", "NONE", "No", "No", "Yes", "W", "Hi"}, 0, 1},
    {{"462.56250", "467.56250", "88.5", "88.5", "No", "No", "Yes", "N", "Hi"}, 1, 1},
    {{"460.01000", "465.00500", "88.5", "D023N", "Yes", "No", "Yes", "W", "Hi"}, 0, 1},
    {{"463.00000", "463.00000", "67.0", "67.0", "No", "No", "Yes", "W", "Low"}, 0, 0},
};

struct IniKey {
    const char* file;
    const char* section;
    const char* key;
    const char* value;
};

const IniKey kFactoryKeys[] = {
    {"CurrentSet.ini", "default", "modelinfo", "5"},
    {"CurrentSet.ini", "default", "Beeptone", "1"},
    {"CurrentSet.ini", "default", "BatterySave", "1"},
    {"CurrentSet.ini", "default", "SpuelchLevel", "5"},
    {"CurrentSet.ini", "default", "keyassign", "0"},
    {"CurrentSet.ini", "default", "Timeouttimer", "0"},
    {"CurrentSet.ini", "default", "HLPowerCtrl", "1"},
    {"CurrentSet.ini", "default", "HLPower", "0"},
    {"CurrentSet.ini", "default", "TOTPre-alert", "0"},
    {"CurrentSet.ini", "default", "WideNarrow", "2"},
    {"CurrentSet.ini", "default", "Manner", "0"},
    {"CurrentSet.ini", "default", "Priority", "0"},
    {"CurrentSet.ini", "default", "RevertChnl", "0"},
    {"CurrentSet.ini", "default", "TxDwell", "3"},
    {"CurrentSet.ini", "default", "DropoutDelay", "3"},
    {"CurrentSet.ini", "default", "Channel0", "1"},
    {"CurrentSet.ini", "default", "Channel3", "1"},
    {"CurrentSet.ini", "default", "Channel4", "0"},
    {"CurrentSet.ini", "default", "Channel15", "0"},
    {"CurrentSet.ini", "default", "RecvFreq1", "450.15000"},
    {"CurrentSet.ini", "default", "SendFreq1", "450.05000"},
    {"CurrentSet.ini", "default", "RecvFreq3", "469.95000"},
    {"CurrentSet.ini", "default", "SendFreq3", "469.85000"},
    {"CurrentSet.ini", "default", "RecvFreq4", ""},
    {"CurrentSet.ini", "default", "RecvFreq16", ""},
    {"CurrentSet.ini", "tuningitem", "FrequencyTune", "128"},
    {"CurrentSet.ini", "tuningitem", "Battery", "128"},
    {"CurrentSet.ini", "tuningitem", "SquelchTight", "100"},
    {"CurrentSet.ini", "tuningitem", "SquelchOpen", "80"},
    {"CurrentSet.ini", "tuningitem", "HPowerHighestFreq", "192"},
    {"CurrentSet.ini", "tuningitem", "QTDeviationNarrow", "48"},
    {"CurrentSet.ini", "tuningitem", "LPowerLowestFreq", "88"},
    {"config.ini", "Custom Model", "MinFreq", "450.00000"},
    {"config.ini", "Custom Model", "MaxFreq", "470.00000"},
    {"config.ini", "Custom Model", "MidFreq", "21.40"},
    {"config.ini", "Custom Model", "Shake", "0"},
};

// The most bytes a read's blocks can leave in the reply buffer: each frame the radio got
// after the handshake's four, but for the closing ACK and 'E', answered in full. A frame
// sent again (of the handshake too) may have its late answer land among the blocks.
int ReadAnswerBytesAtMost(const std::vector<TRadioFrame>& frames) {
    int bytes = 0;
    for (std::size_t i = 4; i + 2 < frames.size(); ++i) {
        const std::string& kind = frames[i].kind;
        bytes += kind == "READ" ? 12 : kind == "STX" ? 8 : kind == "ACK" || kind == "PROGRAM" ? 1 : 0;
    }
    return bytes;
}

// The grid, the settings files and the panel hold the factory memory, decoded.
void ExpectFactoryDecoded(const TAppSession& app) {
    auto cell = [](int row, int column) { return AnsiString(frmMain->RowCells(row)[column]->Text); };
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 9; ++column) {
            const AnsiString expected = row < 4 ? kFactoryRows[row].cells[column] : "";
            EXPECT_EQ(cell(row, column), expected) << "row " << row + 1 << " column " << column + 1;
        }
        if (row < 4) {
            EXPECT_EQ(frmMain->RowLabels[row]->Tag, kFactoryRows[row].narrowTag) << row + 1;
            EXPECT_EQ(frmMain->RowPanels[row]->Tag, kFactoryRows[row].highPowerTag) << row + 1;
        }
    }
    for (const IniKey& k : kFactoryKeys) EXPECT_EQ(app.Ini(k.file, k.section, k.key), k.value) << k.key;
    // The panel follows the settings: mixed bandwidth, power per channel, no scan manner.
    EXPECT_EQ(frmMain->cbxWorN->ItemIndex, 2);
    EXPECT_EQ(frmMain->cbxHpower->ItemIndex, 2);
    EXPECT_TRUE(frmMain->cbxHLPwr->Checked);
    EXPECT_EQ(frmMain->cbxSqLevel->ItemIndex, 5);
    EXPECT_EQ(frmMain->cbxManner->ItemIndex, 0);
    EXPECT_EQ(frmMain->cbxPriority->Items->Count, 5);  // NONE and the four scanned channels
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, 2);
    EXPECT_EQ(frmMain->Memory.ModelIndex, 5);
}

// How often the radio was asked for the block at address.
int ReadsOf(const std::vector<TRadioFrame>& frames, unsigned address) {
    return int(std::count_if(frames.begin(), frames.end(),
                             [&](const TRadioFrame& f) { return f.kind == "READ" && f.Address() == address; }));
}

// The radio's blocks 0x000 to 0x3D0 hold the image the write built, eight FF where it has
// no record.
void ExpectImageWritten(const TRadioImage& written) {
    const unsigned char* image = frmMain->Memory.MemoryImage;
    for (unsigned address = 0; address <= 0x3D0; address += 8) {
        std::vector<std::uint8_t> expected(8, 0xFF);  // no record in the image
        for (int at = 0; at + 12 <= frmMain->Memory.ImageLength; at += 12) {
            if (image[at] == 'W' && image[at + 1] == address >> 8 && image[at + 2] == (address & 0xFF)) {
                expected.assign(image + at + 4, image + at + 12);
                break;
            }
        }
        EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + address, written.begin() + address + 8), expected)
            << "block " << std::hex << address;
    }
}

TEST_F(Clone, FullReadShowsTheRadioMemoryInGridPanelAndSettings) {
    Open();
    StartRadio();
    app->Start();
    Read();
    EXPECT_EQ(app->TakeMessages(), Texts{kReadQuestion});
    EXPECT_EQ(app->Status(0), "Reading Completed");
    EXPECT_EQ(app->Status(1), "COM1");
    EXPECT_EQ(app->Status(2), "Opened");
    EXPECT_EQ(frmMain->DataRead, 1);
    // Each record and the answer to its ACK; an answer asked for again (it came late) may
    // come twice. With nothing asked for again the two bounds are one.
    EXPECT_GE(frmMain->Memory.ReplyCount, kReadReplyBytes);
    EXPECT_LE(frmMain->Memory.ReplyCount, ReadAnswerBytesAtMost(radio->FramesIn()));
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
    ExpectWholeExchange(radio->FramesIn(), "READ", 0x3F8);

    ExpectFactoryDecoded(*app);

    frmMain->Comm1->ClosePort();
    EXPECT_EQ(app->Status(2), "Closed");
}

TEST_F(Clone, ReadSaveOpenWriteLeavesTheImageInTheRadio) {
    Open();
    StartRadio();
    const TRadioImage factory = radio->Memory();
    app->Start();
    Read();
    EXPECT_EQ(app->TakeMessages(), Texts{kReadQuestion});
    app->script.PickFile(AnsiString((app->Dir() / "Resource" / "backup").string()));
    frmMain->SaveAs();
    EXPECT_EQ(app->Status(0), "Saved!");
    app->script.Answer(mrYes);
    frmMain->tbNewClick(frmMain);
    EXPECT_EQ(Cell(0, 0), "");
    app->script.PickFile(AnsiString((app->Dir() / "Resource" / "backup.dat").string()));
    frmMain->tbOpenClick(frmMain);
    EXPECT_EQ(app->Status(0), "Data was loaded!");
    EXPECT_EQ(Cell(2, 3), "D023N");
    EXPECT_EQ(app->TakeMessages(), Texts{"All data will be cleared?"});

    // Another radio of the same model whose memory holds A5 everywhere.
    ASSERT_TRUE(radio->Stop());
    frmMain->Comm1->ClosePort();
    TRadioImage pattern;
    pattern.fill(0xA5);
    StartRadio({"--model", "F4"}, pattern);
    Write();
    EXPECT_EQ(app->TakeMessages(), Texts{kWriteQuestion});
    EXPECT_EQ(app->Status(0), "Writing Completed");
    ExpectWholeExchange(radio->FramesIn(), "WRITE", 0x3D0);

    const TRadioImage written = radio->Memory();
    ExpectImageWritten(written);
    // The channels went through the program unchanged, and the tuning blocks are never written.
    EXPECT_TRUE(std::equal(factory.begin() + 0x010, factory.begin() + 0x110, written.begin() + 0x010));
    for (unsigned i = 0x3D8; i < 0x400; ++i) EXPECT_EQ(written[i], 0xA5) << std::hex << i;
}

// ---- the failures of a read or a write ----

enum class Command { Read, Write };

struct FailureRow {
    const char* name;
    std::vector<std::string> radioArgs;  // empty name list and noRadio: COM1 leads nowhere
    bool noRadio;
    TLinkSettings link;
    Command command;
    std::vector<TModalResult> answers;  // to the boxes after the command's own question
    Texts messages;
    const char* status;
    Kinds frames;
    bool wholeSequence;  // else frames is the start of the sequence
    int firstWriteSends = 0;  // how often block 0's write goes out at least, where the row says
};
using qxtest::PrintTo;

class CloneFailure : public Clone, public testing::WithParamInterface<FailureRow> {};

TEST_P(CloneFailure, ReportsAndSendsWhatTheProtocolSays) {
    const FailureRow& row = GetParam();
    Open(row.link);
    if (row.noRadio) {
        LinkPortToNothing();
    } else {
        StartRadio(row.radioArgs);
    }
    app->Start();
    if (row.command == Command::Read) {
        Read(row.answers);
    } else {
        Write(row.answers);
    }
    EXPECT_EQ(app->TakeMessages(), row.messages);
    EXPECT_EQ(app->Status(0), row.status);
    EXPECT_EQ(app->script.PendingAnswers(), 0u);
    const std::vector<TFrameIn> frames = ByKind(radio ? radio->FrameKinds() : Kinds{});
    if (row.wholeSequence && row.frames == kFullWrite) {
        ExpectWholeExchange(radio->FramesIn(), "WRITE", 0x3D0);
    } else if (row.wholeSequence) {
        EXPECT_TRUE(FramesAre(frames, ByKind(row.frames)));
    } else {
        EXPECT_TRUE(FramesStartWith(frames, ByKind(row.frames)));
    }
    if (row.firstWriteSends > 0) {
        const std::vector<TFrameIn> in = FramesOf(radio->FramesIn());
        EXPECT_GE(std::count(in.begin(), in.end(), kFirstWrite), row.firstWriteSends);
    }
    if (row.command == Command::Read && AnsiString(row.status) == "Reading Failed!") {
        EXPECT_EQ(frmMain->Memory.ReplyCount, 0);
        EXPECT_EQ(frmMain->DataRead, 0);
    }
}

const Kinds kThreeHandshakes = Repeat({"STX", "PROGRAM"}, 3);

INSTANTIATE_TEST_SUITE_P(
    Rows, CloneFailure,
    testing::Values(
        // Every PROGRAM is answered with a byte that is no ACK: three attempts, no question.
        FailureRow{"ProgramNotAcknowledged", {"--fault", "noack"}, false, {}, Command::Read, {mrOk},
                   {kReadQuestion, "Reading Failed!"}, "Reading Failed!", kThreeHandshakes, true},
        // No answer at all: each repeat of PROGRAM has the wake byte in front, then the question.
        FailureRow{"ProgramUnansweredTryAgainNo", {"--fault", "none"}, false, {}, Command::Read, {mrNo, mrOk},
                   {kReadQuestion, kTryAgain, "Reading Failed!"}, "Reading Failed!", kThreeHandshakes, true},
        // Yes repeats the handshake unexamined, then PROGRAM again; the read then goes through.
        // (The stand-in radio takes an unanswered PROGRAM all the same, so the wake bytes in
        // between are asked for the identification: those answers are not given either.)
        FailureRow{"ProgramUnansweredTryAgainYes", Join({FaultOn("none", kProgram, 1, 3), FaultOn("none", kStx, 2, 2)}),
                   false, kRoomyLink, Command::Read,
                   {mrYes}, {kReadQuestion, kTryAgain}, "Reading Completed",
                   Join({kThreeHandshakes, {"STX", "PROGRAM", "STX", "ACK"}, {"PROGRAM", "STX", "ACK", "READ"}}),
                   false},
        // An ACK that gets no answer: after Yes the repeated handshake ends in an ACK, so
        // the ACK is not sent again.
        FailureRow{"AckUnansweredTryAgainYes", FaultOn("none", kAckIn, 1, 3), false, kRoomyLink, Command::Read, {mrYes}, {kReadQuestion, kTryAgain}, "Reading Completed",
                   Join({kHandshake, {"ACK", "ACK"}, kHandshake, {"READ"}}), false},
        // An identification without its 'P'.
        FailureRow{"IdentificationWithoutMark", FaultOn("garbage", kStx, 2, 1), false, kRoomyLink, Command::Read, {mrOk, mrOk},
                   {kReadQuestion, "Wrong data readed!", "Reading Failed!"}, "Reading Failed!",
                   {"STX", "PROGRAM", "STX"}, true},
        // A block read answered short is asked for again, and the read goes on.
        FailureRow{"ShortAnswerThenFull", {"--fault", "short@R000"}, false, kRoomyLink, Command::Read, {}, {kReadQuestion},
                   "Reading Completed", Join({kHandshake, {"READ", "READ", "ACK", "READ"}}), false},
        // A block answered with garbage on every send: the question, as for no answer.
        FailureRow{"GarbageOnEverySend",
                   {"--fault", "garbage@R010", "--fault", "garbage@R010", "--fault", "garbage@R010"}, false, kRoomyLink,
                   Command::Read, {mrNo, mrOk}, {kReadQuestion, kTryAgain, "Reading Failed!"}, "Reading Failed!",
                   Join({kHandshake, {"READ", "ACK", "READ", "ACK", "READ", "READ", "READ"}}), true},
        // No sends at all: the handshake finds no ACK.
        FailureRow{"NoSendsAllowed", {}, false, {30, 0}, Command::Read, {mrOk}, {kReadQuestion, "Reading Failed!"},
                   "Reading Failed!", {}, true},
        // config.ini values below 0 take the defaults: three sends, then the question.
        FailureRow{"NegativeSendsAndPause", {"--fault", "none"}, false, {-5, -1}, Command::Read, {mrNo, mrOk},
                   {kReadQuestion, kTryAgain, "Reading Failed!"}, "Reading Failed!", kThreeHandshakes, true},
        // Values beyond any meaning take the defaults as well: the question comes, soon.
        FailureRow{"HugeSendsAndPause", {"--fault", "none"}, false, {2147483647, 2147483647}, Command::Read,
                   {mrNo, mrOk}, {kReadQuestion, kTryAgain, "Reading Failed!"}, "Reading Failed!", kThreeHandshakes,
                   true},
        FailureRow{"ReadPortCannotBeOpened", {}, true, {}, Command::Read, {mrOk}, {kReadQuestion, "Failed to open port!"},
                   "Ready.", {}, true},
        // A block write answered with NAK once is sent again.
        FailureRow{"WriteNotAcknowledgedOnce", FaultOn("noack", kFirstWrite, 1, 1), false, kRoomyLink, Command::Write, {}, {kWriteQuestion},
                   "Writing Completed", Join({kHandshake, {"WRITE", "WRITE", "WRITE"}}), false, 2},
        // Never acknowledged: after three sends the write fails without a question, and ends.
        FailureRow{"WriteNeverAcknowledged", FaultOn("noack", kFirstWrite, 1, 3), false, kRoomyLink, Command::Write, {mrOk}, {kWriteQuestion, "Write data Failed! Please try again !"},
                   "Write data Failed!", Join({kHandshake, {"WRITE", "WRITE", "WRITE", "ACK", "END"}}), true},
        // Another model in the radio: No writes nothing and leaves it in programming mode.
        FailureRow{"OtherModelAnsweredNo", {"--model", "F1"}, false, {}, Command::Write, {mrNo},
                   {kWriteQuestion, "Model type is wrong! Overwrite?"}, "Ready.", kHandshake, true},
        FailureRow{"OtherModelAnsweredYes", {"--model", "F1"}, false, {}, Command::Write, {mrYes},
                   {kWriteQuestion, "Model type is wrong! Overwrite?"}, "Writing Completed", kFullWrite, true},
        FailureRow{"WritePortCannotBeOpened", {}, true, {}, Command::Write, {mrOk, mrOk},
                   {kWriteQuestion, "Failed to open port!", "Communicate failed!"}, "", {}, true}),
    qxtest::RowName{});

TEST_F(Clone, MessagesAndQuestionsFollowTheLanguage) {
    Open();
    LinkPortToNothing();
    app->SetIni("config.ini", "default", "LANGUAGE", "1");
    app->Start();
    Read({mrOk});
    EXPECT_EQ(app->TakeMessages(), (Texts{"您确认要读数据？", "打开端口失败！"}));
    Write({mrOk, mrOk});
    EXPECT_EQ(app->TakeMessages(), (Texts{"您确认要写数据？", "打开端口失败！", "通信失败"}));
    EXPECT_EQ(app->Status(0), "");
}

// A channel block and the settings block answered with their first 5 bytes are asked for
// again: what the grid, the panel and the settings show is the radio's memory, not the cut
// answer and the bytes after it.
TEST_F(Clone, ShortAnswerOfADecodedBlockGivesTheRadiosValues) {
    Open();
    StartRadio({"--fault", "short:5@R010", "--fault", "short:5@R3C0"});
    app->Start();
    Read();
    EXPECT_EQ(app->TakeMessages(), Texts{kReadQuestion});
    EXPECT_EQ(app->Status(0), "Reading Completed");
    const auto frames = radio->FramesIn();
    EXPECT_GE(ReadsOf(frames, 0x010), 2);
    EXPECT_GE(ReadsOf(frames, 0x3C0), 2);
    ExpectFactoryDecoded(*app);
    // The cut answers are not left in front of their repeats, where the lookup would find
    // them first: the two reads they answered leave nothing; each record and its ACK's
    // answer is all, with at most an answer that came late and was asked for again.
    EXPECT_GE(frmMain->Memory.ReplyCount, kReadReplyBytes);
    EXPECT_LE(frmMain->Memory.ReplyCount, ReadAnswerBytesAtMost(frames) - 2 * 12);
}

// At the line's real rate and with a pause shorter than a record's line time, answers come
// late: their rest arrives after the block was asked for again. The read still gives the
// radio's values.
TEST_F(Clone, LateAnswersAtTheLinesRateGiveTheRadiosValues) {
    Open({8, 5});
    StartRadio({}, {}, true);
    app->Start();
    Read();
    EXPECT_EQ(app->TakeMessages(), Texts{kReadQuestion});
    EXPECT_EQ(app->Status(0), "Reading Completed");
    const auto frames = radio->FramesIn();
    int repeated = 0;
    for (unsigned address = 0; address <= 0x3F8; address += 8) repeated += ReadsOf(frames, address) > 1;
    RecordProperty("BlocksAskedForAgain", repeated);  // all 128 on an idle machine
    ExpectFactoryDecoded(*app);
}

// An answer of a record's length that is no record of the block asked for is an answer
// that did not come: the block is asked for again, and channel 1 is the radio's.
TEST_F(Clone, GarbageAnswerOfABlockIsAskedForAgain) {
    Open();
    StartRadio({"--fault", "garbage@R010"});
    app->Start();
    Read();
    EXPECT_EQ(app->TakeMessages(), Texts{kReadQuestion});
    EXPECT_EQ(app->Status(0), "Reading Completed");
    EXPECT_GE(ReadsOf(radio->FramesIn(), 0x010), 2);
    ExpectFactoryDecoded(*app);
}

// However a read ends, the progress bar does not stay: here the "Try again?" box raises,
// as the script answers no box it was not told of.
TEST_F(Clone, ProgressBarIsHiddenWhenAnExceptionEndsARead) {
    Open();
    StartRadio({"--fault", "none@R000", "--fault", "none@R000", "--fault", "none@R000"});
    app->Start();
    app->script.SetStrict(true);
    Read();
    EXPECT_EQ(app->TakeMessages(), (Texts{kReadQuestion, kTryAgain}));
    EXPECT_EQ(ReadsOf(radio->FramesIn(), 0x000), 3);
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
    EXPECT_EQ(frmMain->DataRead, 0);
}

TEST_F(Clone, ChunkBeyondTheBufferIsDropped) {
    Open({30, 1});
    StartRadio();
    app->Start();
    ASSERT_EQ(frmMain->EnterProgramMode(), 0);
    ASSERT_EQ(frmMain->ReadRadioId(), 0);
    const unsigned char ack[] = {0x06}, read[] = {'R', 0x00, 0x00, 0x08};
    frmMain->ExpectReply = 1;
    frmMain->ExpectedReplyLength = 1;
    frmMain->Memory.ReplyCount = 4095;
    EXPECT_EQ(frmMain->SendAndWait(ack, 1), 0);
    EXPECT_EQ(frmMain->Memory.ReplyCount, 4096);  // exactly full is accepted
    frmMain->Memory.ReplyCount = 4090;
    frmMain->ExpectedReplyLength = 12;
    app->script.Answer(mrOk).Answer(mrNo);
    EXPECT_EQ(frmMain->SendAndWait(read, 4), 1);
    EXPECT_EQ(frmMain->Memory.ReplyCount, 4090);
    EXPECT_EQ(app->TakeMessages(), (Texts{"Got data too longer than buffer size!", kTryAgain}));
}

// An exception that ends a write does not leave the progress bar either: here the "Try
// again?" box of a block write that gets no answer raises.
TEST_F(Clone, ProgressBarIsHiddenWhenAnExceptionEndsAWrite) {
    Open(kRoomyLink);
    StartRadio(FaultOn("none", kFirstWrite, 1, 3));
    app->Start();
    app->script.SetStrict(true);
    app->script.Answer(mrYes);
    EXPECT_THROW(frmMain->tbWriteClick(frmMain), Exception);
    EXPECT_EQ(app->TakeMessages(), (Texts{kWriteQuestion, kTryAgain}));
    EXPECT_TRUE(FramesAre(FramesOf(radio->FramesIn()), {kStx, kProgram, kStx, kAckIn, kFirstWrite, kFirstWrite, kFirstWrite}));
    EXPECT_FALSE(frmMain->ProgressBar1->Visible);
}

// A terminal program holds the radio's port open, without locking it: the read is refused
// with the port's message and nothing reaches the radio; once it has let go the read works.
TEST_F(Clone, PortAnotherProgramHoldsOpenIsRefused) {
    Open();
    StartRadio();
    app->Start();
    const fs::path device = fs::read_symlink(app->XdgDir() / "quendrilax" / "dosdevices" / "com1");
    {
        DeviceHolder terminal(device.string());
        Read({mrOk});
        EXPECT_EQ(app->TakeMessages(), (Texts{kReadQuestion, "Failed to open port!"}));
        EXPECT_EQ(radio->FrameKinds(), Kinds{});
        EXPECT_FALSE(frmMain->Comm1->bPortOpen);
    }
    Read();
    EXPECT_EQ(app->TakeMessages(), Texts{kReadQuestion});
    EXPECT_EQ(app->Status(0), "Reading Completed");
}

// ---- the radio going away during a write ----

class RadioGone : public Clone {
protected:
    void SetUp() override {
        Open();
        StartRadio();
        app->Start();
    }
    // Writes with the answers given, while the radio goes away (its COM1 link with it)
    // once it has taken 20 blocks; with plugBackIn another radio is on COM1 at once.
    void WriteWhileUnplugged(const std::vector<TModalResult>& answers, bool plugBackIn) {
        std::thread unplug([this, plugBackIn] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            auto writes = [this] {
                const Kinds kinds = radio->FrameKinds();
                return std::count(kinds.begin(), kinds.end(), "WRITE");
            };
            while (writes() < 20 && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            radio->Stop();
            if (plugBackIn) StartRadio();
        });
        try {
            Write(answers);
        } catch (...) {
            unplug.join();
            throw;
        }
        unplug.join();
    }
};

// No to "Try again?": every frame left finds no port and says so, no other device takes
// COM1's place, and once the radio is back the next write goes through without a restart.
TEST_F(RadioGone, WriteFailsAndTheNextOneGoesThroughOnceItIsBack) {
    WriteWhileUnplugged({mrNo, mrOk, mrOk, mrOk}, false);
    EXPECT_EQ(app->TakeMessages(), (Texts{kWriteQuestion, kTryAgain, "Failed to open port!", "Failed to open port!",
                                          "Write data Failed! Please try again !"}));
    EXPECT_EQ(app->Status(0), "Write data Failed!");
    EXPECT_EQ(app->Status(2), "Closed");

    StartRadio();
    Write();
    EXPECT_EQ(app->TakeMessages(), Texts{kWriteQuestion});
    EXPECT_EQ(app->Status(0), "Writing Completed");
    EXPECT_EQ(app->Status(2), "Opened");
    ExpectWholeExchange(radio->FramesIn(), "WRITE", 0x3D0);
    ExpectImageWritten(radio->Memory());
}

// Back before the question is answered: Yes opens the port again, repeats the handshake and
// the write goes on from the block that got no answer to the last one.
TEST_F(RadioGone, TryAgainGoesOnOnceItIsBack) {
    WriteWhileUnplugged({mrYes}, true);
    EXPECT_EQ(app->TakeMessages(), (Texts{kWriteQuestion, kTryAgain}));
    EXPECT_EQ(app->Status(0), "Writing Completed");
    EXPECT_EQ(app->Status(2), "Opened");
    const std::vector<TRadioFrame> frames = radio->FramesIn();
    ASSERT_GE(frames.size(), 7u);
    Kinds kinds;
    for (const TRadioFrame& frame : frames) kinds.push_back(frame.kind);
    EXPECT_EQ(Kinds(kinds.begin(), kinds.begin() + 4), kHandshake);
    EXPECT_EQ(Kinds(kinds.end() - 2, kinds.end()), (Kinds{"ACK", "END"}));
    EXPECT_GE(frames[4].Address(), 19u * 8);
    EXPECT_EQ(frames[frames.size() - 3].Address(), 0x3D0u);
    // What the radio went away with and what the new one took make the whole image.
    ExpectImageWritten(radio->Memory());
}

TEST_F(Clone, NegativeConfigValuesAreBoundedToTheDefaults) {
    Open({-5, -1});
    StartRadio();
    app->Start();
    Read();
    EXPECT_EQ(app->Status(0), "Reading Completed");
    EXPECT_EQ(frmMain->WaitInterval, 35);
    EXPECT_EQ(frmMain->ReadTryTimes, 3);
}

// ---- the communication log ----

// The log is compared line by line: the roomy pause keeps a late answer from making a frame
// be sent again, which would add its lines.
TEST_F(Clone, LogShowsFramesAndChunksOnlyWhileVisible) {
    Open(kRoomyLink);
    StartRadio();
    app->Start();
    Read();
    EXPECT_EQ(frmMain->Memo1->Lines->Count, 0);

    frmMain->Memo1->Visible = true;
    Read();
    const Texts start = {"S:02", "S:50524F4752414D", "R:06", "S:02", "R:5038323634F40000", "S:06",
                         "R:06", "S:52000008", "R:57000008FFFFFFFFFFFFFFFF", "S:06", "R:06", "S:52000808"};
    ASSERT_GE(frmMain->Memo1->Lines->Count, int(start.size()));
    Texts lines;
    for (std::size_t i = 0; i < start.size(); ++i) lines.push_back(frmMain->Memo1->Lines->Strings[int(i)].str());
    EXPECT_EQ(lines, start);
}

// ---- a signalling frame of the test window ----

// The wait is bounded by the platform: the call returns (its time is in the benchmark).
TEST_F(Clone, UnansweredSignallingFrameCountsAsSentAfterABoundedWait) {
    Open();
    StartRadio();  // idle: it answers no signalling frame
    app->Start();
    frmMain->TestModeActive = 1;
    frmMain->ExpectReply = 1;
    frmMain->ExpectedReplyLength = 1;
    const unsigned char frame[] = {'S', 0x08, 0x85};
    EXPECT_EQ(frmMain->SendAndWait(frame, 3), 0);
    EXPECT_EQ(radio->FrameKinds(), Kinds{"SIGNAL"});
    EXPECT_TRUE(app->TakeMessages().empty());
}

}  // namespace
