// The library's entry point, run by the dynamic loader when the library is loaded and
// unloaded, in place of the platform's attach and detach calls. It is not exported.
#include "win32/Types.h"

namespace {

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

int DllEntryPoint(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) { return 1; }

__attribute__((constructor)) void OnLoad() { DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr); }
__attribute__((destructor)) void OnUnload() { DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr); }

}  // namespace
