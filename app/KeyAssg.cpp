#include "KeyAssg.h"

#include <mutex>

#include "Main.h"
#include "SettingDialogs.h"
#include "codec/SettingsFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmKeyAssig* frmKeyAssig = nullptr;

TfrmKeyAssig::TfrmKeyAssig(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmKeyAssig>("TfrmKeyAssig"); });
    PUBLISH(FormShow);
    PUBLISH(BitBtn1Click);
    PUBLISH(BitBtn2Click);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(LblKeyAssg);
    PUBLISH_FIELD(ComboBox2);
    PUBLISH_FIELD(BitBtn1);
    PUBLISH_FIELD(BitBtn2);
    LoadFromResource("KeyAssg");
}

TDialogSetting TfrmKeyAssig::KeySetting() const { return {"keyassign", ComboBox2, nullptr, frmMain->cbxKeyAssgn}; }

// The design-time entries give way to the list of the interface language.
void TfrmKeyAssig::FormShow(TObject*) {
    SetOkCloseCaptions(BitBtn1, BitBtn2);
    Caption = frmMain->Text(kTextKeyAssignment);
    LblKeyAssg->Caption = frmMain->Text(kTextMoniKey);
    FillFromSection(ComboBox2, TIniFile(settings_files::Config()), ListSection("KeyAssig", frmMain->Language));
    LoadSetting(TIniFile(settings_files::CurrentSet()), KeySetting());
}

// The panel's combo is set from code, so its own handler does not write the key again.
void TfrmKeyAssig::BitBtn1Click(TObject*) {
    TIniFile current(settings_files::CurrentSet());
    StoreSetting(current, KeySetting());
    MirrorSetting(KeySetting());
    Close();
}

void TfrmKeyAssig::BitBtn2Click(TObject*) { Close(); }

void TfrmMain::ShowKeyAssigDialog() { RunDialog(frmKeyAssig); }
