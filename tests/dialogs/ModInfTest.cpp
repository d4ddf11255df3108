// The model type dialog: the model list, the stored model with its display name above the
// list, and OK handing the model to the main window's model change.
#include "DialogFixture.h"
#include "UserInput.h"
#include "Main.h"
#include "ModInf.h"
#include "Modul.h"

namespace {

class ModelTypeDialog : public DialogFixture {};

class ModelTypeTexts : public ModelTypeDialog, public testing::WithParamInterface<int> {};

TEST_P(ModelTypeTexts, ModelListStoredModelAndItsName) {
    const int language = GetParam();
    Start(language);
    SetIni("CurrentSet.ini", "default", "modelinfo", "3");
    bool shown = false;
    NextDialog<TfrmModelType>([&](TfrmModelType& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetText(), language ? "型式信息" : "Model Information");
        EXPECT_EQ(dialog.lbModelType->GetText(), language ? "型式:" : "Model Type:");
        EXPECT_EQ(dialog.BitBtn1->GetText(), language ? "确认" : "OK");
        EXPECT_EQ(dialog.BitBtn2->GetText(), language ? "退出" : "Close");
        ASSERT_EQ(dialog.CbModelType->Items->Count, 7);
        EXPECT_EQ(dialog.CbModelType->Items->Strings[0], "UHF:400-430MHz RQ-7391S(1)");
        EXPECT_EQ(dialog.CbModelType->Items->Strings[6], "Custom Model");
        EXPECT_EQ(dialog.CbModelType->GetItemIndex(), 3);
        EXPECT_EQ(dialog.lblMachineName->GetText(), "RQ-8397S(2)");
        // The name follows every change of the list.
        UserChoose(dialog.CbModelType, 0);
        EXPECT_EQ(dialog.lblMachineName->GetText(), "RQ-7391S(1)");
        UserChoose(dialog.CbModelType, 6);
        EXPECT_EQ(dialog.lblMachineName->GetText(), "Custom Model");
    });
    // No menu item opens the dialog; the data module's handler does.
    DataModule1->ModelInformation1Click(DataModule1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ModelInfo, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ModelTypeTexts, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "Chinese" : "English"; });

TEST_F(ModelTypeDialog, MissingKeySelectsTheFirstModel) {
    Start(0);
    DeleteIniKey("CurrentSet.ini", "default", "modelinfo");
    AnsiString name;
    NextDialog<TfrmModelType>([&](TfrmModelType& dialog) {
        EXPECT_EQ(dialog.CbModelType->GetItemIndex(), 0);
        name = dialog.lblMachineName->GetText();
    });
    frmMain->ShowModelInfoDialog();
    EXPECT_EQ(name, "RQ-7391S(1)");
}

// OK runs the model change: the data is cleared after the question, the model is stored and
// becomes the one in force, so that a later declined change comes back to it.
TEST_F(ModelTypeDialog, OkChangesTheModel) {
    Start(0);
    script.Answer(mrYes);  // "All data will be cleared?"
    NextDialog<TfrmModelType>([](TfrmModelType& dialog) {
        UserChoose(dialog.CbModelType, 2);
        dialog.BitBtn1->Click();
    });
    frmMain->ShowModelInfoDialog();
    EXPECT_EQ(script.Messages(), std::vector<AnsiString>{"All data will be cleared?"});
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "2");
    EXPECT_EQ(frmMain->CbModelType->GetItemIndex(), 2);
    EXPECT_EQ(frmMain->lblMachineName->GetText(), "RQ-8397S(1)");
    EXPECT_EQ(frmMain->GetText(), "ZEMRO     [UHF:400-430MHz RQ-8397S(1)]");
    EXPECT_EQ(frmMain->BandMin, 400);
    EXPECT_EQ(frmMain->BandMax, 430);
    EXPECT_EQ(frmMain->Memory.ModelIndex, 2);

    script.Answer(mrNo);
    UserChoose(frmMain->CbModelType, 4);
    EXPECT_EQ(frmMain->CbModelType->GetItemIndex(), 2);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "2");
}

TEST_F(ModelTypeDialog, DeclinedChangeKeepsTheModel) {
    Start(0);
    const int model = frmMain->CbModelType->GetItemIndex();
    const std::string bytes = FileBytes("CurrentSet.ini");
    script.Answer(mrNo);
    NextDialog<TfrmModelType>([](TfrmModelType& dialog) {
        UserChoose(dialog.CbModelType, 1);
        dialog.BitBtn1->Click();
    });
    frmMain->ShowModelInfoDialog();
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == bytes) << "a file changed";
    EXPECT_EQ(frmMain->CbModelType->GetItemIndex(), model);
}

TEST_F(ModelTypeDialog, CancelAsksNothingAndWritesNothing) {
    Start(0);
    const std::string bytes = FileBytes("CurrentSet.ini");
    NextDialog<TfrmModelType>([](TfrmModelType& dialog) {
        UserChoose(dialog.CbModelType, 1);
        dialog.BitBtn2->Click();
    });
    frmMain->ShowModelInfoDialog();
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == bytes) << "a file changed";
    EXPECT_EQ(ModalFormsShown(), 1);
    EXPECT_TRUE(script.Messages().empty());
}

// A model code no model has (255 from the decoder) selects nothing and names no model; OK
// has no model to change to.
TEST_F(ModelTypeDialog, UnknownModelSelectsNothing) {
    Start(0);
    SetIni("CurrentSet.ini", "default", "modelinfo", "255");
    const std::string bytes = FileBytes("CurrentSet.ini");
    NextDialog<TfrmModelType>([](TfrmModelType& dialog) {
        EXPECT_EQ(dialog.CbModelType->GetItemIndex(), -1);
        EXPECT_EQ(dialog.lblMachineName->GetText(), "????");
        dialog.BitBtn1->Click();
    });
    frmMain->ShowModelInfoDialog();
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(FileBytes("CurrentSet.ini") == bytes) << "a file changed";
}

// The error is shown and the dialog still opens on the first model.
TEST_F(ModelTypeDialog, StoredModelThatIsNoNumber) {
    Start(0);
    SetIni("CurrentSet.ini", "default", "modelinfo", "five");
    script.Answer(mrOk);
    int selected = -2;
    NextDialog<TfrmModelType>([&](TfrmModelType& dialog) { selected = dialog.CbModelType->GetItemIndex(); });
    frmMain->ShowModelInfoDialog();
    EXPECT_EQ(script.Messages(), std::vector<AnsiString>{"'five' is not a valid integer value"});
    EXPECT_EQ(selected, 0);
}

}  // namespace
