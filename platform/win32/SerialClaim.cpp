#include "win32/SerialClaim.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace win32 {
namespace {

constexpr const char* kLockFolders[] = {"/run/lock", "/var/lock"};
constexpr unsigned kPtyMasterMajor = 5, kPtyMasterMinor = 2;  // /dev/ptmx
constexpr unsigned kPtySlaveFirstMajor = 136, kPtySlaveLastMajor = 143;

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The lock folders there are, each once (/var/lock is often a link to /run/lock).
std::vector<std::string> LockFolders() {
    std::vector<std::string> folders;
    for (const char* folder : kLockFolders) {
        struct stat st;
        if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        const std::string real = RealPath(folder);
        bool seen = false;
        for (const std::string& f : folders) seen = seen || f == real;
        if (!seen) folders.push_back(real);
    }
    return folders;
}

bool IsAsciiForm(const char* text, ssize_t n) {
    for (ssize_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '\n') return false;
    }
    return true;
}

// The process id a lock file names: ten digits and a newline as terminal programs write
// it, or four bytes in the old binary form (which may begin with a digit's byte, but holds
// other bytes too). 0 when it names none.
pid_t OwnerIn(const char* text, ssize_t n) {
    if (n == static_cast<ssize_t>(sizeof(int)) && !IsAsciiForm(text, n)) {
        int binary = 0;
        std::memcpy(&binary, text, sizeof binary);
        return binary > 0 ? binary : 0;
    }
    bool digits = false;
    long pid = 0;
    for (ssize_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            pid = pid * 10 + (c - '0');
            if (pid > INT_MAX) return 0;
        } else if (c != ' ' || digits) {
            break;
        }
    }
    return digits ? static_cast<pid_t>(pid) : 0;
}

enum class Owner { None, Live, Ended, Self };

// Seconds since boot at which process pid started; nullopt when the kernel does not say.
std::optional<double> StartSinceBoot(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re");
    if (!f) return std::nullopt;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return std::nullopt;
    // The command name in parentheses may hold blanks; the fields after it are counted from
    // its last ')'. The start time is field 22 of the line, the 20th after the name.
    const char* field = std::strrchr(line, ')');
    if (!field) return std::nullopt;
    for (int i = 0; i < 20 && field; ++i) field = std::strchr(field + 1, ' ');
    if (!field) return std::nullopt;
    char* end = nullptr;
    const unsigned long long ticks = std::strtoull(field + 1, &end, 10);
    if (end == field + 1) return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

// The process that has pid now started after the lock was written: the lock's owner has
// ended and its pid went to another process. A second's grace for the clocks' resolution.
bool StartedAfterLock(pid_t pid, const struct stat& lock) {
    const std::optional<double> start = StartSinceBoot(pid);
    timespec now{}, boot{};
    if (!start || clock_gettime(CLOCK_REALTIME, &now) != 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return false;
    const double writtenSinceBoot = Seconds(boot) - (Seconds(now) - Seconds(lock.st_mtim));
    return *start > writtenSinceBoot + 1.0;
}

// Who holds the lock file. One that cannot be read, or names no process, counts as held,
// as terminal programs take it.
Owner OwnerOf(const std::string& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? Owner::None : Owner::Live;
    char text[32];
    const ssize_t n = read(fd, text, sizeof text);
    struct stat st {};
    const bool stated = fstat(fd, &st) == 0;
    close(fd);
    const pid_t pid = n > 0 ? OwnerIn(text, n) : 0;
    if (pid <= 0) return Owner::Live;
    if (pid == getpid()) return Owner::Self;
    if (kill(pid, 0) != 0 && errno != EPERM) return Owner::Ended;
    // Pids are used again once their process has ended, soon on a busy machine.
    return stated && StartedAfterLock(pid, st) ? Owner::Ended : Owner::Live;
}

// Writes this process's lock into folder as file, whole or not at all: the text goes into a
// file of its own first, which then gets the lock's name. 0, or the errno of the failure.
int WriteLock(const std::string& folder, const std::string& file) {
    static std::atomic<unsigned> serial{0};
    const std::string scratch = folder + "/LTMP." + std::to_string(getpid()) + "." + std::to_string(serial++);
    const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    const bool written = write(fd, text, static_cast<std::size_t>(length)) == length;
    close(fd);
    int result = written ? 0 : EIO;
    if (written && link(scratch.c_str(), file.c_str()) != 0) result = errno;
    unlink(scratch.c_str());
    return result;
}

// The pseudo-terminal a /dev/ptmx descriptor of pid leads to; nullopt when the kernel
// does not say.
std::optional<unsigned> PtyIndexOf(const std::string& pid, const char* fd) {
    FILE* info = std::fopen(("/proc/" + pid + "/fdinfo/" + fd).c_str(), "re");
    if (!info) return std::nullopt;
    std::optional<unsigned> index;
    char line[128];
    unsigned value = 0;
    while (std::fgets(line, sizeof line, info)) {
        if (std::sscanf(line, "tty-index: %u", &value) == 1) index = value;
    }
    std::fclose(info);
    return index;
}

bool IsNumber(const char* text) {
    if (!*text) return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
    }
    return true;
}

}  // namespace

std::string SerialLockFile::NameFor(const std::string& path) {
    std::string name = RealPath(path);
    if (name.rfind("/dev/", 0) == 0) {
        name.erase(0, 5);
    } else if (const auto slash = name.rfind('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return "LCK.." + name;
}

std::unique_ptr<SerialLockFile> SerialLockFile::Take(const std::string& path, bool& refused) {
    refused = false;
    const std::string name = NameFor(path);
    const std::vector<std::string> folders = LockFolders();
    for (const std::string& folder : folders) {
        const std::string file = folder + "/" + name;
        switch (OwnerOf(file)) {
            case Owner::None: break;
            case Owner::Ended: unlink(file.c_str()); break;  // its owner is gone
            case Owner::Live:
            case Owner::Self: refused = true; return nullptr;
        }
    }
    for (const std::string& folder : folders) {
        const std::string file = folder + "/" + name;
        const int failure = WriteLock(folder, file);
        if (failure == 0) return std::unique_ptr<SerialLockFile>(new SerialLockFile(file));
        if (failure == EEXIST) {  // another program took it meanwhile
            refused = true;
            return nullptr;
        }
    }
    return nullptr;  // no folder this user may write to
}

SerialLockFile::~SerialLockFile() {
    if (OwnerOf(file_) == Owner::Self) unlink(file_.c_str());
}

bool HeldOpenElsewhere(dev_t device) {
    const unsigned deviceMajor = major(device);
    const bool ptySlave = deviceMajor >= kPtySlaveFirstMajor && deviceMajor <= kPtySlaveLastMajor;
    const unsigned ptyIndex = (deviceMajor - kPtySlaveFirstMajor) * 256 + minor(device);
    const std::string self = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    bool held = false;
    while (const dirent* process = readdir(proc)) {
        if (!IsNumber(process->d_name) || self == process->d_name) continue;
        const std::string pid = process->d_name;
        const std::string fdFolder = "/proc/" + pid + "/fd";
        DIR* fds = opendir(fdFolder.c_str());
        if (!fds) continue;  // another user's process, or one that has ended
        bool holds = false, farEnd = false;
        while (const dirent* fd = readdir(fds)) {
            if (!IsNumber(fd->d_name)) continue;
            const std::string entry = fdFolder + "/" + fd->d_name;
            char target[64];
            const ssize_t n = readlink(entry.c_str(), target, sizeof target - 1);
            if (n <= 5 || std::strncmp(target, "/dev/", 5) != 0) continue;  // only device nodes are looked at
            struct stat st;
            if (stat(entry.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
            if (st.st_rdev == device) {
                holds = true;
            } else if (ptySlave && st.st_rdev == makedev(kPtyMasterMajor, kPtyMasterMinor)) {
                const std::optional<unsigned> index = PtyIndexOf(pid, fd->d_name);
                farEnd = farEnd || !index || *index == ptyIndex;
            }
        }
        closedir(fds);
        if (holds && !farEnd) {
            held = true;
            break;
        }
    }
    closedir(proc);
    return held;
}

}  // namespace win32
