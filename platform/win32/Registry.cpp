#include "win32/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

#include "win32/AtomicFile.h"
#include "win32/RegistryFile.h"

namespace {

constexpr const char* kRootNames[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};
constexpr int kRootCount = static_cast<int>(sizeof kRootNames / sizeof kRootNames[0]);

// An open key is the name of a key, not a copy of it.
struct OpenKey {
    int root = 0;
    std::string path;
    REGSAM access = KEY_ALL_ACCESS;
};

std::mutex handlesMutex;
std::set<const OpenKey*> handles;  // the keys open now, so a stale handle is refused

std::optional<int> RootIndex(HKEY key) {
    const std::intptr_t offset = reinterpret_cast<std::intptr_t>(key) - reinterpret_cast<std::intptr_t>(HKEY_CLASSES_ROOT);
    if (offset >= 0 && offset < kRootCount) return static_cast<int>(offset);
    return std::nullopt;
}

std::optional<OpenKey> Lookup(HKEY key) {
    if (auto root = RootIndex(key)) return OpenKey{*root, "", KEY_ALL_ACCESS};
    std::lock_guard<std::mutex> lock(handlesMutex);
    auto* open = reinterpret_cast<const OpenKey*>(key);
    if (handles.count(open) == 0) return std::nullopt;
    return *open;
}

HKEY NewHandle(const OpenKey& key) {
    auto* open = new OpenKey(key);
    std::lock_guard<std::mutex> lock(handlesMutex);
    handles.insert(open);
    return reinterpret_cast<HKEY>(open);
}

std::string Join(const std::string& base, const char* subKey) {
    std::string sub = win32::RegistryFile::Normalize(subKey ? subKey : "");
    if (base.empty()) return sub;
    if (sub.empty()) return base;
    return base + "\\" + sub;
}

std::string StoreFile(int root) { return win32::RegistryFolder() + "/" + kRootNames[root] + ".reg"; }

// Serialises the read-change-write of one call against other threads and processes.
class StoreLock {
public:
    StoreLock() : guard_(mutex_) {
        std::error_code ec;
        std::filesystem::create_directories(win32::RegistryFolder(), ec);
        fd_ = open((win32::RegistryFolder() + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~StoreLock() {
        if (fd_ >= 0) close(fd_);  // releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    static inline std::mutex mutex_;
    std::lock_guard<std::mutex> guard_;
    int fd_ = -1;
};

win32::RegistryFile Load(int root) {
    std::string text;
    if (!win32::ReadWholeFile(StoreFile(root), text)) text.clear();
    return win32::RegistryFile(text, kRootNames[root]);
}

bool Save(int root, const win32::RegistryFile& file) {
    std::error_code ec;
    std::filesystem::create_directories(win32::RegistryFolder(), ec);
    return win32::WriteFileAtomically(StoreFile(root), file.Text());
}

bool Allows(const OpenKey& key, REGSAM right) { return (key.access & right) == right; }

}  // namespace

namespace win32 {

std::string RegistryFolder() {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quendrilax";
    std::string home;
    if (const char* h = getenv("HOME"); h && *h) home = h;
    else if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    return home + "/.config/quendrilax";
}

bool RegistryHoldsName(std::string_view name) { return name.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace win32

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto base = Lookup(key);
    if (!base) return ERROR_INVALID_HANDLE;
    win32::RegistryFile file = Load(base->root);
    if (!file.Find(base->path)) return ERROR_KEY_DELETED;
    const std::string path = Join(base->path, subKey);
    const win32::RegistryKey* found = file.Find(path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(OpenKey{base->root, found->path, access});
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*keyClass*/, DWORD /*options*/,
                     REGSAM access, void* /*security*/, PHKEY result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto base = Lookup(key);
    if (!base) return ERROR_INVALID_HANDLE;
    if (subKey && !win32::RegistryHoldsName(subKey)) return ERROR_INVALID_PARAMETER;
    StoreLock lock;
    win32::RegistryFile file = Load(base->root);
    if (!file.Find(base->path)) return ERROR_KEY_DELETED;
    const std::string path = Join(base->path, subKey);
    const bool existed = file.Find(path) != nullptr;
    if (!existed) {
        if (!Allows(*base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        file.Create(path);
        if (!Save(base->root, file)) return ERROR_CANTWRITE;
    }
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(OpenKey{base->root, file.Find(path)->path, access});
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (RootIndex(key)) return ERROR_SUCCESS;  // root keys are never really opened
    std::lock_guard<std::mutex> lock(handlesMutex);
    auto* open = reinterpret_cast<const OpenKey*>(key);
    if (handles.erase(open) == 0) return ERROR_INVALID_HANDLE;
    delete open;
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    auto base = Lookup(key);
    if (!base) return ERROR_INVALID_HANDLE;
    StoreLock lock;
    win32::RegistryFile file = Load(base->root);
    if (!file.Find(base->path)) return ERROR_KEY_DELETED;
    const std::string path = Join(base->path, subKey);
    if (path.empty()) return ERROR_ACCESS_DENIED;  // a root key stays
    if (!file.Find(path)) return ERROR_FILE_NOT_FOUND;
    if (!file.Subkeys(path).empty()) return ERROR_ACCESS_DENIED;
    file.Remove(path);
    return Save(base->root, file) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size) {
    auto base = Lookup(key);
    if (!base) return ERROR_INVALID_HANDLE;
    if (!Allows(*base, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    if (!data && size > 0) return ERROR_INVALID_PARAMETER;
    if (valueName && !win32::RegistryHoldsName(valueName)) return ERROR_INVALID_PARAMETER;
    StoreLock lock;
    win32::RegistryFile file = Load(base->root);
    win32::RegistryKey* target = file.Find(base->path);
    if (!target) return ERROR_KEY_DELETED;
    win32::RegistryValue value{valueName ? valueName : "", type, std::string(reinterpret_cast<const char*>(data), size)};
    if (win32::RegistryValue* old = win32::RegistryFile::FindValue(*target, value.name)) {
        old->type = value.type;
        old->data = std::move(value.data);
    } else {
        target->values.push_back(std::move(value));
    }
    return Save(base->root, file) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* size) {
    auto base = Lookup(key);
    if (!base) return ERROR_INVALID_HANDLE;
    if (!Allows(*base, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const win32::RegistryFile file = Load(base->root);
    const win32::RegistryKey* target = file.Find(base->path);
    if (!target) return ERROR_KEY_DELETED;
    const win32::RegistryValue* value = win32::RegistryFile::FindValue(*target, valueName ? valueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    const DWORD needed = static_cast<DWORD>(value->data.size());
    if (data) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value->data.data(), needed);
    }
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* /*reserved*/, LPSTR /*keyClass*/,
                   DWORD* /*classSize*/, void* /*lastWriteTime*/) {
    auto base = Lookup(key);
    if (!base) return ERROR_INVALID_HANDLE;
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    if (!Allows(*base, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    const win32::RegistryFile file = Load(base->root);
    if (!file.Find(base->path)) return ERROR_KEY_DELETED;
    const std::vector<std::string> subkeys = file.Subkeys(base->path);
    if (index >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& found = subkeys[index];
    if (*nameSize < found.size() + 1) return ERROR_MORE_DATA;
    std::memcpy(name, found.c_str(), found.size() + 1);
    *nameSize = static_cast<DWORD>(found.size());
    return ERROR_SUCCESS;
}
