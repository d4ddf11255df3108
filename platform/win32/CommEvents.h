#pragma once
// Event objects: manual-reset or auto-reset, waited for with a time limit.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "win32/CommObjects.h"

namespace win32 {

class EventObject : public KernelObject {
public:
    EventObject(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}
    void Set();
    void Reset();
    bool IsSet() const;
    // True when the event was (or became) signalled within timeoutMs; INFINITE waits on.
    bool Wait(DWORD timeoutMs);

private:
    const bool manualReset_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
};

// Sets the event behind handle when it still exists; the port calls it on completion.
void SignalEvent(HANDLE handle);
void ClearEvent(HANDLE handle);

}  // namespace win32

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name) {
    return CreateEventA(attributes, manualReset, initialState, name);
}
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
