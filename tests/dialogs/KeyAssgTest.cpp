// The key assignment dialog: the list of the interface language, the stored choice, OK
// storing the index and mirroring it into the main window's key assignment combo.
#include "DialogFixture.h"
#include "UserInput.h"
#include "KeyAssg.h"
#include "Main.h"
#include "Modul.h"

namespace {

class KeyAssigDialog : public DialogFixture {
protected:
    // Counts the runs of the panel combo's own change handler.
    void CountPanelWrites() {
        auto own = frmMain->cbxKeyAssgn->OnChange;
        frmMain->cbxKeyAssgn->OnChange = [this, own](TObject* sender) {
            ++panelWrites;
            if (own) own(sender);
        };
    }
    int panelWrites = 0;
};

class KeyAssigTexts : public KeyAssigDialog, public testing::WithParamInterface<int> {};

TEST_P(KeyAssigTexts, ListOfTheLanguageReplacesTheDesignEntries) {
    const int language = GetParam();
    Start(language);
    SetIni("CurrentSet.ini", "default", "keyassign", "2");
    bool shown = false;
    NextDialog<TfrmKeyAssig>([&](TfrmKeyAssig& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetText(), language ? "键设定" : "Key Assignment");
        EXPECT_EQ(dialog.LblKeyAssg->GetText(), language ? "监听键(Moni)" : "Moni key");
        EXPECT_EQ(dialog.BitBtn1->GetText(), language ? "确认" : "OK");
        EXPECT_EQ(dialog.BitBtn2->GetText(), language ? "退出" : "Close");
        ASSERT_EQ(dialog.ComboBox2->Items->Count, 4);
        EXPECT_EQ(dialog.ComboBox2->Items->Strings[0], language ? "关闭" : "Off");
        EXPECT_EQ(dialog.ComboBox2->Items->Strings[2], language ? "瞬时监听" : "Monitor Momentary");
        EXPECT_EQ(dialog.ComboBox2->GetItemIndex(), 2);
    });
    DataModule1->KeyAssignment1Click(DataModule1->eMainMenu);
    EXPECT_TRUE(shown);
    EXPECT_EQ(frmKeyAssig, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyAssigTexts, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "Chinese" : "English"; });

// The main window's combo is set from code: its own handler does not write the key again.
TEST_F(KeyAssigDialog, OkStoresTheIndexAndMirrorsItIntoThePanel) {
    Start(1);
    SetIni("CurrentSet.ini", "default", "keyassign", "0");
    CountPanelWrites();
    NextDialog<TfrmKeyAssig>([](TfrmKeyAssig& dialog) {
        UserChoose(dialog.ComboBox2, 3);
        dialog.BitBtn1->Click();
        EXPECT_NE(dialog.GetModalResult(), mrNone);
    });
    frmMain->ShowKeyAssigDialog();
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "keyassign"), "3");
    EXPECT_EQ(frmMain->cbxKeyAssgn->GetItemIndex(), 3);
    EXPECT_EQ(frmMain->cbxKeyAssgn->GetText(), "静噪关闭");
    EXPECT_EQ(panelWrites, 0);
}

TEST_F(KeyAssigDialog, CancelWritesNothing) {
    Start(0);
    const int before = frmMain->cbxKeyAssgn->GetItemIndex();
    const std::string bytes = FileBytes("CurrentSet.ini");
    NextDialog<TfrmKeyAssig>([](TfrmKeyAssig& dialog) {
        UserChoose(dialog.ComboBox2, 1);
        dialog.BitBtn2->Click();
    });
    frmMain->ShowKeyAssigDialog();
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == bytes) << "a file changed";
    EXPECT_EQ(frmMain->cbxKeyAssgn->GetItemIndex(), before);
}

TEST_F(KeyAssigDialog, MissingKeySelectsTheFirstEntry) {
    Start(0);
    DeleteIniKey("CurrentSet.ini", "default", "keyassign");
    int selected = -2;
    NextDialog<TfrmKeyAssig>([&](TfrmKeyAssig& dialog) { selected = dialog.ComboBox2->GetItemIndex(); });
    frmMain->ShowKeyAssigDialog();
    EXPECT_EQ(selected, 0);
}

// A stored position the list does not have: nothing selected, OK stores -1 and leaves the
// panel's combo without a selection too.
TEST_F(KeyAssigDialog, OkWithoutSelection) {
    Start(0);
    SetIni("CurrentSet.ini", "default", "keyassign", "9");
    NextDialog<TfrmKeyAssig>([](TfrmKeyAssig& dialog) {
        EXPECT_EQ(dialog.ComboBox2->GetItemIndex(), -1);
        dialog.BitBtn1->Click();
    });
    frmMain->ShowKeyAssigDialog();
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "keyassign"), "-1");
    EXPECT_EQ(frmMain->cbxKeyAssgn->GetItemIndex(), -1);
}

// The error ends the show handler: the message is shown and the dialog opens all the same,
// its captions set before the value was read, so the user can repair the value.
TEST_F(KeyAssigDialog, StoredValueThatIsNoNumber) {
    Start(0);
    SetIni("CurrentSet.ini", "default", "keyassign", "2a");
    script.CloseModal(mrCancel);
    script.Answer(mrOk);
    AsMessageLoop([] { frmMain->ShowKeyAssigDialog(); });
    EXPECT_EQ(script.Messages(), std::vector<AnsiString>{"'2a' is not a valid integer value"});
    EXPECT_EQ(ModalFormsShown(), 1);
    EXPECT_EQ(frmKeyAssig, nullptr);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "keyassign"), "2a");
}

}  // namespace
