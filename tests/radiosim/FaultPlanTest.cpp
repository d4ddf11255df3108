/*
 * Checks how a FaultPlan turns the right answer to a frame into the one that is sent, and which
 * fault it reports for it. Two tables pair fault kinds with sample answers, for faults that change
 * the answer and for those that cannot; the tests after them cover random faults, faults tied to a
 * block or to a repeated frame, and which plan wins when two apply. Calls to apply change the
 * plan, which counts receipts and uses up block faults, so their order matters within a test and
 * each test builds its own plans.
 */
#include "FaultPlan.h"
#include "ModelCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RowNames.h"

using namespace radiosim;

namespace {

const Answer kAckAnswer{AnswerKind::Ack, {kAck}, false};
const Answer kIdent{AnswerKind::Identification, {'P', '8', '2', '6', '4', 0xF4, 0x00, 0x00}, false};
// Twelve bytes, with the address 0x0010 at indexes 1 and 2, high byte first. Tests below rely on
// that address, on the length and on the single 0x06 at index 8.
const Answer kRecord{AnswerKind::Record, {'W', 0x00, 0x10, 8, 0x00, 0x25, 0x01, 0x46, 0x06, 0x25, 0x01, 0x46}, false};

bool isModelCode(std::uint8_t code) {
    return std::find(std::begin(kModelCodes), std::end(kModelCodes), code) != std::end(kModelCodes);
}

struct FaultCase {
    const char* name;
    FaultKind kind;
    Answer answer;
    // Checks the answer sent against the right one.
    bool (*check)(const Bytes& sent, const Bytes& right);
};

// Garbage and Model answers vary with the seed, so the checks are conditions on the bytes instead
// of fixed results. A one-byte answer cut short leaves nothing, hence the empty result of
// short_ack.
const FaultCase kCases[] = {
    {"none_ack", FaultKind::None, kAckAnswer, [](const Bytes& s, const Bytes&) { return s.empty(); }},
    {"none_record", FaultKind::None, kRecord, [](const Bytes& s, const Bytes&) { return s.empty(); }},
    {"short_ack", FaultKind::Short, kAckAnswer, [](const Bytes& s, const Bytes&) { return s.empty(); }},
    {"short_record", FaultKind::Short, kRecord,
     [](const Bytes& s, const Bytes& r) {
         return !s.empty() && s.size() < r.size() && std::equal(s.begin(), s.end(), r.begin());
     }},
    {"short_ident", FaultKind::Short, kIdent,
     [](const Bytes& s, const Bytes& r) {
         return !s.empty() && s.size() < r.size() && std::equal(s.begin(), s.end(), r.begin());
     }},
    {"noack_ack", FaultKind::NoAck, kAckAnswer, [](const Bytes& s, const Bytes&) { return s == Bytes{kNak}; }},
    {"noack_record_with_an_06_data_byte", FaultKind::NoAck, kRecord,
     [](const Bytes& s, const Bytes& r) {
         Bytes expected = r;
         // Index 8 holds the 0x06 among the data; it alone turns into kNak, and the record keeps
         // its length and its other bytes.
         expected[8] = kNak;
         return s == expected;
     }},
    {"garbage_ack", FaultKind::Garbage, kAckAnswer,
     [](const Bytes& s, const Bytes&) { return s.size() == 1 && s[0] != kAck; }},
    {"garbage_record", FaultKind::Garbage, kRecord,
     [](const Bytes& s, const Bytes& r) { return s.size() == r.size() && s[0] != 'W'; }},
    {"garbage_ident", FaultKind::Garbage, kIdent,
     [](const Bytes& s, const Bytes& r) {
         return s.size() == r.size() && std::find(s.begin(), s.end(), std::uint8_t('P')) == s.end();
     }},
    {"model_ident", FaultKind::Model, kIdent,
     [](const Bytes& s, const Bytes& r) {
         Bytes rest = s;
         // Putting the right byte back at index 5 lets one comparison prove that no other byte
         // changed. The new code must differ from the old and still be in kModelCodes.
         rest[5] = r[5];
         return rest == r && s[5] != r[5] && isModelCode(s[5]);
     }},
};

using qxtest::PrintTo;

class FaultKindTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultKindTest, ChangesTheAnswerOfItsFrameOnly) {
    const FaultCase& c = GetParam();
    // Twenty seeds, because a single one could meet the condition by luck. Frames 6 and 8 around
    // the planned 7 must pass unchanged.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        FaultPlan plan(seed);
        plan.addOnFrame(c.kind, 7);
        const auto before = plan.apply(6, c.answer);
        EXPECT_EQ(before.answer.bytes, c.answer.bytes);
        EXPECT_FALSE(before.fault.has_value());
        const auto hit = plan.apply(7, c.answer);
        EXPECT_TRUE(c.check(hit.answer.bytes, c.answer.bytes)) << "seed " << seed;
        ASSERT_TRUE(hit.fault.has_value());
        EXPECT_EQ(*hit.fault, c.kind);
        EXPECT_EQ(plan.apply(8, c.answer).answer.bytes, c.answer.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaultKindTest, ::testing::ValuesIn(kCases),
                         qxtest::RowName{});

struct NoEffect {
    const char* name;
    FaultKind kind;
    Answer answer;
};

// A planned fault that leaves the answer as it was must not be reported. kIdent, for instance,
// holds no 0x06 for NoAck to replace, and an empty Answer has nothing to drop or garble.
const NoEffect kNoEffect[] = {
    {"model_on_ack", FaultKind::Model, kAckAnswer},
    {"model_on_record", FaultKind::Model, kRecord},
    {"noack_on_ident", FaultKind::NoAck, kIdent},
    {"none_on_no_answer", FaultKind::None, Answer{}},
    {"garbage_on_no_answer", FaultKind::Garbage, Answer{}},
};


class FaultNoEffectTest : public ::testing::TestWithParam<NoEffect> {};

TEST_P(FaultNoEffectTest, LeavesAnAnswerItCannotChange) {
    FaultPlan plan;
    plan.addOnFrame(GetParam().kind, 1);
    const auto result = plan.apply(1, GetParam().answer);
    EXPECT_EQ(result.answer.bytes, GetParam().answer.bytes);
    EXPECT_FALSE(result.fault.has_value());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaultNoEffectTest, ::testing::ValuesIn(kNoEffect),
                         qxtest::RowName{});

// The plan is taken by value, so the caller's own copy does not advance.
std::vector<Bytes> run(FaultPlan plan, int frames) {
    std::vector<Bytes> sent;
    for (int i = 1; i <= frames; ++i) sent.push_back(plan.apply(unsigned(i), kRecord).answer.bytes);
    return sent;
}

TEST(FaultRate, SameSeedSameFaultsOtherSeedOtherFaults) {
    FaultPlan a(42), b(42), c(43);
    for (FaultPlan* p : {&a, &b, &c}) p->setRate(0.3);
    const auto runA = run(a, 400), runB = run(b, 400), runC = run(c, 400);
    EXPECT_EQ(runA, runB);
    EXPECT_NE(runA, runC);
}

TEST(FaultRate, RateGivesAboutThatShareOfFaults) {
    struct Row {
        double rate;
        int low, high;  // faults expected among 1000 answers
    };
    // The bounds leave room for chance: at 0.1 about 100 faults are expected and 60 to 140
    // accepted. Rates 0 and 1 must be exact, so at 1.0 the plan may not spend a turn on a kind
    // that cannot change a record.
    for (const Row& row : {Row{0.0, 0, 0}, Row{0.1, 60, 140}, Row{0.5, 440, 560}, Row{1.0, 1000, 1000}}) {
        FaultPlan plan(7);
        plan.setRate(row.rate);
        int faults = 0;
        for (unsigned i = 1; i <= 1000; ++i) faults += plan.apply(i, kRecord).fault.has_value();
        EXPECT_GE(faults, row.low) << row.rate;
        EXPECT_LE(faults, row.high) << row.rate;
    }
}

TEST(FaultRate, RandomFaultsKeepToTheNamedKinds) {
    FaultPlan plan(3);
    plan.addRandomKind(FaultKind::Short);
    plan.addRandomKind(FaultKind::Model);
    plan.setRate(1.0);
    for (unsigned i = 1; i <= 100; ++i) {
        const auto record = plan.apply(i, kRecord);
        ASSERT_TRUE(record.fault.has_value());
        EXPECT_EQ(*record.fault, FaultKind::Short) << "model cannot touch a record";
        const auto ident = plan.apply(i, kIdent);
        ASSERT_TRUE(ident.fault.has_value());
        EXPECT_TRUE(*ident.fault == FaultKind::Short || *ident.fault == FaultKind::Model);
    }
}

TEST(FaultRate, PlannedFrameWinsOverTheRate) {
    FaultPlan plan(5);
    plan.addRandomKind(FaultKind::Garbage);
    plan.setRate(1.0);
    plan.addOnFrame(FaultKind::None, 3);
    // Garbage would have kept the twelve bytes, so an empty answer can come from the planned None
    // alone.
    EXPECT_TRUE(plan.apply(3, kRecord).answer.bytes.empty());
}

Answer RecordOf(unsigned address) {
    Answer record = kRecord;
    record.bytes[1] = std::uint8_t(address >> 8);
    record.bytes[2] = std::uint8_t(address & 0xFF);
    return record;
}

// Planned on a block, a fault finds that block's record whatever frame carries it, once per
// time it was added, and leaves other blocks and answers alone.
TEST(FaultOnBlock, HitsTheNextRecordsOfThatBlockOnly) {
    FaultPlan plan;
    plan.addOnBlock(FaultKind::Garbage, 0x3C0);
    // Two faults on one block are used in the order they were added: Garbage at frame 3, None at
    // frame 9, and frame 10 passes unchanged. The answers at frames 1 and 2 use up neither.
    plan.addOnBlock(FaultKind::None, 0x3C0);
    const Answer settings = RecordOf(0x3C0), other = RecordOf(0x3B8);
    EXPECT_EQ(plan.apply(1, kAckAnswer).answer.bytes, kAckAnswer.bytes);
    EXPECT_EQ(plan.apply(2, other).answer.bytes, other.bytes);
    const auto first = plan.apply(3, settings);
    ASSERT_EQ(first.fault, FaultKind::Garbage);
    EXPECT_EQ(first.answer.bytes.size(), settings.bytes.size());
    EXPECT_NE(first.answer.bytes[0], 'W');
    EXPECT_EQ(plan.apply(9, settings).fault, FaultKind::None);
    EXPECT_EQ(plan.apply(10, settings).answer.bytes, settings.bytes);
}

TEST(FaultOnBlock, ShortKeepsTheCountGivenAtMostOneByteLess) {
    struct Row {
        std::size_t keep, expected;
    };
    // The record has twelve bytes, so keeping 12 or 40 would cut nothing; both are brought down to
    // 11, while 1, 5 and 11 are taken as given.
    for (const Row& row : {Row{5, 5}, Row{1, 1}, Row{11, 11}, Row{12, 11}, Row{40, 11}}) {
        FaultPlan plan;
        plan.addOnBlock(FaultKind::Short, 0x010, row.keep);
        const auto cut = plan.apply(1, kRecord);
        EXPECT_EQ(cut.answer.bytes, Bytes(kRecord.bytes.begin(), kRecord.bytes.begin() + std::ptrdiff_t(row.expected)))
            << row.keep;
    }
}

TEST(FaultOnBlock, PlannedFrameWinsAndLeavesTheBlockFaultForLater) {
    FaultPlan plan;
    plan.addOnBlock(FaultKind::Garbage, 0x010);
    plan.addOnFrame(FaultKind::None, 4);
    EXPECT_EQ(plan.apply(4, kRecord).fault, FaultKind::None);
    EXPECT_EQ(plan.apply(5, kRecord).fault, FaultKind::Garbage);
}

// Planned on a frame's time, a fault waits for that receipt of those bytes: other frames, and
// receipts that went unanswered anyway, count as they come, not by their frame number.
TEST(FaultOnFrameTime, HitsThatReceiptOfThoseBytesOnly) {
    FaultPlan plan;
    const Bytes key = {'K', 0x13, 0x01}, other = {'K', 0x17, 0x01};
    plan.addOnFrameTime(FaultKind::None, key, 2);
    // The key arrives at frames 1, 4, 5, 6 and 7. Its second receipt is frame 4 and gets None; the
    // unanswered frame 5 counts as the third, so Garbage falls on frame 6.
    plan.addOnFrameTime(FaultKind::Garbage, key, 4);
    EXPECT_FALSE(plan.apply(1, key, kAckAnswer).fault.has_value());
    EXPECT_FALSE(plan.apply(2, other, kAckAnswer).fault.has_value());
    EXPECT_FALSE(plan.apply(3, other, kAckAnswer).fault.has_value());
    const auto second = plan.apply(4, key, kAckAnswer);
    EXPECT_EQ(second.fault, FaultKind::None);
    EXPECT_TRUE(second.answer.bytes.empty());
    EXPECT_FALSE(plan.apply(5, key, Answer{}).fault.has_value());  // the third, unanswered
    EXPECT_EQ(plan.apply(6, key, kAckAnswer).fault, FaultKind::Garbage);
    EXPECT_EQ(plan.apply(7, key, kAckAnswer).answer.bytes, kAckAnswer.bytes);
}

TEST(FaultOnFrameTime, PlannedFrameNumberWinsAndTheTimeStillCounts) {
    FaultPlan plan;
    const Bytes channel = {'C', 0x01};
    plan.addOnFrameTime(FaultKind::Garbage, channel, 1);
    plan.addOnFrameTime(FaultKind::None, channel, 2);
    // On frame 1 NoAck displaces the Garbage meant for the first receipt, which is still counted.
    // Were it not, frame 2 would be the first receipt and get Garbage instead of None.
    plan.addOnFrame(FaultKind::NoAck, 1);
    EXPECT_EQ(plan.apply(1, channel, kAckAnswer).fault, FaultKind::NoAck);
    EXPECT_EQ(plan.apply(2, channel, kAckAnswer).fault, FaultKind::None);
}

TEST(FaultNames, RoundTrip) {
    for (FaultKind k : {FaultKind::None, FaultKind::Short, FaultKind::NoAck, FaultKind::Garbage, FaultKind::Model})
        EXPECT_EQ(faultKindFromName(faultKindName(k)), k);
    // An unknown name gives an empty optional, not a default kind.
    EXPECT_FALSE(faultKindFromName("lost").has_value());
}

}  // namespace
