// The main window's start-up configuration from config.ini, when it is first shown.
#include "Main.h"
#include "Modul.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Files.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Dialogs.h"
#include "win32/Module.h"
#include "win32/System.h"

namespace {

constexpr LANGID kLangChinese = 0x04;
constexpr LANGID kPrimaryLanguageMask = 0x3FF;  // the primary language of a language identifier

// A config.ini number, its default when it is none or lies outside what a user could mean:
// a pause of seconds after each frame, or a frame sent without end, would freeze the window.
int BoundedNumber(TIniFile& config, const char* key, int fallback, int low, int high) {
    const int value = config.ReadString("default", key, AnsiString(fallback)).ToIntDef(fallback);
    return value < low || value > high ? fallback : value;
}

}  // namespace

void TfrmMain::InitFromConfig() {
    TIniFile config(settings_files::Config(ResourceDir));
    if (!LoadUtilityLibrary(config.ReadString("default", "libPath", ""))) {
        // Always English: the language is not known yet.
        EndStartUp("Failed to load library!");
        return;
    }
    // Half a start-up would leave a window without its captions and lists, whose commands
    // cannot work: a settings file that cannot be written ends it after one message.
    try {
        ApplyConfiguration(config);
    } catch (const EIniFileException& e) {
        EndStartUp(e.Message + "\n\n" +
                   PickText("The program keeps its settings in the folder Resource and cannot start without "
                            "writing them there.",
                            "程序的设置保存在 Resource 文件夹中，无法写入时程序不能启动。"));
    } catch (const Exception& e) {
        EndStartUp(e.Message);
    }
}

// The program cannot work on: the error box alone, then the end without the exit question.
void TfrmMain::EndStartUp(const AnsiString& message) {
    Hide();  // what stands of the window would look usable
    MessageDlg(message, mtError, TMsgDlgButtons{mbOK}, 0);
    AskBeforeExit = 0;
    Application->Terminate();
}

// The start-up configuration once the library is bound, in its order.
void TfrmMain::ApplyConfiguration(TIniFile& config) {
    DecimalChar = Library.GetDecimal();
    ReadLanguage(config);
    Application->SetDialogLanguage(Language == 1 ? "zh_CN" : "en");
    TMainMenu* menu = Language == 0 ? DataModule1->eMainMenu : DataModule1->cMainMenu;
    Menu = menu;
    SetToolButtonTexts();
    ProgressBar1->Width = ToolBar1->Width - 9 * tbNew->Width;
    ProgressBar1->Left = 8 * tbNew->Width + 2;
    AccessLevel = FileExists(settings_files::kDebugMarker) ? 2 : 0;
    tbtnWriteTest->Visible = AccessLevel != 0;
    WaitInterval = BoundedNumber(config, "nWaitMscnd", 35, 0, 1000);
    ReadTryTimes = BoundedNumber(config, "nReadTryTimes", 3, 0, 100);
    FillSettingsPanel(config);
    SetGridHeadings();
    PlaceGridHeadings();
    SetHints();
    CopyDefaultSettings();
    StatusBar1->Panels->Items[0]->Text = PickText("Ready.", "完成.");
    LoadSettingsToControls();
    UpdateBandLimits();
    LblKeyAssg->Caption = Text(kTextMoniKey);
    StatusBar1->Panels->Items[3]->Text = PickText("File Name:", "文件名：") + CurrentFileName;
}

// Loads libOstrel.so and binds the six entry points the program calls; the codecs call the
// same ones. A library that lacks one of them is as useless as none: it is freed again.
bool TfrmMain::LoadUtilityLibrary(const AnsiString& libPath) {
    LibraryHandle = libPath.IsEmpty() ? nullptr : LoadLibraryA(libPath.c_str());
    if (!LibraryHandle) return false;
    Library.DQTFormat = reinterpret_cast<DQTFormatFn>(GetProcAddress(LibraryHandle, "DQTFormat"));
    Library.TakeLineFromBuf = reinterpret_cast<TakeLineFromBufFn>(GetProcAddress(LibraryHandle, "TakeLineFromBuf"));
    Library.R_WIniFile = reinterpret_cast<R_WIniFileFn>(GetProcAddress(LibraryHandle, "R_WIniFile"));
    Library.CharRange = reinterpret_cast<CharRangeFn>(GetProcAddress(LibraryHandle, "CharRange"));
    Library.GetDecimal = reinterpret_cast<GetDecimalFn>(GetProcAddress(LibraryHandle, "GetDecimal"));
    Library.S2Double = reinterpret_cast<S2DoubleFn>(GetProcAddress(LibraryHandle, "S2Double"));
    if (Library.DQTFormat && Library.TakeLineFromBuf && Library.R_WIniFile && Library.CharRange &&
        Library.GetDecimal && Library.S2Double)
        return true;
    FreeLibrary(LibraryHandle);
    LibraryHandle = nullptr;
    Library = {};
    return false;
}

// The language the windows show for the stored value: 0 (English) for 0 or a text that is
// no number, 1 (Chinese) for any other number, as every window shows Chinese for a language
// that is not 0.
int TfrmMain::StoredLanguage(const TIniFile& config) {
    return config.ReadString("default", "LANGUAGE", "0").ToIntDef(0) == 0 ? 0 : 1;
}

// The stored language, or on the first start the system's; the file keeps what it holds.
void TfrmMain::ReadLanguage(TIniFile& config) {
    Language = StoredLanguage(config);
    if (config.ReadString("default", "FirstRun", "1").ToIntDef(1) != 1) return;
    config.WriteString("default", "FirstRun", "0");
    const bool chinese = (GetSystemDefaultLangID() & kPrimaryLanguageMask) == kLangChinese;
    Language = chinese ? 1 : 0;
    config.WriteString("default", "LANGUAGE", chinese ? "1" : "0");
}
