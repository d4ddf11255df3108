/*
 * Maps the Windows module calls onto dlopen, dlsym and dlclose, with the linker's own handle
 * serving as the HMODULE.
 */
#include "win32/Module.h"

#include <dlfcn.h>

#include <string>

#include "win32/Paths.h"

HMODULE LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !*fileName) return nullptr;
    std::string name(fileName);
    const bool hasFolder = name.find_first_of("/\\") != std::string::npos;
    std::string path = hasFolder ? win32::ResolvePath(name) : name;
    // A bare name goes in unresolved, since dlopen searches its library folders only for names
    // without a slash. RTLD_NOW makes missing symbols fail here, not at a later call.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!module || !procName) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, procName));
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) return FALSE;
    return dlclose(module) == 0 ? TRUE : FALSE;
}
