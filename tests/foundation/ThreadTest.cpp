/*
 * Drives TThread through small subclasses whose Execute bodies loop, throw or return at once. The
 * tests watch each thread from outside, through an atomic counter, the result of WaitFor, the kept
 * exception or a promise set on destruction.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "vcl/core/Thread.h"

namespace {

using namespace std::chrono_literals;

// Counts loops until asked to stop.
class LoopThread : public TThread {
public:
    explicit LoopThread(bool suspended) : TThread(suspended) {
        if (!suspended) Resume();
    }
    ~LoopThread() override {
        // Stop and join here, while loops still exists: Execute uses it until Terminated is seen.
        Terminate();
        WaitFor();
    }
    std::atomic<int> loops{0};

protected:
    void Execute() override {
        while (!Terminated) {
            ++loops;
            std::this_thread::sleep_for(1ms);
        }
        // Reached only after the loop ends, so a 7 from WaitFor shows that Execute ran to its end.
        ReturnValue = 7;
    }
};

class ThrowingThread : public TThread {
public:
    ThrowingThread() : TThread(true) {}

protected:
    void Execute() override { throw std::runtime_error("boom"); }
};

// Sets a promise from its destructor, so a test sees the self-deletion.
class SelfFreeingThread : public TThread {
public:
    // The promise is held by reference and must outlive the thread object.
    explicit SelfFreeingThread(std::promise<void>& gone) : TThread(true), gone_(gone) { FreeOnTerminate = true; }
    ~SelfFreeingThread() override { gone_.set_value(); }

protected:
    void Execute() override {}

private:
    std::promise<void>& gone_;
};

TEST(ThreadTest, SuspendedUntilResumedThenTerminatedAndWaited) {
    LoopThread thread(true);
    EXPECT_EQ(thread.loops, 0);
    EXPECT_FALSE(thread.GetFinished());
    thread.Resume();
    while (thread.loops == 0) std::this_thread::sleep_for(1ms);
    thread.Terminate();
    EXPECT_EQ(thread.WaitFor(), 7);
    EXPECT_TRUE(thread.GetFinished());
}

TEST(ThreadTest, DestructorStopsARunningThread) {
    // Destruction runs on another thread so that the wait for it can time out.
    auto done = std::async(std::launch::async, [] {
        LoopThread thread(false);
        while (thread.loops == 0) std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(done.wait_for(5s), std::future_status::ready);
}

TEST(ThreadTest, EscapedExceptionEndsThreadAndIsKept) {
    ThrowingThread thread;
    thread.Resume();
    thread.WaitFor();
    // Rethrowing a null exception_ptr is undefined, so a missing exception stops the test here.
    ASSERT_TRUE(thread.FatalException);
    EXPECT_THROW(std::rethrow_exception(thread.FatalException), std::runtime_error);
}

TEST(ThreadTest, FreeOnTerminateDeletesItself) {
    std::promise<void> gone;
    auto* thread = new SelfFreeingThread(gone);
    // The object may be gone from here on, so the pointer is not used again.
    thread->Resume();
    EXPECT_EQ(gone.get_future().wait_for(5s), std::future_status::ready);
}

}  // namespace
