// The answer to a block read when the request went out more than once: which bytes are the
// radio's record, and what the record lookup finds afterwards.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RowNames.h"
#include "TestSupport.h"
#include "codec/BlockAnswer.h"
#include "codec/RecordLookup.h"

using namespace codec;

namespace {

// Block 0x3C0 as the radio holds it, as a radio whose last data byte is a 'W', and as one
// whose data begin with the block's own header.
#define SETTINGS "57 03 C0 08 FE 09 04 05 06 FF 02 00"
#define ENDS_IN_W "57 03 C0 08 11 22 33 44 55 66 77 57"
#define OWN_HEADER "57 03 C0 08 57 03 C0 08 01 02 03 04"
// Twelve bytes that are no record, as a radio once sent them.
#define GARBAGE "5A 48 00 09 6F 4A 2D D8 06 5B 5A A5"

struct AnswerCase {
    const char* name;
    const char* before;              // replies of earlier frames, ahead of this answer
    std::vector<const char*> sends;  // what came after each send of the request, in order
    const char* record;              // the record taken, or nullptr: no answer
    const char* after;               // taken: the replies afterwards, from where the answer began
};
using qxtest::PrintTo;

const AnswerCase kCases[] = {
    {"Whole", "", {SETTINGS}, SETTINGS, SETTINGS},
    {"OwnHeaderAmongItsData", "", {OWN_HEADER}, OWN_HEADER, OWN_HEADER},
    // A cut answer that holds the header would be found ahead of its repeat: it goes.
    {"CutToFiveThenWhole", "", {"57 03 C0 08 FE", SETTINGS}, SETTINGS, SETTINGS},
    {"CutToElevenThenWhole", "", {"57 03 C0 08 FE 09 04 05 06 FF 02", SETTINGS}, SETTINGS, SETTINGS},
    {"CutAfterEarlierBlocks", "57 03 B8 08 01 02 03 04 05 06 07 08 06", {"57 03 C0 08 FE", SETTINGS}, SETTINGS,
     SETTINGS},
    // One without the whole header hides nothing and stays.
    {"CutToThreeThenWhole", "", {"57 03 C0", SETTINGS}, SETTINGS, "57 03 C0 " SETTINGS},
    // A cut answer and the next answer never make one record.
    {"CutThenGarbage", "", {"57 03 C0 08 35", GARBAGE}, nullptr, ""},
    {"CutThenGarbageThenWhole", "", {"57 03 C0 08 35", GARBAGE, SETTINGS}, SETTINGS, SETTINGS},
    {"CutThenCutThenWhole", "", {"57 03 C0 08 FE", "57 03 C0 08 FE 09 04 05 06", SETTINGS}, SETTINGS, SETTINGS},
    {"GarbageThenCutThenWhole", "", {GARBAGE, "57 03 C0 08 FE", SETTINGS}, SETTINGS, SETTINGS},
    {"DropThenCutThenWhole", "", {"", "57 03 C0 08 FE", SETTINGS}, SETTINGS, SETTINGS},
    {"CutToNineThenCutToThree", "", {"57 03 C0 08 FE 09 04 05 06", "57 03 C0"}, nullptr, ""},
    {"CutToElevenThenCutToOne", "", {"57 03 C0 08 FE 09 04 05 06 FF 02", "57"}, nullptr, ""},
    // A late answer: its rest comes after the repeat, then the repeat's answer. A whole
    // answer after the repeat is taken first, and the rest does not stay in front of it.
    {"LateRestThenRepeat", "", {"57 03 C0 08 FE", "09 04 05 06 FF 02 00 " SETTINGS}, SETTINGS, SETTINGS},
    // Only the head of the repeat's answer has come: the late answer counts, as it came.
    {"LateRestRepeatStillComing", "", {"57 03 C0 08 FE", "09 04 05 06 FF 02 00 57 03 C0"}, SETTINGS,
     "57 03 C0 08 FE 09 04 05 06 FF 02 00 57 03 C0"},
    // Nothing behind the rest yet: it may as well be the head of other bytes.
    {"LateRestNothingBehind", "", {"57 03 C0 08 FE", "09 04 05 06 FF 02 00"}, nullptr, ""},
    {"CutAndLateThenHeadOfRepeat", "", {"57 03 C0 08 FE", "09 04 05 06 57 03 C0"}, nullptr, ""},
    {"LateRestLikeAHeader", "", {"57 03 C0 08 11 22 33 44 55 66 77", "57"}, nullptr, ""},
    {"LateRestLikeAHeaderThenRepeat", "", {"57 03 C0 08 11 22 33 44 55 66 77", "57 " ENDS_IN_W}, ENDS_IN_W,
     ENDS_IN_W},
    // The rest of an earlier answer whose data hold the header, in front of the whole one.
    {"LateRestHoldingTheHeaderThenWhole", "", {"57 03 C0 08", "57 03 C0 08 01 02 03 04 " OWN_HEADER}, OWN_HEADER,
     OWN_HEADER},
    {"GarbageThenWhole", "", {"11 22 33 44 55 66 77 88 99 AA BB CC", SETTINGS}, SETTINGS,
     "11 22 33 44 55 66 77 88 99 AA BB CC " SETTINGS},
    {"GarbageOnly", "", {GARBAGE}, nullptr, ""},
    {"AnotherBlocksRecord", "", {"57 03 C8 08 FE 09 04 05 06 FF 02 00"}, nullptr, ""},
    {"NothingYet", "", {"57 03 C0 08 FE 09"}, nullptr, ""},
    // Bytes beside the record that hold another block's header would be found for that
    // block: they go. A copy of this block's own record behind it hides nothing.
    {"AnotherBlocksHeaderInFront", "", {"57 03 C8 08 AA", SETTINGS}, SETTINGS, SETTINGS},
    {"AnotherBlocksHeaderBehind", "", {SETTINGS " 57 03 C8 08 AA"}, SETTINGS, SETTINGS},
    {"HeadOfACopyBehind", "", {SETTINGS " 57 03 C0 08 FE"}, SETTINGS, SETTINGS " 57 03 C0 08 FE"},
    // An earlier block's bytes hold this header: no answer can be found for it.
    {"ShadowedByAnEarlierBlock", "57 00 10 08 57 03 C0 08 AA BB CC DD", {"57 03 C0 08 FE", SETTINGS}, nullptr, ""},
};

class BlockAnswer : public testing::TestWithParam<AnswerCase> {};

// The replies as they came: the earlier frames' bytes, then each send's; where the sends were.
struct Replies {
    std::unique_ptr<TRadioMemory> memory = std::make_unique<TRadioMemory>();
    int from = 0;
    std::vector<int> resentAt;
};

Replies Arrived(const char* before, const std::vector<const char*>& sends) {
    Replies replies;
    std::vector<unsigned char> bytes = Bytes(before);
    replies.from = static_cast<int>(bytes.size());
    for (std::size_t i = 0; i < sends.size(); ++i) {
        if (i > 0) replies.resentAt.push_back(static_cast<int>(bytes.size()));
        const std::vector<unsigned char> got = Bytes(sends[i]);
        bytes.insert(bytes.end(), got.begin(), got.end());
    }
    std::copy(bytes.begin(), bytes.end(), replies.memory->ReplyBuffer);
    replies.memory->ReplyCount = static_cast<int>(bytes.size());
    return replies;
}

TEST_P(BlockAnswer, TakesTheRadiosRecordOrNothing) {
    const AnswerCase& c = GetParam();
    Replies replies = Arrived(c.before, c.sends);
    TRadioMemory& memory = *replies.memory;
    const std::string came = Hex(memory.ReplyBuffer, static_cast<std::size_t>(memory.ReplyCount));

    const std::optional<TBlockAnswer> answer = FindBlockAnswer(memory, Library(), 0x3C0, replies.from, replies.resentAt);
    ASSERT_EQ(answer.has_value(), c.record != nullptr);
    EXPECT_EQ(Hex(memory.ReplyBuffer, static_cast<std::size_t>(memory.ReplyCount)), came);  // judging changes nothing
    if (!answer) return;
    TakeBlockAnswer(memory, replies.from, *answer);
    EXPECT_EQ(Hex(memory.ReplyBuffer, static_cast<std::size_t>(replies.from)), Hex(Bytes(c.before)));
    EXPECT_EQ(Hex(memory.ReplyBuffer + replies.from, static_cast<std::size_t>(memory.ReplyCount - replies.from)),
              Hex(Bytes(c.after)));
    // What the decoders will find for the block is the radio's whole answer.
    ASSERT_TRUE(LookupReply(memory, Library(), 0x3C0));
    EXPECT_EQ(Hex(memory.FrameBuffer, kRecordSize), Hex(Bytes(c.record)));
}

INSTANTIATE_TEST_SUITE_P(Streams, BlockAnswer, testing::ValuesIn(kCases), qxtest::RowName{});

// Every cut length: the repeat's record is what is taken, and twelve bytes of garbage after
// the cut make no record with it.
TEST(BlockAnswerCuts, EveryCutLengthThenWholeOrGarbage) {
    const std::vector<unsigned char> record = Bytes(SETTINGS);
    for (int cut = 1; cut < kRecordSize; ++cut) {
        const std::string head = Hex(std::vector<unsigned char>(record.begin(), record.begin() + cut));
        const Replies whole = Arrived("", {head.c_str(), SETTINGS});
        const auto answer = FindBlockAnswer(*whole.memory, Library(), 0x3C0, 0, whole.resentAt);
        ASSERT_TRUE(answer) << cut;
        TakeBlockAnswer(*whole.memory, 0, *answer);
        ASSERT_TRUE(LookupReply(*whole.memory, Library(), 0x3C0)) << cut;
        EXPECT_EQ(Hex(whole.memory->FrameBuffer, kRecordSize), Hex(record)) << cut;

        const Replies garbage = Arrived("", {head.c_str(), GARBAGE});
        EXPECT_FALSE(FindBlockAnswer(*garbage.memory, Library(), 0x3C0, 0, garbage.resentAt)) << cut;
    }
}

}  // namespace
