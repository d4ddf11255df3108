/*
 * Puts a TComm on a virtual device and makes its behaviour observable: the name of a raised event
 * goes into a mutex-guarded log, and text passed to the message seam goes into a list. Tests act
 * on the device or the port and then look at the log, waiting with a deadline where another thread
 * raises the event. A test that assigns its own handler to an event replaces the logging one.
 */
#pragma once
// A TComm on the virtual COM7 with every event recorded, and ShowMessage observed.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VirtualPortFixture.h"
#include "serial/Comm.h"
#include "vcl/core/MessageHook.h"

class EventLog {
public:
    void Add(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    int Count(const std::string& name) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& s : names_) n += s == name;
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        names_.clear();
    }
    // Waits until name has been raised at least count times; false when the time is up.
    bool WaitFor(const std::string& name, int count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(3)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (Count(name) < count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

// Binds all 18 events of comm to log entries named after them.
inline void RecordEvents(TComm& comm, EventLog& log) {
    static_assert(std::size(CommEventTable) == 18);
    for (const TCommEventEntry& entry : CommEventTable) {
        const std::string name = entry.name;
        // The name is captured by value because the loop's string ends with each pass.
        comm.*(entry.member) = [&log, name](TComm*) { log.Add(name); };
    }
}

class CommFixture : public VirtualPortFixture {
protected:
    void SetUp() override {
        VirtualPortFixture::SetUp();
        previousHandler = MessageSeam().Register([this](const AnsiString& text) { messages.push_back(text.str()); });
        comm.Setting->ChangePort(COM7);
        comm.NoNeedThread = 1;
        RecordEvents(comm, log);
    }
    void TearDown() override {
        // Closing comes first, while log and the message handler are still there to receive what
        // closing raises; log is declared after comm and so is destroyed before it.
        comm.ClosePort();
        MessageSeam().Register(previousHandler);
        VirtualPortFixture::TearDown();
    }

    TComm comm{nullptr};
    EventLog log;
    std::vector<std::string> messages;
    MessageHandler previousHandler;
};
