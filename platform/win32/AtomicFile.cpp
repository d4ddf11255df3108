#include "win32/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {
namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// An existing target is replaced only where writing it in place would work: a regular
// file with write permission. A file without any write permission bit counts as
// read-only even for a privileged user.
bool MayReplace(const std::string& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

// A file that is there already keeps its permission bits; a new one gets the usual ones.
mode_t ModeFor(bool exists, const struct stat& st) {
    if (exists) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

FILE* OpenTempFile(std::string& tempPath, mode_t mode) {
    int fd = mkstemp(tempPath.data());
    if (fd < 0) return nullptr;
    FILE* stream = fchmod(fd, mode) == 0 ? fdopen(fd, "w+b") : nullptr;
    if (!stream) {
        const int saved = errno;
        close(fd);
        unlink(tempPath.c_str());
        errno = saved;
    }
    return stream;
}

// The new contents are on the disk before they take the name, so a crash leaves the old
// file or the new one.
bool WriteAndSync(FILE* stream, const std::function<bool(FILE*)>& write) {
    if (!write(stream) || fflush(stream) != 0) return false;
    const int fd = fileno(stream);
    return fd < 0 || fsync(fd) == 0;
}

// Makes the rename durable: until the folder is on the disk, a crash could bring the old
// name back.
void SyncFolder(const std::string& path) {
    const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// True when the regular file at path holds exactly contents: writing it again would
// change nothing but cost a replace and a sync.
bool HoldsAlready(const std::string& path, const struct stat& st, std::string_view contents) {
    if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) != contents.size()) return false;
    std::string current;
    return ReadWholeFile(path, current) && current == contents;
}

}  // namespace

TReplace ReplaceFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write,
                               const TempFileOpener& openTemp) {
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !MayReplace(path, st)) return TReplace::NotCreated;
    std::string temp = path + ".XXXXXX";
    FILE* stream = openTemp ? openTemp(temp, ModeFor(exists, st)) : OpenTempFile(temp, ModeFor(exists, st));
    if (!stream) return TReplace::NotCreated;
    bool ok = WriteAndSync(stream, write);
    int saved = errno;
    if (fclose(stream) != 0 && ok) { ok = false; saved = errno; }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) { ok = false; saved = errno; }
    if (!ok) {
        unlink(temp.c_str());
        errno = saved;
        return TReplace::NotWritten;
    }
    SyncFolder(path);
    return TReplace::Replaced;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents) {
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !MayReplace(path, st)) return false;
    // A file that would not change is left alone, but only where its replace would have
    // been allowed: the answer does not depend on the contents.
    if (exists && HoldsAlready(path, st, contents)) {
        return faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    }
    const auto writeAll = [contents](FILE* stream) {
        return std::fwrite(contents.data(), 1, contents.size(), stream) == contents.size();
    };
    return ReplaceFileAtomically(path, writeAll) == TReplace::Replaced;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    // The type is looked at before the open, for a pipe opened to be read waits for a
    // writer, and again on what was opened, in case the name changed in between.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) errno = EINVAL;
    std::string text;
    char buffer[8192];
    while (ok) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        else if (n == 0) break;
        else if (errno != EINTR) ok = false;
    }
    const int saved = errno;
    close(fd);
    errno = saved;
    if (ok) contents = std::move(text);
    return ok;
}

}  // namespace win32
