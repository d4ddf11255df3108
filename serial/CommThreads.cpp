/*
 * Moves a TComm's blocking calls onto threads of their own. Each Execute first records its thread
 * id for IsCurrent, then calls back into the owner, which must therefore outlive the thread.
 */
#include "serial/CommThreads.h"

#include "serial/TComm.h"
#include "win32/CommErrors.h"

TThrdReadPort::TThrdReadPort(bool createSuspended, TComm* owner) : TCommThread(createSuspended), owner_(owner) {
    // Resumed only once owner_ is set, since Execute uses it at once.
    if (!createSuspended) Resume();
}

void TThrdReadPort::Execute() {
    MarkCurrent();
    try {
        do {
            owner_->WaitPort();
        } while (!Terminated);
    } catch (...) {
        ReturnValue = static_cast<int>(GetLastError());
        throw;
    }
}

TThrdWritePort::TThrdWritePort(bool createSuspended, TComm* owner, const unsigned char* data, unsigned long len,
                               unsigned long mode)
    : TCommThread(createSuspended), owner_(owner), data_(data, data + len), len_(len), mode_(mode) {
    // The zero is not counted in len_, so SendString does not transmit it.
    data_.push_back(0);
    if (!createSuspended) Resume();
}

void TThrdWritePort::Execute() {
    MarkCurrent();
    if (mode_ == 0) {
        owner_->SendString(data_.data(), len_);
    } else if (mode_ == 1) {
        owner_->SendFile(data_.data(), len_);
    }
}
