#pragma once
// The shared session of the program as a test fixture, started in the language a test
// chooses, with what the dialog tests need to act as the user.
#include <gtest/gtest.h>

#include <functional>

#include "AppSession.h"
#include "vcl/gui/DialogService.h"
#include "vcl/gui/Forms.h"

class DialogFixture : public testing::Test, protected TAppSession {
protected:
    void TearDown() override { EndForms(); }

    // The program's three start-up objects and the first showing of the main window, in
    // the language given (config.ini [default] LANGUAGE).
    void Start(int language);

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
};
