/*
 * Loads a shared library through the Windows-style calls, binds an export by its name and calls
 * it, then checks that bad paths, names and handles give null or FALSE.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "win32/Module.h"

namespace {

using AnswerFn = int (*)();

TEST(ModuleTest, LoadsByCaselessWindowsPathAndBindsByName) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Lib");
    std::filesystem::copy_file(QX_TEST_MODULE, dir.path() / "Lib" / "QxModule.so");
    // The copy was stored as Lib/QxModule.so, so this path resolves only if case is ignored and
    // the backslash is taken as a folder separator.
    HMODULE module = LoadLibraryA((dir / "lib\\qxmodule.SO").c_str());
    ASSERT_NE(module, nullptr);
    auto answer = reinterpret_cast<AnswerFn>(GetProcAddress(module, "QxTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(FreeLibrary(module), TRUE);
}

TEST(ModuleTest, FailuresGiveNull) {
    TempDir dir;
    dir.Write("notalib.so", "plain text");
    EXPECT_EQ(LoadLibraryA((dir / "missing.so").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA((dir / "notalib.so").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "x"), nullptr);
    EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

}  // namespace
