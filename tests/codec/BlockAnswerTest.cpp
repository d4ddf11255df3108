// The answer to a block read when the request went out more than once: which bytes are the
// radio's record, and what the record lookup finds afterwards.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RowNames.h"
#include "TestSupport.h"
#include "codec/BlockAnswer.h"
#include "codec/RecordLookup.h"

using namespace codec;

namespace {

// Block 0x3C0 as the radio holds it, and as a radio whose last data byte is a 'W'.
#define SETTINGS "57 03 C0 08 FE 09 04 05 06 FF 02 00"
#define ENDS_IN_W "57 03 C0 08 11 22 33 44 55 66 77 57"

struct AnswerCase {
    const char* name;
    const char* before;              // replies of earlier frames, ahead of this answer
    std::vector<const char*> sends;  // what came after each send of the request, in order
    bool taken;
    const char* after;  // taken: the answer's bytes afterwards, from where it began
};
using qxtest::PrintTo;

const AnswerCase kCases[] = {
    {"Whole", "", {SETTINGS}, true, SETTINGS},
    // A cut answer that holds the header would be found ahead of its repeat: it goes.
    {"CutToFiveThenWhole", "", {"57 03 C0 08 FE", SETTINGS}, true, SETTINGS},
    {"CutToElevenThenWhole", "", {"57 03 C0 08 FE 09 04 05 06 FF 02", SETTINGS}, true, SETTINGS},
    {"CutAfterEarlierBlocks", "57 03 B8 08 01 02 03 04 05 06 07 08 06", {"57 03 C0 08 FE", SETTINGS}, true,
     SETTINGS},
    // One without the whole header hides nothing and stays.
    {"CutToThreeThenWhole", "", {"57 03 C0", SETTINGS}, true, "57 03 C0 " SETTINGS},
    // A late answer: its rest comes after the repeat, then the repeat's answer.
    {"LateRestThenRepeat", "", {"57 03 C0 08 FE", "09 04 05 06 FF 02 00 " SETTINGS}, true,
     "57 03 C0 08 FE 09 04 05 06 FF 02 00 " SETTINGS},
    {"LateRestRepeatStillComing", "", {"57 03 C0 08 FE", "09 04 05 06 FF 02 00 57 03 C0"}, true,
     "57 03 C0 08 FE 09 04 05 06 FF 02 00 57 03 C0"},
    {"GarbageThenWhole", "", {"11 22 33 44 55 66 77 88 99 AA BB CC", SETTINGS}, true,
     "11 22 33 44 55 66 77 88 99 AA BB CC " SETTINGS},
    {"GarbageOnly", "", {"11 22 33 44 55 66 77 88 99 AA BB CC"}, false, ""},
    {"AnotherBlocksRecord", "", {"57 03 C8 08 FE 09 04 05 06 FF 02 00"}, false, ""},
    {"NothingYet", "", {"57 03 C0 08 FE 09"}, false, ""},
    // Two cut answers that add up to a record's length are no record.
    {"CutToNineThenCutToThree", "", {"57 03 C0 08 FE 09 04 05 06", "57 03 C0"}, false, ""},
    {"CutToElevenThenCutToOne", "", {"57 03 C0 08 FE 09 04 05 06 FF 02", "57"}, false, ""},
    {"CutAndLateThenHeadOfRepeat", "", {"57 03 C0 08 FE", "09 04 05 06 57 03 C0"}, false, ""},
    // A late rest that begins like a header could be a new answer: the repeat decides.
    {"LateRestLikeAHeader", "", {"57 03 C0 08 11 22 33 44 55 66 77", "57"}, false, ""},
    {"LateRestLikeAHeaderThenRepeat", "", {"57 03 C0 08 11 22 33 44 55 66 77", "57 " ENDS_IN_W}, true,
     ENDS_IN_W " " ENDS_IN_W},
    // An earlier block's bytes hold this header: no answer can be found for it.
    {"ShadowedByAnEarlierBlock", "57 00 10 08 57 03 C0 08 AA BB CC DD", {"57 03 C0 08 FE", SETTINGS}, false, ""},
};

class BlockAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(BlockAnswer, TakesTheRadiosRecordOrNothing) {
    const AnswerCase& c = GetParam();
    auto memory = std::make_unique<TRadioMemory>();
    std::vector<unsigned char> bytes = Bytes(c.before);
    const int from = static_cast<int>(bytes.size());
    std::vector<int> resentAt;
    for (std::size_t i = 0; i < c.sends.size(); ++i) {
        if (i > 0) resentAt.push_back(static_cast<int>(bytes.size()));
        const std::vector<unsigned char> got = Bytes(c.sends[i]);
        bytes.insert(bytes.end(), got.begin(), got.end());
    }
    std::copy(bytes.begin(), bytes.end(), memory->ReplyBuffer);
    memory->ReplyCount = static_cast<int>(bytes.size());

    ASSERT_EQ(TakeBlockAnswer(*memory, Library(), 0x3C0, from, resentAt), c.taken);
    if (!c.taken) {
        EXPECT_EQ(Hex(memory->ReplyBuffer, static_cast<std::size_t>(memory->ReplyCount)), Hex(bytes));
        return;
    }
    EXPECT_EQ(Hex(memory->ReplyBuffer, static_cast<std::size_t>(from)), Hex(Bytes(c.before)));
    EXPECT_EQ(Hex(memory->ReplyBuffer + from, static_cast<std::size_t>(memory->ReplyCount - from)),
              Hex(Bytes(c.after)));
    // What the decoders will find for the block is one whole answer of the radio.
    ASSERT_TRUE(LookupReply(*memory, Library(), 0x3C0));
    const std::string found = Hex(memory->FrameBuffer, kRecordSize);
    EXPECT_TRUE(found == Hex(Bytes(SETTINGS)) || found == Hex(Bytes(ENDS_IN_W))) << found;
}

INSTANTIATE_TEST_SUITE_P(Streams, BlockAnswer, testing::ValuesIn(kCases),
                         qxtest::RowName{});

// Every cut length: the repeat's record is what is taken.
TEST(BlockAnswerCuts, EveryCutLengthThenWhole) {
    const std::vector<unsigned char> record = Bytes(SETTINGS);
    for (int cut = 1; cut < kRecordSize; ++cut) {
        auto memory = std::make_unique<TRadioMemory>();
        std::copy(record.begin(), record.begin() + cut, memory->ReplyBuffer);
        std::copy(record.begin(), record.end(), memory->ReplyBuffer + cut);
        memory->ReplyCount = cut + kRecordSize;
        ASSERT_TRUE(TakeBlockAnswer(*memory, Library(), 0x3C0, 0, {cut})) << cut;
        ASSERT_TRUE(LookupReply(*memory, Library(), 0x3C0)) << cut;
        EXPECT_EQ(Hex(memory->FrameBuffer, kRecordSize), Hex(record)) << cut;
    }
}

}  // namespace
