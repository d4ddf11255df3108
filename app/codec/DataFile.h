#pragma once
// Data files: the 10 signature bytes "Quendrilax" and then the memory image exactly as
// MemoryImage holds it (block records and five zero bytes); no length, no checksum.
#include <cstdio>

#include "codec/RadioMemory.h"
#include "vcl/core/AnsiString.h"
#include "win32/AtomicFile.h"

namespace codec {

constexpr char kDataFileSignature[] = {'Q', 'u', 'e', 'n', 'd', 'r', 'i', 'l', 'a', 'x'};
constexpr int kSignatureLength = sizeof kDataFileSignature;
constexpr int kShortestSavedImage = 26;  // a shorter image is refused
constexpr int kLongestOpenedImage = kBufferSize - 1;

// Mode 0: 0 when the stream starts with the signature, 1 when not or shorter than it.
// Mode 1: writes it at the start; 1 when a byte could not be written. Both modes start at
// position 0; any other mode does nothing and gives 0.
int FileSignature(FILE* stream, int mode);

// The length of the open stream in bytes; its position stays where it was.
long FileLength(FILE* stream);

enum class TDataFileSave {
    Saved,
    TooShort,      // "The length of Data is too short!": no file touched
    CreateFailed,  // "Create file failed!": nothing written
    WriteFailed,   // "Failed write to file!": the old file as it was
};

// Opens the temporary file of a save; tests put faults in here.
using TempFileOpener = win32::TempFileOpener;

// Writes signature and image into a new file beside the named one (a Windows-style name,
// resolved; a symbolic link is followed, so the link stays) and replaces it only when every
// byte is written and on the disk, so a failure at any point leaves the old file as it was.
// A file without write permission, a folder, a device or a pipe is not replaced.
TDataFileSave WriteDataFile(const AnsiString& fileName, const unsigned char* image, int length,
                            const TempFileOpener& openTemp = nullptr);

enum class TDataFileLoad {
    Loaded,      // "Data was loaded!"
    OpenFailed,  // "Failed to open file!"
    WrongType,   // "Wrong file type!"
    TooLong,     // "Error data in the file!": 4096 bytes or more after the signature
};

// Loads the bytes after the signature into MemoryImage and ReplyBuffer and sets
// ImageLength and ReplyCount to their number. A refused file changes nothing.
TDataFileLoad ReadDataFile(const AnsiString& fileName, TRadioMemory& memory);

}  // namespace codec
