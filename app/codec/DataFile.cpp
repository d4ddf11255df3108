/*
 * Saves a memory image behind a signature and loads it again. A save writes a temporary file
 * beside the target, flushes it to disk and only then renames it over the target, so a failed
 * write leaves the old file as it was. A load checks signature and length before it touches the
 * memory, then fills both the image and the reply buffer.
 */
#include "codec/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "win32/Paths.h"

namespace codec {
namespace {

// The file a save replaces: a symbolic link is followed, so the link stays.
std::string SaveTarget(const AnsiString& fileName) {
    std::string path = win32::ResolvePath(fileName.str());
    struct stat st;
    // lstat looks at the link itself. Renaming onto a link would replace the link and not the file
    // it points to.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (realpath(path.c_str(), real)) path = real;
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mask can only be read by setting it, hence the second call that puts it back. A mask of 022
// gives 0644.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

FILE* OpenTempFile(std::string& tempPath, mode_t mode) {
    // Writes the final name into tempPath, which the caller needs for the rename or the removal.
    // The file starts with owner access only, so the mode is set separately.
    int fd = mkstemp(tempPath.data());
    if (fd < 0) return nullptr;
    FILE* stream = fchmod(fd, mode) == 0 ? fdopen(fd, "w+b") : nullptr;
    if (!stream) {
        close(fd);
        unlink(tempPath.c_str());
    }
    return stream;
}

bool WriteImage(FILE* stream, const unsigned char* image, int length) {
    if (FileSignature(stream, 1) != 0) return false;
    for (int i = 0; i < length; ++i) {
        if (fputc(image[i], stream) == EOF) return false;
    }
    if (fflush(stream) != 0) return false;
    int fd = fileno(stream);
    // fflush only hands the bytes to the system; fsync gets them to disk before the rename. A
    // stream without a descriptor skips this step.
    return fd < 0 || fsync(fd) == 0;
}

void SyncFolder(const std::string& path) {
    // Makes the rename itself durable. Failures are ignored, since the new file is already in
    // place.
    int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

}  // namespace

// Mode 0 checks the signature and mode 1 writes it; both return 0 on success and leave the
// position just behind it, where the image begins. Any other mode does nothing and returns 0.
int FileSignature(FILE* stream, int mode) {
    if (mode == 0) {
        if (fseek(stream, 0, SEEK_SET) != 0 || FileLength(stream) < kSignatureLength) return 1;
        char read[kSignatureLength];
        if (fread(read, 1, sizeof read, stream) != sizeof read) return 1;
        return std::memcmp(read, kDataFileSignature, sizeof read) == 0 ? 0 : 1;
    }
    if (mode == 1) {
        if (fseek(stream, 0, SEEK_SET) != 0) return 1;
        for (char c : kDataFileSignature) {
            if (fputc(static_cast<unsigned char>(c), stream) == EOF) return 1;
        }
        return 0;
    }
    return 0;
}

long FileLength(FILE* stream) {
    long position = ftell(stream);
    if (position < 0 || fseek(stream, 0, SEEK_END) != 0) return -1;
    long length = ftell(stream);
    fseek(stream, position, SEEK_SET);
    return length;
}

TDataFileSave WriteDataFile(const AnsiString& fileName, const unsigned char* image, int length,
                            const TempFileOpener& openTemp) {
    if (length < kShortestSavedImage) return TDataFileSave::TooShort;
    const std::string target = SaveTarget(fileName);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    // A folder, or a file that may not be written (no write bit counts even for root), is
    // not replaced, as writing it in place would fail.
    if (exists && (S_ISDIR(st.st_mode) || access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) {
        return TDataFileSave::CreateFailed;
    }
    const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();

    // The same folder means the same file system, which rename needs.
    std::string temp = target + ".XXXXXX";
    FILE* stream = openTemp ? openTemp(temp, mode) : OpenTempFile(temp, mode);
    if (!stream) return TDataFileSave::CreateFailed;
    bool ok = WriteImage(stream, image, length);
    // Closing can still report a write error, so it counts before the rename.
    if (fclose(stream) != 0) ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return TDataFileSave::WriteFailed;
    }
    SyncFolder(target);
    return TDataFileSave::Saved;
}

TDataFileLoad ReadDataFile(const AnsiString& fileName, TRadioMemory& memory) {
    // Opened for update, so a file without write permission is refused as OpenFailed although
    // nothing is written.
    FILE* stream = fopen(win32::ResolvePath(fileName.str()).c_str(), "r+b");
    if (!stream) return TDataFileLoad::OpenFailed;
    if (FileSignature(stream, 0) != 0) {
        fclose(stream);
        return TDataFileLoad::WrongType;
    }
    unsigned char bytes[kBufferSize];
    int count = 0;
    for (int c; count < kBufferSize && (c = fgetc(stream)) != EOF;) bytes[count++] = static_cast<unsigned char>(c);
    fclose(stream);
    if (count > kLongestOpenedImage) return TDataFileLoad::TooLong;
    std::memcpy(memory.MemoryImage, bytes, count);
    // The channel grid is decoded from the reply buffer, so an opened file is shown the same way
    // as a radio's answers.
    std::memcpy(memory.ReplyBuffer, bytes, count);
    memory.ImageLength = count;
    memory.ReplyCount = count;
    return TDataFileLoad::Loaded;
}

}  // namespace codec
