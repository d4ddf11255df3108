#include "win32/VirtualSerial.h"

#include <algorithm>
#include <utility>

#include "win32/CommErrors.h"

namespace win32 {

// upper_bound finds the first arrival due later than the new one, so the queue stays sorted and
// characters due at the same time keep their order. With arrivals due at 10 and 20 ms, another due
// at 10 goes between them.
void VirtualSerialDevice::QueueLocked(LineChar ch, DWORD delayMs) {
    const Arrival arrival{SerialClock::now() + std::chrono::milliseconds(delayMs), ch};
    auto at = std::upper_bound(arrivals_.begin(), arrivals_.end(), arrival.due,
                               [](SerialClock::time_point due, const Arrival& a) { return due < a.due; });
    arrivals_.insert(at, arrival);
}

// The waker runs with mutex_ held, so it must not call back into the device or its line: that
// would lock the same non-recursive mutex again.
void VirtualSerialDevice::WakeLocked() const {
    if (wake_) wake_();
}

void VirtualSerialDevice::Send(const std::vector<BYTE>& bytes, DWORD delayMs) {
    std::lock_guard lock(mutex_);
    // The same delay goes to every byte, so a message falls due practically at once, whatever line
    // speed is configured.
    for (BYTE b : bytes) QueueLocked({b, LineFault::None}, delayMs);
    WakeLocked();
}

void VirtualSerialDevice::SendFaulty(BYTE byte, LineFault fault, DWORD delayMs) {
    std::lock_guard lock(mutex_);
    QueueLocked({byte, fault}, delayMs);
    WakeLocked();
}

// A break is queued as a zero byte marked with its fault, so it keeps its place among the bytes
// around it.
void VirtualSerialDevice::SendBreak(DWORD delayMs) { SendFaulty(0, LineFault::Break, delayMs); }

// Takes effect at once instead of going through the queue, so it can overtake bytes still on their
// way.
void VirtualSerialDevice::SetCts(bool on) {
    std::lock_guard lock(mutex_);
    cts_ = on;
    WakeLocked();
}

void VirtualSerialDevice::SetDsr(bool on) {
    std::lock_guard lock(mutex_);
    dsr_ = on;
    WakeLocked();
}

void VirtualSerialDevice::SetRlsd(bool on) {
    std::lock_guard lock(mutex_);
    rlsd_ = on;
    WakeLocked();
}

void VirtualSerialDevice::SetRing(bool on) {
    std::lock_guard lock(mutex_);
    ring_ = on;
    WakeLocked();
}

void VirtualSerialDevice::SetResponder(Responder responder, DWORD delayMs) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
    responderDelayMs_ = delayMs;
}

// This is a budget that Transmit counts down, not a limit per write: with 5, writes of 3 and 4
// bytes are taken as 3 and 2, and then nothing more until a new limit is set.
void VirtualSerialDevice::LimitAccepted(std::optional<std::size_t> bytes) {
    std::lock_guard lock(mutex_);
    acceptLeft_ = bytes;
    WakeLocked();
}

void VirtualSerialDevice::SetEventWaitBound(DWORD boundMs) {
    std::lock_guard lock(mutex_);
    eventWaitBoundMs_ = boundMs;
}

// Errors queue up per operation; TakeFault hands them out in the order they were added, one per
// call.
void VirtualSerialDevice::FailNext(CommOp op, DWORD error) {
    std::lock_guard lock(mutex_);
    faults_[op].push_back(error);
}

std::vector<BYTE> VirtualSerialDevice::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::vector<BYTE> VirtualSerialDevice::TakeWritten() {
    std::lock_guard lock(mutex_);
    // Reading and emptying under one lock means that each written byte turns up in just one call's
    // result.
    return std::exchange(written_, {});
}

bool VirtualSerialDevice::Dtr() const {
    std::lock_guard lock(mutex_);
    return dtr_;
}

bool VirtualSerialDevice::Rts() const {
    std::lock_guard lock(mutex_);
    return rts_;
}

bool VirtualSerialDevice::Breaking() const {
    std::lock_guard lock(mutex_);
    return break_;
}

LineSettings VirtualSerialDevice::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

int VirtualSerialDevice::ConfigureCount() const {
    std::lock_guard lock(mutex_);
    return configureCount_;
}

bool VirtualSerialDevice::InUse() const {
    std::lock_guard lock(mutex_);
    return inUse_;
}

// The port's view of the device.
class VirtualLine : public SerialLine {
public:
    // Sharing ownership keeps the device alive while the line exists, even if it is detached
    // meanwhile.
    explicit VirtualLine(std::shared_ptr<VirtualSerialDevice> device) : device_(std::move(device)) {}
    ~VirtualLine() override { Close(); }

    // There is no descriptor to wait on; news comes through the waker and NextDue instead.
    int PollFd() const override { return -1; }

    void SetWaker(std::function<void()> wake) override {
        std::lock_guard lock(device_->mutex_);
        device_->wake_ = std::move(wake);
    }

    std::optional<SerialClock::time_point> NextDue() const override {
        std::lock_guard lock(device_->mutex_);
        if (device_->arrivals_.empty()) return std::nullopt;
        // The queue is sorted, so the front is the earliest. Its time may already have passed if
        // it has not been fetched.
        return device_->arrivals_.front().due;
    }

    DWORD EventWaitBoundMs() const override {
        std::lock_guard lock(device_->mutex_);
        return device_->eventWaitBoundMs_;
    }

    bool Configure(const LineSettings& settings) override {
        std::lock_guard lock(device_->mutex_);
        device_->settings_ = settings;
        ++device_->configureCount_;
        return true;
    }

    long Receive(LineChar* out, std::size_t max) override {
        std::lock_guard lock(device_->mutex_);
        // The clock is read once, so a character that falls due during the loop waits for the next
        // call. Nothing due gives 0.
        const auto now = SerialClock::now();
        std::size_t count = 0;
        while (count < max && !device_->arrivals_.empty() && device_->arrivals_.front().due <= now) {
            out[count++] = device_->arrivals_.front().ch;
            device_->arrivals_.pop_front();
        }
        return static_cast<long>(count);
    }

    long Transmit(const BYTE* data, std::size_t size) override {
        VirtualSerialDevice::Responder responder;
        std::vector<BYTE> chunk;
        DWORD delay = 0;
        {
            std::lock_guard lock(device_->mutex_);
            std::size_t n = size;
            if (device_->acceptLeft_) {
                n = std::min(n, *device_->acceptLeft_);
                *device_->acceptLeft_ -= n;
            }
            chunk.assign(data, data + n);
            device_->written_.insert(device_->written_.end(), chunk.begin(), chunk.end());
            // The responder is copied so that it can run without the lock: a slow one does not
            // hold up the test's calls, and SetResponder cannot destroy it in the middle of its
            // work.
            responder = device_->responder_;
            delay = device_->responderDelayMs_;
        }
        // A chunk left empty by a used-up budget gets no answer. The answer's delay counts from
        // after the responder returns.
        if (responder && !chunk.empty()) {
            const std::vector<BYTE> answer = responder(chunk);
            std::lock_guard lock(device_->mutex_);
            for (BYTE b : answer) device_->QueueLocked({b, LineFault::None}, delay);
        }
        return static_cast<long>(chunk.size());
    }

    std::size_t OutputPending() override { return 0; }

    DWORD ModemStatus() override {
        std::lock_guard lock(device_->mutex_);
        return (device_->cts_ ? MS_CTS_ON : 0) | (device_->dsr_ ? MS_DSR_ON : 0) | (device_->rlsd_ ? MS_RLSD_ON : 0) |
               (device_->ring_ ? MS_RING_ON : 0);
    }

    bool HasModemLines() const override { return true; }

    bool SetModemLine(ModemLine line, bool on) override {
        std::lock_guard lock(device_->mutex_);
        (line == ModemLine::Dtr ? device_->dtr_ : device_->rts_) = on;
        return true;
    }

    bool SetBreak(bool on) override {
        std::lock_guard lock(device_->mutex_);
        device_->break_ = on;
        return true;
    }

    // The output flag has no effect, as Transmit leaves nothing waiting to be discarded.
    void Flush(bool input, bool) override {
        std::lock_guard lock(device_->mutex_);
        if (input) {  // what already arrived is dropped; what is still on its way is not
            const auto now = SerialClock::now();
            while (!device_->arrivals_.empty() && device_->arrivals_.front().due <= now) device_->arrivals_.pop_front();
        }
    }

    bool Gone() const override { return false; }

    DWORD TakeFault(CommOp op) override {
        std::lock_guard lock(device_->mutex_);
        auto it = device_->faults_.find(op);
        // An emptied queue stays in the map, so finding the entry does not yet mean that a fault
        // is left.
        if (it == device_->faults_.end() || it->second.empty()) return 0;
        const DWORD error = it->second.front();
        it->second.pop_front();
        return error;
    }

    void Close() override {
        // The destructor calls Close again; without this flag that second call would reset a
        // device that another line may have opened since.
        if (closed_) return;
        closed_ = true;
        std::lock_guard lock(device_->mutex_);
        // Cleared under the lock, so a wake in progress finishes first and later test calls no
        // longer reach the closed port.
        device_->wake_ = nullptr;
        device_->inUse_ = false;
        device_->dtr_ = device_->rts_ = false;  // closing a port drops its lines
    }

private:
    std::shared_ptr<VirtualSerialDevice> device_;
    bool closed_ = false;
};

namespace {

struct Attached {
    std::mutex mutex;
    std::map<int, std::shared_ptr<VirtualSerialDevice>> devices;
};

Attached& AttachedDevices() {
    static Attached attached;
    return attached;
}

}  // namespace

void AttachVirtualSerial(int port, std::shared_ptr<VirtualSerialDevice> device) {
    Attached& a = AttachedDevices();
    std::lock_guard lock(a.mutex);
    // A device already attached at this port is replaced for later opens; a line open on it
    // carries on with the old one.
    a.devices[port] = std::move(device);
    SerialSeam().Register(OpenVirtualSerialLine);
}

void DetachVirtualSerial(int port) {
    Attached& a = AttachedDevices();
    std::lock_guard lock(a.mutex);
    a.devices.erase(port);
    // The seam stays until the last device goes: with ports 1 and 2 attached, detaching 1 leaves 2
    // reachable.
    if (a.devices.empty()) SerialSeam().Register(nullptr);
}

std::unique_ptr<SerialLine> OpenVirtualSerialLine(int port, DWORD& error) {
    error = 0;
    std::shared_ptr<VirtualSerialDevice> device;
    {
        Attached& a = AttachedDevices();
        std::lock_guard lock(a.mutex);
        auto it = a.devices.find(port);
        if (it == a.devices.end()) return nullptr;
        device = it->second;
    }
    {
        // Test and mark happen under one lock, so of two simultaneous opens just one gets the
        // device. The table's lock is already released, so the two are not nested.
        std::lock_guard lock(device->mutex_);
        if (device->inUse_) {
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        device->inUse_ = true;
    }
    return std::make_unique<VirtualLine>(std::move(device));
}

}  // namespace win32
