#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TempDir.h"
#include "win32/System.h"

namespace {

// LC_ALL wins over LC_MESSAGES, and that over LANG; an empty LC_ALL counts as unset. The low ten
// bits hold the language and the rest the region: 0x0804 is language 4, region 2. An unknown
// language gives 0x0400, and no locale at all gives US English.
TEST(SystemTest, LanguageIdentifierFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LANGID expected;
    } const cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", 0x0804},
        {nullptr, nullptr, "zh_TW.UTF-8", 0x0404},
        {nullptr, nullptr, "zh", 0x0804},
        {nullptr, nullptr, "en_US.UTF-8", 0x0409},
        {nullptr, nullptr, "en_GB", 0x0809},
        {nullptr, nullptr, "de_DE.UTF-8@euro", 0x0407},
        {nullptr, nullptr, "C.UTF-8", 0x0409},
        {nullptr, nullptr, nullptr, 0x0409},
        {nullptr, nullptr, "tlh_XX", 0x0400},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", 0x0804},
        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", 0x0409},
        {"", "zh_HK.UTF-8", "en_US", 0x0C04},
    };
    for (const auto& c : cases) {
        EnvGuard all("LC_ALL", c.lcAll);
        EnvGuard messages("LC_MESSAGES", c.lcMessages);
        EnvGuard lang("LANG", c.lang);
        EXPECT_EQ(GetSystemDefaultLangID(), c.expected) << (c.lang ? c.lang : "-");
    }
}

// The ticks are milliseconds: at least the sleep, at most the time that passed around it.
TEST(SystemTest, TickCountFollowsSleep) {
    const auto began = std::chrono::steady_clock::now();
    const DWORD before = GetTickCount();
    Sleep(30);
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives 32.
    const DWORD elapsed = GetTickCount() - before;
    const auto passed = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    EXPECT_GE(elapsed, 30u);
    EXPECT_LE(elapsed, static_cast<DWORD>(passed.count()) + 1);  // a tick begun before the sleep
}

TEST(SystemTest, SplitsCommandLines) {
    using V = std::vector<std::string>;
    EXPECT_EQ(win32::SplitCommandLine("hh.exe Help\\eQXHelp.chm"), (V{"hh.exe", "Help\\eQXHelp.chm"}));
    // Quotes may open in the middle of an argument, so c"d e" becomes one piece, and an empty pair
    // still counts as an argument.
    EXPECT_EQ(win32::SplitCommandLine("  \"a b\"  c\"d e\" \"\" "), (V{"a b", "cd e", ""}));
    EXPECT_EQ(win32::SplitCommandLine(""), V{});
}

class WinExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = win32::ProcessSeam().Register([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
        dir.Write("Help/eQXHelp.chm", "chm");
        // The fake viewer writes its first argument to a file named opened in its own folder.
        dir.Write("bin/xdg-open", "#!/bin/sh\necho \"$1\" > \"${0%/*}/opened\"\n");
        std::filesystem::permissions(dir / "bin/xdg-open", std::filesystem::perms::owner_all);
    }
    // The seam outlives the test and the recorder refers to this object, so the old starter must
    // go back.
    void TearDown() override { win32::ProcessSeam().Register(previous); }

    TempDir dir;
    // PATH holds this folder alone, so an installed xdg-open cannot be found.
    EnvGuard path{"PATH", (dir / "bin").c_str()};
    std::vector<std::vector<std::string>> started;
    win32::ProcessStarter previous;
};

TEST_F(WinExecTest, KnownProgramsMapToTheirLinuxCounterparts) {
    CwdGuard cwd(dir.path());
    EXPECT_GT(WinExec("Quendrilax.exe", SW_SHOW), 31u);
    EXPECT_GT(WinExec("hh.exe help\\EQXHELP.CHM", SW_SHOW), 31u);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], std::vector<std::string>{std::filesystem::read_symlink("/proc/self/exe").string()});
    // The backslash and the wrong case are resolved to the file's real name on disk.
    EXPECT_EQ(started[1], (std::vector<std::string>{"xdg-open", "Help/eQXHelp.chm"}));
}

TEST_F(WinExecTest, UnknownProgramOrMissingFileIsNotFound) {
    CwdGuard cwd(dir.path());
    EXPECT_EQ(WinExec("hh.exe Help\\cQXHelp.chm", SW_SHOW), 2u);
    EXPECT_EQ(WinExec("notepad.exe x", SW_SHOW), 2u);
    EXPECT_EQ(WinExec("", SW_SHOW), 2u);
    // Now the help file exists, but the viewer for it does not.
    std::filesystem::remove(dir / "bin/xdg-open");
    EXPECT_EQ(WinExec("hh.exe Help\\eQXHelp.chm", SW_SHOW), 2u);
    EXPECT_TRUE(started.empty());
}

TEST_F(WinExecTest, RealStartRunsTheViewerDetached) {
    win32::ProcessSeam().Register(nullptr);  // the real one
    CwdGuard cwd(dir.path());
    ASSERT_GT(WinExec("hh.exe Help\\eQXHelp.chm", SW_SHOW), 31u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The start does not wait for the script, so the file may be missing or still empty at first;
    // both read as empty text.
    while (dir.Read("bin/opened").empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(dir.Read("bin/opened"), "Help/eQXHelp.chm\n");
}

}  // namespace
