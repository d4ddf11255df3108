/*
 * Runs Execute once on its own thread and publishes its end under mutex_, which WaitFor and
 * GetFinished read.
 */
#include "vcl/core/Thread.h"

TThread::~TThread() {
    Terminate();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
        else thread_.join();
    }
}

void TThread::Resume() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    started_ = true;
    // Started while the lock is held: Run needs the same lock to finish, so even a very short
    // Execute can't reach the delete before thread_ is assigned.
    thread_ = std::thread(&TThread::Run, this);
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        FatalException = std::current_exception();
    }
    bool freeSelf;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        freeSelf = FreeOnTerminate;
        finishedChanged_.notify_all();
    }
    if (freeSelf) delete this;  // the destructor detaches, being on this very thread
}

int TThread::WaitFor() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!started_) return ReturnValue;
    finishedChanged_.wait(lock, [this] { return finished_; });
    return ReturnValue;
}

bool TThread::GetFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}
