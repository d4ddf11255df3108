#pragma once
// The worker threads of a TComm with NoNeedThread 0: the reader waits for communication
// events while the port is open; each Send gets a writer of its own.
#include <atomic>
#include <thread>
#include <vector>

#include "vcl/core/Thread.h"

class TComm;

// Knows which thread it runs on, so that its owner never waits for the thread it is on.
class TCommThread : public TThread {
public:
    using TThread::TThread;
    bool IsCurrent() const { return id_.load() == std::this_thread::get_id(); }

protected:
    void MarkCurrent() { id_.store(std::this_thread::get_id()); }

private:
    std::atomic<std::thread::id> id_{};
};

class TThrdReadPort : public TCommThread {
public:
    TThrdReadPort(bool createSuspended, TComm* owner);

protected:
    // WaitPort on the owner until asked to terminate (looked at after each WaitPort).
    void Execute() override;

private:
    TComm* owner_;
};

class TThrdWritePort : public TCommThread {
public:
    // Copies the len bytes of data (with a terminating zero, for a file name).
    TThrdWritePort(bool createSuspended, TComm* owner, const unsigned char* data, unsigned long len, unsigned long mode);

protected:
    // mode 0: SendString of the copy; 1: SendFile of it; any other: nothing.
    void Execute() override;

private:
    TComm* owner_;
    std::vector<unsigned char> data_;
    unsigned long len_;
    unsigned long mode_;  // taken at the Send that made this thread, not when it runs
};
