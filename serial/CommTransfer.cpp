// TComm: sending, waiting for events, reading, and the error-state texts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "serial/CommThreads.h"
#include "serial/TComm.h"
#include "win32/Paths.h"
#include "win32/System.h"
#include "win32/Serial.h"

namespace {

void Pause(int ms) {
    // A negative pause must not reach the cast: -1 would become INFINITE.
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
}

// Closes a handle when the scope ends, however it ends.
struct EventGuard {
    HANDLE handle;
    ~EventGuard() {
        // A null handle is skipped, so a guard can be set up before its event is checked.
        if (handle) CloseHandle(handle);
    }
};

}  // namespace

// A closed port, a null pointer or an empty text is ignored without a message. With threads the
// call returns at once and the writer owns a copy, so the caller may reuse its buffer; without
// them it returns when the sending is over. For a file, data is a path and must then end in a zero
// itself.
void TComm::Send(const unsigned char* data, unsigned long len, unsigned long mode) {
    if (!bPortOpen || len < 1 || !data) return;
    sendMode_ = mode;
    if (threaded_) {
        ReapThreads(false);
        // Created suspended, so the thread is in writers_ before it can run.
        auto writer = std::make_unique<TThrdWritePort>(true, this, data, len, mode);
        TThrdWritePort* started = writer.get();
        {
            std::lock_guard lock(threadsMutex_);
            writers_.push_back(std::move(writer));
        }
        started->Resume();  // an earlier writer keeps running on its own
        return;
    }
    if (mode == 0) {
        SendString(data, len);
    } else {
        SendFile(data, len);
    }
}

// Cuts the data into chunks of at most outBuffSize_ bytes: 1000 bytes with a size of 512 go out as
// 512 and 488. OnAfterSendStr is raised only when all of them were written.
void TComm::SendString(const unsigned char* data, unsigned long len) {
    Raise(OnBeforeSendStr);
    // Every chunk is sent while data remains, whether or not OnPortClosed is bound.
    for (unsigned long pos = 0; pos < len;) {
        const unsigned long n = std::min<unsigned long>(outBuffSize_, len - pos);
        unsigned long written;
        {
            // Filling the one send buffer and writing it are one step, so writers on other
            // threads cannot overwrite a chunk before it has gone out.
            std::lock_guard lock(sendMutex_);
            std::memcpy(sendBuffer_.data(), data + pos, n);
            written = WritePort(n);
        }
        if (written < n) {
            ClosePort();  // a short write: "Failed to write data", and the port closes
            return;
        }
        // The pause is outside the lock, so another writer may send a chunk in between; texts sent
        // at the same time can alternate chunk by chunk.
        Pause(FlowCtrl->WriteInterval);
        pos += n;
    }
    Raise(OnAfterSendStr);
}

// The length is unused because the path ends at its zero. Failures throw here, and the port stays
// open, whereas SendString closes it and returns.
void TComm::SendFile(const unsigned char* fileName, unsigned long) {
    const char* name = reinterpret_cast<const char*>(fileName);
    std::unique_ptr<FILE, int (*)(FILE*)> file(name ? std::fopen(win32::ResolvePath(name).c_str(), "r+b") : nullptr, &std::fclose);
    if (!file) throw mExcept("File name or path is wrong!");
    Raise(OnBeforeSendFile);
    for (;;) {
        std::size_t n, written;
        {
            std::lock_guard lock(sendMutex_);
            // The file is read straight into the shared send buffer, so the lock covers the read
            // as well. With a size of 1024, a file of 2500 bytes goes out as 1023, 1023 and 454.
            n = std::fread(sendBuffer_.data(), 1, outBuffSize_ - 1, file.get());
            if (n == 0) break;
            written = WritePort(n);
        }
        if (written < n) throw mExcept("Failed to write data");
        Pause(FlowCtrl->WriteInterval);
    }
    Raise(OnAfterSendFile);
}

// Waiting for the gate and resetting it happen under one lock, so two writers never pass
// together. Without threads nothing else can open a gate that CTS closed, so the wait is
// then as long as the write itself may take.
bool TComm::PassWriteGate(HANDLE gate, unsigned long n) {
    // Without threads, two zero timeouts leave the wait unlimited.
    DWORD limit = INFINITE;
    if (!threaded_ && (timeouts_.WriteTotalTimeoutMultiplier || timeouts_.WriteTotalTimeoutConstant)) {
        // Computed in 64 bits so the product cannot wrap: a multiplier of 10, 500 bytes and a
        // constant of 1000 give 6000 ms. The cap stays one below INFINITE, which would mean no
        // limit.
        const unsigned long long total = 1ull * timeouts_.WriteTotalTimeoutMultiplier * n + timeouts_.WriteTotalTimeoutConstant;
        limit = static_cast<DWORD>(std::min<unsigned long long>(total, INFINITE - 1));
    }
    std::lock_guard lock(gateMutex_);
    if (WaitForSingleObject(gate, limit) != WAIT_OBJECT_0) return false;
    ResetEvent(gate);
    return true;
}

// Sends the first n bytes of sendBuffer_, so the caller must hold sendMutex_. One event has two
// roles: signalled, it is the open gate; once PassWriteGate has reset it, it reports the end of
// the write. Errors do not leave this method, they come back as a count of 0.
unsigned long TComm::WritePort(unsigned long n) {
    if (!bPortOpen) return 0;
    const HANDLE gate = writeOverlapped_.hEvent;
    DWORD written = 0;
    try {
        if (!gate) throw mExcept("Error occurs when Create Event!");
        if (!PassWriteGate(gate, n)) throw mExcept("Error occurs when Write to port!");
        if (!bPortOpen) throw mExcept("Error occurs when Write to port!");  // closed while waiting
        if (!WriteFile(hComm, sendBuffer_.data(), static_cast<DWORD>(n), &written, &writeOverlapped_)) {
            // A pending write is normal for overlapped output; its count is known only after the
            // event is signalled.
            written = 0;
            if (GetLastError() != ERROR_IO_PENDING) throw mExcept("Error occurs when Write to port!");
            if (WaitForSingleObject(gate, INFINITE) != WAIT_OBJECT_0) throw mExcept("Error occurs when Write to port!");
            GetOverlappedResult(hComm, &writeOverlapped_, &written, FALSE);
        }
    } catch (const mExcept&) {
        written = 0;
    }
    // Reopened after success and failure alike, because the next writer would otherwise be stuck
    // at the gate.
    if (gate) SetEvent(gate);
    return written;
}

// One round of waiting, which the reader thread repeats. Errors end the round quietly, so the
// thread goes on to the next.
void TComm::WaitPort() {
    if (!bPortOpen) return;
    try {
        waitOverlapped_ = OVERLAPPED{};
        waitOverlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        EventGuard guard{waitOverlapped_.hEvent};
        if (!waitOverlapped_.hEvent) throw mExcept("Error occurs when Create Event!");
        // A member, because a pending WaitCommEvent fills it in after returning. If the wait fails
        // it stays 0, which Dispatch treats as its default case.
        eventMask_ = 0;
        if (!WaitCommEvent(hComm, &eventMask_, &waitOverlapped_)) {
            // Kept apart from the error word, which holds ClearCommError's flags only.
            waitError_ = GetLastError();
            if (waitError_ == ERROR_IO_PENDING) {
                DWORD transferred = 0;
                // TRUE blocks until an event arrives, so this is where the reader thread normally
                // rests.
                if (GetOverlappedResult(hComm, &waitOverlapped_, &transferred, TRUE) && transferred > 0) ReadString();
            }
        }
        DWORD modem = 0;
        // The line states are refreshed before Dispatch, whose CTS case and event handlers rely on
        // them.
        GetCommModemStatus(hComm, &modem);
        FlowCtrl->CtsOn = modem & MS_CTS_ON;
        FlowCtrl->DsrOn = modem & MS_DSR_ON;
        Dispatch(eventMask_);
    } catch (const mExcept&) {
    }
    // The guard has closed the event by now, so the stale handle is cleared.
    waitOverlapped_.hEvent = nullptr;
}

// Compares the whole mask, not single bits. EV_RXCHAR together with EV_CTS is 9, which matches no
// case, so the default only looks for waiting bytes and OnCTSChange is not raised.
void TComm::Dispatch(DWORD eventMask) {
    switch (eventMask) {
    case EV_RXCHAR: ReadString(); break;
    case EV_RXFLAG: Raise(OnReadFlag); break;
    case EV_TXEMPTY: Raise(OnSent); break;
    case EV_CTS:
        if (FlowCtrl->bCtsCtrl) {
            // Unless RTS does the handshake, CTS on opens the gate that writers pass and CTS off
            // closes it.
            if (dcb_.fRtsControl != RTS_CONTROL_HANDSHAKE && FlowCtrl->CtsOn) {
                SetEvent(writeOverlapped_.hEvent);
            } else {
                ResetEvent(writeOverlapped_.hEvent);
            }
        }
        Raise(OnCTSChange);
        break;
    case EV_DSR: Raise(OnDSRChange); break;
    case EV_RLSD: Raise(OnCDChange); break;
    case EV_BREAK: Raise(OnBreak); break;
    case EV_ERR: Raise(OnError); break;
    default:  // nothing, EV_RING, or several events at once
        // Fills the members that DealClrCommErr later turns into texts.
        ClearCommError(hComm, &errorWord_, &comStat_);
        if (comStat_.cbInQue > 0) ReadString();
        break;
    }
}

// Empties the input queue chunk by chunk and returns the number of bytes: with an inBuffSize_ of
// 100 and 250 waiting, OnReceive is raised for 100, 100 and 50. A thrown error returns 0, even if
// earlier chunks were delivered.
int TComm::ReadString() {
    if (!bPortOpen) return 0;
    int total = 0;
    try {
        readOverlapped_ = OVERLAPPED{};
        readOverlapped_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        EventGuard guard{readOverlapped_.hEvent};
        if (!readOverlapped_.hEvent) throw mExcept("Error occurs when Create Event!");
        DWORD errors = 0;
        COMSTAT stat{};
        // Local variables, so the state kept for DealClrCommErr is not overwritten.
        ClearCommError(hComm, &errors, &stat);
        int failures = 0;
        while (bPortOpen && stat.cbInQue > 0) {
            // Cleared so the tail of a longer earlier chunk does not follow this one in Read.
            std::fill(receiveBuffer_.begin(), receiveBuffer_.end(), 0);
            const DWORD want = std::min<DWORD>(inBuffSize_, stat.cbInQue);
            inBuffByte_ = 0;
            if (ReadFile(hComm, receiveBuffer_.data(), want, &inBuffByte_, &readOverlapped_)) {
                failures = 0;
            } else {
                const DWORD error = GetLastError();
                if (error == ERROR_HANDLE_EOF) throw mExcept("Error occurs when Reached end of file!");
                if (error == ERROR_IO_PENDING) {
                    WaitForSingleObject(readOverlapped_.hEvent, INFINITE);
                    if (!GetOverlappedResult(hComm, &readOverlapped_, &inBuffByte_, FALSE))
                        throw mExcept("Error occurs when Read from port!");
                    failures = 0;
                } else {
                    // Another error adds nothing; ClearCommError below may clear its cause.
                    // One that persists ends the loop instead of spinning on it.
                    inBuffByte_ = 0;
                    if (++failures > 1) break;
                }
            }
            total += static_cast<int>(inBuffByte_);
            // Each chunk reaches OnReceive before the next one overwrites the buffer.
            if (inBuffByte_ > 0) Raise(OnReceive);
            // Asked again because bytes may have come in while the handler ran; the loop also
            // looks at bPortOpen again, as the handler may have closed the port.
            ClearCommError(hComm, &errors, &stat);
        }
    } catch (const mExcept&) {
        return 0;
    }
    return total;
}

// Gives the latest chunk only, in a buffer the next read overwrites. A zero byte in the data ends
// it early for code that treats it as a C string.
const char* TComm::Read() {
    if (!bPortOpen) return "";
    return reinterpret_cast<const char*>(receiveBuffer_.data());
}

void TComm::OtherEvent(const AnsiString& text) {
    // Stored before the event is raised, so the handler can read it; the next text replaces it.
    OtherEventText = text;
    Raise(OnOtherEvent);
}

// Reports the state last stored and does not query the port itself. Each condition that holds
// raises OnOtherEvent once, in table order, so a framing and a parity error together give two
// calls.
void TComm::DealClrCommErr() {
    struct Condition {
        bool holds;
        const char* text;
    };
    const DWORD e = errorWord_;
    const COMSTAT& s = comStat_;
    // All conditions are evaluated here, before any handler runs, so a handler that changes the
    // state does not alter this report.
    const Condition conditions[] = {
        {(e & CE_DNS) != 0, "A parallel device is not selected."},
        {(e & CE_IOE) != 0, "An I/O error occurred during communications with the device."},
        {(e & CE_OOP) != 0, "Windows 95/98: A parallel device signaled that it is out of paper."},
        {(e & CE_PTO) != 0, "Windows 95/98: A time-out occurred on a parallel device."},
        {(e & CE_MODE) != 0,
         "The requested mode is not supported, or the hFile parameter is invalid. If this value is specified, it is the only valid error."},
        {(e & CE_BREAK) != 0, "The hardware detected a break condition."},
        {(e & CE_FRAME) != 0, "The hardware detected a framing error."},
        {(e & CE_RXOVER) != 0,
         "An input buffer overflow has occurred. There is either no room in the input buffer, or a character was received after the end-of-file (EOF) character."},
        {(e & CE_TXFULL) != 0, "The application tried to transmit a character, but the output buffer was full."},
        {(e & CE_OVERRUN) != 0, "A character-buffer overrun has occurred. The next character is lost."},
        {(e & CE_RXPARITY) != 0, "The hardware detected a parity error."},
        {s.cbInQue > 0, "Received bytes "},
        {s.cbOutQue > 0, "transmitted"},
        {s.fCtsHold != 0, "Cts:transmission is waiting"},
        {s.fDsrHold != 0, "Dsr:transmission is waiting"},
        {s.fEof != 0, "the EOF character has been received"},
        {s.fRlsdHold != 0, "Rlsd:transmission is waiting"},
        {s.fTxim != 0, "A char queued for transmission arrived"},
        {s.fXoffHold != 0, "Xoff:transmission is waiting"},
        {s.fXoffSent != 0, "Waiting for Xon Char"},
    };
    for (const Condition& c : conditions)
        if (c.holds) OtherEvent(c.text);
}
