// TComm against the stand-in radio over a pseudo-terminal, configured as the program
// configures it: the handshake, identification, block reads and writes, close and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CommFixture.h"
#include "RadioProcess.h"
#include "TempConfig.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<BYTE>;

namespace {

// Goes both ways: the radio confirms with it, and the tests send it after an identification or a
// block.
constexpr BYTE kAck = 0x06;
const Bytes kProgram = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};

class CommRadio : public ::testing::Test {
protected:
    void SetUp() override {
        comm.Setting->ChangePort(COM3);
        comm.FlowCtrl->Handshake = hsRTS;
        comm.NoNeedThread = 1;
        // An answer may come in pieces, so each is appended. The length is taken from InBuffByte,
        // as the data may hold zero bytes.
        comm.OnReceive = [this](TComm* c) {
            const auto* p = reinterpret_cast<const BYTE*>(c->Read());
            replies.insert(replies.end(), p, p + static_cast<DWORD>(c->InBuffByte));
        };
    }
    // Closes while the members still exist: replies is declared last and destroyed first, and the
    // receive handler writes to it.
    void TearDown() override { comm.ClosePort(); }

    // Call before OpenPort. It returns once the radio has reported ready.
    void StartRadio(bool pace) {
        std::vector<std::string> args = {"--port", "COM3", "--memory", (config.Root() / "radio.mem").string()};
        if (!pace) args.push_back("--no-pace");
        radio = std::make_unique<RadioProcess>(args, config.Root());
        ASSERT_EQ(radio->waitReady(), std::vector<std::string>{"ready"});
    }

    // Sends a frame and collects the answer until `expect` bytes have come (or the time is up).
    Bytes Exchange(const Bytes& frame, std::size_t expect, std::chrono::milliseconds timeout = 2000ms) {
        // Drops what an earlier exchange left. With expect 0 the loop below is never entered, so
        // the frame is sent and nothing is waited for.
        replies.clear();
        comm.Send(frame.data(), static_cast<unsigned long>(frame.size()), 0);
        const auto end = Clock::now() + timeout;
        while (replies.size() < expect && Clock::now() < end && comm.bPortOpen) comm.WaitPort();
        return replies;
    }

    // Waits until the port's input queue holds count bytes, without taking them.
    bool WaitUntilQueued(DWORD count) {
        const auto giveUp = Clock::now() + 10s;
        COMSTAT stat{};
        DWORD errors = 0;
        while (ClearCommError(comm.hComm, &errors, &stat) && stat.cbInQue < count && Clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        // Checked again because the loop also ends when the time is up or the call fails.
        return stat.cbInQue >= count;
    }

    // The order is fixed: wake-up byte, pause, PROGRAM, identification, confirmation. Each step
    // needs the one before it to be answered.
    void EnterProgramMode() {
        Exchange({0x02}, 0, 0ms);
        std::this_thread::sleep_for(150ms);
        const Bytes answer = Exchange(kProgram, 1);
        ASSERT_NE(std::find(answer.begin(), answer.end(), kAck), answer.end());
        const Bytes id = Exchange({0x02}, 8);
        ASSERT_EQ(id.size(), 8u);
        // Only the first three places are searched: from index 2, five bytes on is index 7, the
        // last of the eight.
        const auto p = std::find(id.begin(), id.begin() + 3, 'P');
        ASSERT_NE(p, id.begin() + 3);  // the model code follows five bytes after it
        ASSERT_EQ(Exchange({kAck}, 1).size(), 1u);
    }

    // Address 0x120 is sent as 0x01, 0x20. The 12 bytes are a header of 4 and 8 of data. The
    // confirmation's one byte answer is collected too, or it could be counted into the next block.
    Bytes ReadBlock(int address) {
        const Bytes record = Exchange({'R', BYTE(address >> 8), BYTE(address & 0xFF), 8}, 12);
        Exchange({kAck}, 1);
        return record;
    }

    TempConfig config;
    std::unique_ptr<RadioProcess> radio;
    TComm comm{nullptr};
    Bytes replies;
};

TEST_F(CommRadio, ReadsEveryBlockAndWritesOne) {
    StartRadio(false);
    ASSERT_TRUE(comm.OpenPort());
    EnterProgramMode();
    // 0x3F8 / 8 + 1 = 128 blocks, 1024 bytes in all.
    for (int address = 0; address <= 0x3F8; address += 8) {
        const Bytes record = ReadBlock(address);
        ASSERT_EQ(record.size(), 12u) << "block " << address;
        EXPECT_EQ(record[0], 'W');
        EXPECT_EQ(record[1], address >> 8);
        EXPECT_EQ(record[2], address & 0xFF);
        EXPECT_EQ(record[3], 8);
    }
    // A write frame has the layout of a read answer, so the block read back can be compared whole.
    const Bytes block = {'W', 0x01, 0x20, 8, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    const Bytes answer = Exchange(block, 1);
    EXPECT_NE(std::find(answer.begin(), answer.end(), kAck), answer.end());
    EXPECT_EQ(ReadBlock(0x120), block);
    Exchange({kAck}, 0, 0ms);
    Exchange({'E'}, 0, 0ms);
}

// Avoids Exchange for the read, since its loop would hide an answer that needs several waits.
TEST_F(CommRadio, PacedAtTheLineRateOneWaitAfterThePauseCollectsTheAnswer) {
    StartRadio(true);
    ASSERT_TRUE(comm.OpenPort());
    EnterProgramMode();
    for (int address = 0x010; address <= 0x048; address += 8) {
        replies.clear();
        const Bytes frame = {'R', 0x00, BYTE(address), 8};
        comm.Send(frame.data(), 4, 0);
        ASSERT_TRUE(WaitUntilQueued(12)) << "block " << address;  // as after the program's pause
        comm.WaitPort();
        ASSERT_EQ(replies.size(), 12u) << "block " << address;
        EXPECT_EQ(replies[2], address);
        // Takes the one byte answer away, which would otherwise count towards the next twelve
        // queued.
        Exchange({kAck}, 1);
    }
}

// The same radio process must accept the whole handshake again after 'E' and a reopened port.
TEST_F(CommRadio, CloseAndReopen) {
    StartRadio(false);
    ASSERT_TRUE(comm.OpenPort());
    EnterProgramMode();
    Exchange({kAck}, 1);
    Exchange({'E'}, 0, 0ms);
    ASSERT_TRUE(comm.ClosePort());
    ASSERT_TRUE(comm.OpenPort());
    EnterProgramMode();
    EXPECT_EQ(ReadBlock(0x3D0).size(), 12u);
}

// The refused component must be able to open later, once the holder has closed.
TEST_F(CommRadio, ASecondOpenOfTheHeldPortIsRefused) {
    StartRadio(false);
    ASSERT_TRUE(comm.OpenPort());
    TComm other(nullptr);
    other.Setting->ChangePort(COM3);
    other.NoNeedThread = 1;
    EXPECT_FALSE(other.OpenPort());
    comm.ClosePort();
    EXPECT_TRUE(other.OpenPort());
}

TEST_F(CommRadio, ARadioThatGoesAwayClosesThePortOnTheNextSend) {
    StartRadio(false);
    ASSERT_TRUE(comm.OpenPort());
    EnterProgramMode();
    ASSERT_TRUE(radio->stop().has_value());
    std::this_thread::sleep_for(50ms);
    // The failed send closes the port, and the loop in Exchange ends on bPortOpen instead of using
    // up the 500 ms.
    Exchange({'R', 0, 0, 8}, 12, 500ms);  // returns: the send fails instead of waiting
    EXPECT_FALSE(comm.bPortOpen);
}

}  // namespace
