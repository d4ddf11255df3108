#include "test/Password.h"

#include <mutex>

#include "Main.h"
#include "test/AccessCodes.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmPwd* frmPwd = nullptr;

namespace {

constexpr char kEnter = 13;

// The level the typed text grants, by the codes configured in config.ini.
int ConfiguredAccessLevel(const AnsiString& typed) {
    TIniFile config("Resource\\Config.ini");
    return testmode::AccessLevelFor(typed, config.ReadString("default", testmode::kAccessCodeKeys[0], ""),
                                    config.ReadString("default", testmode::kAccessCodeKeys[1], ""));
}

}  // namespace

TfrmPwd::TfrmPwd(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmPwd>("TfrmPwd"); });
    PUBLISH(FormShow);
    PUBLISH(btnOkClick);
    PUBLISH(edtPasswordKeyPress);
    PUBLISH_FIELD(lblPassword);
    PUBLISH_FIELD(edtPassword);
    PUBLISH_FIELD(btnOk);
    PUBLISH_FIELD(btnExit);
    LoadFromResource("Password");
}

void TfrmPwd::FormShow(TObject*) {
    if (frmMain->Language != 1) return;  // the form's English texts stay
    Caption = "密码输入窗";
    lblPassword->Caption = "密码：";
    btnOk->Caption = "确定(&O)";
    btnExit->Caption = "退出(&x)";
}

void TfrmPwd::btnOkClick(TObject*) {
    frmMain->AccessLevel = ConfiguredAccessLevel(edtPassword->Text);
    frmMain->tbtnWriteTest->Visible = frmMain->AccessLevel > 1;
}

void TfrmPwd::edtPasswordKeyPress(TObject*, char& Key) {
    if (Key != kEnter) return;
    btnOkClick(this);
    ModalResult = mrOk;
}
