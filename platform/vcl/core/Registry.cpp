/*
 * Wraps registry calls around one current key, which OpenKey or OpenKeyReadOnly sets and CloseKey,
 * a new root or the destructor closes. A path given to a key method first passes through
 * IsRelative; BaseKey then picks the current key or the root as the starting point. Value methods
 * work on the current key, or on the root when none is open. Opening and deleting report failure
 * by their result, while CreateKey and the reading and writing of data can raise
 * ERegistryException.
 */
#include "vcl/core/Registry.h"

#include <vector>

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"

namespace {

// Splits off a leading '\': the key is then taken from the root.
bool IsRelative(AnsiString& key) {
    // AnsiString counts characters from 1. The argument itself is changed: \Software\App becomes
    // Software\App and the result is false.
    if (!key.IsEmpty() && key[1] == '\\') {
        key.Delete(1, 1);
        return false;
    }
    return true;
}

TRegDataType DataTypeOf(DWORD type) {
    switch (type) {
        case REG_SZ: return rdString;
        case REG_EXPAND_SZ: return rdExpandString;
        case REG_DWORD: return rdInteger;
        case REG_BINARY: return rdBinary;
        default: return rdUnknown;
    }
}

[[noreturn]] void Raise(const char* format, const AnsiString& name) {
    throw ERegistryException(Format(format, name.c_str()));
}

}  // namespace

TRegistry::TRegistry() : Access(KEY_ALL_ACCESS) {}
TRegistry::TRegistry(REGSAM access) : Access(access) {}
TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(const HKEY& root) {
    // Setting the same root again keeps the current key open; a new one closes it, since it lies
    // under the old root.
    if (root == rootKey_) return;
    rootKey_ = root;
    CloseKey();
}

HKEY TRegistry::BaseKey(bool relative) const { return (relative && currentKey_) ? currentKey_ : rootKey_; }

// Takes over the handle, which CloseKey later releases. Callers open the new key first, as it may
// be relative to the one closed here.
void TRegistry::ChangeKey(HKEY key, const AnsiString& path) {
    CloseKey();
    currentKey_ = key;
    currentPath_ = path;
}

// With Software\App open, sub Forms gives Software\App\Forms; a path from the root is used without
// the current one.
AnsiString TRegistry::PathFor(bool relative, const AnsiString& sub) const {
    if (!relative || !currentKey_) return sub;
    return sub.IsEmpty() ? currentPath_ : currentPath_ + "\\" + sub;
}

bool TRegistry::OpenKey(const AnsiString& key, bool canCreate) {
    AnsiString sub = key;
    const bool relative = IsRelative(sub);
    HKEY opened = nullptr;
    // An empty path opens the base key itself, so there is nothing to create. On failure the
    // current key stays open.
    LONG rc = (canCreate && !sub.IsEmpty())
                  ? RegCreateKeyExA(BaseKey(relative), sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Access, nullptr,
                                    &opened, nullptr)
                  : RegOpenKeyExA(BaseKey(relative), sub.c_str(), 0, Access, &opened);
    if (rc != ERROR_SUCCESS) return false;
    ChangeKey(opened, PathFor(relative, sub));
    return true;
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& key) {
    AnsiString sub = key;
    const bool relative = IsRelative(sub);
    HKEY opened = nullptr;
    if (RegOpenKeyExA(BaseKey(relative), sub.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    // Stays in force after this key is closed: later OpenKey and DeleteKey calls also open with
    // read access.
    Access = KEY_READ;
    ChangeKey(opened, PathFor(relative, sub));
    return true;
}

void TRegistry::CloseKey() {
    if (currentKey_) RegCloseKey(currentKey_);
    currentKey_ = nullptr;
    currentPath_ = AnsiString();
}

bool TRegistry::CreateKey(const AnsiString& key) {
    AnsiString sub = key;
    const bool relative = IsRelative(sub);
    HKEY created = nullptr;
    // An existing key also counts as success. The current key does not change.
    if (RegCreateKeyExA(BaseKey(relative), sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &created, nullptr) != ERROR_SUCCESS) {
        Raise("Failed to create key %s", key);
    }
    RegCloseKey(created);
    return true;
}

HKEY TRegistry::OpenForDelete(const AnsiString& key) const {
    AnsiString sub = key;
    const bool relative = IsRelative(sub);
    HKEY opened = nullptr;
    if (RegOpenKeyExA(BaseKey(relative), sub.c_str(), 0, Access, &opened) != ERROR_SUCCESS) return nullptr;
    return opened;
}

bool TRegistry::DeleteKey(const AnsiString& key) {
    AnsiString sub = key;
    const bool relative = IsRelative(sub);
    // A path without a key name would open the base itself and delete all below it.
    if (sub.str().find_first_not_of('\\') == std::string::npos) return false;
    if (HKEY target = OpenForDelete(key)) {
        // Subkeys first, last to first, each with its own subkeys; one whose name
        // cannot be read is skipped.
        std::vector<AnsiString> names;
        // All names are collected before the first deletion, because deleting during the
        // enumeration would shift the indexes.
        for (DWORD i = 0;; ++i) {
            char name[256];
            // Reset for each call, as the call overwrites it with the length of the name.
            DWORD size = sizeof name;
            LONG rc = RegEnumKeyExA(target, i, name, &size, nullptr, nullptr, nullptr, nullptr);
            if (rc == ERROR_NO_MORE_ITEMS) break;
            names.push_back(rc == ERROR_SUCCESS ? AnsiString(name) : AnsiString());
        }
        const HKEY savedKey = currentKey_;
        currentKey_ = target;  // the subkeys' names are relative to it
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (!it->IsEmpty()) DeleteKey(*it);
        }
        // Restored before the final delete, where BaseKey must give the parent again;
        // RegDeleteKeyA refuses a key that still has subkeys.
        currentKey_ = savedKey;
        RegCloseKey(target);
    }
    return RegDeleteKeyA(BaseKey(relative), sub.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::KeyExists(const AnsiString& key) {
    AnsiString sub = key;
    const bool relative = IsRelative(sub);
    HKEY opened = nullptr;
    if (RegOpenKeyExA(BaseKey(relative), sub.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

bool TRegistry::ValueExists(const AnsiString& name) const {
    DWORD type = 0;
    return RegQueryValueExA(BaseKey(true), name.c_str(), nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS;
}

void TRegistry::GetKeyNames(TStrings* strings) const {
    strings->BeginUpdate();
    strings->Clear();
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD size = sizeof name;
        LONG rc = RegEnumKeyExA(BaseKey(true), i, name, &size, nullptr, nullptr, nullptr, nullptr);
        // These codes concern the key itself, so they end the loop; after other errors just that
        // entry is left out.
        if (rc == ERROR_NO_MORE_ITEMS || rc == ERROR_INVALID_HANDLE || rc == ERROR_ACCESS_DENIED || rc == ERROR_KEY_DELETED)
            break;
        if (rc == ERROR_SUCCESS) strings->Add(AnsiString(name));
    }
    strings->EndUpdate();
}

TRegDataType TRegistry::GetDataType(const AnsiString& name) const {
    DWORD type = REG_NONE;
    if (RegQueryValueExA(BaseKey(true), name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) return rdUnknown;
    return DataTypeOf(type);
}

AnsiString TRegistry::ReadString(const AnsiString& name) const {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Without a buffer the call reports type and size only, so the type is checked before data is
    // read.
    LONG rc = RegQueryValueExA(BaseKey(true), name.c_str(), nullptr, &type, nullptr, &size);
    // A missing value gives an empty string here, while ReadInteger raises.
    if (rc == ERROR_FILE_NOT_FOUND) return AnsiString();
    if (rc != ERROR_SUCCESS) Raise("Failed to get data for '%s'", name);
    if (type != REG_SZ && type != REG_EXPAND_SZ) Raise("Invalid data type for '%s'", name);
    std::string data(size, '\0');
    if (size > 0 && RegQueryValueExA(BaseKey(true), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                     &size) != ERROR_SUCCESS) {
        Raise("Failed to get data for '%s'", name);
    }
    // For abc and its zero byte size is 4 and find gives 3; without a zero byte find gives npos
    // and size decides.
    data.resize(std::min<size_t>(size, data.find('\0')));  // up to the first zero byte
    return AnsiString(std::move(data));
}

int TRegistry::ReadInteger(const AnsiString& name) const {
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    LONG rc = RegQueryValueExA(BaseKey(true), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    // A short string can fit the four bytes, so success alone does not prove an integer.
    if (rc == ERROR_SUCCESS && type != REG_DWORD) Raise("Invalid data type for '%s'", name);
    if (rc == ERROR_MORE_DATA) Raise("Invalid data type for '%s'", name);
    if (rc != ERROR_SUCCESS || size != sizeof value) Raise("Failed to get data for '%s'", name);
    return static_cast<int>(value);
}

void TRegistry::WriteData(const AnsiString& name, DWORD type, const void* data, DWORD size) {
    if (RegSetValueExA(BaseKey(true), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) {
        Raise("Failed to set data for '%s'", name);
    }
}

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value) {
    // The stored size includes the closing zero byte: 4 for abc.
    WriteData(name, REG_SZ, value.c_str(), static_cast<DWORD>(value.Length() + 1));
}

void TRegistry::WriteInteger(const AnsiString& name, int value) {
    // The value -1 is stored as 0xFFFFFFFF and ReadInteger casts it back.
    const DWORD data = static_cast<DWORD>(value);
    WriteData(name, REG_DWORD, &data, sizeof data);
}
