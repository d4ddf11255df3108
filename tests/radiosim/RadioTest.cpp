/*
 * Passes ready-made frames to a Radio and checks its answers, its mode and the memory behind it.
 * The radio starts idle, PROGRAM moves it to programming mode, the test command from there to test
 * mode, and the end frame back to idle. Since the same frame is answered differently in each mode,
 * most tests begin with handshake().
 */
#include "FactoryImage.h"
#include "Radio.h"

#include <gtest/gtest.h>

#include <string>

#include "RowNames.h"

using namespace radiosim;

namespace {

Frame frame(FrameKind kind, std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b.push_back(std::uint8_t(v));
    return {kind, b};
}
Frame word(FrameKind kind, const std::string& s) { return {kind, Bytes(s.begin(), s.end())}; }

const Frame kStx = frame(FrameKind::Stx, {0x02});
const Frame kAckFrame = frame(FrameKind::Ack, {0x06});
const Frame kEnd = frame(FrameKind::End, {'E'});
const Frame kProgram = word(FrameKind::Program, "PROGRAM");
const Frame kTestCommand = word(FrameKind::TestCommand, "TESTMOD");

// Splits the address high byte first: 0x3F8 becomes 'R' 03 F8 08.
Frame readFrame(unsigned address) {
    return frame(FrameKind::BlockRead, {'R', int(address >> 8), int(address & 0xFF), 8});
}

class RadioTest : public ::testing::Test {
protected:
    // Declared before radio because members are built in this order and the radio works on this
    // memory; tests also change it directly and expect the radio to see that.
    RadioMemory memory{factoryImage()};
    Radio radio{memory};

    // Leaves the radio in programming mode. A failed ASSERT here only leaves this helper, and the
    // calling test goes on.
    void handshake() {
        EXPECT_TRUE(radio.handle(kStx).bytes.empty());
        ASSERT_EQ(radio.handle(kProgram).bytes, Bytes{kAck});
        ASSERT_EQ(radio.mode(), RadioMode::Programming);
    }
};

TEST_F(RadioTest, HandshakeThenIdentificationWithTheModelCodeFiveAfterP) {
    EXPECT_EQ(radio.mode(), RadioMode::Idle);
    handshake();
    // The same Stx that got no answer when idle now asks for the identification.
    const Answer id = radio.handle(kStx);
    EXPECT_EQ(id.kind, AnswerKind::Identification);
    ASSERT_EQ(id.bytes.size(), 8u);
    // This is block 0x3D0 of the factory image in reverse: 00 00 F4 34 36 32 38 50 is sent from
    // its last byte, 'P', to its first.
    EXPECT_EQ(id.bytes, (Bytes{'P', '8', '2', '6', '4', 0xF4, 0x00, 0x00}));
    EXPECT_EQ(radio.handle(kAckFrame).bytes, Bytes{kAck});
}

TEST_F(RadioTest, IdentificationFollowsTheModelInMemory) {
    // Set after the radio was built, so the identification has to be read from memory when asked
    // for. With F0 the digit after 'P' is 7 instead of 8.
    memory.setModel(0xF0);
    handshake();
    EXPECT_EQ(radio.handle(kStx).bytes, (Bytes{'P', '7', '2', '6', '4', 0xF0, 0x00, 0x00}));
}

TEST_F(RadioTest, BeforeTheHandshakeOnlyProgramIsAnswered) {
    // The test command is on the list too: test mode cannot be entered straight from idle.
    for (const Frame& f : {kStx, kAckFrame, readFrame(0x010), kTestCommand, frame(FrameKind::Channel, {'C', 1}), kEnd})
        EXPECT_TRUE(radio.handle(f).bytes.empty()) << frameKindName(f.kind);
    EXPECT_EQ(radio.mode(), RadioMode::Idle);
}

TEST_F(RadioTest, FullReadOf128BlocksGivesTheWholeMemory) {
    handshake();
    radio.handle(kStx);
    radio.handle(kAckFrame);
    Bytes image;
    // 1024 bytes in steps of 8 make 128 reads.
    for (unsigned address = 0; address < kMemorySize; address += 8) {
        const Answer record = radio.handle(readFrame(address));
        ASSERT_EQ(record.kind, AnswerKind::Record);
        // A record is four header bytes, 'W', address and length, plus eight data bytes. The size
        // is asserted before the bytes are indexed.
        ASSERT_EQ(record.bytes.size(), kRecordSize);
        EXPECT_EQ(record.bytes[0], 'W');
        EXPECT_EQ(record.bytes[1], address >> 8);
        EXPECT_EQ(record.bytes[2], address & 0xFF);
        EXPECT_EQ(record.bytes[3], 8);
        image.insert(image.end(), record.bytes.begin() + 4, record.bytes.end());
        // The program confirms each record and the radio acknowledges that in turn, before the
        // next read.
        EXPECT_EQ(radio.handle(kAckFrame).bytes, Bytes{kAck});
    }
    EXPECT_EQ(image, Bytes(memory.image().begin(), memory.image().end()));
    // An ack that follows no new record is answered as well.
    EXPECT_EQ(radio.handle(kAckFrame).bytes.size(), 1u);
    // The end frame gets no answer; only the mode shows that it worked.
    EXPECT_TRUE(radio.handle(kEnd).bytes.empty());
    EXPECT_EQ(radio.mode(), RadioMode::Idle);
}

TEST_F(RadioTest, BlockWriteIsStoredAndAcknowledged) {
    handshake();
    const Frame write = frame(FrameKind::BlockWrite, {'W', 0x03, 0xF8, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    const Answer answer = radio.handle(write);
    EXPECT_EQ(answer.bytes, Bytes{kAck});
    // The flag lets a caller tell a write from other frames that are answered with the same ack.
    EXPECT_TRUE(answer.memoryWritten);
    const auto block = memory.block(0x3F8);
    EXPECT_EQ(Bytes(block.begin(), block.end()), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // A record has the layout of a write frame, so reading the block back gives the very bytes
    // that were written.
    EXPECT_EQ(radio.handle(readFrame(0x3F8)).bytes, (Bytes{'W', 0x03, 0xF8, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Its neighbours are untouched.
    EXPECT_EQ(memory.block(0x3F0)[0], factoryImage()[0x3F0]);
}

TEST_F(RadioTest, WriteBeforeTheHandshakeChangesNothing) {
    // Block 0x010 holds the frequencies of channel 1, which are not zero, so these zeros would
    // show if they were stored.
    const Answer answer = radio.handle(frame(FrameKind::BlockWrite, {'W', 0, 0x10, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(answer.bytes.empty());
    EXPECT_FALSE(answer.memoryWritten);
    EXPECT_EQ(memory.image(), factoryImage());
}

// A frame that is answered in test mode only, with a name for its test case.
struct TestFrame {
    const char* name;
    Frame frame;
};

const TestFrame kTestFrames[] = {
    {"channel", frame(FrameKind::Channel, {'C', 1})},
    {"signalling", frame(FrameKind::Signalling, {'S', 0xFF, 0xFF})},
    {"key_press", frame(FrameKind::Key, {'K', 0x16, 1})},
    {"key_release", frame(FrameKind::Key, {'K', 0x16, 2})},
    {"narrow", frame(FrameKind::Narrow, {'n'})},
    {"item_value", frame(FrameKind::ItemValue, {'B', 55})},
    {"item_value_S", frame(FrameKind::ItemValue, {'S', 200})},
};

using qxtest::PrintTo;

class RadioTestFrames : public RadioTest, public ::testing::WithParamInterface<TestFrame> {};

// The same frame is sent on both sides of the test command, so its first silence can only come
// from the mode.
TEST_P(RadioTestFrames, AnsweredWithOneByteInTestModeOnly) {
    handshake();
    EXPECT_TRUE(radio.handle(GetParam().frame).bytes.empty()) << "before the test-mode command";
    EXPECT_EQ(radio.handle(kTestCommand).bytes, Bytes{kAck});
    EXPECT_EQ(radio.mode(), RadioMode::Test);
    EXPECT_EQ(radio.handle(GetParam().frame).bytes, Bytes{kAck});
}

INSTANTIATE_TEST_SUITE_P(Frames, RadioTestFrames, ::testing::ValuesIn(kTestFrames),
                         qxtest::RowName{});

TEST_F(RadioTest, TestModeStillReadsBlocksAndAProgramRequestLeavesIt) {
    handshake();
    radio.handle(kTestCommand);
    EXPECT_EQ(radio.handle(readFrame(0x3F8)).bytes.size(), kRecordSize);
    EXPECT_EQ(radio.handle(kAckFrame).bytes, Bytes{kAck});
    // PROGRAM is accepted here without an Stx before it.
    EXPECT_EQ(radio.handle(kProgram).bytes, Bytes{kAck});
    EXPECT_EQ(radio.mode(), RadioMode::Programming);
    // Confirms that test mode is really left: the channel frame is met with silence again.
    EXPECT_TRUE(radio.handle(frame(FrameKind::Channel, {'C', 2})).bytes.empty());
}

}  // namespace
