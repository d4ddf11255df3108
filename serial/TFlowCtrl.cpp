/*
 * Turns one handshake value into the flow fields that TComm::InitComm copies into the port's
 * control block, and switches DTR by hand on an open port. A new handshake is refused while the
 * port is open, since the fields reach the device through InitComm.
 */
#include "serial/TFlowCtrl.h"

#include "serial/TComm.h"
#include "win32/Serial.h"

TFlowCtrl::TFlowCtrl(TComm* owner) : owner_(owner) {
    // The owner's buffer size is still 0 here, so both limits start at 0.
    ChangeHandshake(hsNone);
    ApplyHandshake(hsNone);
}

bool TFlowCtrl::ChangeHandshake(_HandShake h) {
    if (owner_ && owner_->bPortOpen) return false;
    handshake_ = h;
    ApplyHandshake(h);
    return true;
}

void TFlowCtrl::ChangeWriteInterval(int ms) {
    if (ms >= 0) writeInterval_ = ms;
}

void TFlowCtrl::ApplyHandshake(_HandShake h) {
    // Bit 0 selects XON/XOFF and bit 1 the CTS, DSR and DTR lines, so a value of 3 turns on both.
    const bool xonXoff = h & 1;
    const bool hardware = h & 2;
    fOutX = fInX = fTXContinueOnXoff = xonXoff;
    XonLim = XoffLim = static_cast<WORD>((owner_ ? owner_->InBuffSize : 0) / 2);
    XonChar = 0x11;
    XoffChar = 0x13;
    fOutxCtsFlow = fOutxDsrFlow = fDsrSensitivity = hardware;
    RtsControl = DtrControl = h;
    bReplErrChar = true;
    ReplErrChar = '?';
    bAbortOnError = true;
}

int TFlowCtrl::ClearDtr(bool clear) {
    if (!owner_ || !owner_->hComm || owner_->hComm == INVALID_HANDLE_VALUE || !owner_->bPortOpen) return -1;
    // Tests the block InitComm filled, not DtrControl.
    if (owner_->PortDcb().fDtrControl == DTR_CONTROL_HANDSHAKE) return -1;
    if (EscapeCommFunction(owner_->hComm, clear ? CLRDTR : SETDTR)) return 0;
    return static_cast<int>(GetLastError());
}
