// The main window's keys as the user presses them: a letter with Alt is the menu's access
// key (it opens the menu that marks it and runs no command), and the start-up picture
// closes on a key or a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <ostream>

#include "AppSession.h"
#include "Main.h"
#include "RealInput.h"
#include "RealProgram.h"
#include "RowNames.h"
#include "Modul.h"
#include "Start.h"

namespace {

using qxtest::PrintTo;

struct AltLetter {
    const char* name;
    const char* keys;
    const char* menu;  // the title of the menu that opens; none for a letter no menu marks
};

using AltWithALetter = RealProgramTest<testing::TestWithParam<AltLetter>>;

TEST_P(AltWithALetter, OpensTheMenuThatMarksItAndRunsNoCommand) {
    const AltLetter& letter = GetParam();
    const AnsiString status = app.Status(0);
    RealKey(letter.keys);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (letter.menu) {
        ASSERT_NE(menu, nullptr) << "no menu opened";
        EXPECT_EQ(menu->title().toStdString(), letter.menu);
    } else {
        EXPECT_EQ(menu, nullptr) << "a menu opened: " << menu->title().toStdString();
    }
    EXPECT_TRUE(app.script.Shown().empty()) << "a command ran: " << app.script.Shown()[0].Text().str();
    EXPECT_EQ(app.Status(0), status);
    if (menu) RealKey("Escape");
}

INSTANTIATE_TEST_SUITE_P(Keys, AltWithALetter,
                         testing::Values(AltLetter{"Read", "alt+r", nullptr}, AltLetter{"New", "alt+n", nullptr},
                                         AltLetter{"Write", "alt+w", nullptr}, AltLetter{"Setup", "alt+s", "&Setup"},
                                         AltLetter{"File", "alt+f", "&File"}),
                         qxtest::RowName{});

// The picture is shown for real in its own modal loop. It would close itself after 5000 ms;
// here its timer only counts its ticks, so that only the user's input can close it.
class StartPicture : public testing::TestWithParam<bool> {
protected:
    void TearDown() override { app.EndForms(); }
    TAppSession app;
};

TEST_P(StartPicture, ClosesOnTheUsersKeyOrClick) {
    const bool click = GetParam();
    app.CreateForms();
    int ticks = 0;
    DataModule1->Timer1->OnTimer = [&](TObject*) { ++ticks; };
    TRealDialogs real;
    TRealSteps steps;
    steps.ActivateModal();
    if (click) {
        steps.Click([] { return frmStart->Image1->Widget(); });
    } else {
        steps.Key("space");
    }
    steps.Start();
    frmMain->Show();
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(frmStart->Visible());
    EXPECT_FALSE(DataModule1->Timer1->Enabled) << "closing stops the picture's timer (" << ticks << " ticks)";
}

INSTANTIATE_TEST_SUITE_P(Input, StartPicture, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Click" : "Space"; });

}  // namespace
