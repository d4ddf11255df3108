// The main window's keyboard map, the about box, help, the language switch and closing.
#include <cctype>

#include "About.h"
#include "AppFixture.h"
#include "Main.h"
#include "Modul.h"
#include "RowNames.h"
#include "StarterProbe.h"
#include "vcl/gui/Menus.h"

namespace {

using qxtest::PrintTo;

class Frame : public AppFixture {
protected:
    void SetUp() override { StartUp(); }
    char Press(char key) {
        frmMain->FormKeyPress(frmMain, key);
        return key;
    }
    WORD Down(WORD key) {
        frmMain->FormKeyDown(frmMain, key, TShiftState());
        return key;
    }
    // Closes the main window as its close box does; whether it stayed open.
    bool CloseStaysOpen() {
        TCloseAction action = caHide;
        frmMain->FormClose(frmMain, action);
        return action == caNone;
    }
};

// Characters that are no command reach no control either.
TEST_F(Frame, EveryTypedCharacterIsDiscarded) {
    const std::string commands = "\x1b" "ACMNORSTWXacmnorstwx";
    for (int c = 1; c < 128; ++c) {
        if (commands.find(static_cast<char>(c)) != std::string::npos) continue;
        EXPECT_EQ(Press(static_cast<char>(c)), 0) << c;
    }
    EXPECT_TRUE(script.Shown().empty());
}

// Each command letter, in either case, starts its command (seen by the command's first
// question or dialog, answered No or Cancel) and is discarded too.
struct KeyCommand {
    char key;
    TDialogKind kind;
    const char* text;  // of a message box
};
void PrintTo(const KeyCommand& c, std::ostream* os) { *os << (c.key == 27 ? std::string("Esc") : std::string(1, c.key)); }

class KeyMap : public Frame, public testing::WithParamInterface<KeyCommand> {};

TEST_P(KeyMap, LetterStartsItsCommand) {
    const KeyCommand& c = GetParam();
    for (char key : {c.key, static_cast<char>(std::tolower(c.key))}) {
        script.ClearShown();
        if (c.kind == TDialogKind::MessageBox) {
            script.Answer(mrNo);
        } else {
            script.CancelFile();
        }
        EXPECT_EQ(Press(key), 0);
        ASSERT_EQ(script.Shown().size(), 1u) << key;
        EXPECT_EQ(script.Shown()[0].Kind(), c.kind) << key;
        if (c.text) {
            EXPECT_EQ(script.Shown()[0].Text(), c.text) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Letters, KeyMap,
    testing::Values(KeyCommand{'A', TDialogKind::SaveFile, nullptr}, KeyCommand{'O', TDialogKind::OpenFile, nullptr},
                    KeyCommand{'N', TDialogKind::MessageBox, "All data will be cleared?"},
                    KeyCommand{'S', TDialogKind::MessageBox, "Are you sure you want to save?"},
                    KeyCommand{'R', TDialogKind::MessageBox, "Are you sure you want to read data from Radio?"},
                    KeyCommand{'W', TDialogKind::MessageBox, "Are you sure you want to Write data to Radio?"},
                    KeyCommand{'X', TDialogKind::MessageBox, "Are you sure you want to exit ?"},
                    // The test mode refuses by itself at access level 0.
                    KeyCommand{'M', TDialogKind::MessageBox, "You have no enough right to do this"},
                    KeyCommand{'\x1b', TDialogKind::MessageBox, "Are you sure you want to exit ?"}),
    [](const testing::TestParamInfo<KeyCommand>& info) {
        return info.param.key == 27 ? std::string("Esc") : std::string(1, info.param.key);
    });

// T opens the tuning values list at any access level above 0, also while its tool button is
// hidden; seen here by the list's own refusal before a read.
TEST_F(Frame, TWorksAboveAccessLevelZeroOnly) {
    frmMain->AccessLevel = 0;
    EXPECT_EQ(Press('t'), 0);
    EXPECT_TRUE(script.Shown().empty());
    frmMain->AccessLevel = 1;
    ASSERT_FALSE(frmMain->tbtnWriteTest->Visible);
    script.Answer(mrOk);
    EXPECT_EQ(Press('T'), 0);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Text(), "Please read data from Radio first!");
}

// C opens row 1 in the channel editor: the row is painted as being edited.
TEST_F(Frame, COpensRowOne) {
    script.SetStrict(false);  // the editor, when it is part of the build, is closed unanswered
    TEdit** row = frmMain->RowCells(0);
    bool painted = false;
    row[0]->Color = clSilver;
    EXPECT_EQ(Press('c'), 0);
    painted = row[0]->Color == clBlue;
    for (const TDialogRecord& shown : script.Shown()) painted |= shown.Kind() == TDialogKind::ModalForm;
    EXPECT_TRUE(painted);
}

// Esc, X and x, the Exit tool button and the menu item Exit all ask the exit question.
TEST_F(Frame, EveryWayOfClosingAsksTheSameQuestion) {
    const std::function<void()> ways[] = {
        [&] { EXPECT_EQ(Press(27), 0); },
        [&] { EXPECT_EQ(Press('X'), 0); },
        [&] { EXPECT_EQ(Press('x'), 0); },
        [&] { frmMain->tBtnExitClick(frmMain->tBtnExit); },
        [&] { DataModule1->X1Click(DataModule1->eMainMenu); },
        [&] { frmMain->Close(); },
    };
    for (const auto& way : ways) {
        script.Answer(mrNo);
        way();
    }
    ASSERT_EQ(script.Shown().size(), 6u);
    for (const TDialogRecord& box : script.Shown()) {
        EXPECT_EQ(box.Text(), "Are you sure you want to exit ?");
        EXPECT_EQ(box.Type(), mtConfirmation);
    }
    EXPECT_NE(frmMain->LibraryHandle, nullptr);
}

TEST_F(Frame, ClosingAnsweredNoKeepsEverything) {
    script.Answer(mrNo);
    EXPECT_TRUE(CloseStaysOpen());
    EXPECT_NE(frmMain->LibraryHandle, nullptr);
}

TEST_F(Frame, ClosingAnsweredYesFreesTheLibrary) {
    script.Answer(mrYes);
    EXPECT_FALSE(CloseStaysOpen());
    EXPECT_EQ(frmMain->LibraryHandle, nullptr);
    ASSERT_EQ(script.Shown().size(), 1u);
}

TEST_F(Frame, ChineseExitQuestion) {
    frmMain->Language = 1;
    script.Answer(mrNo);
    EXPECT_TRUE(CloseStaysOpen());
    EXPECT_EQ(script.Messages()[0], "您要退出吗？");
}

TEST_F(Frame, QClearsTheLogShownOrNot) {
    for (bool shown : {false, true}) {
        frmMain->Memo1->Visible = shown;
        frmMain->Memo1->Lines->Add("S:06");
        EXPECT_EQ(Down('Q'), 'Q');  // the key goes on
        EXPECT_EQ(frmMain->Memo1->Lines->Count, 0) << shown;
    }
}

TEST_F(Frame, F11TogglesTheLogOnlyWithTheMarkerFile) {
    Down(VK_F11);
    EXPECT_FALSE(frmMain->Memo1->Visible);
    WriteFile("IsDebug.txt", "");  // looked for at the moment of the key
    Down(VK_F11);
    EXPECT_TRUE(frmMain->Memo1->Visible);
    Down(VK_F11);
    EXPECT_FALSE(frmMain->Memo1->Visible);
}

TEST_F(Frame, AboutBoxInEachLanguage) {
    for (int language : {0, 1}) {
        frmMain->Language = language;
        bool seen = false;
        script.RunModal(
            [&](TCustomForm& form) {
                seen = true;
                auto& about = dynamic_cast<TfrmAbout&>(form);
                EXPECT_EQ(about.Caption, "Morvane ZEMRO");
                EXPECT_EQ(about.BitBtn1->Caption, language ? "确认" : "OK");
                const AnsiString text = about.lblAbout->Caption;
                EXPECT_EQ(text, language ? kAboutTextChinese : kAboutTextEnglish);
                EXPECT_GT(text.Pos(language ? "版本 1.2" : "VERSION 1.2"), 0);
            },
            mrOk);
        DataModule1->About1Click(DataModule1->eMainMenu);
        EXPECT_TRUE(seen);
        EXPECT_EQ(frmAbout, nullptr);  // destroyed when it closed
    }
}

TEST_F(Frame, AboutBoxClosesOnEscOnly) {
    frmAbout = new TfrmAbout(Application);
    frmAbout->AfterConstruction();
    script.RunModal(
        [](TCustomForm& form) {
            auto& about = dynamic_cast<TfrmAbout&>(form);
            char key = 'a';
            about.FormKeyPress(&about, key);
            EXPECT_EQ(about.ModalResult, mrNone);
            key = 27;
            about.FormKeyPress(&about, key);
        },
        mrNone);
    frmAbout->ShowModal();
    EXPECT_FALSE(frmAbout->Visible);
    delete frmAbout;
    frmAbout = nullptr;
}

TEST_F(Frame, HelpWithoutViewerOrFileReportsNothing) {
    StarterProbe probe;
    frmMain->OpenHelpFile();
    frmMain->Language = 1;
    DataModule1->Help2Click(DataModule1->cMainMenu);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(probe.Started().empty());  // no Help folder here
}

TEST_F(Frame, LanguageSwitchAnsweredNoChangesNothing) {
    StarterProbe probe;
    script.Answer(mrNo);
    DataModule1->E1Click(DataModule1->eMainMenu);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Text(), "Current data will lost when you change language, are you sure?");
    EXPECT_EQ(Ini("config.ini", "default", "LANGUAGE"), "0");
    EXPECT_EQ(frmMain->Language, 0);
    EXPECT_EQ(frmMain->AskBeforeExit, 1);
    EXPECT_TRUE(probe.Started().empty());
    EXPECT_NE(frmMain->LibraryHandle, nullptr);
}

struct SwitchCase {
    const char* name;
    const char* stored;
    int language;  // in force before the switch
    const char* notice;
    const char* written;
};

class LanguageSwitch : public Frame, public testing::WithParamInterface<SwitchCase> {};

TEST_P(LanguageSwitch, AnsweredYesRestartsInTheOtherLanguage) {
    const SwitchCase& c = GetParam();
    SetIni("config.ini", "default", "LANGUAGE", c.stored);
    frmMain->Language = c.language;
    StarterProbe probe;
    script.Answer(mrYes);
    script.Answer(mrOk);
    frmMain->ChangeLanguage();
    ASSERT_EQ(script.Shown().size(), 2u);  // no exit question
    EXPECT_EQ(script.Shown()[1].Text(), c.notice);
    EXPECT_EQ(Ini("config.ini", "default", "LANGUAGE"), c.written);
    ASSERT_EQ(probe.Started().size(), 1u);
    EXPECT_EQ(probe.Started()[0], std::vector<std::string>{StarterProbe::SelfExecutable()});
    EXPECT_EQ(frmMain->AskBeforeExit, 0);
    EXPECT_EQ(frmMain->LibraryHandle, nullptr);  // this instance closed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageSwitch,
    testing::Values(SwitchCase{"ToChinese", "0", 0, "Language was changed, will restart!", "1"},
                    SwitchCase{"ToEnglish", "1", 1, "语言已经改变，程序将自行重新启动！", "0"},
                    // Any other number shows Chinese, so the switch leads to English.
                    SwitchCase{"FromSeven", "7", 1, "语言已经改变，程序将自行重新启动！", "0"},
                    SwitchCase{"FromMinusOne", "-1", 1, "语言已经改变，程序将自行重新启动！", "0"},
                    SwitchCase{"FromNoNumber", "abc", 0, "Language was changed, will restart!", "1"}),
    qxtest::RowName{});

}  // namespace
