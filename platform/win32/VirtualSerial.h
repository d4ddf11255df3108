#pragma once
// An in-process serial device for tests: attached as "COMn", it is opened through the
// same CreateFileA and driven by the same port code as a real one, while the test plays
// the far end: it scripts the modem lines, the bytes that arrive (with delays and line
// errors), the answers to what the port writes, how much the wire takes, and failures of
// single API calls.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "win32/SerialLine.h"

namespace win32 {

class VirtualSerialDevice {
public:
    // Gets each chunk the port puts on the wire and returns the far end's answer (may be
    // empty). It runs inside the port's driver: it must not call the port or this device.
    using Responder = std::function<std::vector<BYTE>(const std::vector<BYTE>& written)>;

    // The far end's side.
    void Send(const std::vector<BYTE>& bytes, DWORD delayMs = 0);
    void SendFaulty(BYTE byte, LineFault fault, DWORD delayMs = 0);
    void SendBreak(DWORD delayMs = 0);
    void SetCts(bool on);
    void SetDsr(bool on);
    void SetRlsd(bool on);
    void SetRing(bool on);
    void SetResponder(Responder responder, DWORD delayMs = 0);
    // The wire takes at most this many more bytes (nullopt: no limit); the rest of a write
    // waits, so a write can come up short at its time-out.
    void LimitAccepted(std::optional<std::size_t> bytes);
    // The next call of op on the port fails with error; ERROR_IO_PENDING instead makes a
    // read, write or event wait go pending although it could complete at once.
    void FailNext(CommOp op, DWORD error);
    // A wait for events that sees none ends after boundMs instead of the port's usual
    // bound: a test that sets it far past its own time-out knows that a wait that ended
    // at all was ended by an event.
    void SetEventWaitBound(DWORD boundMs);

    // What the port did.
    std::vector<BYTE> Written() const;
    std::vector<BYTE> TakeWritten();
    bool Dtr() const;
    bool Rts() const;
    bool Breaking() const;
    LineSettings Settings() const;
    int ConfigureCount() const;
    bool InUse() const;

private:
    friend class VirtualLine;
    friend std::unique_ptr<SerialLine> OpenVirtualSerialLine(int port, DWORD& error);
    struct Arrival {
        SerialClock::time_point due;
        LineChar ch;
    };
    void QueueLocked(LineChar ch, DWORD delayMs);
    void WakeLocked() const;

    mutable std::mutex mutex_;
    std::deque<Arrival> arrivals_;  // in order of arrival time
    std::vector<BYTE> written_;
    Responder responder_;
    DWORD responderDelayMs_ = 0;
    std::optional<std::size_t> acceptLeft_;
    std::map<CommOp, std::deque<DWORD>> faults_;
    DWORD eventWaitBoundMs_ = kCommEventWaitBoundMs;
    bool cts_ = true, dsr_ = true, rlsd_ = false, ring_ = false;
    bool dtr_ = false, rts_ = false, break_ = false;
    LineSettings settings_;
    int configureCount_ = 0;
    bool inUse_ = false;
    std::function<void()> wake_;
};

// Makes CreateFileA("COMn") open device (port 1 to 9) instead of the device map's entry:
// the serial seam is registered while any device is attached.
void AttachVirtualSerial(int port, std::shared_ptr<VirtualSerialDevice> device);
void DetachVirtualSerial(int port);

// The line of the device attached as port: nullptr with error 0 when none is attached,
// nullptr with ERROR_ACCESS_DENIED when it is open already.
std::unique_ptr<SerialLine> OpenVirtualSerialLine(int port, DWORD& error);

}  // namespace win32
