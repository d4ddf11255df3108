#pragma once
// The program started up in a working directory of its own (the shipped Resource templates,
// libPath naming the built library, a config folder of its own), with every dialog answered
// by a script. Each test runs in a process of its own, so nothing of the application object
// leaks from one test into another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "vcl/core/AnsiString.h"
#include "vcl/gui/DialogService.h"
#include "vcl/gui/Forms.h"

class DialogFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's three start-up objects and the first showing of the main window, in
    // the language given (config.ini [default] LANGUAGE).
    void Start(int language);

    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path XdgDir() const { return dir_ / "xdg"; }
    AnsiString Ini(const std::string& file, const char* section, const char* key,
                   const AnsiString& fallback = "#missing") const;
    void SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value);
    void DeleteIniKey(const std::string& file, const char* section, const char* key);
    // The file's bytes, to see that a dialog wrote nothing.
    std::string FileBytes(const std::string& file) const;

    // The next modal form, as the dialog class the test expects; `run` acts as the user.
    // The form closes with the ModalResult it got, else with `unanswered`.
    template <class Dialog>
    void NextDialog(std::function<void(Dialog&)> run, TModalResult unanswered = mrCancel) {
        script.RunModal(
            [run](TCustomForm& form) {
                auto* dialog = dynamic_cast<Dialog*>(&form);
                ASSERT_NE(dialog, nullptr) << "another window opened: " << form.ClassName().str();
                run(*dialog);
            },
            unanswered);
    }
    // The modal forms shown so far.
    int ModalFormsShown() const;
    // Runs a command as the message loop does: an error that escapes it is shown by the
    // application's exception display.
    void AsMessageLoop(const std::function<void()>& command);

    // Puts a used channel into row `row` of the grid (receive frequency only).
    void UseRow(int row, const char* receive = "460.12500");

    TDialogScript script;

private:
    std::filesystem::path ResourcePath(const std::string& file) const { return dir_ / "Resource" / file; }
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// Test failure messages show texts as texts.
inline void PrintTo(const AnsiString& text, std::ostream* os) { *os << '"' << text.str() << '"'; }
