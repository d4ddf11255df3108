#include "DialogFixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "EmbeddedForms.h"
#include "Main.h"
#include "Modul.h"
#include "Start.h"
#include "serial/TComm.h"
#include "vcl/core/IniFiles.h"

namespace fs = std::filesystem;

namespace {

void InitializeApplicationOnce() {
    static bool done = false;
    if (done) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    RegisterEmbeddedForms();
    Application->Initialize();
    done = true;
}

}  // namespace

void DialogFixture::SetUp() {
    InitializeApplicationOnce();
    previous_ = fs::current_path();
    char pattern[] = "/tmp/qx-dialogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "Resource");
    fs::create_directories(XdgDir());
    for (const auto& entry : fs::directory_iterator(QX_RESOURCE_TEMPLATES)) {
        fs::copy_file(entry.path(), ResourcePath(entry.path().filename().string()));
    }
    setenv("XDG_CONFIG_HOME", XdgDir().c_str(), 1);
    fs::current_path(dir_);
    SetIni("config.ini", "default", "libPath", QX_OSTREL_LIBRARY);
    SetIni("config.ini", "default", "FirstRun", "0");
    SetIni("config.ini", "default", "nWaitMscnd", "20");
    script.SetStrict(true);
}

void DialogFixture::TearDown() {
    if (frmMain && frmMain->Comm1 && frmMain->Comm1->bPortOpen) frmMain->Comm1->ClosePort();
    Application->OnException = nullptr;
    delete frmStart;
    frmStart = nullptr;
    delete DataModule1;
    DataModule1 = nullptr;
    delete frmMain;
    frmMain = nullptr;
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void DialogFixture::Start(int language) {
    SetIni("config.ini", "default", "LANGUAGE", AnsiString(language));
    frmMain = new TfrmMain(Application);
    frmMain->AfterConstruction();
    DataModule1 = new TDataModule1(Application);
    DataModule1->AfterConstruction();
    frmStart = new TfrmStart(Application);
    frmStart->AfterConstruction();
    script.CloseModal(mrNone);  // the start-up picture
    frmMain->Show();
    script.ClearShown();
}

AnsiString DialogFixture::Ini(const std::string& file, const char* section, const char* key,
                              const AnsiString& fallback) const {
    return TIniFile(AnsiString(ResourcePath(file).string())).ReadString(section, key, fallback);
}

void DialogFixture::SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value) {
    TIniFile(AnsiString(ResourcePath(file).string())).WriteString(section, key, value);
}

void DialogFixture::DeleteIniKey(const std::string& file, const char* section, const char* key) {
    TIniFile(AnsiString(ResourcePath(file).string())).DeleteKey(section, key);
}

std::string DialogFixture::FileBytes(const std::string& file) const {
    std::ifstream in(ResourcePath(file), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int DialogFixture::ModalFormsShown() const {
    int count = 0;
    for (const TDialogRecord& shown : script.Shown()) count += shown.Kind() == TDialogKind::ModalForm;
    return count;
}

void DialogFixture::AsMessageLoop(const std::function<void()>& command) {
    try {
        command();
    } catch (const Exception&) {
        Application->HandleException(frmMain);
    }
}

void DialogFixture::UseRow(int row, const char* receive) { frmMain->RowCells(row)[0]->Text = receive; }
