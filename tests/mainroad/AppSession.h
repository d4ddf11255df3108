#pragma once
// The program as its user meets it, headless: a working directory made from the shipped
// Resource templates (libPath naming the built library) with a config folder of its own,
// the main window, data module and start-up picture made there and started up, and every
// dialog answered by a script. One session per test process.
#include <filesystem>
#include <string>
#include <vector>

#include "vcl/core/AnsiString.h"
#include "vcl/gui/DialogService.h"

struct TLinkSettings {
    int waitInterval = 30;  // config.ini nWaitMscnd
    int readTryTimes = 3;   // config.ini nReadTryTimes
};

class TAppSession {
public:
    explicit TAppSession(const TLinkSettings& link = {});
    ~TAppSession();
    TAppSession(const TAppSession&) = delete;
    TAppSession& operator=(const TAppSession&) = delete;

    // The three start-up objects and the first showing of the main window.
    void Start();

    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path XdgDir() const { return dir_ / "xdg"; }
    std::filesystem::path ResourcePath(const std::string& name) const { return dir_ / "Resource" / name; }
    AnsiString Ini(const std::string& file, const char* section, const char* key,
                   const AnsiString& fallback = "#missing") const;
    void SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value);

    // Status bar panel text.
    AnsiString Status(int panel) const;
    // The texts of the message boxes shown since the last call.
    std::vector<std::string> TakeMessages();

    TDialogScript script;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// Test failure messages show texts as texts.
void PrintTo(const AnsiString& text, std::ostream* os);
