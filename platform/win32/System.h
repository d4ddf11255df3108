#pragma once
// Small system services: pauses, the tick count, the system language, the beep and
// starting a program.
#include <functional>
#include <string>
#include <vector>

#include "win32/Seam.h"
#include "win32/Types.h"

void Sleep(DWORD milliseconds);
DWORD GetTickCount();  // milliseconds since an arbitrary start, wrapping at 2^32

// From LC_ALL, LC_MESSAGES or LANG (the first one set), as primary language in the low
// 10 bits and sublanguage above: zh_CN 0x0804, zh_TW 0x0404, en_US 0x0409, ...; an
// unset, C or POSIX locale gives 0x0409, a language without an identifier here 0x0400.
LANGID GetSystemDefaultLangID();

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
// Rings the terminal bell when the error output is a terminal.
BOOL MessageBeep(UINT type);

constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOW = 5;

// Starts a program and returns at once: above 31 when it started, else
// ERROR_FILE_NOT_FOUND (2) or 0. The programs this system starts are known by name:
// "Quendrilax.exe" is the running program itself, "hh.exe <file>" the help viewer
// (the first of xchm, kchmviewer, xdg-open on PATH) with the file through the path resolver.
UINT WinExec(LPCSTR commandLine, UINT show);

namespace win32 {

// The command line split as the platform splits it: blanks separate, double quotes group.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Tests take the place of the real start (a detached child process) to see what would
// start; the handler gets the argument vector and says whether the program started.
using ProcessStarter = std::function<bool(const std::vector<std::string>& argv)>;
Seam<bool(const std::vector<std::string>& argv)>& ProcessSeam();

// Tests watch the beeps: MessageBeep hands the beep type to the handler instead of ringing
// the bell.
using BeepHook = std::function<void(UINT type)>;
Seam<void(UINT type)>& BeepSeam();

}  // namespace win32
