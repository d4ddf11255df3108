// TComm: construction, opening, configuring and closing.
#include "serial/TComm.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "serial/CommThreads.h"
#include "win32/Serial.h"

const AnsiString PortNames[9] = {COMM_PORTS(COMM_NAME)};

namespace {
bool ValidHandle(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }
}  // namespace

TComm::TComm(TComponent* AOwner) : TSerialComponent(AOwner) { Init(); }

void TComm::Hex2Char(const AnsiString& hex, unsigned char* out) { commhex::HexToBytes(hex, out); }
unsigned long TComm::Hex2Bytes(const AnsiString& hex, unsigned char* out) { return commhex::HexToBytes(hex, out); }
AnsiString TComm::Char2Hex(const unsigned char* data, unsigned long len) { return commhex::BytesToHex(data, len); }

void TComm::Init() {
    Setting = new TSetting(this);
    FlowCtrl = new TFlowCtrl(this);
    inBuffSize_ = 1024;
    outBuffSize_ = 1024;
    receiveBuffer_.assign(inBuffSize_, 0);
    sendBuffer_.assign(outBuffSize_, 0);
    NoNeedThread = 0;
    FlowCtrl->ChangeHandshake(hsNone);  // now with the buffer size: both limits 512
}

TComm::~TComm() {
    if (bPortOpen) ClosePort();
    ReapThreads(true);
    delete Setting;
    delete FlowCtrl;
}

void TComm::Raise(const TCommEvent& event) {
    if (event) event(this);
}

bool TComm::OpenPort() {
    if (bPortOpen) return false;
    ReapThreads(true);  // threads of an earlier opening that closed itself from within
    try {
        Raise(OnOpenPort);
        hComm = CreateFileA(PortNames[Setting->GetPort()].c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED, nullptr);
        if (!ValidHandle(hComm)) {
            hComm = nullptr;
            return false;
        }
        DWORD errors = 0;
        COMSTAT stat{};
        ClearCommError(hComm, &errors, &stat);
        writeOverlapped_ = OVERLAPPED{};
        writeOverlapped_.hEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
        if (!InitComm()) {
            CloseHandles();
            return false;
        }
        threaded_ = NoNeedThread == 0;
        if (threaded_) reader_ = std::make_unique<TThrdReadPort>(true, this);
    } catch (...) {
        reader_.reset();
        CloseHandles();
        return false;
    }
    portOpen_ = true;
    // The reader starts once the port counts as open, so its first WaitPort has work to do.
    if (reader_) {
        try {
            reader_->Resume();
        } catch (...) {
            portOpen_ = false;
            reader_.reset();
            CloseHandles();
            return false;
        }
    }
    Raise(OnPortOpened);
    return true;
}

bool TComm::InitComm() {
    if (!ValidHandle(hComm)) return false;
    try {
        timeouts_ = COMMTIMEOUTS{1000, 500, 500, 500, 500};
        if (!SetCommTimeouts(hComm, &timeouts_)) throw mExcept("Error occurs when Set Comm Timeout!");
        if (!SetupComm(hComm, inBuffSize_, outBuffSize_)) throw mExcept("Error occurs when Setup Comm buffer!");
        if (!GetCommState(hComm, &dcb_)) throw mExcept("Error occurs when Get Comm State!");
        dcb_.BaudRate = static_cast<DWORD>(BaudTable[Setting->GetBPS()]);
        dcb_.ByteSize = static_cast<BYTE>(Setting->GetDataBit() + 4);
        dcb_.Parity = Setting->GetParityBit();
        dcb_.StopBits = Setting->GetStopBit();
        dcb_.fBinary = FlowCtrl->bBinaryTxt;
        dcb_.fParity = 1;
        dcb_.fErrorChar = 1;
        dcb_.ErrorChar = FlowCtrl->ReplErrChar;
        dcb_.fOutX = FlowCtrl->fOutX;
        dcb_.fInX = FlowCtrl->fInX;
        dcb_.fTXContinueOnXoff = FlowCtrl->fTXContinueOnXoff;
        dcb_.XonLim = FlowCtrl->XoffLim;
        dcb_.XoffLim = FlowCtrl->XoffLim;
        dcb_.XonChar = FlowCtrl->XonChar;
        dcb_.XoffChar = FlowCtrl->XoffChar;
        dcb_.fRtsControl = FlowCtrl->RtsControl & 3;
        dcb_.fDtrControl = FlowCtrl->DtrControl & 3;
        dcb_.fOutxCtsFlow = FlowCtrl->fOutxCtsFlow;
        dcb_.fOutxDsrFlow = FlowCtrl->fOutxDsrFlow;
        dcb_.fDsrSensitivity = FlowCtrl->fDsrSensitivity;
        if (!SetCommState(hComm, &dcb_)) throw mExcept("Error occurs when Set Comm State!");
        if (!SetCommMask(hComm, EV_RXCHAR | EV_RXFLAG | EV_TXEMPTY | EV_CTS | EV_DSR | EV_RLSD | EV_BREAK | EV_ERR | EV_RING))
            throw mExcept("Error occurs when Set Comm Mask!");
        return true;
    } catch (const mExcept&) {
        return false;  // the texts reach no user; the caller reports the failure
    }
}

bool TComm::ClosePort() {
    if (!portOpen_.exchange(false)) return true;
    StopThreads();
    CloseHandles();
    Raise(OnPortClosed);
    return true;
}

void TComm::CloseHandles() {
    if (writeOverlapped_.hEvent) CloseHandle(writeOverlapped_.hEvent);
    writeOverlapped_.hEvent = nullptr;
    if (ValidHandle(hComm)) CloseHandle(hComm);
    hComm = nullptr;
}

// Ends the reader and the writers without waiting on a blocked call: each round ends a
// pending event wait, aborts pending reads and writes and opens the write gate, until every
// thread has returned. A thread that is itself closing the port is left to end on its own.
void TComm::StopThreads() {
    std::vector<TCommThread*> threads;
    {
        std::lock_guard lock(threadsMutex_);
        if (reader_) {
            reader_->Terminate();
            threads.push_back(reader_.get());
        }
        for (auto& w : writers_) threads.push_back(w.get());
    }
    auto running = [&] {
        return std::any_of(threads.begin(), threads.end(), [](TCommThread* t) { return !t->GetFinished() && !t->IsCurrent(); });
    };
    while (running()) {
        SetCommMask(hComm, 0);
        PurgeComm(hComm, PURGE_TXABORT | PURGE_RXABORT);
        SetEvent(writeOverlapped_.hEvent);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ReapThreads(false);
}

// Frees the thread objects that have ended (all: waits for the others first, except the
// calling thread's own, which is never freed from under itself).
void TComm::ReapThreads(bool all) {
    std::vector<std::unique_ptr<TCommThread>> done;
    {
        std::lock_guard lock(threadsMutex_);
        auto finished = [all](const auto& t) { return !t->IsCurrent() && (all || t->GetFinished()); };
        if (reader_ && finished(reader_)) done.push_back(std::move(reader_));
        for (auto it = writers_.begin(); it != writers_.end();) {
            if (finished(*it)) {
                done.push_back(std::move(*it));
                it = writers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : done) t->WaitFor();
}
