#pragma once
// The user's decimal separator, as Windows keeps it in the registry, with the locale in
// its place on a system where nobody has set that value.

namespace win32 {

// The first character of HKEY_CURRENT_USER\Control Panel\International sDecimal in the
// registry store when that value exists (0 when it is empty or no text), else the radix
// character of the locale named by LC_ALL, LC_NUMERIC or LANG (the first one set); 0 when
// neither knows one.
char UserDecimalSeparator();

// The locale part alone; 0 when no locale is named or the named one is not installed.
char LocaleDecimalSeparator();

}  // namespace win32
