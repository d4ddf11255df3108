/*
 * Answers whether a file exists by passing the name to win32.
 */
#include "vcl/core/Files.h"

#include "win32/Paths.h"

bool FileExists(const AnsiString& fileName) { return win32::FileExists(fileName.str()); }
