// Exports on the registry. The write and read pair work below the current user's
// "MyApplication" key; each call opens its keys afresh and closes them before returning.
#include <cstdint>

#include "utillib/Ostrel.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Registry.h"
#include "vcl/core/SysUtils.h"
#include "win32/Locale.h"
#include "win32/Registry.h"

namespace {

const char* const kWorkKey = "\\MyApplication";

HKEY RootFromInt(int root) { return RootKeyHandle(static_cast<std::int32_t>(root)); }

// Opens the work key (creating it) and then sets the root: the same root keeps the work
// key as the base of relative paths, another root closes it.
void OpenOnWorkKey(TRegistry& reg, int root) {
    reg.OpenKey(kWorkKey, true);
    reg.RootKey = RootFromInt(root);
}

[[noreturn]] void KeyNotCreated(const AnsiString& name) {
    throw ERegistryException(Format("Failed to create key %s", name.c_str()));
}

// A key or value name that the store cannot keep is refused before any key below the work
// key is made, with the error its creation or its setting would raise.
void RefuseNamesTheStoreCannotKeep(const AnsiString& key, const AnsiString& section, const AnsiString& ident) {
    if (!win32::RegistryHoldsName(key.str())) KeyNotCreated(key);
    if (!win32::RegistryHoldsName(section.str())) KeyNotCreated(section);
    if (!win32::RegistryHoldsName(ident.str())) {
        throw ERegistryException(Format("Failed to set data for '%s'", ident.c_str()));
    }
}

}  // namespace

extern "C" {

int WriteRegistry(int root, AnsiString key, AnsiString section, AnsiString ident, AnsiString value) {
    if (key.IsEmpty() || section.IsEmpty() || ident.IsEmpty() || value.IsEmpty()) return 1;
    TRegistry reg;
    OpenOnWorkKey(reg, root);
    RefuseNamesTheStoreCannotKeep(key, section, ident);
    if (!reg.OpenKey(key, false)) {
        reg.CreateKey(key);
        if (!reg.OpenKey(key, false)) return 1;
    }
    if (!reg.OpenKey(section, true)) KeyNotCreated(section);
    reg.WriteString(ident, value);
    return 0;
}

AnsiString ReadRegistry(int root, AnsiString key, AnsiString section, AnsiString ident) {
    if (key.IsEmpty() || section.IsEmpty() || ident.IsEmpty()) return "1";
    TRegistry reg;
    OpenOnWorkKey(reg, root);
    if (!reg.OpenKey(key, false)) return AnsiString();
    if (!reg.OpenKey(section, false) || !reg.ValueExists(ident)) return AnsiString();
    return reg.ReadString(ident);
}

bool DelRegistry(int root, AnsiString key) {
    if (key.IsEmpty()) return true;
    TRegistry reg;
    reg.RootKey = RootFromInt(root);
    return reg.DeleteKey(key);
}

// The registry store's setting when there is one, else the locale's separator; 0 when
// neither names one.
char GetDecimal() { return win32::UserDecimalSeparator(); }

}  // extern "C"
