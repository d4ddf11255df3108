#pragma once
// A seam: a point where a test, or the windowing layer, stands in for the machine. It is
// empty until something registers a handler; the call it serves then asks that handler.
// A program that never registers pays one atomic load per call, nothing more.
//
// The seams there are, and what a registered handler does:
//   win32::SerialSeam()      CreateFileA("COMn") asks it for the line first; the virtual
//                            device registers it while one is attached (VirtualSerial.h)
//   win32::NetbiosSeam()     Netbios answers as it says, not from the adapter (NetBios.h)
//   win32::ProcessSeam()     WinExec hands it the argument vector to start (System.h)
//   win32::BeepSeam()        MessageBeep hands it the type instead of ringing (System.h)
//   win32::MouseInputSeam()  mouse_event delivers to it; without one the input goes
//                            nowhere (Input.h)
//   MessageSeam()            ShowMessage shows through it; without one the text goes to
//                            standard error (vcl/core/MessageHook.h)
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

namespace win32 {

template <class Signature>
class Seam {
public:
    using Handler = std::function<Signature>;

    // Puts handler in (an empty one takes the seam out again); returns the one it replaces.
    Handler Register(Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        Handler previous = std::exchange(handler_, std::move(handler));
        registered_.store(static_cast<bool>(handler_), std::memory_order_release);
        return previous;
    }

    // A copy of the registered handler, empty when there is none: a handler may replace
    // itself, or be replaced from another thread, while it runs.
    Handler Get() const {
        if (!registered_.load(std::memory_order_acquire)) return Handler();
        std::lock_guard<std::mutex> lock(mutex_);
        return handler_;
    }

private:
    mutable std::mutex mutex_;
    std::atomic<bool> registered_{false};
    Handler handler_;
};

}  // namespace win32
