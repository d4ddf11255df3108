// TComm with worker threads (NoNeedThread 0): the reader, the writers, and closing that
// never hangs, whatever the threads are blocked in.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include "CommFixture.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<BYTE>;

namespace {

// Switches the fixture's port to worker threads before a test opens it. Handlers then run on other
// threads, so tests wait on the log or the device instead of calling WaitPort.
class CommThreaded : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        comm.NoNeedThread = 0;
    }
    void SendBytes(const Bytes& b) { comm.Send(b.data(), static_cast<unsigned long>(b.size()), 0); }
    bool WaitWritten(std::size_t n) {
        const auto end = Clock::now() + 3s;
        while (device->Written().size() < n)
            if (Clock::now() > end) return false;
            else std::this_thread::sleep_for(2ms);
        return true;
    }
};

TEST_F(CommThreaded, TheReaderDeliversOnItsOwnThread) {
    std::atomic<std::thread::id> where{};
    Bytes seen;
    std::mutex m;
    comm.OnReceive = [&](TComm* c) {
        std::lock_guard lock(m);
        where = std::this_thread::get_id();
        const auto* p = reinterpret_cast<const BYTE*>(c->Read());
        seen.insert(seen.end(), p, p + static_cast<DWORD>(c->InBuffByte));
        // Logged last and under the lock: the test wakes on this entry, then takes m and so waits
        // until the handler has finished with seen.
        log.Add("OnReceive");
    };
    ASSERT_TRUE(comm.OpenPort());
    device->Send({0x50, 0x38, 0x32});
    ASSERT_TRUE(log.WaitFor("OnReceive"));
    std::lock_guard lock(m);
    EXPECT_NE(where.load(), std::this_thread::get_id());
    EXPECT_EQ(seen, (Bytes{0x50, 0x38, 0x32}));
}

TEST_F(CommThreaded, EachSendWritesOnAThreadOfItsOwn) {
    ASSERT_TRUE(comm.OpenPort());
    SendBytes({1, 2, 3, 4});
    SendBytes({5, 6});
    ASSERT_TRUE(log.WaitFor("OnAfterSendStr", 2));
    ASSERT_TRUE(WaitWritten(6));
    const Bytes w = device->Written();
    const bool inOrder = w == Bytes{1, 2, 3, 4, 5, 6};
    const bool swapped = w == Bytes{5, 6, 1, 2, 3, 4};
    // The two writers may run in either order, but their bytes must not mix.
    EXPECT_TRUE(inOrder || swapped);  // each write whole
}

TEST_F(CommThreaded, ClosingEndsWritesHeldBackByFlowControl) {
    comm.FlowCtrl->Handshake = hsRTS;
    ASSERT_TRUE(comm.OpenPort());
    device->SetCts(false);
    // One writer waits in its write, two behind the gate; by the time-outs (500 ms a byte)
    // the write would outlast the test, so only the closing can end it.
    SendBytes(Bytes(200, 1));
    SendBytes(Bytes(200, 2));
    SendBytes(Bytes(200, 3));
    ASSERT_TRUE(log.WaitFor("OnBeforeSendStr", 3));
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(comm.ClosePort());
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(log.Count("OnPortClosed"), 1);
    EXPECT_EQ(log.Count("OnAfterSendStr"), 0);
    EXPECT_TRUE(device->Written().empty());
    EXPECT_FALSE(device->InUse());
}

TEST_F(CommThreaded, ClosingFromAnEventOnTheReaderThread) {
    // The close runs on the thread it has to end, so it cannot wait for that thread to finish.
    comm.OnReceive = [&](TComm* c) { c->ClosePort(); };
    ASSERT_TRUE(comm.OpenPort());
    device->Send({0x06});
    ASSERT_TRUE(log.WaitFor("OnPortClosed"));
    EXPECT_FALSE(comm.bPortOpen);
    // The next opening frees the old reader and starts a new one.
    comm.OnReceive = [&](TComm*) { log.Add("OnReceive"); };
    ASSERT_TRUE(comm.OpenPort());
    device->Send({0x07});
    EXPECT_TRUE(log.WaitFor("OnReceive"));
}

TEST_F(CommThreaded, AShortWriteClosesThePortFromTheWriter) {
    ASSERT_TRUE(comm.OpenPort());
    device->LimitAccepted(0);
    SendBytes({0x06});  // held 1 s, then the writer closes the port
    ASSERT_TRUE(log.WaitFor("OnPortClosed", 1, 4s));
    EXPECT_FALSE(comm.bPortOpen);
    EXPECT_EQ(log.Count("OnAfterSendStr"), 0);
    // Lifts the limit so that the reopened port can write again.
    device->LimitAccepted(std::nullopt);
    ASSERT_TRUE(comm.OpenPort());
    SendBytes({0x07});
    EXPECT_TRUE(WaitWritten(1));
}

TEST_F(CommThreaded, AMissingFileEndsOnlyItsWriter) {
    ASSERT_TRUE(comm.OpenPort());
    const char name[] = "/nonexistent/qx-file";
    comm.Send(reinterpret_cast<const unsigned char*>(name), sizeof name - 1, 1);
    SendBytes({0x01});  // a writer that a closed port would leave with nothing to write
    EXPECT_TRUE(WaitWritten(1));
    EXPECT_TRUE(comm.bPortOpen);
    comm.ClosePort();  // waits for every writer, the one of the missing file too
    EXPECT_EQ(log.Count("OnBeforeSendFile"), 0);
    EXPECT_EQ(log.Count("OnPortClosed"), 1);
}

// The blocked write would outlast the test by its time-outs (500 ms a byte): the
// destructor is what ends it.
TEST_F(CommThreaded, DestroyingAnOpenComponentWithBlockedThreadsReturns) {
    {
        TComm transient(nullptr);
        transient.Setting->ChangePort(COM7);
        transient.FlowCtrl->Handshake = hsRTS;
        ASSERT_TRUE(transient.OpenPort());
        device->SetCts(false);
        const Bytes data(200, 9);
        transient.Send(data.data(), 200, 0);
        std::this_thread::sleep_for(30ms);
    }
    EXPECT_FALSE(device->InUse());
}

}  // namespace
