/*
 * Checks when a LinePacer releases answer bytes, using times passed in by the tests. due() returns
 * the bytes whose time has come and keeps them until consume() removes them; nextDue() tells when
 * the next one follows.
 */
#include "LinePacer.h"

#include <gtest/gtest.h>

using namespace radiosim;
using namespace std::chrono_literals;

namespace {

using Clock = LinePacer::Clock;
const Clock::time_point t0 = Clock::time_point{} + 1h;

TEST(LinePacer, ByteTimeIsTenBitsAt9600Baud) {
    using Micros = std::chrono::duration<double, std::micro>;
    EXPECT_NEAR(Micros(LinePacer::kByteTime).count(), 1041.667, 0.01);
}

TEST(LinePacer, WithoutPacingEverythingIsDueAtOnce) {
    LinePacer pacer(false);
    pacer.received(4, t0);
    pacer.send({0x57, 1, 2, 3}, t0);
    EXPECT_EQ(pacer.due(t0), (Bytes{0x57, 1, 2, 3}));
}

TEST(LinePacer, AnswerWaitsForTheFrameAndGoesOutOneByteAtATime) {
    LinePacer pacer(true);
    // A 4-byte read frame arrives in one go; it would take 4 byte times on the wire.
    pacer.received(4, t0);
    pacer.send(Bytes(12, 0xAA), t0);
    const auto byte = LinePacer::kByteTime;
    // The read fills byte times 1 to 4, so the first answer byte is complete at 5 and six are out
    // by 10.
    EXPECT_TRUE(pacer.due(t0 + 4 * byte).empty());
    EXPECT_EQ(pacer.due(t0 + 5 * byte).size(), 1u);
    EXPECT_EQ(pacer.due(t0 + 10 * byte).size(), 6u);
    pacer.consume(6);
    // Six are consumed, so the seventh is next.
    EXPECT_EQ(*pacer.nextDue(), t0 + 11 * byte);
    EXPECT_EQ(pacer.due(t0 + 16 * byte).size(), 6u);
    pacer.consume(6);
    EXPECT_FALSE(pacer.nextDue().has_value());
}

TEST(LinePacer, AnswersQueueBehindEachOther) {
    LinePacer pacer(true);
    pacer.send({1, 2}, t0);
    pacer.send({3}, t0);
    const auto byte = LinePacer::kByteTime;
    EXPECT_EQ(pacer.due(t0 + 2 * byte), (Bytes{1, 2}));
    // Bytes 1 and 2 appear again because they were not consumed.
    EXPECT_EQ(pacer.due(t0 + 3 * byte), (Bytes{1, 2, 3}));
}

}  // namespace
