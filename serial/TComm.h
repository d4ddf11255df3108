#pragma once
// TComm: the serial-port component. It owns one of COM1 .. COM9, opens it for overlapped
// reading and writing with the line settings of Setting and the flow control of FlowCtrl,
// sends byte buffers and files, waits for one communication event at a time and dispatches
// it to its events, and reads what arrived. With NoNeedThread 0 (the value when the port
// opens counts) a reader thread waits for events while the port is open and each Send
// writes on a thread of its own; otherwise everything runs on the caller's thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "serial/CommEnums.h"
#include "serial/CommHex.h"
#include "serial/SerialComponent.h"
#include "serial/TFlowCtrl.h"
#include "serial/TSetting.h"
#include "serial/mExcept.h"
#include "vcl/core/Property.h"
#include "win32/CommTypes.h"

class TComm;
class TThrdReadPort;
class TThrdWritePort;

// An event of the component: a closure that gets the component as its sender.
using TCommEvent = std::function<void(TComm* Sender)>;

// The published events, written once: the members and the table of their names are made
// from this list.
#define COMM_EVENTS(X)                                                                                       \
    X(OnSent) X(OnReceive) X(OnCTSChange) X(OnDSRChange) X(OnCDChange) X(OnRing) X(OnEOF) X(OnBreak) X(OnError) \
    X(OnOtherEvent) X(OnReadFlag) X(OnBeforeSendFile) X(OnAfterSendFile) X(OnBeforeSendStr) X(OnAfterSendStr)  \
    X(OnOpenPort) X(OnPortOpened) X(OnPortClosed)

class TComm : public TSerialComponent {
public:
    explicit TComm(TComponent* AOwner);
    ~TComm() override;

    // ---- opening, configuring, closing ----
    bool OpenPort();   // true when the port is open and configured
    bool ClosePort();  // always true
    bool InitComm();   // configures the open handle

    // ---- transfer ----
    // mode 0: send len bytes of data; 1: data is the name of a file to send. Nothing when the
    // port is closed, len is 0 or data is null. Without threads SendFile's mExcept reach the caller.
    void Send(const unsigned char* data, unsigned long len, unsigned long mode);
    void SendString(const unsigned char* data, unsigned long len);
    void SendFile(const unsigned char* fileName, unsigned long len);
    unsigned long WritePort(unsigned long n);  // one write of the send buffer's first n bytes
    void WaitPort();                           // waits for one communication event and dispatches it
    int ReadString();                          // reads every waiting byte; the byte count
    const char* Read();                        // the receive buffer while open, else ""
    void OtherEvent(const AnsiString& text);
    void DealClrCommErr();

    // Hexadecimal text to bytes (at most MaxHexBytes, out[0] = 0 first) and bytes to upper-case text.
    static constexpr unsigned long MaxHexBytes = commhex::kMaxBytes;
    static void Hex2Char(const AnsiString& hex, unsigned char* out);
    // Hex2Char that says how many bytes it wrote (0 for a text it refused).
    static unsigned long Hex2Bytes(const AnsiString& hex, unsigned char* out);
    static AnsiString Char2Hex(const unsigned char* data, unsigned long len);

    // The device control block of the open port, as InitComm set it.
    const DCB& PortDcb() const { return dcb_; }
    bool GetPortOpen() const { return portOpen_; }
    DWORD GetInBuffByte() const { return inBuffByte_; }
    DWORD GetInBuffSize() const { return inBuffSize_; }
    DWORD GetOutBuffSize() const { return outBuffSize_; }

    // ---- state ----
    ReadOnlyProperty<TComm, bool, &TComm::GetPortOpen> bPortOpen{this};
    ReadOnlyProperty<TComm, DWORD, &TComm::GetInBuffSize> InBuffSize{this};
    ReadOnlyProperty<TComm, DWORD, &TComm::GetOutBuffSize> OutBuffSize{this};
    HANDLE hComm = nullptr;  // the open port; empty while closed
    AnsiString OtherEventText;

    // ---- published ----
#define COMM_EVENT_MEMBER(name) TCommEvent name;
    COMM_EVENTS(COMM_EVENT_MEMBER)
#undef COMM_EVENT_MEMBER
    ReadOnlyProperty<TComm, DWORD, &TComm::GetInBuffByte> InBuffByte{this};  // bytes of the last chunk read
    TSetting* Setting = nullptr;    // owned
    TFlowCtrl* FlowCtrl = nullptr;  // owned
    int NoNeedThread = 0;

private:
    friend class TThrdWritePort;

    void Init();
    void Raise(const TCommEvent& event);
    void Dispatch(DWORD eventMask);
    bool PassWriteGate(HANDLE gate, unsigned long n);
    void StartReader();
    void StopThreads();
    void ReapThreads(bool all);
    void CloseHandles();

    COMMTIMEOUTS timeouts_{};
    std::vector<unsigned char> receiveBuffer_;
    std::vector<unsigned char> sendBuffer_;
    DCB dcb_{};
    OVERLAPPED waitOverlapped_{};
    DWORD eventMask_ = 0;
    DWORD errorWord_ = 0;   // of the last ClearCommError made by WaitPort
    COMSTAT comStat_{};
    DWORD waitError_ = 0;   // the last error of WaitPort's WaitCommEvent
    DWORD inBuffByte_ = 0;
    OVERLAPPED readOverlapped_{};
    OVERLAPPED writeOverlapped_{};  // its event is the write gate
    std::mutex gateMutex_;          // makes waiting for the gate and resetting it one step
    std::mutex sendMutex_;          // makes filling the send buffer and writing it one step
    std::mutex threadsMutex_;
    std::unique_ptr<TThrdReadPort> reader_;
    std::vector<std::unique_ptr<TThrdWritePort>> writers_;
    std::atomic<bool> portOpen_{false};
    bool threaded_ = false;  // the mode the port was opened in
    std::atomic<unsigned long> sendMode_{0};
    DWORD inBuffSize_ = 0;
    DWORD outBuffSize_ = 0;
};

// Each published event by its name, in the order of the list.
struct TCommEventEntry {
    const char* name;
    TCommEvent TComm::*member;
};
#define COMM_EVENT_ENTRY(name) TCommEventEntry{#name, &TComm::name},
inline constexpr TCommEventEntry CommEventTable[] = {COMM_EVENTS(COMM_EVENT_ENTRY)};
#undef COMM_EVENT_ENTRY
