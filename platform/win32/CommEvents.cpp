/*
 * Implements event objects with a flag, a mutex and a condition variable, and puts the
 * handle-based calls on top of them. Each call looks up the handle first and then works on the
 * object through a shared pointer, so closing the handle during a wait does not destroy the event
 * under the waiter.
 */
#include "win32/CommEvents.h"

#include "win32/CommErrors.h"

namespace win32 {

void EventObject::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    // Everyone is woken, but with an auto-reset event the first waiter to get the lock takes the
    // signal and the others go back to waiting.
    changed_.notify_all();
}

void EventObject::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool EventObject::IsSet() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

bool EventObject::Wait(DWORD timeoutMs) {
    std::unique_lock lock(mutex_);
    auto ready = [this] { return signalled_; };
    // INFINITE is the largest DWORD, so it must be caught here or it would count as a limit of
    // about 49.7 days.
    if (timeoutMs == INFINITE) {
        changed_.wait(lock, ready);
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    // Still under the lock that saw the flag set, so one Set of an auto-reset event lets just one
    // waiter through. A timeout leaves above and consumes nothing.
    if (!manualReset_) signalled_ = false;
    return true;
}

void SignalEvent(HANDLE handle) {
    // A handle that is closed or names another kind of object is ignored, and the last error stays
    // as it was.
    if (auto event = LookupHandleAs<EventObject>(handle)) event->Set();
}

void ClearEvent(HANDLE handle) {
    if (auto event = LookupHandleAs<EventObject>(handle)) event->Reset();
}

}  // namespace win32

// Names are not shared between processes here: a named event is a fresh unnamed one.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
    return win32::RegisterHandle(std::make_shared<win32::EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
    auto object = win32::LookupHandleAs<win32::EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    auto object = win32::LookupHandleAs<win32::EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->Reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto object = win32::LookupHandleAs<win32::EventObject>(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
