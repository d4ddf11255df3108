/*
 * Feeds byte chunks to a FrameParser and checks the frames that come back. The tests hand every
 * call its time, so gaps and deadlines are exercised without sleeping. Single frames come first,
 * then frames split over reads or joined in one, then broken starts and noise after which the
 * parser has to find the next good frame. The last cases cover input that stays ambiguous until
 * more bytes arrive or the gap passes.
 */
#include "FrameParser.h"

#include <gtest/gtest.h>

#include <string>

#include "RowNames.h"

using namespace radiosim;
using namespace std::chrono_literals;

namespace {

Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(std::uint8_t(v));
    return out;
}
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// The left operand is taken by value, so a chain of + grows a copy and constants such as kRead
// stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The address comes high byte first, here 0x3F0, followed by the length 8 and eight data bytes: 12
// bytes in all.
const Bytes kWrite = bytes({'W', 0x03, 0xF0, 8, 1, 2, 3, 4, 5, 6, 7, 8});
// 0x01 and 0x28 give address 0x128, a multiple of 8 as block frames need.
const Bytes kRead = bytes({'R', 0x01, 0x28, 8});

class FrameParserTest : public ::testing::Test {
protected:
    using Clock = FrameParser::Clock;
    FrameParser parser{"TESTMOD"};
    // A fixed time instead of now() lets deadlines be compared exactly.
    Clock::time_point t0 = Clock::time_point{} + 1h;

    // The offset counts from t0, not from the previous call, so a test that lets time pass has to
    // give growing offsets.
    std::vector<Frame> feed(const Bytes& b, Clock::duration at = 0ms) { return parser.feed(b, t0 + at); }
};

struct OneFrame {
    const char* name;
    Bytes bytes;
    FrameKind kind;
};

// Every frame of the protocol, alone in one read.
const OneFrame kFrames[] = {
    {"stx", bytes({0x02}), FrameKind::Stx},
    {"ack", bytes({0x06}), FrameKind::Ack},
    {"end", bytes({'E'}), FrameKind::End},
    {"narrow", bytes({'n'}), FrameKind::Narrow},
    {"program", text("PROGRAM"), FrameKind::Program},
    {"testcommand", text("TESTMOD"), FrameKind::TestCommand},
    {"read", kRead, FrameKind::BlockRead},
    {"write", kWrite, FrameKind::BlockWrite},
    {"channel", bytes({'C', 16}), FrameKind::Channel},
    {"key", bytes({'K', 0x13, 2}), FrameKind::Key},
    {"value", bytes({'f', 200}), FrameKind::ItemValue},
    {"value_P_not_program", bytes({'P', 0x40}), FrameKind::ItemValue},
    {"value_R_high_byte", bytes({'R', 0x80}), FrameKind::ItemValue},
};

using qxtest::PrintTo;

class OneFrameTest : public FrameParserTest, public ::testing::WithParamInterface<OneFrame> {};

// No expire() call follows, so each row must be decidable from its own bytes. 'P' 0x40 cannot
// become PROGRAM, and 'R' 0x80 cannot start a read because the high address byte of a block is at
// most 0x03.
TEST_P(OneFrameTest, IsRecognisedAtOnce) {
    const auto frames = feed(GetParam().bytes);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, GetParam().kind);
    EXPECT_EQ(frames[0].bytes, GetParam().bytes);
    // Zero pending bytes shows that the frame was really consumed and not just reported.
    EXPECT_EQ(parser.pendingBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frames, OneFrameTest, ::testing::ValuesIn(kFrames),
                         qxtest::RowName{});

TEST_F(FrameParserTest, FrameSplitAcrossReadsIsJoined) {
    const Bytes whole = kWrite;
    // Stops one short of the end: bytes 0 to 10 arrive at 0 to 10 ms and must yield nothing, then
    // the twelfth at 11 ms completes the frame.
    for (std::size_t i = 0; i + 1 < whole.size(); ++i) {
        EXPECT_TRUE(feed(Bytes{whole[i]}, 1ms * int(i)).empty()) << "byte " << i;
    }
    const auto frames = feed(Bytes{whole.back()}, 11ms);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::BlockWrite);
    EXPECT_EQ(frames[0].bytes, whole);
}

TEST_F(FrameParserTest, CoalescedFramesComeOutInOrder) {
    // Nine frames in 29 bytes, with no pause to mark where one ends and the next begins.
    const Bytes stream = bytes({0x02}) + text("PROGRAM") + bytes({0x02, 0x06}) + kRead + bytes({0x06}) + kWrite +
                         bytes({0x06, 'E'});
    const auto frames = feed(stream);
    const std::vector<FrameKind> expected = {FrameKind::Stx,  FrameKind::Program,   FrameKind::Stx,
                                             FrameKind::Ack,  FrameKind::BlockRead, FrameKind::Ack,
                                             FrameKind::BlockWrite, FrameKind::Ack, FrameKind::End};
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frames[i].kind, expected[i]) << i;
    // Frame 4 is kRead and frame 6 is kWrite, which checks that the contents are cut at the right
    // places as well as the kinds.
    EXPECT_EQ(frames[4].address(), 0x128u);
    EXPECT_EQ(frames[6].bytes, kWrite);
}

TEST_F(FrameParserTest, CoalescedAndSplitAtOddPlaces) {
    const Bytes stream = kRead + bytes({0x06}) + kRead + text("PROGRAM");
    std::vector<Frame> frames;
    // The 16 bytes go in as five chunks of 3 and one of 1. The second chunk, 08 06 'R', ends one
    // read, holds a whole ack and opens the next read.
    for (std::size_t at = 0; at < stream.size(); at += 3) {
        // min() keeps the last chunk inside the stream: at 15 it ends at 16, not 18.
        const Bytes chunk(stream.begin() + std::ptrdiff_t(at),
                          stream.begin() + std::ptrdiff_t(std::min(at + 3, stream.size())));
        for (auto& f : feed(chunk)) frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].kind, FrameKind::BlockRead);
    EXPECT_EQ(frames[1].kind, FrameKind::Ack);
    EXPECT_EQ(frames[2].kind, FrameKind::BlockRead);
    EXPECT_EQ(frames[3].kind, FrameKind::Program);
}

TEST_F(FrameParserTest, GarbageIsDroppedAndTheNextFrameFound) {
    const Bytes noise = bytes({0x00, 0xFF, 0x99, 'x', 0x7F});
    // Neighbouring bad bytes are reported together, so five noise bytes make one Garbage frame,
    // which ends where the next good frame starts.
    const auto frames = feed(noise + kRead + bytes({0x01, 0x55}) + bytes({0x06}));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].kind, FrameKind::Garbage);
    EXPECT_EQ(frames[0].bytes, noise);
    EXPECT_EQ(frames[1].kind, FrameKind::BlockRead);
    EXPECT_EQ(frames[2].kind, FrameKind::Garbage);
    EXPECT_EQ(frames[2].bytes, bytes({0x01, 0x55}));
    EXPECT_EQ(frames[3].kind, FrameKind::Ack);
}

// One row of the resynchronisation test; dropped is the content of the Garbage frame the row
// expects.
struct BrokenFrame {
    const char* name;
    Bytes bytes;  // a frame start that turns out wrong; a good read frame follows it
    std::vector<FrameKind> before;  // what the parser makes of it before that read frame
    Bytes dropped;
};

// Each write row breaks one rule: 0x129 is no multiple of 8, 0x400 lies just past the 1024 bytes
// of memory, and length 7 is not 8. The whole wrong start is dropped as one piece.
const BrokenFrame kBroken[] = {
    {"write_misaligned", bytes({'W', 0x01, 0x29, 8}), {FrameKind::Garbage}, bytes({'W', 0x01, 0x29, 8})},
    {"write_address_too_high", bytes({'W', 0x04, 0x00}), {FrameKind::Garbage}, bytes({'W', 0x04, 0x00})},
    {"write_wrong_length", bytes({'W', 0x00, 0x10, 7}), {FrameKind::Garbage}, bytes({'W', 0x00, 0x10, 7})},
    {"channel_zero", bytes({'C', 0}), {FrameKind::Garbage}, bytes({'C', 0})},
    {"key_bad_action", bytes({'K', 0x11, 3}), {FrameKind::Garbage}, bytes({'K', 0x11, 3})},
    // 'R' and 'P' followed by any byte are tuning values, so a broken read or handshake
    // word leaves a value frame behind (which the radio ignores outside test mode).
    {"read_misaligned", bytes({'R', 0x01, 0x29, 8}), {FrameKind::ItemValue, FrameKind::Garbage}, bytes({0x29, 8})},
    {"program_cut", text("PROG"), {FrameKind::ItemValue, FrameKind::Garbage}, text("OG")},
};


class BrokenFrameTest : public FrameParserTest, public ::testing::WithParamInterface<BrokenFrame> {};

TEST_P(BrokenFrameTest, ResynchronisesOnTheNextFrame) {
    // Both parts arrive in one call, so the parser has to recover from the bytes alone, without
    // help from the gap.
    const auto frames = feed(GetParam().bytes + kRead);
    const auto& before = GetParam().before;
    // The extra frame is the good read. This must be an ASSERT because the loop below indexes
    // frames by the size of before.
    ASSERT_EQ(frames.size(), before.size() + 1);
    Bytes dropped;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(frames[i].kind, before[i]) << i;
        // Each row has exactly one Garbage entry, so nothing is overwritten here.
        if (frames[i].kind == FrameKind::Garbage) dropped = frames[i].bytes;
    }
    EXPECT_EQ(dropped, GetParam().dropped);
    EXPECT_EQ(frames.back().kind, FrameKind::BlockRead);
    EXPECT_EQ(frames.back().bytes, kRead);
}

INSTANTIATE_TEST_SUITE_P(Frames, BrokenFrameTest, ::testing::ValuesIn(kBroken),
                         qxtest::RowName{});

TEST_F(FrameParserTest, RandomNoiseNeverHidesTheFramesAfterAQuietGap) {
    // A fixed start value gives the same noise on every run, so a failing round can be repeated.
    std::uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        Bytes noise;
        // Noise lengths cycle from 1 to 17 bytes.
        for (int i = 0; i < 1 + round % 17; ++i) {
            state = state * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            noise.push_back(std::uint8_t(state >> 24));
        }
        // Rounds start 100 ms apart and the read comes 50 ms into each, so time only moves
        // forward.
        const auto at = 100ms * round;
        // The result is ignored because noise may form valid frames by chance.
        feed(noise, at);
        // Whatever frame start the noise ended with, expiring at the gap must leave nothing that
        // could swallow the read.
        parser.expire(t0 + at + FrameParser::kDefaultGap);
        EXPECT_EQ(parser.pendingBytes(), 0u);
        const auto frames = feed(kRead, at + 50ms);
        ASSERT_EQ(frames.size(), 1u) << "round " << round;
        EXPECT_EQ(frames[0].bytes, kRead);
    }
}

TEST_F(FrameParserTest, ValueThatCouldStartALongerFrameWaitsForTheGap) {
    // 'S' v is the value of a tuning item but also the start of a signalling frame.
    EXPECT_TRUE(feed(bytes({'S', 0x80})).empty());
    ASSERT_TRUE(parser.deadline().has_value());
    EXPECT_EQ(*parser.deadline(), t0 + FrameParser::kDefaultGap);
    // The limit is inclusive: 1 ms before the deadline nothing is released, and at the deadline
    // itself the value comes out.
    EXPECT_TRUE(parser.expire(t0 + FrameParser::kDefaultGap - 1ms).empty());
    const auto frames = parser.expire(t0 + FrameParser::kDefaultGap);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::ItemValue);
    EXPECT_EQ(frames[0].bytes, bytes({'S', 0x80}));
    // With nothing pending there is no deadline, so a caller has nothing to wait for.
    EXPECT_FALSE(parser.deadline().has_value());
}

TEST_F(FrameParserTest, LongerFrameWinsWhenItsBytesCome) {
    EXPECT_TRUE(feed(bytes({'S', 0xFF})).empty());
    // The third byte comes before the gap has passed, so the held 'S' 0xFF becomes a signalling
    // frame instead of a value.
    auto frames = feed(bytes({0xFF}), 1ms);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::Signalling);

    // Unlike 'R' 0x80 in kFrames, 'R' 0x03 may still become a read, so it is held back.
    EXPECT_TRUE(feed(bytes({'R', 0x03}), 10ms).empty());
    frames = feed(bytes({0xF8, 0x08}), 11ms);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::BlockRead);
    EXPECT_EQ(frames[0].address(), 0x3F8u);
}

TEST_F(FrameParserTest, UnfinishedFrameIsDroppedAfterTheGap) {
    EXPECT_TRUE(feed(bytes({'W', 0x00, 0x10, 8, 1, 2})).empty());
    // The program gives up and starts again: the stale bytes must not swallow the new frame.
    const auto frames = feed(bytes({0x02}), 200ms);
    // No expire() was called: feed() itself drops the stale bytes before it looks at the new one,
    // so Garbage precedes Stx.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, FrameKind::Garbage);
    EXPECT_EQ(frames[0].bytes, bytes({'W', 0x00, 0x10, 8, 1, 2}));
    EXPECT_EQ(frames[1].kind, FrameKind::Stx);
}

TEST(FrameParserWords, TestCommandSharingLettersWithFramesIsStillFound) {
    // Starts with the channel letter and holds block and item letters.
    FrameParser parser("CRWSPED");
    const auto t = FrameParser::Clock::now();
    const Bytes word = text("CRWSPED");
    // "CRW" must be held back whole, although it opens with the channel letter. Both calls use the
    // same time, so the gap plays no part.
    EXPECT_TRUE(parser.feed(Bytes(word.begin(), word.begin() + 3), t).empty());
    const auto frames = parser.feed(Bytes(word.begin() + 3, word.end()), t);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::TestCommand);
}

}  // namespace
