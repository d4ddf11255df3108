/*
 * Keeps one last error code per thread and names the values stored in it. Functions that fail set
 * the code before returning, and the caller reads it afterwards on the same thread.
 */
#pragma once
// The thread's last error code and the codes the communications functions report.
#include "win32/Types.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_OPERATION_ABORTED = 995;
constexpr DWORD ERROR_IO_INCOMPLETE = 996;
constexpr DWORD ERROR_IO_PENDING = 997;

namespace win32::detail {
// Inline makes this one variable per thread for the whole program, not one per source file.
inline thread_local DWORD lastError = ERROR_SUCCESS;
}

inline DWORD GetLastError() { return win32::detail::lastError; }
inline void SetLastError(DWORD code) { win32::detail::lastError = code; }
