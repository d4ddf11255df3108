/*
 * Supplies a few Windows system calls on top of POSIX: sleeping, the tick count, the default
 * language, the beep and program start. WinExec splits its command line, maps the two program
 * names it knows to a local executable, and passes the arguments to StartProgram. A hook in
 * ProcessSeam takes the place of the real launch, just as one in BeepSeam takes the place of the
 * terminal bell.
 */
#include "win32/System.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "win32/Paths.h"

// 1500 ms becomes 1 s and 500,000,000 ns. When a signal interrupts the sleep, nanosleep stores the
// unslept time in left, so the loop goes on with the remainder only.
void Sleep(DWORD milliseconds) {
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// The monotonic clock ignores changes to the wall time. The cast keeps the low 32 bits, so the
// count wraps about every 49.7 days; unsigned subtraction of two readings still gives the right
// interval across one wrap.
DWORD GetTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<DWORD>(static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
                              static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL);
}

namespace {

// The sublanguage sits above the low ten bits: primary 0x09 with sub 0x01 gives 0x0409.
constexpr LANGID MakeLangId(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }

struct LanguageEntry {
    const char* language;  // ISO 639-1
    const char* country;   // nullptr: any other country
    LANGID id;
};

// Countries first, then the language's default.
constexpr LanguageEntry kLanguages[] = {
    {"zh", "TW", MakeLangId(0x04, 0x01)}, {"zh", "HK", MakeLangId(0x04, 0x03)}, {"zh", "SG", MakeLangId(0x04, 0x04)},
    {"zh", "MO", MakeLangId(0x04, 0x05)}, {"zh", nullptr, MakeLangId(0x04, 0x02)},
    {"en", "GB", MakeLangId(0x09, 0x02)}, {"en", "AU", MakeLangId(0x09, 0x03)}, {"en", "CA", MakeLangId(0x09, 0x04)},
    {"en", nullptr, MakeLangId(0x09, 0x01)},
    {"de", nullptr, MakeLangId(0x07, 0x01)}, {"fr", nullptr, MakeLangId(0x0C, 0x01)},
    {"es", nullptr, MakeLangId(0x0A, 0x03)}, {"it", nullptr, MakeLangId(0x10, 0x01)},
    {"ja", nullptr, MakeLangId(0x11, 0x01)}, {"ko", nullptr, MakeLangId(0x12, 0x01)},
    {"ru", nullptr, MakeLangId(0x19, 0x01)}, {"pt", "BR", MakeLangId(0x16, 0x01)},
    {"pt", nullptr, MakeLangId(0x16, 0x02)}, {"nl", nullptr, MakeLangId(0x13, 0x01)},
    {"pl", nullptr, MakeLangId(0x15, 0x01)}, {"sv", nullptr, MakeLangId(0x1D, 0x01)},
};

// Starts argv[0] (a path or a name on PATH) as a grandchild, so no zombie is left behind;
// true once the program is running.
bool StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    // Close-on-exec makes this pipe the success signal: a successful exec closes the write end and
    // the reader sees end of file, while a failed one sends its errno.
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            // A session of its own detaches the program from the caller's terminal and its
            // signals.
            setsid();
            execvp(args[0], args.data());
            int err = errno;
            (void)!write(report[1], &err, sizeof err);
        }
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // The parent's copy must go before the read, or end of file would never arrive.
    close(report[1]);
    // Brief, as the middle child exits right after its fork.
    waitpid(child, nullptr, 0);
    int err = 0;
    ssize_t n;
    do n = read(report[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    close(report[0]);
    return n == 0;  // the pipe closed on a successful exec
}

bool OnPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        // Empty PATH elements are skipped, not taken as the current directory: "/usr/bin::/bin"
        // tries two places.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string SelfExecutable() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    // readlink adds no terminator, so the length comes from its result.
    return std::string(buf, static_cast<size_t>(n));
}

bool StartProgram(const std::vector<std::string>& argv) {
    const win32::ProcessStarter starter = win32::ProcessSeam().Get();
    return starter ? starter(argv) : StartDetached(argv);
}

}  // namespace

// The first non-empty variable wins. "pt_BR.UTF-8" splits into "pt" and "BR" and gives 0x0416;
// "C.UTF-8", or no variable set, gives US English, 0x0409.
LANGID GetSystemDefaultLangID() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    std::string country;
    if (size_t underscore = name.find('_'); underscore != std::string::npos) {
        // Without a suffix the find returns npos and the length becomes huge; substr cuts it at
        // the end of the string.
        country = name.substr(underscore + 1, name.find_first_of(".@", underscore) - underscore - 1);
    }
    if (language.empty() || language == "C" || language == "POSIX") return MakeLangId(0x09, 0x01);
    for (const LanguageEntry& entry : kLanguages) {
        if (strcasecmp(entry.language, language.c_str()) != 0) continue;
        // The first match returns, so an entry without a country must come after its language's
        // country entries.
        if (!entry.country || strcasecmp(entry.country, country.c_str()) == 0) return entry.id;
    }
    return MakeLangId(0x00, 0x01);
}

BOOL MessageBeep(UINT type) {
    if (const win32::BeepHook hook = win32::BeepSeam().Get()) {
        hook(type);
        return TRUE;
    }
    // The bell byte goes to a terminal only, so it does not end up in a redirected log.
    if (isatty(STDERR_FILENO)) (void)!write(STDERR_FILENO, "\a", 1);
    return TRUE;
}

// Results above 31 mean success to WinExec callers, hence 33; a failed launch gives 0.
UINT WinExec(LPCSTR commandLine, UINT /*show*/) {
    constexpr UINT kStarted = 33;
    constexpr UINT kFileNotFound = 2;
    std::vector<std::string> argv = win32::SplitCommandLine(commandLine ? commandLine : "");
    if (argv.empty()) return kFileNotFound;
    // The whole first argument is compared, ignoring case, so a name with a directory in front
    // does not match.
    if (strcasecmp(argv[0].c_str(), "Quendrilax.exe") == 0) {
        argv[0] = SelfExecutable();
        if (argv[0].empty()) return kFileNotFound;
    } else if (strcasecmp(argv[0].c_str(), "hh.exe") == 0) {
        std::string viewer;
        for (const char* candidate : {"xchm", "kchmviewer", "xdg-open"}) {
            if (OnPath(candidate)) {
                viewer = candidate;
                break;
            }
        }
        if (viewer.empty() || argv.size() < 2 || !win32::FileExists(argv[1])) return kFileNotFound;
        // Only the first argument, the help file, is passed on; further ones are dropped.
        argv = {viewer, win32::ResolvePath(argv[1])};
    } else {
        return kFileNotFound;  // no other program of the system's is known here
    }
    return StartProgram(argv) ? kStarted : 0;
}

namespace win32 {

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> parts;
    std::string current;
    bool inQuotes = false, inPart = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            inPart = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inPart) parts.push_back(std::move(current));
            current.clear();
            inPart = false;
        } else {
            current += c;
            inPart = true;
        }
    }
    if (inPart) parts.push_back(std::move(current));
    return parts;
}

Seam<void(UINT type)>& BeepSeam() {
    // Built on first use, so static initialisers elsewhere can already reach it.
    static Seam<void(UINT type)> seam;
    return seam;
}

Seam<bool(const std::vector<std::string>& argv)>& ProcessSeam() {
    static Seam<bool(const std::vector<std::string>& argv)> seam;
    return seam;
}

}  // namespace win32
