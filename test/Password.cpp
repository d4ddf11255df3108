#include "test/Password.h"

#include <mutex>

#include "Main.h"
#include "codec/SettingsFiles.h"
#include "test/AccessCodes.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmPwd* frmPwd = nullptr;

namespace {

constexpr char kEnter = 13;

// The configured settings of the two codes, level 1 first.
struct TConfiguredCodes {
    AnsiString settings[2];

    TConfiguredCodes() {
        TIniFile config(settings_files::Config());
        for (int i = 0; i < 2; ++i) settings[i] = config.ReadString("default", testmode::kAccessCodeKeys[i], "");
    }

    // The keys whose settings no code can match, as "AccessCode1, AccessCode2"; empty when none.
    AnsiString Unusable() const {
        AnsiString keys;
        for (int i = 0; i < 2; ++i) {
            if (testmode::IsAccessCodeSetting(settings[i])) continue;
            // The separator goes in before every key but the first, so a single bad setting gives
            // just its name.
            keys += keys.IsEmpty() ? "" : ", ";
            keys += testmode::kAccessCodeKeys[i];
        }
        return keys;
    }
};

}  // namespace

TfrmPwd::TfrmPwd(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    // The class is registered once, although each showing constructs another dialog.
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
    const TConfiguredCodes codes;
    frmMain->AccessLevel = testmode::AccessLevelFor(edtPassword->Text, codes.settings[0], codes.settings[1]);
    frmMain->tbtnWriteTest->Visible = frmMain->AccessLevel > 1;
    // A wrong code is not reported, but a setting that no code can match is.
    const AnsiString unusable = codes.Unusable();
    if (unusable.IsEmpty()) return;
    frmMain->ShowMsg("Missing or malformed in " + settings_files::Config() + " [default]: " + unusable +
                         ". Each access code setting must hold the Argon2id hash ($argon2id$...) that "
                         "qx-accesscode prints for the code.",
                     settings_files::Config() + " [default] 中缺少或格式错误：" + unusable +
                         "。每个访问码设置必须是 qx-accesscode 为该访问码输出的 Argon2id 散列（$argon2id$...）。");
}

void TfrmPwd::edtPasswordKeyPress(TObject*, char& Key) {
    if (Key != kEnter) return;
    btnOkClick(this);
    // Enter closes the dialog with mrOk whether or not the code matched; the outcome is in
    // frmMain->AccessLevel, not in the modal result.
    ModalResult = mrOk;
}
