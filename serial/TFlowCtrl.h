#pragma once
// The flow-control settings of a TComm and the values derived from the handshake, which
// InitComm copies into the port's device control block.
#include "serial/CommEnums.h"
#include "vcl/core/Property.h"
#include "win32/Types.h"

class TComm;

class TFlowCtrl {
public:
    explicit TFlowCtrl(TComm* owner);
    TFlowCtrl(const TFlowCtrl&) = delete;
    TFlowCtrl& operator=(const TFlowCtrl&) = delete;

    // Only while the owner's port is closed: stores h, derives the flow values, true.
    bool ChangeHandshake(_HandShake h);
    // A negative interval is ignored.
    void ChangeWriteInterval(int ms);
    // Derives the flow values from h for the owner's current input buffer size.
    void ApplyHandshake(_HandShake h);
    // Lowers (clear) or raises DTR by hand: 0, the platform's error code, or -1 when the
    // port is not open or DTR is under handshake control.
    int ClearDtr(bool clear);

    _HandShake GetHandshake() const { return handshake_; }
    int GetWriteInterval() const { return writeInterval_; }
    void SetHandshake(const _HandShake& h) { ChangeHandshake(h); }
    void SetWriteInterval(const int& ms) { ChangeWriteInterval(ms); }

    // Published: bReplErrChar, ReplErrChar, bAbortOnError, bBinaryTxt, WriteInterval,
    // bCtsCtrl, Handshake. bReplErrChar and bAbortOnError are kept but never applied.
    bool bBinaryTxt = false;
    bool bAbortOnError = false;
    bool bReplErrChar = false;
    char ReplErrChar = 0;
    Property<TFlowCtrl, int, &TFlowCtrl::GetWriteInterval, &TFlowCtrl::SetWriteInterval> WriteInterval{this};
    Property<TFlowCtrl, _HandShake, &TFlowCtrl::GetHandshake, &TFlowCtrl::SetHandshake> Handshake{this};
    bool bCtsCtrl = false;  // CTS changes open and close the write gate

    // Derived by ApplyHandshake.
    bool fOutX = false, fInX = false, fTXContinueOnXoff = false;
    WORD XonLim = 0, XoffLim = 0;
    char XonChar = 0, XoffChar = 0;
    bool fOutxCtsFlow = false, fOutxDsrFlow = false, fDsrSensitivity = false;
    DWORD RtsControl = 0, DtrControl = 0;

    // The CTS and DSR states seen by the last WaitPort. They have fields of their own, so a
    // port opened again keeps the flow flags of its handshake.
    bool CtsOn = false, DsrOn = false;

private:
    TComm* owner_;
    _HandShake handshake_ = hsNone;
    int writeInterval_ = 0;
};
