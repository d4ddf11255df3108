// Every window of the program, in English and in Chinese, with its language's texts set by
// the program's own code (start-up, the windows' show handlers, a read from the radio, the
// test window's three states), draws each text whole: no caption, label, button, check box,
// group title, column title, list entry, combo text, edit text or status text leaves its
// room or lies under another control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Main.h"
#include "RadioLink.h"
#include "RowNames.h"
#include "Start.h"
#include "test/TestMain.h"
#include "vcl/gui/TextFit.h"

namespace {

class TextsFit : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        session_ = std::make_unique<TAppSession>(TSessionConfig{.language = GetParam()});
        session_->WriteFile("IsDebug.txt", "");  // every window may be opened
        radio_ = std::make_unique<TRadioLink>(session_->Dir(), session_->XdgDir(),
                                              std::vector<std::string>{"--test-command", "TESTMOD"});
        session_->Start();
        session_->script.Answer(mrYes);  // read from the radio: the grid gets its texts
        frmMain->tbReadPhoneClick(frmMain);
        ASSERT_EQ(frmMain->DataRead, 1);
    }
    void TearDown() override { session_->EndForms(); }

    // The window's texts that do not fit, noted with what was on the screen.
    void Look(TWinControl* window, const std::string& when) {
        ++looked_;
        for (const TTextOverflow& o : TextsThatDoNotFit(window)) {
            std::ostringstream line;
            line << when << ": " << o.control.str() << " " << o.part.str() << " \"" << o.text.str() << "\" needs "
                 << o.needed << " px " << o.side.str() << ", has " << o.room;
            if (!o.coveredBy.IsEmpty()) line << " (under " << o.coveredBy.str() << ")";
            cut_.push_back(line.str());
        }
    }
    // Runs the command that opens a window and looks at the window while it is shown.
    void Visit(const std::string& when, const std::function<void()>& command,
               const std::function<void(TCustomForm&)>& more = {}) {
        const int before = looked_;
        session_->script.RunModal(
            [&](TCustomForm& form) {
                Look(&form, when);
                if (more) more(form);
            },
            mrCancel);
        command();
        EXPECT_GT(looked_, before) << when << " did not open";
    }

    std::unique_ptr<TAppSession> session_;
    std::unique_ptr<TRadioLink> radio_;
    std::vector<std::string> cut_;
    int looked_ = 0;
};

TEST_P(TextsFit, InEveryWindow) {
    Look(frmMain, "main window after a read");
    Look(frmStart, "start-up picture");
    Visit("channel editor, used row", [] { frmMain->Button1Click25(frmMain); });
    Visit("channel editor, empty row", [] { frmMain->Button16Click2(frmMain); });
    Visit("port dialog", [] { frmMain->ShowCommPortDialog(); });
    Visit("key assignment dialog", [] { frmMain->ShowKeyAssigDialog(); });
    Visit("model type dialog", [] { frmMain->ShowModelInfoDialog(); });
    Visit("optional features dialog", [] { frmMain->ShowOptFeatureDialog(); });
    Visit("custom band dialog", [] { frmMain->ShowCustomModelDialog(); });
    Visit("about box", [] { frmMain->ShowAboutDialog(); });
    Visit("access dialog", [] { frmMain->ShowPasswordDialog(); });
    Visit("test frequency table", [] { frmMain->ShowTestSetDialog(); });
    Visit("tuning values list", [] { frmMain->tbtnWriteTestClick(frmMain); });
    Visit(
        "test window", [] { frmMain->EnterTestMode(); },
        [this](TCustomForm& form) {
            auto& window = static_cast<TTestMain&>(form);
            window.BtnTurnClick(&window);
            ASSERT_EQ(window.TestWindowState, 1);
            Look(&window, "test window, tuning mode");
            window.btnTuningClick(&window);
            ASSERT_EQ(window.TestWindowState, 2);
            Look(&window, "test window, item open");
            window.btnTuningClick(&window);
            window.BtnTurnClick(&window);
            ASSERT_EQ(window.TestWindowState, 0);
        });
    std::string all;
    for (const std::string& line : cut_) all += "\n  " + line;
    EXPECT_TRUE(cut_.empty()) << cut_.size() << " texts do not fit:" << all;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, testing::Values(0, 1), qxtest::LanguageName{});

}  // namespace
