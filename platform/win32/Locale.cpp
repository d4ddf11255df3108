#include "win32/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

#include "win32/Registry.h"

namespace win32 {
namespace {

char RegistryDecimalSeparator() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::string value;
    if (RegQueryValueExA(key, "sDecimal", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        value.resize(size);
        if (RegQueryValueExA(key, "sDecimal", nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
            value.clear();
    }
    RegCloseKey(key);
    if (type != REG_SZ && type != REG_EXPAND_SZ) return 0;
    return value.empty() ? 0 : value[0];
}

}  // namespace

char LocaleDecimalSeparator() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = getenv(variable);
        if (!name || !*name) continue;
        locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (!loc) return 0;
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        const char c = (radix && *radix) ? radix[0] : 0;
        freelocale(loc);
        return c;
    }
    return 0;
}

char UserDecimalSeparator() {
    if (char c = RegistryDecimalSeparator()) return c;
    return LocaleDecimalSeparator();
}

}  // namespace win32
