#pragma once
// A working directory made from the shipped Resource templates (libPath set to the built
// library), the program's three start-up objects made in it, and every dialog scripted.
// Each test runs in its own process (gtest_discover_tests), so the application object's
// state never leaks from one test into another.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "vcl/core/AnsiString.h"
#include "vcl/gui/DialogService.h"

class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The three objects of the program entry, in its order (no message loop).
    void CreateForms();
    // What the first showing of the main window runs; the start-up picture is answered by
    // the script (queue it first, or CloseStartPicture() does it).
    void RunStartup();
    void CloseStartPicture();

    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path ResourcePath(const std::string& name) const { return dir_ / "Resource" / name; }
    void SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value);
    AnsiString GetIni(const std::string& file, const char* section, const char* key, const AnsiString& def = "#missing");
    bool HasKey(const std::string& file, const char* section, const char* key);
    void WriteFile(const std::string& relative, const std::string& text);

    TDialogScript script;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// Texts in test failure messages.
inline void PrintTo(const AnsiString& text, std::ostream* os) { *os << '"' << text.str() << '"'; }
