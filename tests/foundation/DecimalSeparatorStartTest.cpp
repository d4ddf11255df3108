#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "TempDir.h"
#include "vcl/core/SysUtils.h"
#include "win32/Registry.h"

// In a program of its own: nothing may take the separator before these cases do.
namespace {

// The separator is taken once, at first use: each case runs in a fresh child process.
int SeparatorOfAFreshProcess(const std::function<void()>& prepare) {
    pid_t child = fork();
    if (child == 0) {
        prepare();
        _exit(static_cast<unsigned char>(GetDecimalSeparator()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConversionTest, DecimalSeparatorStartsFromTheRegistryElseTheLocale) {
    TempDir config;
    EnvGuard xdg("XDG_CONFIG_HOME", config.path().c_str());
    EnvGuard all("LC_ALL", nullptr);
    EnvGuard numeric("LC_NUMERIC", nullptr);
    EnvGuard lang("LANG", nullptr);
    EXPECT_EQ(SeparatorOfAFreshProcess([] {}), '.');
    EXPECT_EQ(SeparatorOfAFreshProcess([] {
                  HKEY key = nullptr;
                  RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr);
                  RegSetValueExA(key, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(","), 2);
                  RegCloseKey(key);
              }),
              ',');
}

}  // namespace
