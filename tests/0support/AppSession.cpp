/*
 * Builds a private working folder for the program, creates its main objects there and takes
 * everything down again. The constructor prepares the folder, the environment and config.ini, and
 * this must be done before CreateForms or Start makes the forms. The ini and file helpers then
 * work on the files of that folder, so a test can set values beforehand and compare them
 * afterwards. The destructor ends the forms before it leaves and deletes the folder.
 */
#include "AppSession.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "EmbeddedForms.h"
#include "Main.h"
#include "Modul.h"
#include "Start.h"
#include "serial/TComm.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Forms.h"

namespace fs = std::filesystem;

namespace {

void InitializeApplicationOnce() {
    static bool done = false;
    if (done) return;
    // Must be set before Initialize. The last argument 0 keeps a platform already chosen in the
    // environment, so a run can still use a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    RegisterEmbeddedForms();
    done = true;
}

}  // namespace

TAppSession::TAppSession(const TSessionConfig& config) {
    InitializeApplicationOnce();
    // Remembered before the change of folder below, so that the destructor can go back.
    previous_ = fs::current_path();
    char pattern[] = "/tmp/qx-session-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    fs::create_directories(dir_ / "Resource");
    fs::create_directories(XdgDir());
    for (const auto& entry : fs::directory_iterator(QX_RESOURCE_TEMPLATES)) {
        fs::copy_file(entry.path(), ResourcePath(entry.path().filename().string()));
    }
    // Replaces an existing value, so the program does not use the config folder of the user who
    // runs the tests.
    setenv("XDG_CONFIG_HOME", XdgDir().c_str(), 1);
    // The program opens its files by relative paths such as Resource\CurrentSet.ini, so the
    // working directory decides which files it sees.
    fs::current_path(dir_);
    // The settings go in after the templates are copied: copy_file throws when its target already
    // exists.
    SetIni("config.ini", "default", "libPath", QX_OSTREL_LIBRARY);
    SetIni("config.ini", "default", "FirstRun", "0");  // the tests that want the first start say so
    if (config.language) SetIni("config.ini", "default", "LANGUAGE", AnsiString(*config.language));
    if (config.link) {
        SetIni("config.ini", "default", "nWaitMscnd", AnsiString(config.link->waitInterval));
        SetIni("config.ini", "default", "nReadTryTimes", AnsiString(config.link->readTryTimes));
    }
    script.SetStrict(true);
}

TAppSession::~TAppSession() {
    // The forms go while their folder is still there and current. The old working directory comes
    // back before the folder is removed.
    EndForms();
    fs::current_path(previous_);
    // Tests may take rights away from folders; give them back so that all can go.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
        // The iterator enters a folder only when it advances, so a locked folder has its rights
        // back before it is opened.
        if (entry.is_directory(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir_, ignored);
}

// Can be called more than once: each pointer is set to null after its delete, and deleting null
// does nothing. A test may therefore end the forms itself and leave the destructor to run later.
void TAppSession::EndForms() {
    // The port is reached through the main window, so it is closed before that window is deleted.
    if (frmMain && frmMain->Comm1 && frmMain->Comm1->bPortOpen) frmMain->Comm1->ClosePort();
    Application->OnException = nullptr;
    // The objects go in the reverse of the order in which CreateForms made them.
    delete frmStart;
    frmStart = nullptr;
    delete DataModule1;
    DataModule1 = nullptr;
    delete frmMain;
    frmMain = nullptr;
}

void TAppSession::CreateForms() {
    frmMain = new TfrmMain(Application);
    // Called once the global pointer is set, so code that runs in it can already use frmMain. The
    // same holds for the two objects below.
    frmMain->AfterConstruction();
    DataModule1 = new TDataModule1(Application);
    DataModule1->AfterConstruction();
    frmStart = new TfrmStart(Application);
    frmStart->AfterConstruction();
}

void TAppSession::Start() {
    CreateForms();
    script.CloseModal(mrNone);  // the start-up picture
    frmMain->Show();
    // Forgets what was shown during start-up, so TakeMessages reports only what comes later.
    script.ClearShown();
}

AnsiString TAppSession::Ini(const std::string& file, const char* section, const char* key,
                            const AnsiString& fallback) const {
    // The file is opened anew for each call. The default fallback "#missing" lets a test tell an
    // absent key from an empty one.
    return TIniFile(AnsiString(ResourcePath(file).string())).ReadString(section, key, fallback);
}

void TAppSession::SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value) {
    TIniFile(AnsiString(ResourcePath(file).string())).WriteString(section, key, value);
}

bool TAppSession::HasKey(const std::string& file, const char* section, const char* key) const {
    return TIniFile(AnsiString(ResourcePath(file).string())).ValueExists(section, key);
}

void TAppSession::DeleteIniKey(const std::string& file, const char* section, const char* key) {
    TIniFile(AnsiString(ResourcePath(file).string())).DeleteKey(section, key);
}

std::string TAppSession::FileBytes(const std::string& file) const {
    // Binary mode keeps line ends as they are, so two results can be compared byte for byte. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(ResourcePath(file), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void TAppSession::WriteFile(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_ / relative) << text;
}

AnsiString TAppSession::Status(int panel) const { return frmMain->StatusBar1->Panels->Items[panel]->Text; }

std::vector<std::string> TAppSession::TakeMessages() {
    std::vector<std::string> texts;
    for (const AnsiString& text : script.Messages()) texts.push_back(text.str());
    // Cleared only after the texts are copied, so each message is handed out once.
    script.ClearShown();
    return texts;
}

void PrintTo(const AnsiString& text, std::ostream* os) { *os << '"' << text.str() << '"'; }
