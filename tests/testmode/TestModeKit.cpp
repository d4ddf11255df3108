#include "TestModeKit.h"

#include <stdlib.h>

#include <QTest>
#include <QWidget>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Main.h"
#include "Modul.h"
#include "Start.h"
#include "serial/TComm.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Forms.h"

namespace fs = std::filesystem;

void RegisterEmbeddedForms();  // the program's form files, built into it

namespace {

void InitializeApplicationOnce() {
    static bool done = false;
    if (done) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    RegisterEmbeddedForms();
    done = true;
}

std::string HexOf(std::initializer_list<int> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int b : bytes) {
        hex += kDigits[(b >> 4) & 0xF];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

QWidget* KeyTarget(TWinControl* control) {
    QWidget* widget = control->Widget();
    QWidget* focus = widget->focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
}

}  // namespace

TSession::TSession() {
    InitializeApplicationOnce();
    previous_ = fs::current_path();
    char pattern[] = "/tmp/qx-testmode-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    fs::create_directories(dir_ / "Resource");
    fs::create_directories(XdgDir());
    for (const auto& entry : fs::directory_iterator(QX_RESOURCE_TEMPLATES)) {
        fs::copy_file(entry.path(), dir_ / "Resource" / entry.path().filename());
    }
    setenv("XDG_CONFIG_HOME", XdgDir().c_str(), 1);
    fs::current_path(dir_);
    SetIni("config.ini", "default", "libPath", QX_OSTREL_LIBRARY);
    SetIni("config.ini", "default", "FirstRun", "0");
    SetIni("config.ini", "default", "LANGUAGE", "0");
    SetIni("config.ini", "default", "nWaitMscnd", "50");  // room for a loaded machine
    SetIni("config.ini", "default", "nReadTryTimes", "3");
    script.SetStrict(true);
}

TSession::~TSession() {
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

void TSession::Start() {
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

void TSession::Unlock(int accessLevel) {
    frmMain->DataRead = 1;
    frmMain->AccessLevel = accessLevel;
}

AnsiString TSession::Ini(const std::string& file, const char* section, const char* key,
                         const AnsiString& fallback) const {
    return TIniFile(AnsiString((dir_ / "Resource" / file).string())).ReadString(section, key, fallback);
}

void TSession::SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value) {
    TIniFile(AnsiString((dir_ / "Resource" / file).string())).WriteString(section, key, value);
}

AnsiString TSession::Status() const { return frmMain->StatusBar1->Panels->Items[0]->Text; }

std::vector<std::string> TSession::TakeMessages() {
    std::vector<std::string> texts;
    for (const AnsiString& text : script.Messages()) texts.push_back(text.str());
    script.ClearShown();
    return texts;
}

TRadio::TRadio(const TSession& session, const std::vector<std::string>& extra)
    : log_(session.Dir() / "radio.log"), memory_(session.Dir() / "radio.mem") {
    std::vector<std::string> args = {"--port", "COM1", "--memory", memory_.string(), "--log", log_.string(),
                                     "--no-pace", "--test-command", "TESTMOD"};
    args.insert(args.end(), extra.begin(), extra.end());
    process_ = std::make_unique<RadioProcess>(args, session.XdgDir());
    if (process_->waitReady().empty()) throw std::runtime_error("radiosim did not get ready");
}

TRadio::~TRadio() { Stop(); }

bool TRadio::Stop() {
    if (!process_) return true;
    const auto status = process_->stop();
    process_.reset();
    return status && *status == 0;
}

// Log lines: seconds, "IN" or "OUT", "#n", kind, hex bytes.
std::vector<TFrameIn> TRadio::Frames() const {
    std::vector<TFrameIn> frames;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string seconds, direction, number, kind, hex;
        words >> seconds >> direction >> number >> kind >> hex;
        if (direction != "IN" || number.empty() || number[0] != '#') continue;
        frames.push_back({kind, hex});
    }
    return frames;
}

std::vector<TFrameIn> TRadio::FramesFrom(std::size_t skip) const {
    std::vector<TFrameIn> frames = Frames();
    frames.erase(frames.begin(), frames.begin() + std::min(skip, frames.size()));
    return frames;
}

TMemoryImage TRadio::Memory() const {
    TMemoryImage image{};
    std::ifstream in(memory_, std::ios::binary);
    in.read(reinterpret_cast<char*>(image.data()), std::streamsize(image.size()));
    if (in.gcount() != std::streamsize(image.size())) throw std::runtime_error("radio memory file short");
    return image;
}

TFrameIn Frame(const std::string& kind, std::initializer_list<int> bytes) { return {kind, HexOf(bytes)}; }

TFrameIn Frame(const std::string& kind, const std::string& ascii) {
    std::string hex;
    for (char c : ascii) hex += HexOf({static_cast<unsigned char>(c)});
    return {kind, hex};
}

void PrintTo(const TFrameIn& frame, std::ostream* os) { *os << frame.kind << ' ' << frame.hex; }

void UserKey(TWinControl* control, int qtKey) { QTest::keyClick(KeyTarget(control), static_cast<Qt::Key>(qtKey)); }

void UserType(TWinControl* control, const std::string& text) {
    QTest::keyClicks(KeyTarget(control), QString::fromStdString(text));
}

void PrintTo(const AnsiString& text, std::ostream* os) { *os << '"' << text.str() << '"'; }
