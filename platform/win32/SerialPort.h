#pragma once
// The comm port behind a handle of CreateFileA("COMn"): what a Windows serial driver does
// above the wire. It keeps the input queue, the device control block, the time-outs, the
// event mask and the events seen since the last wait, the error state, and the pending
// overlapped operations, which its service thread completes as the line moves.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "win32/CommObjects.h"
#include "win32/SerialLine.h"

namespace win32 {

// OVERLAPPED::Internal of an operation still in progress.
constexpr ULONG_PTR kOverlappedPending = 0x103;

class SerialPort : public KernelObject {
public:
    explicit SerialPort(std::unique_ptr<SerialLine> line);
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    void OnClose() override;

    BOOL Setup(DWORD inQueue, DWORD outQueue);
    BOOL GetState(DCB* dcb);
    BOOL SetState(const DCB& dcb);
    BOOL GetTimeouts(COMMTIMEOUTS* timeouts);
    BOOL SetTimeouts(const COMMTIMEOUTS& timeouts);
    BOOL GetMask(DWORD* mask);
    BOOL SetMask(DWORD mask);
    BOOL WaitEvent(DWORD* mask, OVERLAPPED* overlapped);
    BOOL ClearError(DWORD* errors, COMSTAT* stat);
    BOOL GetModemStatus(DWORD* status);
    BOOL Escape(DWORD function);
    BOOL Purge(DWORD flags);
    BOOL Read(void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped);
    BOOL Write(const void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped);

private:
    using TimePoint = SerialClock::time_point;
    struct PendingRead {
        OVERLAPPED* overlapped;
        BYTE* buffer;
        DWORD size;
        DWORD done;
        std::optional<TimePoint> deadline;
        std::optional<TimePoint> lastByte;
    };
    struct PendingWrite {
        OVERLAPPED* overlapped;
        const BYTE* data;
        DWORD size;
        DWORD done;
        std::optional<TimePoint> deadline;
    };
    struct PendingWait {
        OVERLAPPED* overlapped;
        DWORD* mask;
        TimePoint deadline;
    };

    BOOL FailLocked(DWORD code);
    // The scripted fault of op: 0 none; ERROR_IO_PENDING makes the call go pending.
    DWORD FaultLocked(CommOp op);
    void PumpLocked(TimePoint now);
    void UpdateModemLocked();
    void ReceiveLocked();
    void AcceptLocked(LineChar ch);
    void TransmitLocked();
    void FeedReadsLocked(TimePoint now);
    void ExpireWritesLocked(TimePoint now);
    void TxEmptyLocked();
    void InputHandshakeLocked();
    void FinishWaitLocked(TimePoint now);
    void SignalLocked(DWORD events);
    bool HeldLocked() const;
    bool WantsInputLocked() const;
    std::optional<TimePoint> ReadDeadline(DWORD size, TimePoint now) const;
    std::optional<TimePoint> WriteDeadline(DWORD size, TimePoint now) const;
    int PollTimeoutLocked(TimePoint now) const;
    void SetLineLocked(ModemLine line, bool on);
    void CancelLocked(bool reads, bool writes, bool wait);
    static void Complete(OVERLAPPED* overlapped, DWORD error, DWORD bytes);
    static void StartPending(OVERLAPPED* overlapped);
    void Wake();
    void ServiceLoop();

    std::unique_ptr<SerialLine> line_;
    std::mutex mutex_;
    std::thread service_;
    int wakeFd_ = -1;
    bool closed_ = false;
    bool hangupSeen_ = false;

    DCB dcb_{};
    COMMTIMEOUTS timeouts_{};
    std::size_t inCapacity_ = 4096;
    std::deque<BYTE> inQueue_;
    DWORD mask_ = 0;
    DWORD history_ = 0;
    DWORD errors_ = 0;
    DWORD modem_ = 0;
    bool dtrOn_ = false;
    bool rtsOn_ = false;
    bool xoffHold_ = false;
    bool txPending_ = false;

    std::deque<PendingRead> reads_;
    std::deque<PendingWrite> writes_;
    std::optional<PendingWait> wait_;
};

}  // namespace win32
