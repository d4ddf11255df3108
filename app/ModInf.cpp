#include "ModInf.h"

#include <mutex>

#include "Main.h"
#include "SettingDialogs.h"
#include "codec/SettingsFiles.h"
#include "vcl/gui/FormLoader.h"

TfrmModelType* ModelInfo = nullptr;

TfrmModelType::TfrmModelType(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmModelType>("TfrmModelType"); });
    PUBLISH(FormCreate);
    PUBLISH(FormShow);
    PUBLISH(CbModelTypeChange);
    PUBLISH(BitBtn1Click);
    PUBLISH(BitBtn2Click);
    PUBLISH_FIELD(lblMachineName);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(lbModelType);
    PUBLISH_FIELD(CbModelType);
    PUBLISH_FIELD(BitBtn1);
    PUBLISH_FIELD(BitBtn2);
    LoadFromResource("ModInf");
}

void TfrmModelType::FormCreate(TObject*) {
    {
        TIniFile config(settings_files::Config());
        lbModelType->Caption = frmMain->Text(kTextModelType);
        FillFromSection(CbModelType, config, "modeltype");
        SelectEntry(CbModelType, 0);
        Caption = frmMain->Text(kTextModelInformation);
    }
    LoadSetting(TIniFile(settings_files::CurrentSet()), {"modelinfo", CbModelType});
}

void TfrmModelType::FormShow(TObject*) {
    SetOkCloseCaptions(BitBtn1, BitBtn2);
    CbModelTypeChange(this);
}

void TfrmModelType::CbModelTypeChange(TObject*) {
    lblMachineName->Caption = frmMain->ModelName(static_cast<unsigned>(CbModelType->ItemIndex));
}

// Without a chosen entry there is no model to change to: clearing the data for it would only
// leave a model index that no model has. A completed change makes the chosen model the one
// in force, as a change in the main window's model combo does; a declined one has put that
// combo back on the model in force.
void TfrmModelType::BitBtn1Click(TObject*) {
    if (CbModelType->ItemIndex < 0) return;
    frmMain->ChangeModelType(CbModelType->ItemIndex);
    frmMain->Memory.ModelIndex = frmMain->CbModelType->ItemIndex;
}

void TfrmModelType::BitBtn2Click(TObject*) { Close(); }

void TfrmMain::ShowModelInfoDialog() { RunDialog(ModelInfo); }
