#include "win32/Input.h"

#include <utility>

namespace {

win32::MouseInputSink& Sink() {
    static win32::MouseInputSink sink;
    return sink;
}

}  // namespace

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD, ULONG_PTR) {
    // Copied first: a sink may replace itself while it runs.
    const win32::MouseInputSink sink = Sink();
    if (sink) sink(win32::TMouseInput{flags, static_cast<LONG>(dx), static_cast<LONG>(dy)});
}

namespace win32 {

MouseInputSink SetMouseInputSink(MouseInputSink sink) { return std::exchange(Sink(), std::move(sink)); }

}  // namespace win32
