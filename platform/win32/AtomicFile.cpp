#include "win32/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace win32 {
namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A file that is there already keeps its permission bits; a new one gets the usual ones.
mode_t ModeFor(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// True when the regular file at path holds exactly contents: writing it again would
// change nothing but cost a replace and a sync.
bool HoldsAlready(const std::string& path, const struct stat& st, std::string_view contents) {
    if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) != contents.size()) return false;
    std::string current;
    return ReadWholeFile(path, current) && current == contents;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents) {
    // A read-only file is refused, as an in-place write would be; a file without any
    // write permission bit counts as read-only even for a privileged user.
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && (access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) {
        errno = EACCES;
        return false;
    }
    // A file that would not change is left alone, but only where its replace would have
    // been allowed: the answer does not depend on the contents.
    if (exists && HoldsAlready(path, st, contents)) {
        return faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    }
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // The one sync a crash-safe replace needs: the new contents are on the disk before
    // they take the name, so a crash leaves the old file or the new one. The name itself
    // becomes durable with the file system's next commit; syncing the folder as well
    // would only make it durable sooner.
    bool ok = fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && ok) { ok = false; saved = errno; }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) { ok = false; saved = errno; }
    if (!ok) {
        unlink(temp.c_str());
        errno = saved;
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

}  // namespace win32
