// The dialog service: standard texts in both languages, scripted answers, modal forms.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>

#include "RowNames.h"
#include "TestSupport.h"

namespace {

// The dialog language is global and outlives a test. The destructor sets English, not the earlier
// language, and also runs when a failed ASSERT leaves the test early. It needs a named variable,
// since a temporary would reset the language at once.
struct LanguageGuard {
    ~LanguageGuard() { SetDialogLanguage(0); }
};

struct TitleCase {
    int language;
    TMsgDlgType type;
    const char* title;
};
// GoogleTest finds this overload by the argument's type and uses it in failure messages in place
// of a dump of the bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << (c.language ? "Chinese " : "English ") << c.title; }

class StandardTitles : public testing::TestWithParam<TitleCase> {};

// The type's numeric value is the index, so the array must keep the order of TMsgDlgType. Test
// names must be unique and plain ASCII, hence the English words for both languages: language 1
// with mtError gives "ChineseError".
std::string TitleCaseName(const testing::TestParamInfo<TitleCase>& info) {
    const char* const types[] = {"Warning", "Error", "Information", "Confirmation", "Custom"};
    return std::string(info.param.language ? "Chinese" : "English") + types[info.param.type];
}

TEST_P(StandardTitles, BoxTitleFollowsTheLanguage) {
    LanguageGuard guard;
    const TitleCase c = GetParam();
    SetDialogLanguage(c.language);
    TDialogScript script;
    MessageDlg("text", c.type, TMsgDlgButtons{mbOK}, 0);
    // Ends the test before the index below could reach into an empty list.
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Title(), c.title);
    EXPECT_EQ(script.Shown()[0].Type(), c.type);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardTitles,
                         testing::Values(TitleCase{0, mtConfirmation, "Confirm"}, TitleCase{0, mtError, "Error"},
                                         TitleCase{0, mtInformation, "Information"}, TitleCase{0, mtWarning, "Warning"},
                                         TitleCase{1, mtConfirmation, "确认"}, TitleCase{1, mtError, "错误"},
                                         TitleCase{1, mtInformation, "信息"}, TitleCase{1, mtWarning, "警告"}),
                         TitleCaseName);

// The ampersand marks the shortcut letter. The Chinese texts keep the same Latin letter in
// brackets, and OK and Cancel have none in either language.
TEST(DialogTexts, ButtonTextsInBothLanguages) {
    LanguageGuard guard;
    const struct {
        TMsgDlgBtn button;
        const char* english;
        const char* chinese;
    } table[] = {{mbYes, "&Yes", "是(&Y)"}, {mbNo, "&No", "否(&N)"}, {mbOK, "OK", "确定"}, {mbCancel, "Cancel", "取消"}};
    for (const auto& row : table) {
        SetDialogLanguage(0);
        EXPECT_EQ(MsgDlgButtonText(row.button), row.english);
        SetDialogLanguage(1);
        EXPECT_EQ(MsgDlgButtonText(row.button), row.chinese);
    }
}

TEST(DialogScripting, AnswersInOrderAndRecordsEveryBox) {
    TDialogScript script;
    // Each answer serves one box, in the order queued. Two answers for four boxes leave the last
    // two to their default buttons, and no answer may remain at the end.
    script.Answer(mrNo).Answer(mrYes);
    EXPECT_EQ(MessageDlg("first?", mtConfirmation, mbYesNo, 0), mrNo);
    EXPECT_EQ(MessageDlg("second?", mtConfirmation, mbYesNo, 0), mrYes);
    // Unscripted: the default button answers (Yes for Yes/No, OK when there is OK).
    EXPECT_EQ(MessageDlg("third?", mtConfirmation, mbYesNo, 0), mrYes);
    EXPECT_EQ(MessageDlg("fourth", mtError, mbOKCancel, 0), mrOk);
    ASSERT_EQ(script.Shown().size(), 4u);
    EXPECT_EQ(script.Messages(), (std::vector<AnsiString>{"first?", "second?", "third?", "fourth"}));
    EXPECT_TRUE(script.Shown()[1].Scripted);
    EXPECT_FALSE(script.Shown()[2].Scripted);
    EXPECT_EQ(script.Shown()[2].Request.DefaultButton, mbYes);
    EXPECT_EQ(script.PendingAnswers(), 0u);
}

// In strict mode a box without a queued answer throws out of MessageDlg instead of taking its
// default button.
TEST(DialogScripting, StrictScriptRefusesUnscriptedDialogs) {
    TDialogScript script;
    script.SetStrict(true);
    EXPECT_THROW(MessageDlg("unexpected", mtWarning, TMsgDlgButtons{mbOK}, 0), Exception);
}

TEST(DialogScripting, ShowMessageUsesTheApplicationTitle) {
    const AnsiString title = Application->Title;
    Application->Title = "ZEMRO";
    TDialogScript script;
    ShowMessage("Failed to open port!");
    // The title is put back before the first assertion, so that a failure cannot leave it changed
    // for other tests. The script recorded the box's title when it was shown, so the check below
    // still sees "ZEMRO".
    Application->Title = title;
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].Title(), "ZEMRO");
    EXPECT_EQ(script.Shown()[0].Text(), "Failed to open port!");
    EXPECT_EQ(script.Shown()[0].Request.Buttons, TMsgDlgButtons{mbOK});
}

TEST(DialogScripting, ApplicationMessageBoxMapsItsFlags) {
    TDialogScript script;
    script.Answer(mrNo);
    // The answer No equals the default that MB_DEFBUTTON2 selects, so the return value alone would
    // not prove the flag; the DefaultButton check below does. The second box has no answer left
    // and returns its only button.
    EXPECT_EQ(Application->MessageBox("Exit?", "Title", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(Application->MessageBox("Failed to load library!", "Error", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].Type(), mtConfirmation);
    EXPECT_EQ(script.Shown()[0].Request.DefaultButton, mbNo);
    EXPECT_EQ(script.Shown()[1].Type(), mtError);
    EXPECT_EQ(script.Shown()[1].Title(), "Error");
}

// The value goes in and out through one variable: OK turns "35" into "40", and the cancelled
// second box must leave that "40" alone. The recorded request keeps the text as it was when the
// box opened.
TEST(DialogScripting, InputQueryOkSetsTheValueCancelKeepsIt) {
    TDialogScript script;
    script.AnswerInput("40").CancelInput();
    AnsiString value = "35";
    EXPECT_TRUE(InputQuery("Time Interval", "ms:", value));
    EXPECT_EQ(value, "40");
    EXPECT_FALSE(InputQuery("Time Interval", "ms:", value));
    EXPECT_EQ(value, "40");
    EXPECT_EQ(script.Shown()[0].Request.Value, "35") << "the box shows the value passed in";
    EXPECT_EQ(script.Shown()[0].Title(), "Time Interval");
}

namespace fs = std::filesystem;

// Puts the current directory back at the end of a test whose dialogs move it.
struct CurrentDirGuard {
    // Taken when the guard is constructed, so the guard must exist before anything changes the
    // directory.
    fs::path saved = fs::current_path();
    ~CurrentDirGuard() { fs::current_path(saved); }
};

// DefaultExt is added only to a name without an extension: "/tmp/radio" becomes "/tmp/radio.dat",
// while "/tmp/radio.bin" stays. A cancelled dialog keeps the name of the previous pick.
TEST(DialogScripting, FileDialogsPickAndAddTheDefaultExtension) {
    CurrentDirGuard keep;
    TestForm form;
    // The form owns the dialog and deletes it, so the test must not.
    auto* save = new TSaveDialog(form.get());
    save->DefaultExt = "dat";
    save->Filter = "Data files (*.dat)|*.dat";
    TDialogScript script;
    script.PickFile("/tmp/radio").PickFile("/tmp/radio.bin").CancelFile();
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName(), "/tmp/radio.dat");
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName(), "/tmp/radio.bin");
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(save->FileName(), "/tmp/radio.bin");
    EXPECT_EQ(script.Shown()[0].Kind(), TDialogKind::SaveFile);
    EXPECT_EQ(script.Shown()[0].Request.Filter, "Data files (*.dat)|*.dat");
}

// A file dialog leaves the current directory at the folder the user showed last, as the
// platform's does, chosen file or not; ofNoChangeDir keeps it where it was.
struct FolderCase {
    const char* name;
    bool pick;           // else cancel
    const char* shown;   // below the test folder: the file picked, or the folder shown ("" none)
    bool noChangeDir;
    const char* after;   // the current directory afterwards, below the test folder
};
using qxtest::PrintTo;

class FileDialogFolders : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        // mkdtemp writes the new name over the X characters, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qx-dialog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Resolves symbolic links, because the current directory is reported resolved and would
        // otherwise differ from root where /tmp is a link.
        root = fs::canonical(pattern);
        fs::create_directories(root / "start");
        fs::create_directories(root / "data");
        fs::current_path(root / "start");
    }
    void TearDown() override {
        // Leaves the temporary folder before it is deleted, so that the process is not left in a
        // directory that no longer exists.
        fs::current_path(keep.saved);
        fs::remove_all(root);
    }

    // Constructed with the fixture, before SetUp moves to the start folder, so it holds the
    // directory from before the test.
    CurrentDirGuard keep;
    fs::path root;
};

TEST_P(FileDialogFolders, CurrentDirectoryAfterTheDialog) {
    const FolderCase& c = GetParam();
    TestForm form;
    auto* open = new TOpenDialog(form.get());
    if (c.noChangeDir) open->Options = TOpenOptions{ofHideReadOnly, ofNoChangeDir};
    TDialogScript script;
    // An empty entry must stay an empty string: joined to root it would name the root folder
    // itself, and the dialog would seem to have shown that folder.
    const AnsiString shown = *c.shown ? AnsiString((root / c.shown).string()) : AnsiString();
    if (c.pick) {
        script.PickFile(shown);
    } else {
        script.CancelFile(shown);
    }
    EXPECT_EQ(open->Execute(), c.pick);
    // Picking data/radio.dat must end in root/data, the file's folder; with ofNoChangeDir the same
    // pick must end in root/start.
    EXPECT_EQ(fs::current_path(), root / c.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, FileDialogFolders,
                         testing::Values(FolderCase{"PickedFile", true, "data/radio.dat", false, "data"},
                                         FolderCase{"CancelledAfterShowingAFolder", false, "data", false, "data"},
                                         FolderCase{"CancelledWhereItOpened", false, "", false, "start"},
                                         FolderCase{"PickedWithNoChangeDir", true, "data/radio.dat", true, "start"},
                                         FolderCase{"CancelledWithNoChangeDir", false, "data", true, "start"}),
                         qxtest::RowName{});

// Each test gets a new form with one OK button. The handlers write to log, which lives until after
// TearDown has deleted the form.
class ModalForms : public testing::Test {
protected:
    void SetUp() override {
        dialog = new TForm(Application);
        ok = new TButton(dialog);
        ok->Parent = dialog;
        // A click on a button with a ModalResult hands that result to its form, which ends the
        // modal run.
        ok->ModalResult = mrOk;
        dialog->OnShow = log.Notify("OnShow");
        dialog->OnClose = [this](TObject*, TCloseAction&) { log.Add("OnClose"); };
    }
    // Application is only the owner; deleting the form here takes it off the owner's list and
    // deletes the button with it.
    void TearDown() override { delete dialog; }
    TForm* dialog = nullptr;
    TButton* ok = nullptr;
    EventLog log;
};

// The action runs between OnShow and OnClose, with the form visible. The click sets mrOk, so the
// script's mrCancel, meant for a form still open after the action, is not used.
TEST_F(ModalForms, ScriptRunsWhileShownThenClosesWithTheButtonsResult) {
    TDialogScript script;
    script.RunModal(
        [this](TCustomForm& form) {
            log.Add(form.GetVisible() ? "shown" : "hidden");
            UserClick(ok);
        },
        mrCancel);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(log.Joined(), "OnShow, shown, OnClose");
    EXPECT_EQ(script.Shown()[0].Kind(), TDialogKind::ModalForm);
}

TEST_F(ModalForms, ScriptWithoutActionClosesWithItsResult) {
    TDialogScript script;
    script.CloseModal(mrCancel);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    // The same form can be used again after its modal run; only being visible already makes
    // ShowModal throw.
    EXPECT_THROW(
        {
            dialog->Show();
            dialog->ShowModal();
        },
        Exception)
        << "a visible form cannot become modal";
}

TEST_F(ModalForms, RealModalLoopEndsWhenModalResultIsSet) {
    bool refused = false;
    dialog->OnCloseQuery = [&](TObject*, bool& canClose) {
        // The flag is still false at the first attempt, so the mrOk set at 20 ms is refused and
        // the loop must go on; at 60 ms mrYes is let through.
        canClose = refused;
        refused = true;  // the first close is refused, the second allowed
    };
    QTimer::singleShot(20, [this] { dialog->ModalResult = mrOk; });
    QTimer::singleShot(60, [this] { dialog->ModalResult = mrYes; });
    // Without this bound a loop that misses the results would hang the test run; mrAbort makes the
    // comparison fail instead.
    QTimer::singleShot(3000, [this] { dialog->ModalResult = mrAbort; });  // bound
    EXPECT_EQ(dialog->ShowModal(), mrYes);
    // A single OnClose for two attempts: a refused close must not raise the event.
    EXPECT_EQ(log.Joined(), "OnShow, OnClose");
}

TEST_F(ModalForms, WindowsBehindTakeInputAgainOnceTheModalFormCloses) {
    // ShowModal blocks, so the state during the modal run can be seen only from a timer that its
    // event loop fires.
    QTimer::singleShot(20, [this] {
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
        dialog->ModalResult = mrOk;
    });
    QTimer::singleShot(3000, [this] { dialog->ModalResult = mrAbort; });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // A modal widget left active would keep blocking input to the other windows.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// No button or code sets a result here, so Close itself has to end the loop with mrCancel.
TEST_F(ModalForms, CloseOfAModalFormGivesCancel) {
    QTimer::singleShot(20, [this] { dialog->Close(); });
    QTimer::singleShot(3000, [this] { dialog->ModalResult = mrAbort; });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

}  // namespace
