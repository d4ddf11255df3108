#pragma once
// The class library's thread object: Execute runs on a thread of its own, started by
// Resume. An exception that escapes Execute ends the thread and is kept in FatalException.
// C++ cannot run the derived Execute before the derived object is built, so a thread
// created not suspended is started by its derived constructor calling Resume() last.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "vcl/core/Property.h"

class TThread {
public:
    explicit TThread(bool createSuspended) : CreatedSuspended(createSuspended) {}
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // Asks the thread to end and waits for it (not for a FreeOnTerminate thread, which
    // deletes itself once Execute has returned). The derived part is gone by then, so a
    // derived class whose Execute uses its own members calls Terminate() and WaitFor()
    // in its own destructor.
    virtual ~TThread();

    void Resume();  // starts a suspended thread; no effect once started
    void Start() { Resume(); }
    void Terminate() { terminated_ = true; }
    int WaitFor();  // blocks until Execute has returned; its ReturnValue

    bool GetTerminated() const { return terminated_; }
    bool GetFinished() const;
    const bool CreatedSuspended;
    bool FreeOnTerminate = false;
    int ReturnValue = 0;
    std::exception_ptr FatalException;

protected:
    virtual void Execute() = 0;
    ReadOnlyProperty<TThread, bool, &TThread::GetTerminated> Terminated{this};

private:
    void Run();

    std::atomic<bool> terminated_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool started_ = false;
    bool finished_ = false;
};
