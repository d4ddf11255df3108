#pragma once
// Kernel objects behind HANDLE values. A HANDLE is a number looked up in one table, so a
// stale or foreign value fails with ERROR_INVALID_HANDLE instead of touching freed memory,
// and an object stays alive while a call on another thread still uses it.
#include <memory>

#include "win32/CommTypes.h"

namespace win32 {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Runs once when the last handle to the object is closed.
    virtual void OnClose() {}
};

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

}  // namespace win32

BOOL CloseHandle(HANDLE handle);
