/*
 * Wraps two Win32 calls, the language query and the program start.
 */
#include "SystemServices.h"

#include "win32/System.h"

namespace {

constexpr LANGID kLangChinese = 0x04;
// Drops the sublanguage bits: 0x0804 and 0x0404 both give 0x04.
constexpr LANGID kPrimaryLanguageMask = 0x3FF;

}  // namespace

bool SystemLanguageIsChinese() { return (GetSystemDefaultLangID() & kPrimaryLanguageMask) == kLangChinese; }

void StartCommand(const char* commandLine) { WinExec(commandLine, SW_SHOW); }
