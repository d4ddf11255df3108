/*
 * Maps HANDLE values to shared objects in one process-wide table guarded by a mutex. Registering
 * stores a reference, lookup hands out another, and closing removes the table's own, so an object
 * lives until its last user lets go.
 */
#include "win32/CommObjects.h"

#include <mutex>
#include <unordered_map>

#include "win32/CommErrors.h"

namespace win32 {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    std::uintptr_t next = 0x100;  // small values and -1 never name an object
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t id = table.next;
    // Ids run 0x100, 0x104, 0x108 and closing does not give one back, so a stale handle does not
    // find a newer object.
    table.next += 4;
    table.objects.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

}  // namespace win32

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<win32::KernelObject> object;
    {
        win32::HandleTable& table = win32::Table();
        std::lock_guard lock(table.mutex);
        auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(it->second);
        table.objects.erase(it);
    }
    // Called after the table lock is released, because an OnClose that used a handle function
    // would otherwise block on the mutex this thread holds. The local pointer keeps the object
    // alive until then.
    object->OnClose();
    return TRUE;
}
