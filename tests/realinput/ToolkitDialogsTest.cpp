// The toolkit's own open and save dialogs, opened with the main window's keys: the filter
// shows as the program gives it, and the dialog speaks the program's language.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "Main.h"
#include "Modul.h"
#include "RealInput.h"
#include "RealProgram.h"
#include "RowNames.h"

namespace {

using qxtest::PrintTo;

struct DialogCase {
    const char* name;
    int language;     // config.ini LANGUAGE
    const char* key;  // the main window's key that opens the dialog
    const char* cancel;  // the dialog's Cancel button, in the language
};

class ToolkitDialog : public RealProgramTest<testing::TestWithParam<DialogCase>> {
protected:
    void SetUp() override {
        app.SetIni("config.ini", "default", "LANGUAGE", AnsiString(GetParam().language));
        RealProgramTest::SetUp();
    }
};

TEST_P(ToolkitDialog, ShowsTheFilterAsGivenInTheProgramsLanguage) {
    std::string filter = "#not shown";
    std::string cancel;
    TRealDialogs real;
    TRealSteps steps;
    steps.ActivateModal().Do([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ShotForReview(dialog, std::string("file-dialog-") + GetParam().name);
        if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) filter = types->currentText().toStdString();
        if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
            if (QPushButton* button = box->button(QDialogButtonBox::Cancel)) cancel = button->text().toStdString();
        }
    });
    steps.Key("Escape");
    steps.Start();
    RealKey(GetParam().key);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(filter, "Data File(*.Dat)");
    EXPECT_EQ(cancel, GetParam().cancel);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ToolkitDialog,
                         testing::Values(DialogCase{"OpenEnglish", 0, "o", "Cancel"},
                                         DialogCase{"SaveAsEnglish", 0, "a", "Cancel"},
                                         DialogCase{"OpenChinese", 1, "o", "取消"},
                                         DialogCase{"SaveAsChinese", 1, "a", "取消"}),
                         qxtest::RowName{});

// The user goes to another folder in the toolkit's dialog and cancels: the dialog leaves the
// current directory there, as the platform's file dialog does (the commands put it back).
using ToolkitDialogFolder = RealProgramTest<>;

TEST_F(ToolkitDialogFolder, CancelLeavesTheCurrentDirectoryInTheFolderShown) {
    namespace fs = std::filesystem;
    const fs::path start = fs::current_path();
    const fs::path other = fs::canonical(app.Dir()) / "elsewhere";
    fs::create_directories(other);
    TRealDialogs real;
    TRealSteps steps;
    steps.ActivateModal()
        .Type(other.string())
        .Key("Return")
        .Until(
            [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->directory().absolutePath().toStdString() == other.string();
            },
            "the dialog shows the folder typed")
        // The completer's list of the typed path may still be up; it is no part of the check.
        .Do([] {
            if (QWidget* list = QApplication::activePopupWidget()) list->close();
        })
        .Until([] { return QApplication::activePopupWidget() == nullptr; }, "the completer's list closed")
        .Click([] {
            auto* box = QApplication::activeModalWidget()->findChild<QDialogButtonBox*>();
            return box->button(QDialogButtonBox::Cancel);
        });
    steps.Start();
    const bool chosen = DataModule1->OpenDialog1->Execute();
    const fs::path after = fs::current_path();
    fs::current_path(start);
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(chosen);
    EXPECT_EQ(after, other);
}

}  // namespace
