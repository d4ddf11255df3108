// The test window's keys as the user presses them against the stand-in radio: one press of
// a key acts once, also on a focused button, and in the adjusting state Enter stores the
// value whichever control has the focus.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Main.h"
#include "RadioLink.h"
#include "RealInput.h"
#include "RealProgram.h"
#include "test/TestMain.h"
#include "vcl/core/IniFiles.h"

namespace {

class TestWindowKeys : public RealProgramTest<> {
protected:
    void SetUp() override {
        // The frames a key sends are compared as a list: the roomy pause keeps a late answer
        // from making one be sent again.
        app.SetIni("config.ini", "default", "nWaitMscnd", AnsiString(kRoomyLink.waitInterval));
        RealProgramTest::SetUp();
        ASSERT_EQ(frmMain->WaitInterval, kRoomyLink.waitInterval);
        radio = std::make_unique<TRadioLink>(app.Dir(), app.XdgDir(), std::vector<std::string>{"--test-command", "TESTMOD"});
        frmMain->DataRead = 1;  // as after a read
        frmMain->AccessLevel = 1;
    }

    // The test mode with the window shown and focused; the body leaves it in state 0.
    void Visit(const std::function<void(TTestMain&)>& body) {
        bool shown = false;
        app.script.RunModal(
            [&](TCustomForm& form) {
                shown = true;
                RealActivate(&form);
                body(static_cast<TTestMain&>(form));
            },
            mrCancel);
        frmMain->EnterTestMode();
        EXPECT_TRUE(shown);
    }
    std::vector<std::string> KindsSince(std::size_t mark) const {
        std::vector<std::string> kinds = radio->FrameKinds();
        kinds.erase(kinds.begin(), kinds.begin() + std::min(mark, kinds.size()));
        return kinds;
    }

    std::unique_ptr<TRadioLink> radio;
};

TEST_F(TestWindowKeys, EnterOnTheFocusedTuningButtonOnlyEntersTheTuningMode) {
    Visit([&](TTestMain& w) {
        w.BtnTurn->SetFocus();
        RealKey("Return");
        EXPECT_EQ(w.TestWindowState, 1);
        EXPECT_EQ(w.btnTuning->Caption().str(), "Tuning") << "an item was opened";
        RealKey("Escape");  // leaves the tuning mode
        EXPECT_EQ(w.TestWindowState, 0);
    });
}

TEST_F(TestWindowKeys, EnterOnTheFocusedInputButtonSendsOnce) {
    Visit([&](TTestMain& w) {
        w.BtnInput->SetFocus();
        const std::size_t mark = radio->FrameKinds().size();
        RealKey("Return");
        EXPECT_EQ(KindsSince(mark), (std::vector<std::string>{"CHANNEL", "SIGNAL", "KEY"}));
    });
}

TEST_F(TestWindowKeys, EnterStoresTheValueWhileAStepButtonHasTheFocus) {
    Visit([&](TTestMain& w) {
        RealKey("F10");
        ASSERT_EQ(w.TestWindowState, 1);
        RealKey("Return");  // opens the selected item
        ASSERT_EQ(w.TestWindowState, 2);
        const int value = w.editCurrentValue->Text().ToInt();
        ASSERT_LT(value, 255);
        RealClick(w.bbtnInc);
        ASSERT_TRUE(w.bbtnInc->Focused());
        EXPECT_EQ(w.editCurrentValue->Text().ToInt(), value + 1);
        RealKey("Return");
        EXPECT_EQ(w.TestWindowState, 1) << "the value was not stored";
        EXPECT_EQ(w.editCurrentValue->Text().ToInt(), value + 1);
        const AnsiString name = frmMain->TuningItemName(static_cast<unsigned>(w.rgTuningIItems->ItemIndex()));
        EXPECT_EQ(app.Ini("CurrentSet.ini", "tuningitem", name.c_str()).ToIntDef(-1), value + 1);
        RealKey("Escape");  // leaves the tuning mode and closes
    });
}

}  // namespace
