#include "AppFixture.h"

#include <stdlib.h>

#include <fstream>

#include "EmbeddedForms.h"
#include "Main.h"
#include "Modul.h"
#include "Start.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Forms.h"

namespace fs = std::filesystem;

namespace {

void InitializeOnce() {
    static bool done = false;
    if (done) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    RegisterEmbeddedForms();
    done = true;
}

}  // namespace

void AppFixture::SetUp() {
    InitializeOnce();
    previous_ = fs::current_path();
    char pattern[] = "/tmp/qx-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "Resource");
    fs::create_directories(dir_ / "xdg");
    for (const auto& entry : fs::directory_iterator(QX_RESOURCE_TEMPLATES)) {
        fs::copy_file(entry.path(), dir_ / "Resource" / entry.path().filename());
    }
    setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
    fs::current_path(dir_);
    SetIni("config.ini", "default", "libPath", QX_OSTREL_LIBRARY);
    SetIni("config.ini", "default", "FirstRun", "0");  // the tests that want the first start say so
    script.SetStrict(true);
}

void AppFixture::TearDown() {
    Application->OnException = nullptr;
    delete frmStart;
    frmStart = nullptr;
    delete DataModule1;
    DataModule1 = nullptr;
    delete frmMain;
    frmMain = nullptr;
    fs::current_path(previous_);
    std::error_code ignored;
    fs::permissions(dir_ / "Resource", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
}

void AppFixture::CreateForms() {
    frmMain = new TfrmMain(Application);
    frmMain->AfterConstruction();
    DataModule1 = new TDataModule1(Application);
    DataModule1->AfterConstruction();
    frmStart = new TfrmStart(Application);
    frmStart->AfterConstruction();
}

void AppFixture::RunStartup() { frmMain->FormShow(frmMain); }

void AppFixture::CloseStartPicture() { script.CloseModal(mrNone); }

void AppFixture::SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value) {
    TIniFile(AnsiString((dir_ / "Resource" / file).string())).WriteString(section, key, value);
}

AnsiString AppFixture::GetIni(const std::string& file, const char* section, const char* key, const AnsiString& def) {
    return TIniFile(AnsiString((dir_ / "Resource" / file).string())).ReadString(section, key, def);
}

bool AppFixture::HasKey(const std::string& file, const char* section, const char* key) {
    return TIniFile(AnsiString((dir_ / "Resource" / file).string())).ValueExists(section, key);
}

void AppFixture::WriteFile(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ / relative) << text;
}
