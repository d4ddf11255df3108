#pragma once
// Whole-file replacement that a crash or a full disk cannot leave half done: the new
// contents go to a temporary file beside the target, are flushed to the disk, take the
// target's name in one rename, and the folder is synced so that the new name is on the
// disk too.
#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace win32 {

// Opens the temporary file beside the target for writing. tempPath comes as a mkstemp
// template and names the file created afterwards; mode is the permission it must get.
// Tests put faults in here.
using TempFileOpener = std::function<FILE*(std::string& tempPath, mode_t mode)>;

enum class TReplace {
    Replaced,
    NotCreated,  // the target may not be replaced, or no temporary file could be made
    NotWritten,  // writing, flushing or renaming the temporary file failed
};

// Replaces (or creates) the file at path, a real path, not a Windows name, with what write
// puts into the stream of a new file (false when it could not). An existing file keeps its
// permission bits; one that may not be written (no write bit counts even for a privileged
// user), a folder, a device or a pipe is not replaced. Whatever fails, the old file is as it
// was, no temporary file stays, and errno says why.
TReplace ReplaceFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write,
                               const TempFileOpener& openTemp = nullptr);

// Replaces the file at path with contents, as above; a file that holds the contents
// already is left as it is. False with errno set when anything fails.
bool WriteFileAtomically(const std::string& path, std::string_view contents);

// Reads the whole file at path into contents; false when it cannot be opened or is no
// regular file (a pipe or a device is never opened in a way that could wait).
bool ReadWholeFile(const std::string& path, std::string& contents);

}  // namespace win32
