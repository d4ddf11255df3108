#pragma once
// One root key of the registry store as a REGEDIT4 text: a [ROOT\path] header per key and
// "name"=data lines for its values (strings quoted, dword:, hex: and hex(n): lists).
// Key and value names compare without regard to ASCII case and keep the case they were
// created with.
#include <string>
#include <string_view>
#include <vector>

#include "win32/Types.h"

namespace win32 {

struct RegistryValue {
    std::string name;  // empty: the key's default value
    DWORD type = 0;
    std::string data;  // the raw bytes, a string's terminating zero included
};

struct RegistryKey {
    std::string path;  // below the root, names joined by '\'; empty for the root itself
    std::vector<RegistryValue> values;
};

class RegistryFile {
public:
    // rootName is the root's text, such as HKEY_CURRENT_USER; keys of other roots are ignored.
    RegistryFile(std::string_view text, std::string rootName);

    std::string Text() const;

    const RegistryKey* Find(std::string_view path) const;
    RegistryKey* Find(std::string_view path);
    // The key, created with every missing key above it.
    RegistryKey& Create(std::string_view path);
    // The names of the direct subkeys, in case-blind alphabetical order.
    std::vector<std::string> Subkeys(std::string_view path) const;
    void Remove(std::string_view path);  // the key alone; the caller checks for subkeys

    static RegistryValue* FindValue(RegistryKey& key, std::string_view name);
    static const RegistryValue* FindValue(const RegistryKey& key, std::string_view name);

    // "A\\B\\\\C" -> "A\B\C": empty names dropped.
    static std::string Normalize(std::string_view path);

private:
    void ParseKeyLine(std::string_view line, RegistryKey*& current);
    static bool ParseValue(std::string_view line, RegistryValue& value);

    std::string rootName_;
    std::vector<RegistryKey> keys_;  // the root first
};

}  // namespace win32
