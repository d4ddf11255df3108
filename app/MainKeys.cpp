// The main window's keyboard map, its own commands (dialog launchers, help, exit), the
// switch of the interface language and closing.
#include <cctype>

#include "About.h"
#include "Main.h"
#include "ModalDialog.h"
#include "Modul.h"
#include "codec/SettingsFiles.h"
#include "serial/TComm.h"
#include "vcl/core/Files.h"
#include "vcl/gui/Dialogs.h"
#include "win32/Module.h"
#include "win32/System.h"

namespace {

constexpr WORD kKeyQ = 81;

}  // namespace

// Letters in either case are the program's commands; every typed character that reaches
// this handler is discarded afterwards, so no control of the window gets one.
void TfrmMain::FormKeyPress(TObject*, char& Key) {
    switch (std::toupper(static_cast<unsigned char>(Key))) {
        case 27: Close(); break;
        case 'A': DataModule1->A1Click(this); break;
        case 'C': Button1Click25(this); break;
        case 'M': EnterTestMode(); break;
        case 'N': tbNewClick(this); break;
        case 'O': tbOpenClick(this); break;
        case 'R': tbReadPhoneClick(this); break;
        case 'S': tbSaveClick(this); break;
        case 'T': WriteTestCommand(); break;
        case 'W': tbWriteClick(this); break;
        case 'X': tBtnExitClick(this); break;
        default: break;
    }
    Key = 0;
}

// The key goes on to the focused control afterwards.
void TfrmMain::FormKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key >= VK_LEFT && Key <= VK_DOWN) {
        MoveGridFocus(Key);
    } else if (Key == kKeyQ) {
        Memo1->Lines->Clear();
    } else if (Key == VK_F11) {
        if (FileExists(settings_files::kDebugMarker)) Memo1->Visible = !Memo1->Visible;
    }
}

void TfrmMain::tBtnExitClick(TObject*) { Close(); }

void TfrmMain::ShowAboutDialog() { RunDialog(frmAbout); }

// The help files lie in the folder Help under the current directory; a missing viewer or
// file is not reported.
void TfrmMain::OpenHelpFile() {
    WinExec(Language != 0 ? "hh.exe Help\\cQXHelp.chm" : "hh.exe Help\\eQXHelp.chm", SW_SHOW);
}

// The new language takes effect in a new instance of the program; this one closes without
// the exit question.
void TfrmMain::ChangeLanguage() {
    if (MessageDlg(PickText("Current data will lost when you change language, are you sure?",
                            "改变语言将丢掉当前的数据，要继续吗？"),
                   mtConfirmation, mbYesNo, 0) != mrYes) {
        return;
    }
    {
        TIniFile config(settings_files::Config(ResourceDir));
        MessageDlg(Text(kTextLanguageChanged), mtInformation, TMsgDlgButtons{mbOK}, 0);
        Language = 1 - StoredLanguage(config);  // the other one than the stored value shows
        config.WriteString("default", "LANGUAGE", AnsiString(Language));
    }
    WinExec("Quendrilax.exe", SW_SHOW);
    AskBeforeExit = 0;
    Close();
}

void TfrmMain::FormClose(TObject*, TCloseAction& Action) {
    if (AskBeforeExit == 1 && MessageDlg(Text(kTextExitQuestion), mtConfirmation, mbYesNo, 0) != mrYes) {
        Action = caNone;
        return;
    }
    if (Comm1 && Comm1->bPortOpen) Comm1->ClosePort();
    if (LibraryHandle) FreeLibrary(LibraryHandle);
    LibraryHandle = nullptr;
}
