#pragma once
// The registry: a per-user store of REGEDIT4 text files, one per root key, under
// $XDG_CONFIG_HOME/quendrilax/ (default ~/.config/quendrilax/). Like the real one it is
// read afresh by every call and every change is written at once, atomically; an open key
// is only a name, so another process sees each change as soon as the call returns.
#include <cstdint>
#include <string>
#include <string_view>

#include "win32/CommErrors.h"
#include "win32/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

// Root keys: the platform's predefined handle values, sign-extended as a 32-bit int
// holding one of them is when it becomes a handle.
inline HKEY RootKeyHandle(std::int32_t value) { return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(value)); }
inline const HKEY HKEY_CLASSES_ROOT = RootKeyHandle(static_cast<std::int32_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = RootKeyHandle(static_cast<std::int32_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = RootKeyHandle(static_cast<std::int32_t>(0x80000002u));
inline const HKEY HKEY_USERS = RootKeyHandle(static_cast<std::int32_t>(0x80000003u));
inline const HKEY HKEY_PERFORMANCE_DATA = RootKeyHandle(static_cast<std::int32_t>(0x80000004u));
inline const HKEY HKEY_CURRENT_CONFIG = RootKeyHandle(static_cast<std::int32_t>(0x80000005u));
inline const HKEY HKEY_DYN_DATA = RootKeyHandle(static_cast<std::int32_t>(0x80000006u));

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_CANTWRITE = 1013;
constexpr DWORD ERROR_KEY_DELETED = 1018;

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     void* security, PHKEY result, DWORD* disposition);
LONG RegCloseKey(HKEY key);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null, only the type and the size are given.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Subkeys in case-blind alphabetical order; nameSize counts characters, the zero included.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, LPSTR keyClass,
                   DWORD* classSize, void* lastWriteTime);

namespace win32 {
// The folder of the store: $XDG_CONFIG_HOME/quendrilax, else ~/.config/quendrilax.
std::string RegistryFolder();
// Whether the store can keep a key or value of this name: a line of its text holds every
// name but one with a line break, so creating such a key or setting such a value is
// refused (ERROR_INVALID_PARAMETER) before anything changes.
bool RegistryHoldsName(std::string_view name);
}  // namespace win32
