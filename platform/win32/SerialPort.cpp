/*
 * Carries out the operations of a comm port on top of a SerialLine, with one service thread per
 * port. Reads, writes and an event wait that can't finish at once are queued with the caller's
 * OVERLAPPED and finished later. PumpLocked moves everything on: it takes bytes from the line,
 * serves reads, sends writes, ends what has timed out and reports events. The service thread runs
 * it in a loop around poll, and several API calls run it too, so both sides share the state under
 * mutex_. Calls that change what the thread should wait for end with Wake, which makes it work out
 * its poll set and timeout again.
 */
#include "win32/SerialPort.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "win32/CommErrors.h"
#include "win32/CommEvents.h"

namespace win32 {
namespace {

using std::chrono::milliseconds;

// Events that come from the modem lines; a mask holding one of them makes the service loop look at
// those lines on a timer.
constexpr DWORD kModemEvents = EV_CTS | EV_DSR | EV_RLSD | EV_RING;
constexpr int kModemPollMs = 10;   // how often a line with modem lines is looked at
constexpr int kDrainPollMs = 2;    // while bytes written still leave the hardware
constexpr int kHangupPollMs = 20;  // after the far end went away

// With multiplier and constant both 0 there is no total time-out, which differs from a deadline
// that is due now. Otherwise a multiplier of 2, a constant of 100 and 50 bytes give 200 ms from
// now. The sum is made in 64 bits because two DWORDs multiplied can overflow 32, and it is then
// capped at 0x7FFFFFFF ms.
std::optional<SerialClock::time_point> TotalDeadline(DWORD multiplier, DWORD constant, DWORD size, SerialClock::time_point now) {
    if (multiplier == 0 && constant == 0) return std::nullopt;
    const std::uint64_t total = std::uint64_t(multiplier) * size + constant;
    return now + milliseconds(std::min<std::uint64_t>(total, 0x7FFFFFFFu));
}

DCB InitialDcb() {
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = 9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = 1;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.XonLim = 2048;
    dcb.XoffLim = 512;
    return dcb;
}

// The hardware's share of a device control block.
LineSettings LineSettingsOf(const DCB& dcb) {
    LineSettings s;
    s.baudRate = dcb.BaudRate;
    s.byteSize = dcb.ByteSize;
    s.parity = dcb.Parity;
    s.stopBits = dcb.StopBits;
    s.parityCheck = dcb.fParity && dcb.Parity != NOPARITY;
    s.ctsFlow = dcb.fOutxCtsFlow;
    s.xonOut = dcb.fOutX;
    s.xonIn = dcb.fInX;
    s.xonChar = dcb.XonChar;
    s.xoffChar = dcb.XoffChar;
    return s;
}

// The combinations the platform's serial driver refuses.
bool ValidDcb(const DCB& dcb) {
    // SetState runs this before it touches the line, so a refused block changes nothing.
    if (dcb.BaudRate == 0 || dcb.ByteSize < 5 || dcb.ByteSize > 8) return false;
    if (dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS) return false;
    // Two stop bits are refused with 5 data bits, and one and a half are accepted with 5 data bits
    // alone.
    if (dcb.ByteSize == 5 && dcb.StopBits == TWOSTOPBITS) return false;
    if (dcb.ByteSize != 5 && dcb.StopBits == ONE5STOPBITS) return false;
    if (dcb.fDtrControl == 3) return false;  // DTR has no toggle mode
    // With equal characters a received one could not be told apart as stop or go.
    if ((dcb.fOutX || dcb.fInX) && dcb.XonChar == dcb.XoffChar) return false;
    return true;
}

}  // namespace

SerialPort::SerialPort(std::unique_ptr<SerialLine> line) : line_(std::move(line)) {
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    line_->SetWaker([this] { Wake(); });
    dcb_ = InitialDcb();
    // Raw mode at once: a tty left in cooked mode would echo what arrives before SetCommState.
    line_->Configure(LineSettingsOf(dcb_));
    // A port opens with an empty input queue: what arrived while it was closed is gone. The
    // output side is left alone, since bytes an earlier opening wrote are already on their way.
    line_->Flush(true, false);
    // The baseline for UpdateModemLocked: lines that are already on at opening raise no event,
    // later changes do.
    modem_ = line_->ModemStatus();
    SetLineLocked(ModemLine::Dtr, true);
    SetLineLocked(ModemLine::Rts, true);
    // Started last, because the loop uses the line, the wake descriptor and the settings prepared
    // above. Until then no service thread exists, so the Locked helpers above run without the
    // mutex.
    service_ = std::thread([this] { ServiceLoop(); });
}

// OnClose joins the service thread first, so the wake descriptor is no longer being polled when it
// is closed.
SerialPort::~SerialPort() {
    OnClose();
    if (wakeFd_ >= 0) close(wakeFd_);
}

// Runs its work once: a later call, such as the destructor's after an explicit close, finds
// closed_ set and returns. Pending operations end with ERROR_OPERATION_ABORTED, so no caller is
// left waiting on its event.
void SerialPort::OnClose() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        closed_ = true;
        CancelLocked(true, true, true);
    }
    // Ends a poll in progress, which may have no timeout. The join has to happen with the mutex
    // released, since the loop takes it again after poll before it can see closed_.
    Wake();
    if (service_.joinable()) service_.join();
    line_->SetWaker(nullptr);
    line_->Close();
}

// Touches no member, so the calls that go pending can use it after they have released the mutex.
BOOL SerialPort::FailLocked(DWORD code) {
    SetLastError(code);
    return FALSE;
}

DWORD SerialPort::FaultLocked(CommOp op) { return line_->TakeFault(op); }

BOOL SerialPort::Setup(DWORD inQueue, DWORD outQueue) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::Setup)) return FailLocked(fault);
    if (inQueue == 0 || outQueue == 0) return FailLocked(ERROR_INVALID_PARAMETER);
    // The output side has no queue of its own: writes go to the line as it takes them.
    inCapacity_ = inQueue;
    // Bytes already queued stay even if the new capacity is below their number; AcceptLocked then
    // takes no more until reads have made room.
    return TRUE;
}

BOOL SerialPort::GetState(DCB* dcb) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::GetState)) return FailLocked(fault);
    if (!dcb) return FailLocked(ERROR_INVALID_PARAMETER);
    *dcb = dcb_;
    return TRUE;
}

BOOL SerialPort::SetState(const DCB& dcb) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
        if (DWORD fault = FaultLocked(CommOp::SetState)) return FailLocked(fault);
        if (!ValidDcb(dcb)) return FailLocked(ERROR_INVALID_PARAMETER);
        // The line is configured before dcb_ is replaced, so when it refuses, GetState still
        // reports the settings in force.
        if (!line_->Configure(LineSettingsOf(dcb))) return FailLocked(ERROR_GEN_FAILURE);
        dcb_ = dcb;
        dcb_.DCBlength = sizeof(DCB);
        if (dcb_.fDtrControl != DTR_CONTROL_HANDSHAKE) SetLineLocked(ModemLine::Dtr, dcb_.fDtrControl == DTR_CONTROL_ENABLE);
        // In toggle mode RTS follows the output: on while writes wait or bytes are still leaving,
        // off otherwise. In handshake mode it is left to InputHandshakeLocked below, which sets it
        // by how full the input queue is.
        if (dcb_.fRtsControl == RTS_CONTROL_TOGGLE) {
            SetLineLocked(ModemLine::Rts, !writes_.empty() || txPending_);
        } else if (dcb_.fRtsControl != RTS_CONTROL_HANDSHAKE) {
            SetLineLocked(ModemLine::Rts, dcb_.fRtsControl == RTS_CONTROL_ENABLE);
        }
        InputHandshakeLocked();
    }
    Wake();
    return TRUE;
}

BOOL SerialPort::GetTimeouts(COMMTIMEOUTS* timeouts) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (!timeouts) return FailLocked(ERROR_INVALID_PARAMETER);
    *timeouts = timeouts_;
    return TRUE;
}

BOOL SerialPort::SetTimeouts(const COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::SetTimeouts)) return FailLocked(fault);
    // Total deadlines of operations already pending were fixed when they started and stay as they
    // are. The interval time-out is read afresh by FeedReadsLocked, so a new value applies to
    // pending reads too.
    timeouts_ = timeouts;
    return TRUE;
}

BOOL SerialPort::GetMask(DWORD* mask) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (!mask) return FailLocked(ERROR_INVALID_PARAMETER);
    *mask = mask_;
    return TRUE;
}

BOOL SerialPort::SetMask(DWORD mask) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::SetMask)) return FailLocked(fault);
    // A new mask ends a wait in progress with nothing to report.
    if (wait_) {
        *wait_->mask = 0;
        Complete(wait_->overlapped, ERROR_SUCCESS, sizeof(DWORD));
        wait_.reset();
    }
    mask_ = mask;
    // Events gathered under the old mask are forgotten, even those the new mask also names.
    history_ = 0;
    return TRUE;
}

BOOL SerialPort::WaitEvent(DWORD* mask, OVERLAPPED* overlapped) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
        // An injected ERROR_IO_PENDING is not a failure: it makes the call go pending even if it
        // could finish at once. Read and Write treat it the same way.
        const DWORD fault = FaultLocked(CommOp::WaitEvent);
        if (fault && fault != ERROR_IO_PENDING) return FailLocked(fault);
        // One wait at a time, and an empty mask is refused because no event could end such a wait.
        if (!mask || !overlapped || wait_ || mask_ == 0) return FailLocked(ERROR_INVALID_PARAMETER);
        const TimePoint now = SerialClock::now();
        // Brings the history up to date first, so an event that is already there on the line ends
        // the call at once.
        PumpLocked(now);
        if (!fault && (history_ & mask_)) {
            *mask = history_ & mask_;
            history_ = 0;
            Complete(overlapped, ERROR_SUCCESS, sizeof(DWORD));
            return TRUE;
        }
        StartPending(overlapped);
        // The mask pointer is kept and written when the wait ends, so it must stay valid until
        // then, like the OVERLAPPED. The deadline ends a wait on a silent line with an empty mask.
        wait_ = PendingWait{overlapped, mask, now + milliseconds(line_->EventWaitBoundMs())};
    }
    Wake();
    return FailLocked(ERROR_IO_PENDING);
}

BOOL SerialPort::ClearError(DWORD* errors, COMSTAT* stat) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::ClearError)) return FailLocked(fault);
    PumpLocked(SerialClock::now());
    // Error bits add up between calls and are cleared by this one, also when the caller passes no
    // place for them.
    if (errors) *errors = errors_;
    errors_ = 0;
    if (stat) {
        *stat = COMSTAT{};
        DWORD waiting = 0;
        // Two writes of 100 and 50 bytes with 30 of the first accepted leave 120 waiting; with 10
        // more still in the line, cbOutQue is 150 - 30 + 10 = 130.
        for (const PendingWrite& w : writes_) waiting += w.size - w.done;
        // The hold flags are set only while bytes wait: an idle port with CTS off is not reported
        // as held.
        const bool sending = waiting > 0;
        stat->fCtsHold = sending && dcb_.fOutxCtsFlow && !(modem_ & MS_CTS_ON);
        stat->fDsrHold = sending && dcb_.fOutxDsrFlow && !(modem_ & MS_DSR_ON);
        stat->fXoffHold = sending && xoffHold_;
        stat->cbInQue = static_cast<DWORD>(inQueue_.size());
        stat->cbOutQue = waiting + static_cast<DWORD>(line_->OutputPending());
    }
    return TRUE;
}

BOOL SerialPort::GetModemStatus(DWORD* status) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::ModemStatus)) return FailLocked(fault);
    if (!status) return FailLocked(ERROR_INVALID_PARAMETER);
    // Refreshes modem_ through the pump, so a change noticed here still raises its event instead
    // of being swallowed.
    PumpLocked(SerialClock::now());
    *status = modem_;
    return TRUE;
}

BOOL SerialPort::Escape(DWORD function) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
        if (DWORD fault = FaultLocked(CommOp::Escape)) return FailLocked(fault);
        switch (function) {
        case SETDTR:
        case CLRDTR:
            // In handshake mode the queue level drives the line, and the next pump would undo a
            // manual setting. RTS below is also refused in toggle mode, where the output drives
            // it.
            if (dcb_.fDtrControl == DTR_CONTROL_HANDSHAKE) return FailLocked(ERROR_INVALID_PARAMETER);
            SetLineLocked(ModemLine::Dtr, function == SETDTR);
            break;
        case SETRTS:
        case CLRRTS:
            if (dcb_.fRtsControl == RTS_CONTROL_HANDSHAKE || dcb_.fRtsControl == RTS_CONTROL_TOGGLE) return FailLocked(ERROR_INVALID_PARAMETER);
            SetLineLocked(ModemLine::Rts, function == SETRTS);
            break;
        case SETBREAK:
        case CLRBREAK:
            if (!line_->SetBreak(function == SETBREAK)) return FailLocked(ERROR_GEN_FAILURE);
            break;
        case SETXOFF:
        case SETXON:
            // Sends nothing on the wire: it sets the flag HeldLocked looks at, and the Wake below
            // lets held writes go on after SETXON.
            xoffHold_ = function == SETXOFF;
            break;
        default:
            return FailLocked(ERROR_INVALID_PARAMETER);
        }
    }
    Wake();
    return TRUE;
}

BOOL SerialPort::Purge(DWORD flags) {
    std::lock_guard lock(mutex_);
    if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
    if (DWORD fault = FaultLocked(CommOp::Purge)) return FailLocked(fault);
    // The abort flags end pending operations, the clear flags drop bytes; either can be given
    // without the other. An event wait is left running.
    CancelLocked(flags & PURGE_RXABORT, flags & PURGE_TXABORT, false);
    if (flags & PURGE_RXCLEAR) inQueue_.clear();
    // The line may hold received bytes that have not reached inQueue_, so both places are cleared.
    line_->Flush(flags & PURGE_RXCLEAR, flags & PURGE_TXCLEAR);
    return TRUE;
}

BOOL SerialPort::Read(void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
        const DWORD fault = FaultLocked(CommOp::Read);
        if (fault && fault != ERROR_IO_PENDING) return FailLocked(fault);
        if (!overlapped || (!buffer && size > 0)) return FailLocked(ERROR_INVALID_PARAMETER);
        const TimePoint now = SerialClock::now();
        // Older reads get the bytes that have arrived before this one is considered.
        PumpLocked(now);
        StartPending(overlapped);
        PendingRead read{overlapped, static_cast<BYTE*>(buffer), size, 0, ReadDeadline(size, now), std::nullopt};
        // Only a read with none ahead of it may take bytes here, or it would overtake the older
        // ones. Asked for 10 with 4 queued, it takes 4 and goes pending for the other 6.
        if (!fault && reads_.empty()) {
            const DWORD take = std::min<DWORD>(size, static_cast<DWORD>(inQueue_.size()));
            std::copy_n(inQueue_.begin(), take, read.buffer);
            inQueue_.erase(inQueue_.begin(), inQueue_.begin() + take);
            read.done = take;
            // The interval time-out runs from the last byte, so it stays off until a first one has
            // come.
            if (take > 0) read.lastByte = now;
            InputHandshakeLocked();
            // An interval of MAXDWORD with both totals 0 means to return what is there at once,
            // even if that is 0 bytes.
            const bool returnAtOnce = timeouts_.ReadIntervalTimeout == MAXDWORD && timeouts_.ReadTotalTimeoutMultiplier == 0 &&
                                      timeouts_.ReadTotalTimeoutConstant == 0;
            if (read.done == size || returnAtOnce) {
                if (done) *done = read.done;
                Complete(overlapped, ERROR_SUCCESS, read.done);
                return TRUE;
            }
        }
        reads_.push_back(read);
    }
    Wake();
    return FailLocked(ERROR_IO_PENDING);
}

BOOL SerialPort::Write(const void* buffer, DWORD size, DWORD* done, OVERLAPPED* overlapped) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return FailLocked(ERROR_INVALID_HANDLE);
        const DWORD fault = FaultLocked(CommOp::Write);
        if (fault && fault != ERROR_IO_PENDING) return FailLocked(fault);
        if (!overlapped || (!buffer && size > 0)) return FailLocked(ERROR_INVALID_PARAMETER);
        if (line_->Gone()) return FailLocked(ERROR_GEN_FAILURE);
        const TimePoint now = SerialClock::now();
        PumpLocked(now);
        StartPending(overlapped);
        // The data is not copied, so the caller's buffer must stay valid until the write
        // completes.
        writes_.push_back(PendingWrite{overlapped, static_cast<const BYTE*>(buffer), size, 0, WriteDeadline(size, now)});
        // Before the first byte is sent; TxEmptyLocked turns RTS off again when the output has
        // drained.
        if (dcb_.fRtsControl == RTS_CONTROL_TOGGLE) SetLineLocked(ModemLine::Rts, true);
        // A write that is alone is tried from the caller's thread; one behind others waits its
        // turn.
        if (!fault && writes_.size() == 1) {
            TransmitLocked();
            if (writes_.empty()) {  // it went out whole at once
                if (done) *done = size;
                TxEmptyLocked();
                return TRUE;
            }
        }
    }
    Wake();
    return FailLocked(ERROR_IO_PENDING);
}

// --- the moving parts, all under mutex_ ---

void SerialPort::PumpLocked(TimePoint now) {
    if (closed_) return;
    // The order matters. Modem state comes first, because receiving checks DSR and sending checks
    // the holds. Reads are fed and writes sent before they can time out, so what is possible now
    // still counts. The wait comes last, so it sees the events that the steps before it raised.
    UpdateModemLocked();
    ReceiveLocked();
    FeedReadsLocked(now);
    TransmitLocked();
    ExpireWritesLocked(now);
    TxEmptyLocked();
    InputHandshakeLocked();
    FinishWaitLocked(now);
}

// An event outside the current mask is dropped, not stored, so adding it to the mask later does
// not report it.
void SerialPort::SignalLocked(DWORD events) { history_ |= events & mask_; }

void SerialPort::UpdateModemLocked() {
    const DWORD status = line_->ModemStatus();
    // A set bit is a line that differs from the last look. CTS, DSR and RLSD report both
    // directions, RING only its turning on.
    const DWORD changed = status ^ modem_;
    if (changed & MS_CTS_ON) SignalLocked(EV_CTS);
    if (changed & MS_DSR_ON) SignalLocked(EV_DSR);
    if (changed & MS_RLSD_ON) SignalLocked(EV_RLSD);
    if ((changed & MS_RING_ON) && (status & MS_RING_ON)) SignalLocked(EV_RING);
    modem_ = status;
}

bool SerialPort::WantsInputLocked() const {
    // The service loop also asks this before it polls for input.
    if (inQueue_.size() < inCapacity_) return true;
    // A full queue holds the sender back when input flow control is on; else bytes are lost.
    const bool inputFlow = dcb_.fRtsControl == RTS_CONTROL_HANDSHAKE || dcb_.fDtrControl == DTR_CONTROL_HANDSHAKE || dcb_.fInX;
    // Without flow control the line is read even when the queue is full, so that AcceptLocked can
    // record the loss as CE_RXOVER.
    return !inputFlow;
}

void SerialPort::ReceiveLocked() {
    LineChar chunk[256];
    while (WantsInputLocked()) {
        // Asks for no more than fits: with a capacity of 4096 and 4000 bytes queued, 96. A full
        // queue gets here only without flow control, and then a whole chunk is taken to be
        // dropped.
        const std::size_t room = inQueue_.size() < inCapacity_ ? inCapacity_ - inQueue_.size() : std::size(chunk);
        const long n = line_->Receive(chunk, std::min(room, std::size(chunk)));
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) AcceptLocked(chunk[i]);
    }
}

void SerialPort::AcceptLocked(LineChar ch) {
    switch (ch.fault) {
    case LineFault::Break:
        // A break carries no data, so nothing is queued. The other faults record an error and let
        // the byte go on, a parity error with ErrorChar in its place if fErrorChar is set.
        errors_ |= CE_BREAK;
        SignalLocked(EV_BREAK);
        return;
    case LineFault::Parity:
        errors_ |= CE_RXPARITY;
        SignalLocked(EV_ERR);
        if (dcb_.fErrorChar) ch.byte = static_cast<BYTE>(dcb_.ErrorChar);
        break;
    case LineFault::Framing:
        errors_ |= CE_FRAME;
        SignalLocked(EV_ERR);
        break;
    case LineFault::Overrun:
        errors_ |= CE_OVERRUN;
        SignalLocked(EV_ERR);
        break;
    case LineFault::None:
        break;
    }
    // Bytes ignored while DSR is off, and dropped null bytes, go before the capacity check, so
    // they do not count as an overrun of the queue.
    if (dcb_.fDsrSensitivity && !(modem_ & MS_DSR_ON)) return;
    if (dcb_.fNull && ch.byte == 0) return;
    if (inQueue_.size() >= inCapacity_) {
        errors_ |= CE_RXOVER;
        return;
    }
    inQueue_.push_back(ch.byte);
    SignalLocked(EV_RXCHAR);
    // Compared after any replacement by ErrorChar, and only for bytes that were queued.
    if (ch.byte == static_cast<BYTE>(dcb_.EvtChar)) SignalLocked(EV_RXFLAG);
}

void SerialPort::FeedReadsLocked(TimePoint now) {
    while (!reads_.empty()) {
        PendingRead& r = reads_.front();
        // The oldest read takes what it can; the next gets bytes once this one has ended, which
        // keeps the data in call order.
        const DWORD take = std::min<DWORD>(r.size - r.done, static_cast<DWORD>(inQueue_.size()));
        if (take > 0) {
            std::copy_n(inQueue_.begin(), take, r.buffer + r.done);
            inQueue_.erase(inQueue_.begin(), inQueue_.begin() + take);
            r.done += take;
            r.lastByte = now;
        }
        const DWORD interval = timeouts_.ReadIntervalTimeout;
        const bool full = r.done == r.size;
        const bool timedOut = r.deadline && now >= *r.deadline;
        // With an interval of 50 ms, a read whose last byte came at 100 ms ends at 150 ms with
        // what it has. Without a first byte there is no gap, and 0 and MAXDWORD switch this
        // time-out off.
        const bool gap = interval != 0 && interval != MAXDWORD && r.lastByte && now - *r.lastByte >= milliseconds(interval);
        if (!full && !timedOut && !gap) break;
        Complete(r.overlapped, ERROR_SUCCESS, r.done);  // a time-out ends a read with what it has
        reads_.pop_front();
    }
}

// Uses the modem state of the last UpdateModemLocked, not a fresh look at the line.
bool SerialPort::HeldLocked() const {
    return xoffHold_ || (dcb_.fOutxCtsFlow && !(modem_ & MS_CTS_ON)) || (dcb_.fOutxDsrFlow && !(modem_ & MS_DSR_ON));
}

void SerialPort::TransmitLocked() {
    while (!writes_.empty() && !HeldLocked()) {
        PendingWrite& w = writes_.front();
        if (w.done < w.size) {
            const long n = line_->Transmit(w.data + w.done, w.size - w.done);
            if (n < 0) {
                // The failed write reports the bytes accepted before the failure, and the loop
                // goes on with the next one.
                Complete(w.overlapped, ERROR_GEN_FAILURE, w.done);
                writes_.pop_front();
                continue;
            }
            if (n > 0) txPending_ = true;
            w.done += static_cast<DWORD>(n);
            // The line is full for now. If it took 60 of 100 bytes, the write stays at the head
            // and the next pump offers the remaining 40.
            if (w.done < w.size) break;
        }
        Complete(w.overlapped, ERROR_SUCCESS, w.done);
        writes_.pop_front();
    }
}

void SerialPort::ExpireWritesLocked(TimePoint now) {
    // Only the head of the queue runs; the ones behind it wait their turn, as on the wire.
    while (!writes_.empty() && writes_.front().deadline && now >= *writes_.front().deadline) {
        // A write that times out also ends with success; its byte count, such as 60 of 100, is
        // what tells the caller.
        Complete(writes_.front().overlapped, ERROR_SUCCESS, writes_.front().done);
        writes_.pop_front();
    }
}

void SerialPort::TxEmptyLocked() {
    // Bytes accepted by the line may still be leaving the hardware, and turning RTS off before
    // they are gone would end the transmission signal early. txPending_ makes the event come once
    // for each stretch of output.
    if (!txPending_ || !writes_.empty() || line_->OutputPending() > 0) return;
    txPending_ = false;
    SignalLocked(EV_TXEMPTY);
    if (dcb_.fRtsControl == RTS_CONTROL_TOGGLE) SetLineLocked(ModemLine::Rts, false);
}

void SerialPort::InputHandshakeLocked() {
    // Flow off when fewer than XoffLim bytes are free, on again at XonLim bytes or fewer.
    const std::size_t used = inQueue_.size();
    // With a capacity of 4096, XoffLim 512 and XonLim 2048, the line goes off at 3585 bytes and on
    // again at 2048. In between it keeps its state, so it does not flicker around one limit. A
    // capacity of XoffLim or less gives 0: off with one byte queued, on when empty.
    const std::size_t offAbove = inCapacity_ > dcb_.XoffLim ? inCapacity_ - dcb_.XoffLim : 0;
    auto level = [&](bool wasOn) { return used > offAbove ? false : used <= dcb_.XonLim ? true : wasOn; };
    if (dcb_.fDtrControl == DTR_CONTROL_HANDSHAKE) SetLineLocked(ModemLine::Dtr, level(dtrOn_));
    if (dcb_.fRtsControl == RTS_CONTROL_HANDSHAKE) SetLineLocked(ModemLine::Rts, level(rtsOn_));
}

void SerialPort::FinishWaitLocked(TimePoint now) {
    if (!wait_) return;
    const DWORD events = history_ & mask_;
    if (events == 0 && now < wait_->deadline) return;
    *wait_->mask = events;
    history_ = 0;
    // After the mask is written, since the caller may read it as soon as this signals the event.
    Complete(wait_->overlapped, ERROR_SUCCESS, sizeof(DWORD));
    wait_.reset();
}

void SerialPort::SetLineLocked(ModemLine line, bool on) {
    bool& state = line == ModemLine::Dtr ? dtrOn_ : rtsOn_;
    // The state is recorded only if the line accepted it; InputHandshakeLocked relies on it
    // between its two limits.
    if (line_->SetModemLine(line, on)) state = on;
}

void SerialPort::CancelLocked(bool reads, bool writes, bool wait) {
    if (reads) {
        // Bytes already moved are still reported along with the abort.
        for (PendingRead& r : reads_) Complete(r.overlapped, ERROR_OPERATION_ABORTED, r.done);
        reads_.clear();
    }
    if (writes) {
        for (PendingWrite& w : writes_) Complete(w.overlapped, ERROR_OPERATION_ABORTED, w.done);
        writes_.clear();
    }
    if (wait && wait_) {
        *wait_->mask = 0;
        Complete(wait_->overlapped, ERROR_OPERATION_ABORTED, 0);
        wait_.reset();
    }
}

std::optional<SerialPort::TimePoint> SerialPort::ReadDeadline(DWORD size, TimePoint now) const {
    return TotalDeadline(timeouts_.ReadTotalTimeoutMultiplier, timeouts_.ReadTotalTimeoutConstant, size, now);
}

std::optional<SerialPort::TimePoint> SerialPort::WriteDeadline(DWORD size, TimePoint now) const {
    return TotalDeadline(timeouts_.WriteTotalTimeoutMultiplier, timeouts_.WriteTotalTimeoutConstant, size, now);
}

// Must run before the operation is completed or can be seen by the service thread; otherwise it
// could wipe out a finished result. Clearing the event keeps a signal from an earlier use from
// ending the caller's wait.
void SerialPort::StartPending(OVERLAPPED* overlapped) {
    std::atomic_ref(overlapped->Internal).store(kOverlappedPending);
    std::atomic_ref(overlapped->InternalHigh).store(0);
    ClearEvent(overlapped->hEvent);
}

// The byte count is stored before the status, so whoever sees the status leave pending finds the
// count in place. The event comes last, for the same reason.
void SerialPort::Complete(OVERLAPPED* overlapped, DWORD error, DWORD bytes) {
    std::atomic_ref(overlapped->InternalHigh).store(bytes);
    std::atomic_ref(overlapped->Internal).store(error);
    SignalEvent(overlapped->hEvent);
}

// Needs no mutex. The eventfd keeps its count until it is read, so a wake that comes just before
// poll makes poll return at once, and several wakes merge into one.
void SerialPort::Wake() {
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0) [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

// Milliseconds until something is due, or -1 for no limit; call it after PumpLocked, which has
// dealt with what was due.
int SerialPort::PollTimeoutLocked(TimePoint now) const {
    std::optional<TimePoint> next;
    auto consider = [&](std::optional<TimePoint> t) {
        if (t && (!next || *t < *next)) next = t;
    };
    for (const PendingRead& r : reads_) {
        consider(r.deadline);
        const DWORD interval = timeouts_.ReadIntervalTimeout;
        if (r.lastByte && interval != 0 && interval != MAXDWORD) consider(*r.lastByte + milliseconds(interval));
    }
    if (!writes_.empty()) consider(writes_.front().deadline);
    if (wait_) consider(wait_->deadline);
    consider(line_->NextDue());
    int timeout = -1;
    if (next) {
        // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until
        // the deadline.
        const auto ms = std::chrono::ceil<milliseconds>(*next - now).count();
        timeout = static_cast<int>(std::clamp<long long>(ms, 0, 0x7FFFFFFF));
    }
    // Lowers the timeout, treating -1 as no limit rather than as the smallest value.
    auto atMost = [&](int ms) { timeout = timeout < 0 ? ms : std::min(timeout, ms); };
    // TxEmptyLocked has to ask the line again whether its output has drained.
    if (txPending_ && writes_.empty()) atMost(kDrainPollMs);
    const bool watchModem = (mask_ & kModemEvents) || dcb_.fOutxCtsFlow || dcb_.fOutxDsrFlow || dcb_.fDsrSensitivity;
    // Modem lines are looked at on a timer, and only if a mask or flow setting depends on them. A
    // line without a descriptor uses the waker or NextDue instead.
    if (line_->HasModemLines() && line_->PollFd() >= 0 && watchModem) atMost(kModemPollMs);
    if (hangupSeen_) atMost(kHangupPollMs);
    return timeout;
}

// Holds the mutex except during poll, so API calls get in while the thread waits.
void SerialPort::ServiceLoop() {
    std::unique_lock lock(mutex_);
    while (!closed_) {
        const TimePoint now = SerialClock::now();
        PumpLocked(now);
        const int timeout = PollTimeoutLocked(now);
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, 0, 0}};
        nfds_t count = 1;
        const int lineFd = line_->PollFd();
        if (lineFd >= 0 && !hangupSeen_) {
            short events = 0;
            // Input is polled for only while it is wanted, and output only while a write may go
            // out. Otherwise poll would return at once for a condition the pump does not act on.
            if (WantsInputLocked()) events |= POLLIN;
            if (!writes_.empty() && !HeldLocked()) events |= POLLOUT;
            fds[1] = {lineFd, events, 0};
            count = 2;
        }
        lock.unlock();
        // The result is not examined: whatever ended the wait, the next round pumps everything.
        poll(fds, count, timeout);
        if (fds[0].revents & POLLIN) {
            // Reading sets the eventfd back to 0; left unread, it would end each later poll at
            // once.
            std::uint64_t drained;
            [[maybe_unused]] ssize_t n = read(wakeFd_, &drained, sizeof drained);
        }
        lock.lock();
        // A far end that hung up keeps reporting it; look at the line at a slower pace then.
        if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[1].revents & POLLIN)) hangupSeen_ = true;
    }
}

}  // namespace win32
