// qx-accesscode LEVEL: reads an access code (from a terminal without showing it, typed
// twice; otherwise one line of standard input) and prints the config.ini [default] line
// "AccessCodeLEVEL=..." that grants that access level with it.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "test/AccessCodes.h"

namespace {

constexpr const char* kUsage =
    "usage: qx-accesscode LEVEL\n"
    "Reads an access code and prints the line that grants access level LEVEL (1 or 2) with it,\n"
    "for Resource/config.ini [default]. On a terminal the code is typed twice and not shown;\n"
    "otherwise the first line of standard input is the code.\n";

termios savedTerminal;
volatile sig_atomic_t typingHidden = 0;

void ShowTyping() {
    if (typingHidden) tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    typingHidden = 0;
}

// An interrupted entry leaves the terminal as it found it.
void EndOnSignal(int signal) {
    ShowTyping();
    ::signal(signal, SIG_DFL);
    raise(signal);
}

bool HideTyping() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return false;
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) signal(s, EndOnSignal);
    termios hidden = savedTerminal;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) != 0) return false;
    typingHidden = 1;
    return true;
}

// One line without its line break; false at the end of the input before any character.
bool ReadLine(std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return c == '\n' || !line.empty();
}

// Input that ended before its first line gives no code; said, as an empty code is.
bool SayNoCode() {
    std::fputs("qx-accesscode: the input ended before a code was given; none made\n", stderr);
    return false;
}

// The code from a pipe or a file: its first line.
bool ReadFromInput(std::string& code) { return ReadLine(code) || SayNoCode(); }

bool ReadHidden(const char* prompt, std::string& line) {
    std::fputs(prompt, stderr);
    const bool read = ReadLine(line);
    std::fputs("\n", stderr);  // the Enter key was not shown either
    return read;
}

// The code from the terminal, typed twice; false when the two differ or input ended.
bool ReadFromTerminal(const std::string& level, std::string& code) {
    if (!HideTyping()) {
        std::fputs("qx-accesscode: cannot hide the typing on this terminal\n", stderr);
        return false;
    }
    std::string again;
    const bool read = ReadHidden(("Access code for level " + level + ": ").c_str(), code) &&
                      ReadHidden("The same code again: ", again);
    ShowTyping();
    if (!read) return SayNoCode();
    if (code != again) {
        std::fputs("qx-accesscode: the two codes differ\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string level = argc == 2 ? argv[1] : "";
    if (level == "-h" || level == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (level != "1" && level != "2") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string code;
    if (isatty(STDIN_FILENO) ? !ReadFromTerminal(level, code) : !ReadFromInput(code)) return 1;
    if (code.empty()) {
        std::fputs("qx-accesscode: an empty code would let an empty entry in; none made\n", stderr);
        return 1;
    }
    const AnsiString setting = testmode::AccessCodeSetting(code);
    if (setting.IsEmpty()) {
        std::fputs("qx-accesscode: the hash could not be made (not enough memory?)\n", stderr);
        return 1;
    }
    std::printf("AccessCode%s=%s\n", level.c_str(), setting.c_str());
    return 0;
}
