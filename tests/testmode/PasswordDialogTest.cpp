// The test access dialog: the level each typed text gives, the write-test tool button, the
// ways to confirm or leave it, and its instances.
#include <gtest/gtest.h>

#include <QTest>

#include "Main.h"
#include "RowNames.h"
#include "TestModeKit.h"
#include "test/Password.h"

namespace {

using qxtest::PrintTo;

// The first two ways confirm the dialog and close it with mrOk; the last two leave it with
// mrCancel and must not touch the access level.
enum class Finish { OkButton, EnterKey, ExitButton, EscKey };

class PasswordDialog : public testing::Test {
protected:
    void SetUp() override { session.Start(); }

    // Opens the dialog from the main window, types text and finishes as given; the result
    // the dialog closed with.
    TModalResult Enter(const std::string& text, Finish finish) {
        TModalResult result = mrNone;
        // The handler is queued before the dialog opens, because ShowPasswordDialog returns only
        // after the dialog has closed. It may hold references to the locals here, since it runs
        // within that call.
        session.script.RunModal(
            [&](TCustomForm& form) {
                // The cast is unchecked: the next modal form must be the password dialog, so a
                // test must not let another form open in between.
                auto& dialog = static_cast<TfrmPwd&>(form);
                UserType(dialog.edtPassword, text);
                switch (finish) {
                    case Finish::OkButton: dialog.btnOk->Click(); break;
                    case Finish::EnterKey: UserKey(dialog.edtPassword, Qt::Key_Return); break;
                    case Finish::ExitButton: dialog.btnExit->Click(); break;
                    case Finish::EscKey: UserKey(dialog.edtPassword, Qt::Key_Escape); break;
                }
                // Read after the click or key, which sets it. The mrNone passed below goes with a
                // handler that ends the dialog itself; a handler that only looks passes a result
                // such as mrCancel.
                result = dialog.ModalResult;
            },
            mrNone);
        frmMain->ShowPasswordDialog();
        return result;
    }

    // Level and button are separate state in the main window, so both are set to give the picture
    // a level-2 code leaves behind.
    void StartAtLevelTwo() {
        frmMain->AccessLevel = 2;
        frmMain->tbtnWriteTest->Visible = true;
    }

    TSession session;
};

struct LevelCase {
    const char* name;
    const char* typed;
    int level;
};

const LevelCase kLevels[] = {
    {"LevelOneCode", kLevel1Code, 1}, {"LevelTwoCode", kLevel2Code, 2}, {"Wrong", "tuner2", 0},
    {"Empty", "", 0},                 {"OtherCase", "Tuner1", 0},       {"TrailingBlank", "tuner1 ", 0},
};

// PasswordDialog already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PasswordLevels : public PasswordDialog, public testing::WithParamInterface<LevelCase> {};

TEST_P(PasswordLevels, OkSetsTheLevelAndTheToolButton) {
    EXPECT_EQ(Enter(GetParam().typed, Finish::OkButton), mrOk);
    EXPECT_EQ(frmMain->AccessLevel, GetParam().level);
    // Level 1 is not enough for the write-test button: it shows for level 2 alone.
    EXPECT_EQ(frmMain->tbtnWriteTest->Visible, GetParam().level == 2);
    EXPECT_TRUE(session.TakeMessages().empty());  // a wrong code is not reported
}

INSTANTIATE_TEST_SUITE_P(Typed, PasswordLevels, testing::ValuesIn(kLevels),
                         qxtest::RowName{});

TEST_F(PasswordDialog, LevelOneCodeHidesTheButtonOfLevelTwo) {
    StartAtLevelTwo();
    Enter(kLevel1Code, Finish::OkButton);
    EXPECT_EQ(frmMain->AccessLevel, 1);
    EXPECT_FALSE(frmMain->tbtnWriteTest->Visible);
}

// OK with a wrong code is not a failed attempt that keeps the old level: it sets the level to 0
// and hides the button.
TEST_F(PasswordDialog, WrongCodeTakesAwayLevelTwo) {
    StartAtLevelTwo();
    Enter("guess", Finish::OkButton);
    EXPECT_EQ(frmMain->AccessLevel, 0);
    EXPECT_FALSE(frmMain->tbtnWriteTest->Visible);
}

TEST_F(PasswordDialog, EnterInTheEditActsAsOk) {
    EXPECT_EQ(Enter(kLevel2Code, Finish::EnterKey), mrOk);
    EXPECT_EQ(frmMain->AccessLevel, 2);
    EXPECT_TRUE(frmMain->tbtnWriteTest->Visible);
    EXPECT_EQ(frmPwd->edtPassword->Text(), kLevel2Code);  // the key itself reached nothing else
}

TEST_F(PasswordDialog, ExitAndEscChangeNothing) {
    // Each way out is tried in both directions: a wrong text that OK would turn from level 2 into
    // 0, then a right code that OK would turn from 0 into 1.
    for (Finish finish : {Finish::ExitButton, Finish::EscKey}) {
        StartAtLevelTwo();
        EXPECT_EQ(Enter("wrong", finish), mrCancel);
        EXPECT_EQ(frmMain->AccessLevel, 2);
        EXPECT_TRUE(frmMain->tbtnWriteTest->Visible);
        // Back to level 0 by hand, so that a code taken over by mistake would show as a change.
        frmMain->AccessLevel = 0;
        frmMain->tbtnWriteTest->Visible = false;
        Enter(kLevel1Code, finish);
        EXPECT_EQ(frmMain->AccessLevel, 0);
        EXPECT_FALSE(frmMain->tbtnWriteTest->Visible);
    }
}

TEST_F(PasswordDialog, EveryShowingIsANewInstanceThatStays) {
    Enter("first", Finish::ExitButton);
    // Kept before the second showing, because frmPwd then points to the new instance.
    TfrmPwd* first = frmPwd;
    // A start value that differs from the expected empty text, so the check also fails if the
    // handler never ran.
    AnsiString shownAtStart = "#not shown";
    session.script.RunModal([&](TCustomForm& form) { shownAtStart = static_cast<TfrmPwd&>(form).edtPassword->Text; },
                            mrCancel);
    frmMain->ShowPasswordDialog();
    EXPECT_NE(frmPwd, first);
    EXPECT_EQ(shownAtStart, "");
    EXPECT_EQ(first->edtPassword->Text(), "first");  // still alive, owned by the application
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(frmPwd->edtPassword->PasswordChar(), '*');
}

// A setting that no code can match is named in one message; the other setting still works.
struct BadSettingCase {
    const char* name;
    const char* level1;  // nullptr: the key is missing; "#" the session's good setting
    const char* level2;
    const char* named;   // the keys the message names
    int levelOfCodeOne;  // what the level-1 code then gives
    int levelOfCodeTwo;
};

// A bad setting takes away its own level only: in FirstMissing code one gives 0 while code two
// still gives 2. Just the last row loses both.
const BadSettingCase kBadSettings[] = {
    {"FirstMissing", nullptr, "#", "AccessCode1.", 0, 2},
    {"FirstEmpty", "", "#", "AccessCode1.", 0, 2},
    {"SecondInTheClear", "#", kLevel2Code, "AccessCode2.", 1, 0},
    {"SecondSaltedDigest", "#", "feedbeef:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "AccessCode2.", 1, 0},
    {"SecondCut", "#", "$argon2id$v=19$m=8,t=1,p=1$SfKlwXNpPb7fEWKEPbAZSw", "AccessCode2.", 1, 0},
    {"Both", "", nullptr, "AccessCode1, AccessCode2.", 0, 0},
};

class BadAccessSettings : public PasswordDialog, public testing::WithParamInterface<BadSettingCase> {
protected:
    // A null value deletes the key, "#" leaves the session's good setting, and other text is
    // written, the empty one included. Null is tested first because a std::string cannot be made
    // from it.
    void Set(const char* key, const char* value) {
        if (!value) {
            session.DeleteIniKey("config.ini", "default", key);
        } else if (std::string(value) != "#") {
            session.SetIni("config.ini", "default", key, value);
        }
    }
};

TEST_P(BadAccessSettings, AreNamedWithWhatTheyMustHold) {
    const BadSettingCase& c = GetParam();
    // Written after SetUp has started the session, so the dialog must take the settings as they
    // stand when it is used, not as they were at the start.
    Set("AccessCode1", c.level1);
    Set("AccessCode2", c.level2);
    const int levels[] = {c.levelOfCodeOne, c.levelOfCodeTwo};
    const char* codes[] = {kLevel1Code, kLevel2Code};
    // The message is due on both rounds, even when the typed code belongs to the good setting:
    // SecondInTheClear grants level 1 to code one and still names AccessCode2.
    for (int i = 0; i < 2; ++i) {
        session.script.Answer(mrOk);
        Enter(codes[i], Finish::OkButton);
        EXPECT_EQ(frmMain->AccessLevel, levels[i]) << codes[i];
        const std::vector<std::string> messages = session.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        // The full stop in the expected name closes the list: "AccessCode1." is not found in
        // "AccessCode1, AccessCode2.", so a key named in excess fails the row.
        EXPECT_NE(messages[0].find("config.ini [default]: " + std::string(c.named)), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("Argon2id hash ($argon2id$...) that qx-accesscode prints"), std::string::npos)
            << messages[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, BadAccessSettings, testing::ValuesIn(kBadSettings),
                         qxtest::RowName{});

// The settings are judged on OK, not on opening or leaving: with AccessCode1 empty, Exit brings up
// no message, so no answer is scripted.
TEST_F(PasswordDialog, LeavingWithABadSettingSaysNothing) {
    session.SetIni("config.ini", "default", "AccessCode1", "");
    Enter(kLevel1Code, Finish::ExitButton);
    EXPECT_TRUE(session.TakeMessages().empty());
}

TEST_F(PasswordDialog, EnglishTextsStayFromTheForm) {
    // The captions can be read after the dialog has closed because the instance stays alive behind
    // frmPwd.
    Enter("", Finish::ExitButton);
    EXPECT_EQ(frmPwd->Caption(), "Password");
    EXPECT_EQ(frmPwd->lblPassword->Caption(), "Password:");
    EXPECT_EQ(frmPwd->btnOk->Caption(), "&Ok");
    EXPECT_EQ(frmPwd->btnExit->Caption(), "E&xit");
}

class ChinesePasswordDialog : public PasswordDialog {
protected:
    // Replaces the base SetUp instead of calling it: LANGUAGE has to be in config.ini before the
    // session starts.
    void SetUp() override {
        session.SetIni("config.ini", "default", "LANGUAGE", "1");
        session.Start();
    }
};

TEST_F(ChinesePasswordDialog, ShowsChineseTexts) {
    ASSERT_EQ(frmMain->Language, 1);
    Enter(kLevel1Code, Finish::OkButton);
    EXPECT_EQ(frmMain->AccessLevel, 1);
    EXPECT_EQ(frmPwd->Caption(), "密码输入窗");
    EXPECT_EQ(frmPwd->lblPassword->Caption(), "密码：");
    EXPECT_EQ(frmPwd->btnOk->Caption(), "确定(&O)");
    EXPECT_EQ(frmPwd->btnExit->Caption(), "退出(&x)");
}

TEST_F(ChinesePasswordDialog, NamesABadSettingInChinese) {
    session.SetIni("config.ini", "default", "AccessCode2", "");
    session.script.Answer(mrOk);
    Enter(kLevel1Code, Finish::OkButton);
    EXPECT_EQ(frmMain->AccessLevel, 1);
    const std::vector<std::string> messages = session.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The Chinese full stop right after the key ends the list, so AccessCode2 must be the last one
    // named.
    EXPECT_NE(messages[0].find("中缺少或格式错误：AccessCode2。"), std::string::npos) << messages[0];
}

}  // namespace
