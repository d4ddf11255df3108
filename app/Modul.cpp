/*
 * Routes menu commands of the shared data module to the main window, and fills the table of
 * bilingual texts that the windows read. Most handlers are a single call on frmMain, so that
 * window must exist before a menu item can fire. Two handlers do more: one edits the send pause in
 * config.ini and in the running program, the other keeps the power lock's menu item and check box
 * in step.
 */
#include "Modul.h"

#include <mutex>
#include <string>

#include "Main.h"
#include "SendPause.h"
#include "Start.h"
#include "codec/SettingsFiles.h"
#include "vcl/gui/FormLoader.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(TComponent* Owner) : TDataModule(Owner) {
    static std::once_flag registered;
    // Registration happens once per process, however many instances are made; the handlers and
    // fields are published by name before the resource that refers to them is loaded.
    std::call_once(registered, [] { RegisterDataModuleClass<TDataModule1>("TDataModule1"); });
    PUBLISH(N1Click);
    PUBLISH(O1Click);
    PUBLISH(S1Click);
    PUBLISH(A1Click);
    PUBLISH(X1Click);
    PUBLISH(CommunicationPort1Click);
    PUBLISH(TimeIntervalT1Click);
    PUBLISH(eN7Click);
    PUBLISH(E1Click);
    PUBLISH(Optionalfeatures1Click);
    PUBLISH(KeyAssignment1Click);
    PUBLISH(DTMF1Click);
    PUBLISH(R2Click);
    PUBLISH(W2Click);
    PUBLISH(I1Click);
    PUBLISH(InputTestPassword1Click);
    PUBLISH(Help2Click);
    PUBLISH(About1Click);
    PUBLISH(ModelInformation1Click);
    PUBLISH(Timer1Timer);
    PUBLISH_FIELD(cMainMenu);
    PUBLISH_FIELD(eMainMenu);
    PUBLISH_FIELD(N7);
    PUBLISH_FIELD(eN7);
    PUBLISH_FIELD(ImageList1);
    PUBLISH_FIELD(Timer1);
    PUBLISH_FIELD(OpenDialog1);
    PUBLISH_FIELD(SaveDialog1);
    LoadFromResource("Modul");
    FillTextTable();
}

void TDataModule1::FillTextTable() {
    for (int pair = 0; pair < kTextPairCount; ++pair) {
        const TextPair& texts = kTextPairs[pair];
        // A skipped pair still uses up its two numbers, so later entries keep theirs: pair 5 fills
        // entries 10 and 11, pair 7 fills 14 and 15.
        if (!texts.english) continue;  // entries 12 and 13 stay empty
        TextTable[2 * pair] = texts.english;
        TextTable[2 * pair + 1] = texts.chinese;
    }
}

void TDataModule1::N1Click(TObject*) { frmMain->tbNewClick(frmMain); }
void TDataModule1::O1Click(TObject*) { frmMain->tbOpenClick(frmMain); }
void TDataModule1::S1Click(TObject*) { frmMain->tbSaveClick(frmMain); }
void TDataModule1::A1Click(TObject*) { frmMain->SaveAs(); }
void TDataModule1::X1Click(TObject*) { frmMain->Close(); }
void TDataModule1::CommunicationPort1Click(TObject*) { frmMain->ShowCommPortDialog(); }
void TDataModule1::E1Click(TObject*) { frmMain->ChangeLanguage(); }
void TDataModule1::Optionalfeatures1Click(TObject*) { frmMain->ShowOptFeatureDialog(); }
void TDataModule1::KeyAssignment1Click(TObject*) { frmMain->ShowKeyAssigDialog(); }
void TDataModule1::DTMF1Click(TObject*) { frmMain->ShowTestSetDialog(); }
void TDataModule1::R2Click(TObject*) { frmMain->tbReadPhoneClick(frmMain); }
void TDataModule1::W2Click(TObject*) { frmMain->WriteToRadio(); }
void TDataModule1::I1Click(TObject*) { frmMain->EnterTestMode(); }
void TDataModule1::InputTestPassword1Click(TObject*) { frmMain->ShowPasswordDialog(); }
void TDataModule1::Help2Click(TObject*) { frmMain->OpenHelpFile(); }
void TDataModule1::About1Click(TObject*) { frmMain->ShowAboutDialog(); }
void TDataModule1::ModelInformation1Click(TObject*) { frmMain->ShowModelInfoDialog(); }
void TDataModule1::Timer1Timer(TObject*) { frmStart->Close(); }

// The send pause: the stored value is offered and judged again after Cancel as after OK.
void TDataModule1::TimeIntervalT1Click(TObject*) {
    constexpr int kValueSize = 5;  // four characters and the terminating zero
    char stored[kValueSize] = {};
    // The fifth argument selects the direction, 0 to read and 1 to write; the last one is the
    // buffer size in bytes.
    frmMain->Library.R_WIniFile(settings_files::Config().c_str(), "default", "nWaitMscnd", stored, 0, kValueSize);
    AnsiString text = stored;
    const bool english = frmMain->Language == 0;
    InputQuery(english ? "Time Interval Setup(Range: 30-65)  " : "时间间隔设置(范围：30-65)  ",
               english ? "Input New Invterval(ms):  " : "新间隔时间(毫秒):    ", text);
    if (text.IsEmpty()) return;
    const int pause = ParseSendPause(text);
    // A negative result marks a rejected text: neither the file nor the running pause has been
    // touched yet.
    if (pause < 0) {
        MessageDlg(english ? "Wrong number!" : "非法的数字！", mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    std::string typed = text.str();  // written as typed, leading zeros and all
    // The length counts the terminating zero, so "40" is passed as 3 bytes.
    frmMain->Library.R_WIniFile(settings_files::Config().c_str(), "default", "nWaitMscnd", typed.data(), 1,
                        static_cast<int>(typed.size()) + 1);
    // The file is read into WaitInterval only at start-up; setting it here makes the new pause
    // count at once.
    frmMain->WaitInterval = pause;
}

// The hidden power lock items follow cbxHLPwr; the main window's handler stores the lock and
// sets both items again.
void TDataModule1::eN7Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    // Either language's menu item may be the sender, so the state is taken from the one clicked.
    if (!item) return;
    item->Checked = !item->Checked;
    frmMain->cbxHLPwr->Checked = item->Checked;
    // The handler reads the check box, which must therefore hold the new state first.
    frmMain->cbxHLPwrClick(frmMain);
}
