#pragma once
// The program headless in a working folder of its own (the shipped Resource templates,
// libPath naming the built library, a private XDG config folder), every dialog answered by a
// script; and the stand-in radio on its COM1 with a frame log and a memory file there.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RadioProcess.h"
#include "vcl/core/AnsiString.h"
#include "vcl/gui/DialogService.h"

class TWinControl;

constexpr const char* kLevel1Code = "pumvo";
constexpr const char* kLevel2Code = "BRALOMETVQ47";

class TSession {
public:
    TSession();
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // The main window, data module and start-up picture, and the main window's first showing.
    void Start();
    // As after a read from the radio, at the access level given.
    void Unlock(int accessLevel);

    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path XdgDir() const { return dir_ / "xdg"; }
    AnsiString Ini(const std::string& file, const char* section, const char* key,
                   const AnsiString& fallback = "#missing") const;
    void SetIni(const std::string& file, const char* section, const char* key, const AnsiString& value);
    AnsiString Status() const;  // status panel 0 of the main window
    std::vector<std::string> TakeMessages();

    TDialogScript script;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// One frame the radio received, as its log names it: kind and bytes in hex ("CHANNEL 4301").
struct TFrameIn {
    std::string kind;
    std::string hex;
    bool operator==(const TFrameIn&) const = default;
};
void PrintTo(const TFrameIn& frame, std::ostream* os);

using TMemoryImage = std::array<std::uint8_t, 1024>;

class TRadio {
public:
    // radiosim on COM1 of the session, no pacing, entry command TESTMOD, plus the arguments.
    explicit TRadio(const TSession& session, const std::vector<std::string>& extra = {});
    ~TRadio();
    TRadio(const TRadio&) = delete;
    TRadio& operator=(const TRadio&) = delete;

    std::vector<TFrameIn> Frames() const;
    // The frames received after the first `skip`.
    std::vector<TFrameIn> FramesFrom(std::size_t skip) const;
    TMemoryImage Memory() const;
    bool Stop();

private:
    std::filesystem::path log_;
    std::filesystem::path memory_;
    std::unique_ptr<RadioProcess> process_;
};

// A frame as the radio's log shows it.
TFrameIn Frame(const std::string& kind, std::initializer_list<int> bytes);
TFrameIn Frame(const std::string& kind, const std::string& ascii);

// The user's key on a control (key down, its character, key up), through the dispatcher.
void UserKey(TWinControl* control, int qtKey);
void UserType(TWinControl* control, const std::string& text);

void PrintTo(const AnsiString& text, std::ostream* os);
