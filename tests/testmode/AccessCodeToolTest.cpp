// The command that makes an access code's setting: from a pipe, and on a terminal where the
// code is typed twice without being shown.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sodium.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "RowNames.h"
#include "test/AccessCodes.h"

namespace {

struct TRun {
    int status = -1;  // the exit code
    std::string out;  // standard output (with the terminal: all it showed)
    std::string err;  // standard error (piped only)
};

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tool with its standard input from the text given.
TRun RunPiped(const std::string& args, const std::string& input) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("qx-code-" + std::to_string(getpid()));
    const std::filesystem::path errors = file.string() + ".err";
    std::ofstream(file, std::ios::binary) << input;
    TRun run;
    FILE* pipe = popen(
        (std::string(QX_ACCESSCODE_TOOL) + " " + args + " <" + file.string() + " 2>" + errors.string()).c_str(), "r");
    char buffer[256];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    if (pipe) run.status = WEXITSTATUS(pclose(pipe));
    run.err = FileText(errors);
    std::filesystem::remove(file);
    std::filesystem::remove(errors);
    return run;
}

// The setting of a printed line "AccessCodeN=..." (with its line break), else empty.
AnsiString SettingOf(const std::string& out, const std::string& level) {
    const std::string head = "AccessCode" + level + "=";
    const std::size_t at = out.find(head);
    if (at == std::string::npos) return AnsiString();
    const std::size_t end = out.find('\n', at);
    if (end == std::string::npos) return AnsiString();
    std::string setting = out.substr(at + head.size(), end - at - head.size());
    if (!setting.empty() && setting.back() == '\r') setting.pop_back();  // the terminal's line end
    return AnsiString(setting);
}

struct PipedCase {
    const char* name;
    const char* args;
    std::string input;
    int status;
    const char* code;  // what the printed setting grants; nullptr: nothing printed
    const char* says;  // what standard error then says, in part; "": nothing
};
using qxtest::PrintTo;

const PipedCase kPiped[] = {
    {"LevelOne", "1", "c0de\n", 0, "c0de", ""},
    {"LevelTwo", "2", "Two Words \n", 0, "Two Words ", ""},  // the line as it is, blanks kept
    {"WindowsLineEnd", "1", "c0de\r\n", 0, "c0de", ""},
    {"WithoutLineEnd", "2", "c0de", 0, "c0de", ""},
    {"OnlyTheFirstLine", "1", "first\nsecond\n", 0, "first", ""},
    {"EmptyCode", "1", "\n", 1, nullptr, "an empty code would let an empty entry in"},
    {"NoInput", "1", "", 1, nullptr, "the input ended before a code was given"},
    {"NoLevel", "", "c0de\n", 2, nullptr, "usage: qx-accesscode LEVEL"},
    {"OtherLevel", "3", "c0de\n", 2, nullptr, "usage: qx-accesscode LEVEL"},
};

class PipedCodes : public testing::TestWithParam<PipedCase> {};

TEST_P(PipedCodes, GiveTheLineOfTheirLevel) {
    const PipedCase& c = GetParam();
    const TRun run = RunPiped(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    if (*c.says) {
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err, "");
    }
    if (!c.code) {
        EXPECT_EQ(run.out, "");
        return;
    }
    const AnsiString setting = SettingOf(run.out, c.args);
    EXPECT_EQ(run.out, "AccessCode" + std::string(c.args) + "=" + setting.str() + "\n");
    EXPECT_TRUE(testmode::MatchesAccessCode(setting, c.code)) << run.out;
    EXPECT_EQ(crypto_pwhash_str_needs_rehash(setting.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PipedCodes, testing::ValuesIn(kPiped),
                         qxtest::RowName{});

// The tool on a terminal of its own; what the user types goes in after each prompt.
class Terminal {
public:
    Terminal() {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execl(QX_ACCESSCODE_TOOL, QX_ACCESSCODE_TOOL, "1", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    bool Started() const { return pid_ > 0; }
    // Reads what the terminal shows until text appears (or the tool ends); whether it did.
    bool WaitFor(const std::string& text) {
        while (shown_.find(text, seen_) == std::string::npos) {
            if (!ReadSome()) return false;
        }
        seen_ = shown_.find(text, seen_) + text.size();
        return true;
    }
    void Type(const std::string& keys) { (void)!write(master_, keys.data(), keys.size()); }
    // Everything shown until the tool ended, and its exit code.
    int Finish() {
        while (ReadSome()) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return status_;
    }
    const std::string& Shown() const { return shown_; }
    bool EchoesTyping() const {
        termios now{};
        return tcgetattr(master_, &now) == 0 && (now.c_lflag & ECHO) != 0;
    }

private:
    bool ReadSome() {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, 20000) <= 0) return false;
        char buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;  // EIO: the tool has ended
        shown_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = -1;
    std::string shown_;
    std::size_t seen_ = 0;
};

// Types the two entries, each after its prompt.
void TypeAtThePrompts(Terminal& terminal, const std::string& first, const std::string& second) {
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor("level 1: ")) << terminal.Shown();
    terminal.Type(first + "\n");
    ASSERT_TRUE(terminal.WaitFor("again: ")) << terminal.Shown();
    terminal.Type(second + "\n");
}

TEST(TerminalCode, IsTypedTwiceAndNeverShown) {
    Terminal terminal;
    ASSERT_NO_FATAL_FAILURE(TypeAtThePrompts(terminal, "S3cret code", "S3cret code"));
    EXPECT_EQ(terminal.Finish(), 0);
    EXPECT_EQ(terminal.Shown().find("S3cret"), std::string::npos) << terminal.Shown();
    EXPECT_TRUE(testmode::MatchesAccessCode(SettingOf(terminal.Shown(), "1"), "S3cret code")) << terminal.Shown();
    EXPECT_TRUE(terminal.EchoesTyping());  // the terminal is left as it was found
}

TEST(TerminalCode, TwoDifferentEntriesMakeNothing) {
    Terminal terminal;
    ASSERT_NO_FATAL_FAILURE(TypeAtThePrompts(terminal, "first", "firsT"));
    EXPECT_EQ(terminal.Finish(), 1);
    EXPECT_EQ(terminal.Shown().find("AccessCode1="), std::string::npos) << terminal.Shown();
    EXPECT_TRUE(terminal.EchoesTyping());
}

TEST(TerminalCode, InputEndedAtThePromptSaysWhy) {
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor("level 1: ")) << terminal.Shown();
    terminal.Type("\x04");  // Ctrl+D: the end of the input
    EXPECT_EQ(terminal.Finish(), 1);
    EXPECT_NE(terminal.Shown().find("the input ended before a code was given"), std::string::npos) << terminal.Shown();
    EXPECT_TRUE(terminal.EchoesTyping());
}

}  // namespace
