// Every setting dialog loads from its form file with its handlers and fields bound, and has
// the shape its users rely on: no close box, over the main window, the buttons' roles.
#include <memory>

#include "CommPort.h"
#include "CustomModel.h"
#include "DialogFixture.h"
#include "KeyAssg.h"
#include "ModInf.h"
#include "OptFeature.h"

namespace {

// No test here calls Start or shows a form: each dialog is only constructed, so the values checked
// are those it has before any show handler has run.
class DialogForms : public DialogFixture {};

// What one dialog is expected to look like. `make` is a function and not a finished form, so each
// form is created in its own pass of the loop.
struct FormShape {
    const char* name;
    std::function<TForm*()> make;
    TFormBorderStyle border;
    bool keyPreview;
    bool createHandler;
};

TEST_F(DialogForms, EveryDialogHasNoCloseBoxAndOpensOverTheMainWindow) {
    // Key preview is expected only for the optional features and the custom band; with it a form
    // gets the keys before its focused control does. OnCreate is bound only for the port and the
    // model type.
    const FormShape shapes[] = {
        {"port", [] { return new TfrmCommPort(Application); }, bsDialog, false, true},
        {"key assignment", [] { return new TfrmKeyAssig(Application); }, bsSingle, false, false},
        {"model type", [] { return new TfrmModelType(Application); }, bsSingle, false, true},
        {"optional features", [] { return new TfrmOptFeature(Application); }, bsDialog, true, false},
        {"custom band", [] { return new TfrmCustomModel(Application); }, bsSingle, true, false},
    };
    for (const FormShape& shape : shapes) {
        // Freed at the end of each pass, so only one of the forms made here exists at a time.
        std::unique_ptr<TForm> form(shape.make());
        EXPECT_TRUE(form->GetBorderIcons().Empty()) << shape.name;
        EXPECT_EQ(form->GetBorderStyle(), shape.border) << shape.name;
        EXPECT_EQ(form->GetPosition(), poMainFormCenter) << shape.name;
        EXPECT_EQ(form->GetKeyPreview(), shape.keyPreview) << shape.name;
        // An event converts to true when a handler is assigned, so this checks the binding without
        // running the handler.
        EXPECT_TRUE(static_cast<bool>(form->OnShow)) << shape.name;
        EXPECT_EQ(static_cast<bool>(form->OnCreate), shape.createHandler) << shape.name;
    }
}

// The button pointers belong to the forms, which must therefore outlive the pairs.
struct ButtonPair {
    const char* name;
    TBitBtn* ok;
    TBitBtn* close;
    bool okIsDefault;
};

// Enter is OK in the three small dialogs; the optional features use Enter to move on.
TEST_F(DialogForms, OkAndCloseButtons) {
    // The custom band is left out because its buttons have other roles; CustomBandEditsAndButtons
    // checks them.
    std::unique_ptr<TfrmCommPort> port(new TfrmCommPort(Application));
    std::unique_ptr<TfrmKeyAssig> key(new TfrmKeyAssig(Application));
    std::unique_ptr<TfrmModelType> model(new TfrmModelType(Application));
    std::unique_ptr<TfrmOptFeature> options(new TfrmOptFeature(Application));
    const ButtonPair pairs[] = {
        {"port", port->BitBtn1, port->BitBtn2, true},
        {"key assignment", key->BitBtn1, key->BitBtn2, true},
        {"model type", model->BitBtn1, model->BitBtn2, true},
        {"optional features", options->BitBtn1, options->BitBtn2, false},
    };
    for (const ButtonPair& pair : pairs) {
        EXPECT_EQ(pair.ok->GetModalResult(), mrOk) << pair.name;
        // Default makes a button answer Enter and Cancel makes it answer Esc, so Esc closes all
        // four dialogs, while Enter confirms only where `okIsDefault` is true.
        EXPECT_EQ(pair.ok->GetDefault(), pair.okIsDefault) << pair.name;
        EXPECT_FALSE(pair.ok->GetCancel()) << pair.name;
        EXPECT_EQ(pair.close->GetModalResult(), mrCancel) << pair.name;
        EXPECT_TRUE(pair.close->GetCancel()) << pair.name;
        EXPECT_FALSE(pair.close->GetDefault()) << pair.name;
        EXPECT_TRUE(static_cast<bool>(pair.ok->OnClick)) << pair.name;
        EXPECT_TRUE(static_cast<bool>(pair.close->OnClick)) << pair.name;
    }
}

TEST_F(DialogForms, DesignTimeLists) {
    std::unique_ptr<TfrmKeyAssig> key(new TfrmKeyAssig(Application));
    // An ASSERT, since the lines below index up to entry 3. These are the entries from the form,
    // before the show handler puts in the list of the interface language.
    ASSERT_EQ(key->ComboBox2->Items->Count, 4);
    EXPECT_EQ(key->ComboBox2->Items->Strings[0], "Off");
    EXPECT_EQ(key->ComboBox2->Items->Strings[3], "Squelch Off");
    EXPECT_EQ(key->ComboBox2->GetItemIndex(), 0);

    std::unique_ptr<TfrmOptFeature> options(new TfrmOptFeature(Application));
    ASSERT_EQ(options->ComboBox5->Items->Count, 10);
    for (int level = 0; level < 10; ++level) EXPECT_EQ(options->ComboBox5->Items->Strings[level], AnsiString(level));
    EXPECT_EQ(options->ComboBox5->GetItemIndex(), 0);
    // Checked and disabled is also the state the dialog gives this box when the power is set per
    // channel.
    EXPECT_TRUE(options->cbxHLPwr->GetChecked());
    EXPECT_FALSE(options->cbxHLPwr->GetEnabled());
    EXPECT_TRUE(static_cast<bool>(options->cbxHpower->OnChange));
    EXPECT_TRUE(static_cast<bool>(options->OnKeyPress));
    // In this style the user can only pick an entry and not type one, so the item index alone
    // carries the value.
    for (TComboBox* list : {options->ComboBox1, options->cbxtotPro, options->cbxRekey, options->cbxReset,
                            options->ComboBox5, options->ComboBox7, options->cbxHpower}) {
        EXPECT_EQ(list->GetStyle(), csDropDownList) << list->GetName().str();
    }
}

// The custom band's buttons stay English, and neither answers Enter or Esc.
TEST_F(DialogForms, CustomBandEditsAndButtons) {
    std::unique_ptr<TfrmCustomModel> band(new TfrmCustomModel(Application));
    EXPECT_EQ(band->GetText(), "");
    // Nine characters hold an edge such as "450.00000", five a middle frequency such as "50.00".
    EXPECT_EQ(band->edtMinFreq->GetMaxLength(), 9);
    EXPECT_EQ(band->edtMaxFreq->GetMaxLength(), 9);
    EXPECT_EQ(band->edtMidFreq->GetMaxLength(), 5);
    for (TEdit* edge : {band->edtMinFreq, band->edtMaxFreq}) {
        EXPECT_TRUE(static_cast<bool>(edge->OnKeyPress));
        EXPECT_TRUE(static_cast<bool>(edge->OnExit));
    }
    EXPECT_TRUE(static_cast<bool>(band->edtMidFreq->OnKeyPress));
    EXPECT_TRUE(static_cast<bool>(band->edtMidFreq->OnExit));
    EXPECT_EQ(band->btnOk->GetText(), "OK");
    EXPECT_EQ(band->btnExit->GetText(), "Cancel");
    // OK has no result of its own, so the dialog ends only when the click handler sets one after
    // its checks. A result given here would be passed to the form on each click, even with a band
    // that fails.
    EXPECT_EQ(band->btnOk->GetModalResult(), mrNone);
    EXPECT_EQ(band->btnExit->GetModalResult(), mrCancel);
    for (TButton* button : {band->btnOk, band->btnExit}) {
        EXPECT_FALSE(button->GetDefault());
        EXPECT_FALSE(button->GetCancel());
    }
}

}  // namespace
