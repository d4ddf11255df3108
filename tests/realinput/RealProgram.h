#pragma once
// The program started on the test's X server, its main window shown and focused, ready for
// the user's keys and clicks. Base is the test class (testing::TestWithParam<...> for a table).
#include <gtest/gtest.h>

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

    TAppSession app;
};
