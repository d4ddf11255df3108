/*
 * Finds the decimal separator by asking the registry store first and the C library's locale data
 * second. The two sources are kept apart by an optional, so a stored setting without text still
 * counts as an answer and stops the search.
 */
#include "win32/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "win32/Registry.h"

namespace win32 {
namespace {

// The setting's first character; 0 for a setting that holds no text (empty, or a value
// of another type); nothing when the key or the value is missing.
std::optional<char> RegistryDecimalSeparator() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::string value;
    // The first query has no buffer and fetches only type and size; the second reads the data into
    // a string of that size.
    const bool exists = RegQueryValueExA(key, "sDecimal", nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (exists && size > 0) {
        value.resize(size);
        if (RegQueryValueExA(key, "sDecimal", nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
            value.clear();
    }
    RegCloseKey(key);
    if (!exists) return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return 0;
    return value.empty() ? 0 : value[0];
}

}  // namespace

char LocaleDecimalSeparator() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = getenv(variable);
        // A variable set to an empty string counts as not set, so the next one is tried.
        if (!name || !*name) continue;
        locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        // A named locale that cannot be loaded ends the search; later variables are not tried.
        if (!loc) return 0;
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        const char c = (radix && *radix) ? radix[0] : 0;
        // The radix string belongs to the locale, so its character is copied out before this.
        freelocale(loc);
        return c;
    }
    return 0;
}

char UserDecimalSeparator() {
    // Tests whether a setting exists, not its character: a stored 0 is returned as it is.
    if (const std::optional<char> setting = RegistryDecimalSeparator()) return *setting;
    return LocaleDecimalSeparator();
}

}  // namespace win32
