#pragma once
// The program started on the test's X server, its main window shown and focused, ready for
// the user's keys and clicks. Base is the test class (testing::TestWithParam<...> for a table).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AppSession.h"
#include "Main.h"
#include "RealInput.h"

template <class Base = testing::Test>
class RealProgramTest : public Base {
protected:
    void SetUp() override {
        app.Start();
        RealActivate(frmMain);
    }
    void TearDown() override { app.EndForms(); }

    // The next modal form the program opens is made active, then the steps run on it; it
    // closes afterwards with its modal result, or with `result` when the steps set none.
    // Call before what opens it; the flag tells afterwards whether it was shown.
    std::shared_ptr<bool> WhenShown(std::function<void(TCustomForm&)> steps, TModalResult result = mrCancel) {
        auto shown = std::make_shared<bool>(false);
        app.script.RunModal(
            [shown, steps = std::move(steps)](TCustomForm& form) {
                *shown = true;
                RealActivate(&form);
                steps(form);
            },
            result);
        return shown;
    }

    TAppSession app;
};
