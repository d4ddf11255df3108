#pragma once
// Module loading over the dynamic linker.
#include "win32/Types.h"

// Matches every function pointer type, so a cast to the entry point's own type is clean.
using FARPROC = void (*)();

// Loads the shared library named by fileName (a path through the resolver, or a bare name
// found by the dynamic linker's search); nullptr when it cannot be loaded.
HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
