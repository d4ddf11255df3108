/*
 * Saves the memory image behind its signature and loads it back. A save checks the length,
 * resolves the target and hands WriteImage to ReplaceFileAtomically as the callback that fills the
 * new file. A load checks the signature, gathers the bytes in a local buffer and copies them to
 * both radio buffers once the checks have passed.
 */
#include "codec/DataFile.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "win32/AtomicFile.h"
#include "win32/Paths.h"

namespace codec {
namespace {

// The file a save replaces: a symbolic link is followed, so the link stays.
std::string SaveTarget(const AnsiString& fileName) {
    std::string path = win32::ResolvePath(fileName.str());
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        // When realpath fails, as for a link whose target is gone, the link's own path stays.
        if (realpath(path.c_str(), real)) path = real;
    }
    return path;
}

bool WriteImage(FILE* stream, const unsigned char* image, int length) {
    if (FileSignature(stream, 1) != 0) return false;
    for (int i = 0; i < length; ++i) {
        if (fputc(image[i], stream) == EOF) return false;
    }
    return true;
}

}  // namespace

// Success in mode 0 or 1 leaves the stream just past the signature; ReadDataFile and WriteImage go
// on with the image bytes from there without seeking.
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
    const auto write = [image, length](FILE* stream) { return WriteImage(stream, image, length); };
    switch (win32::ReplaceFileAtomically(SaveTarget(fileName), write, openTemp)) {
        case win32::TReplace::Replaced: return TDataFileSave::Saved;
        case win32::TReplace::NotCreated: return TDataFileSave::CreateFailed;
        case win32::TReplace::NotWritten: break;
    }
    return TDataFileSave::WriteFailed;
}

TDataFileLoad ReadDataFile(const AnsiString& fileName, TRadioMemory& memory) {
    // Opened for update though only read, so a file the user may not write gives OpenFailed.
    FILE* stream = fopen(win32::ResolvePath(fileName.str()).c_str(), "r+b");
    if (!stream) return TDataFileLoad::OpenFailed;
    if (FileSignature(stream, 0) != 0) {
        fclose(stream);
        return TDataFileLoad::WrongType;
    }
    unsigned char bytes[kBufferSize];
    int count = 0;
    // The count is tested before fgetc, so at most 4096 bytes are read: 4095 still load, while a
    // full buffer is refused below.
    for (int c; count < kBufferSize && (c = fgetc(stream)) != EOF;) bytes[count++] = static_cast<unsigned char>(c);
    fclose(stream);
    if (count > kLongestOpenedImage) return TDataFileLoad::TooLong;
    std::memcpy(memory.MemoryImage, bytes, count);
    std::memcpy(memory.ReplyBuffer, bytes, count);
    memory.ImageLength = count;
    memory.ReplyCount = count;
    return TDataFileLoad::Loaded;
}

}  // namespace codec
