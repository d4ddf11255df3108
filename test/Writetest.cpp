#include "test/Writetest.h"

#include <mutex>

#include "Main.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/Strings.h"
#include "vcl/gui/FormLoader.h"

TfrmWriteTest* frmWriteTest = nullptr;

TfrmWriteTest::TfrmWriteTest(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterFormClass<TfrmWriteTest>("TfrmWriteTest"); });
    PUBLISH(FormShow);
    PUBLISH(btnOkClick);
    PUBLISH_FIELD(ValueListEditor1);
    PUBLISH_FIELD(btnOk);
    PUBLISH_FIELD(btnCancel);
    LoadFromResource("Writetest");
}

void TfrmWriteTest::FormShow(TObject*) {
    Caption = frmMain->PickText("Write Whole Test Data", "批写测试数据");
    btnOk->Caption = frmMain->Text(kTextOk);
    btnCancel->Caption = frmMain->Text(kTextClose);
    ValueListEditor1->TitleCaptions->Clear();
    ValueListEditor1->TitleCaptions->Add(frmMain->PickText("Turning Items", "调整项目"));
    ValueListEditor1->TitleCaptions->Add(frmMain->PickText("Current value", "当前值"));
    // Display names and values are matched by position only.
    TStringList names;
    TIniFile(settings_files::Config()).ReadSection(frmMain->Language == 0 ? "tuningmode" : "Ctuningmode", &names);
    for (int i = 0; i < names.Count; ++i) ValueListEditor1->InsertRow(names.Strings[i], GetTuningValue(i), true);
}

AnsiString TfrmWriteTest::GetTuningValue(int i) {
    const AnsiString name = frmMain->TuningItemName(static_cast<unsigned>(i));
    if (name.IsEmpty()) return "";
    return TIniFile(settings_files::CurrentSet()).ReadString("tuningitem", name, "");
}

void TfrmWriteTest::btnOkClick(TObject*) { frmMain->WriteTuningData(); }  // closes by its modal result
