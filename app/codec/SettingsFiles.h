#pragma once
// The files of the Resource folder, named once, and their paths. A unit reaches them either
// through ResourceDir, the folder found under the current directory at start-up, or through
// the current directory as it is at the moment ("Resource\" and the name); each unit keeps
// the way it has always used. The names are those of the templates; the path resolver
// matches any case.
#include "vcl/core/AnsiString.h"

namespace settings_files {

inline constexpr const char* kFolder = "Resource";
inline constexpr const char* kConfig = "config.ini";          // the program's configuration and lists
inline constexpr const char* kCurrentSet = "CurrentSet.ini";  // the settings being edited
inline constexpr const char* kDefaults = "default.ini";       // their defaults, the models' test frequencies
inline constexpr const char* kDefaultData = "data.dat";       // the data file name of a new memory
inline constexpr const char* kDebugMarker = "IsDebug.txt";    // in the current directory: debug access

// The Resource folder under dir, with its closing '\' (as ResourceDir keeps it).
inline AnsiString FolderIn(const AnsiString& dir) { return dir + "\\" + kFolder + "\\"; }

// A file of the folder that resourceDir names (ResourceDir, with its closing '\').
inline AnsiString In(const AnsiString& resourceDir, const char* name) { return resourceDir + name; }

// A file of the Resource folder of the current directory.
inline AnsiString InCurrentDir(const char* name) { return AnsiString(kFolder) + "\\" + name; }

inline AnsiString Config(const AnsiString& resourceDir) { return In(resourceDir, kConfig); }
inline AnsiString Config() { return InCurrentDir(kConfig); }
inline AnsiString CurrentSet(const AnsiString& resourceDir) { return In(resourceDir, kCurrentSet); }
inline AnsiString CurrentSet() { return InCurrentDir(kCurrentSet); }
inline AnsiString Defaults(const AnsiString& resourceDir) { return In(resourceDir, kDefaults); }
inline AnsiString DefaultData(const AnsiString& resourceDir) { return In(resourceDir, kDefaultData); }

}  // namespace settings_files
