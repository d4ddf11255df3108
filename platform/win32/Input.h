#pragma once
// Synthesised mouse input. The system only ever sends a left-button release, to end a
// press that a message box shown in the middle of a click left pending. There is no
// system-wide input queue here: the windowing layer installs the sink that delivers the
// input to its windows; without one the input goes nowhere, as on a machine with no mouse.
#include <cstdint>
#include <functional>

#include "win32/Seam.h"
#include "win32/Types.h"

using ULONG_PTR = std::uintptr_t;

constexpr DWORD MOUSEEVENTF_MOVE = 0x0001;
constexpr DWORD MOUSEEVENTF_LEFTDOWN = 0x0002;
constexpr DWORD MOUSEEVENTF_LEFTUP = 0x0004;
constexpr DWORD MOUSEEVENTF_RIGHTDOWN = 0x0008;
constexpr DWORD MOUSEEVENTF_RIGHTUP = 0x0010;
constexpr DWORD MOUSEEVENTF_ABSOLUTE = 0x8000;

// dx, dy: the movement (or the absolute position with MOUSEEVENTF_ABSOLUTE); data and
// extra are passed on unread.
void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra);

namespace win32 {

struct TMouseInput {
    DWORD flags = 0;
    LONG dx = 0;
    LONG dy = 0;
};

// Where mouse_event delivers; with no handler the input is dropped.
using MouseInputSink = std::function<void(const TMouseInput& input)>;
Seam<void(const TMouseInput& input)>& MouseInputSeam();

}  // namespace win32
