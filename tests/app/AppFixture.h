#pragma once
// The shared session of the program with the templates' own language and link settings, as
// a test fixture: the start-up objects are made and started by the test itself.
#include <gtest/gtest.h>

#include "AppSession.h"

class AppFixture : public testing::Test, protected TAppSession {
protected:
    AppFixture() : TAppSession(TSessionConfig{.language = std::nullopt, .link = std::nullopt}) {}

    void TearDown() override { EndForms(); }

    // What the first showing of the main window runs; the start-up picture is answered by
    // the script (queue it first, or CloseStartPicture() does it).
    void RunStartup();
    void CloseStartPicture();
    // The start-up objects made and started, the picture closed, nothing recorded yet.
    void StartUp();
};
