// A read from a radio that answers one block's request badly several times in a row: a cut
// answer, garbage, no answer, before the whole one. The read ends with the radio's memory,
// every byte of it where the decoders look, or says that it failed. And the programming
// handshake against a radio that does not take it: however it ends, it is over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Main.h"
#include "RadioLink.h"
#include "RowNames.h"
#include "codec/RecordLookup.h"

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kReadQuestion = "Are you sure you want to read data from Radio?";
constexpr const char* kTryAgain = "Communication failed!Try again?";


struct FaultRow {
    const char* name;
    std::vector<std::string> faults;    // --fault options of the radio, in the order of the sends
    std::vector<TModalResult> answers;  // to the boxes after the read's question
    bool completed;                     // else the read reports its failure
    Texts messages;
};
using qxtest::PrintTo;

std::vector<std::string> RadioArgs(const std::vector<std::string>& faults) {
    std::vector<std::string> args;
    for (const std::string& fault : faults) {
        args.push_back("--fault");
        args.push_back(fault);
    }
    return args;
}

// The program started against a radio with the row's faults.
template <typename Row>
class FaultyRadio : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        app = std::make_unique<TAppSession>(TSessionConfig{.link = kRoomyLink});
        radio = std::make_unique<TRadioLink>(app->Dir(), app->XdgDir(), RadioArgs(this->GetParam().faults));
        app->Start();
    }
    void TearDown() override { app->EndForms(); }

    std::unique_ptr<TAppSession> app;
    std::unique_ptr<TRadioLink> radio;
};

class CloneFaults : public FaultyRadio<FaultRow> {};

TEST_P(CloneFaults, ReadEndsWithTheRadiosMemoryOrSaysItFailed) {
    const FaultRow& row = GetParam();
    app->script.Answer(mrYes);
    for (TModalResult answer : row.answers) app->script.Answer(answer);
    frmMain->tbReadPhoneClick(frmMain);
    EXPECT_EQ(app->TakeMessages(), row.messages);
    EXPECT_EQ(app->script.PendingAnswers(), 0u);
    if (!row.completed) {
        EXPECT_EQ(app->Status(0), "Reading Failed!");
        EXPECT_EQ(frmMain->Memory.ReplyCount, 0);
        EXPECT_EQ(frmMain->DataRead, 0);
        return;
    }
    ASSERT_EQ(app->Status(0), "Reading Completed");
    // Every block as the decoders find it is the radio's.
    const TRadioImage memory = radio->Memory();
    for (int address = 0; address < 0x400; address += 8) {
        ASSERT_TRUE(codec::LookupReply(frmMain->Memory, frmMain->Library, address)) << std::hex << address;
        const unsigned char* found = codec::FoundData(frmMain->Memory);
        EXPECT_EQ(std::vector<unsigned char>(found, found + 8),
                  std::vector<unsigned char>(memory.begin() + address, memory.begin() + address + 8))
            << "block " << std::hex << address;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CloneFaults,
    testing::Values(
        // Block 0x048 holds channel 4's codes and flags, 0x250 the custom band's edges.
        FaultRow{"CutThenGarbage", {"short:5@R048", "garbage@R048"}, {}, true, {kReadQuestion}},
        FaultRow{"CutThenCutThenWhole", {"short:5@R048", "short:9@R048"}, {}, true, {kReadQuestion}},
        FaultRow{"GarbageThenCutThenWhole", {"garbage@R048", "short:5@R048"}, {}, true, {kReadQuestion}},
        FaultRow{"DropThenCut", {"none@R048", "short:5@R048"}, {}, true, {kReadQuestion}},
        FaultRow{"CustomBandCutThenGarbage", {"short:5@R250", "garbage@R250"}, {}, true, {kReadQuestion}},
        // Three bad answers use up the sends: the question; No ends the read as failed, Yes
        // repeats the handshake and asks for the block once more.
        FaultRow{"CutGarbageCutThenNo",
                 {"short:5@R048", "garbage@R048", "short:7@R048"},
                 {mrNo, mrOk},
                 false,
                 {kReadQuestion, kTryAgain, "Reading Failed!"}},
        FaultRow{"CutGarbageCutThenYes",
                 {"short:5@R048", "garbage@R048", "short:7@R048"},
                 {mrYes},
                 true,
                 {kReadQuestion, kTryAgain}}),
    qxtest::RowName{});

// ---- the end of the handshake ----

enum class Outcome { Accepted, Refused, Raises };

struct HandshakeRow {
    const char* name;
    std::vector<std::string> faults;
    std::vector<TModalResult> answers;  // to "Try again?"; none given: the box raises
    Outcome outcome;
};

class HandshakeEnd : public FaultyRadio<HandshakeRow> {};

TEST_P(HandshakeEnd, LeavesNoHandshakeUnderWay) {
    const HandshakeRow& row = GetParam();
    for (TModalResult answer : row.answers) app->script.Answer(answer);
    app->script.SetStrict(row.answers.empty());
    switch (row.outcome) {
        case Outcome::Accepted: EXPECT_EQ(frmMain->EnterProgramMode(), 0); break;
        case Outcome::Refused: EXPECT_EQ(frmMain->EnterProgramMode(), 1); break;
        case Outcome::Raises: EXPECT_THROW(frmMain->EnterProgramMode(), Exception); break;
    }
    EXPECT_EQ(frmMain->HandshakeInProgress, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HandshakeEnd,
    testing::Values(HandshakeRow{"Accepted", {}, {}, Outcome::Accepted},
                    // Three attempts answered with no ACK.
                    HandshakeRow{"NotAcknowledged", {"noack"}, {}, Outcome::Refused},
                    // PROGRAM unanswered, and No to "Try again?".
                    HandshakeRow{"UnansweredThenNo", {"none"}, {mrNo}, Outcome::Refused},
                    HandshakeRow{"QuestionRaises", {"none"}, {}, Outcome::Raises}),
    qxtest::RowName{});

}  // namespace
