/*
 * Hands synthesised mouse input to whichever sink is installed in one process-wide seam.
 */
#include "win32/Input.h"

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD, ULONG_PTR) {
    if (const win32::MouseInputSink sink = win32::MouseInputSeam().Get()) {
        // The cast restores the sign of a movement: 0xFFFFFFFF arrives as -1.
        sink(win32::TMouseInput{flags, static_cast<LONG>(dx), static_cast<LONG>(dy)});
    }
}

namespace win32 {

Seam<void(const TMouseInput& input)>& MouseInputSeam() {
    static Seam<void(const TMouseInput& input)> seam;
    return seam;
}

}  // namespace win32
