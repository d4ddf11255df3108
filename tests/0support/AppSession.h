#pragma once
// The program as its user meets it, headless: a working directory made from the shipped
// Resource templates (libPath naming the built library) with a config folder of its own,
// the main window, data module and start-up picture made there, and every dialog answered
// by a script. One session per test process, so nothing of the application object leaks
// from one test into another.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "vcl/core/AnsiString.h"
#include "vcl/gui/DialogService.h"

struct TLinkSettings {
    int waitInterval = 50;  // config.ini nWaitMscnd; room for a loaded machine
    int readTryTimes = 3;   // config.ini nReadTryTimes
};

// The link of sessions whose faults are planned. An answer the radio gives later than the
// pause after its frame (a quarter of it after an ACK) is asked for again, as on a real line;
// this pause is long enough that a loaded machine does not make the stand-in radio that late,
// so that only the planned faults make a frame be sent again.
constexpr TLinkSettings kRoomyLink{.waitInterval = 200};

// What the session writes into config.ini over the templates; nothing where not given.
struct TSessionConfig {
    std::optional<int> language = 0;                       // LANGUAGE
    std::optional<TLinkSettings> link = TLinkSettings{};   // the send pause and read tries
};

class TAppSession {
public:
    explicit TAppSession(const TSessionConfig& config = {});
    ~TAppSession();
    TAppSession(const TAppSession&) = delete;
    TAppSession& operator=(const TAppSession&) = delete;

    // The three objects of the program entry, in its order (no message loop).
    void CreateForms();
    // CreateForms(), the start-up picture closed and the first showing of the main window.
    void Start();
    // Closes the port and deletes the start-up objects (the destructor does it too); a test
    // fixture calls it in its TearDown, while the members of the test can still see it.
    void EndForms();

    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path XdgDir() const { return dir_ / "xdg"; }
    std::filesystem::path ResourcePath(const std::string& name) const { return dir_ / "Resource" / name; }
    AnsiString Ini(const std::string& file, const char* section, const char* key,
                   const AnsiString& fallback = "#missing") const;
    void SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value);
    bool HasKey(const std::string& file, const char* section, const char* key) const;
    void DeleteIniKey(const std::string& file, const char* section, const char* key);
    // The Resource file's bytes, to see that a command wrote nothing.
    std::string FileBytes(const std::string& file) const;
    // Writes a file relative to the working directory.
    void WriteFile(const std::string& relative, const std::string& text) const;

    // Status bar panel text.
    AnsiString Status(int panel = 0) const;
    // The texts of the message boxes shown since the last call.
    std::vector<std::string> TakeMessages();

    TDialogScript script;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// Test failure messages show texts as texts.
void PrintTo(const AnsiString& text, std::ostream* os);
