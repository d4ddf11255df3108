#pragma once
// Every file name the system uses passes through ResolvePath at the moment of access:
// '\' becomes '/', and each component that does not exist with its exact case is matched
// case-insensitively among the entries of its folder (Windows names are case-blind).
#include <string>
#include <string_view>

namespace win32 {

// The real path for a Windows-style name. Components that match nothing keep their
// spelling, so the result also names a file that is about to be created.
std::string ResolvePath(std::string_view name);

// True when the name resolves to an existing file that is not a folder.
bool FileExists(std::string_view name);

}  // namespace win32
