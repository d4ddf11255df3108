/*
 * Checks how the decimal separator is found: from the sDecimal text in the user's registry
 * settings if there is one, and otherwise from the locale environment variables. The fixture
 * points XDG_CONFIG_HOME at a temporary folder and clears LC_ALL, LC_NUMERIC and LANG, so a test
 * starts with neither source set. A result of 0 means that no separator is known.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "TempDir.h"
#include "win32/Locale.h"
#include "win32/Registry.h"

namespace {

class LocaleTest : public ::testing::Test {
protected:
    void SetDecimal(const char* text, DWORD type = REG_SZ) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, "sDecimal", 0, type, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::strlen(text) + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    TempDir config;
    // Takes its path from config, so config must stay declared above it: members are built in the
    // order of their declaration.
    EnvGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};
    EnvGuard all{"LC_ALL", nullptr};
    EnvGuard numeric{"LC_NUMERIC", nullptr};
    EnvGuard lang{"LANG", nullptr};
};

TEST_F(LocaleTest, NothingSetKnowsNoSeparator) {
    EXPECT_EQ(win32::UserDecimalSeparator(), 0);
    SetDecimal("");
    EXPECT_EQ(win32::UserDecimalSeparator(), 0);
}

TEST_F(LocaleTest, RegistryValueWinsOverLocale) {
    setenv("LANG", "C", 1);
    EXPECT_EQ(win32::UserDecimalSeparator(), '.');
    // Only the first character of the setting counts, so ",;" gives ','.
    SetDecimal(",;");
    EXPECT_EQ(win32::UserDecimalSeparator(), ',');
    SetDecimal("5", REG_BINARY);  // a setting that holds no text names no separator
    EXPECT_EQ(win32::UserDecimalSeparator(), 0);
}

TEST_F(LocaleTest, LocaleVariablesInPrecedence) {
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(win32::LocaleDecimalSeparator(), '.');
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);  // named but not installed
    // LANG still names a usable locale here, but LC_ALL comes first and its failure is final:
    // there is no fall back to '.'.
    EXPECT_EQ(win32::LocaleDecimalSeparator(), 0);
    // newlocale returns null where the German locale is not installed, and the check is then left
    // out.
    if (locale_t de = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
        freelocale(de);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        EXPECT_EQ(win32::LocaleDecimalSeparator(), ',');
    }
}

}  // namespace
