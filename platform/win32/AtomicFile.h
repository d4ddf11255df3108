#pragma once
// Whole-file replacement that a crash or a full disk cannot leave half done: the new
// contents go to a temporary file beside the target, are flushed to the disk, and then
// take the target's name in one rename.
#include <string>
#include <string_view>

namespace win32 {

// Replaces (or creates) the file at path, which is a real path, not a Windows name; a
// file that holds the contents already is left as it is. False with errno set when
// anything fails (a read-only file too); the old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view contents);

// Reads the whole file at path into contents; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& contents);

}  // namespace win32
