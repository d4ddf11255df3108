#pragma once
// A tty device as the wire below a comm port: raw mode, any baud rate through the
// kernel's arbitrary-rate interface, exclusive use, line errors marked in the input.
#include <memory>
#include <string>

#include "win32/SerialLine.h"

struct termios2;

namespace win32 {

// Opens the tty at path for exclusive use (a second open, from this process or another,
// fails with ERROR_ACCESS_DENIED, as does a device another program holds open or has a
// live lock file for; the port keeps a lock file of its own while open). nullptr with
// error set to the Windows code on failure.
std::unique_ptr<SerialLine> OpenTermiosLine(const std::string& path, DWORD& error);

// The raw-mode record for the settings (the kernel's termios2 of <asm/termbits.h>).
void ComposeTermios(const LineSettings& settings, termios2& t);

// Applies the settings to an open tty descriptor in raw mode; false with errno set.
bool ApplyTermiosSettings(int fd, const LineSettings& settings);

// Splits the marked input of a tty (PARMRK: FF FF is a data byte FF, FF 00 00 a break,
// FF 00 x the byte x received with a parity or framing error) into characters. The state
// carries over between reads, since a mark can be cut by the end of a read.
class ParmrkDecoder {
public:
    explicit ParmrkDecoder(LineFault errorKind) : errorKind_(errorKind) {}
    void SetErrorKind(LineFault kind) { errorKind_ = kind; }
    // Decodes size raw bytes into out (room for size characters); returns the count.
    std::size_t Decode(const BYTE* raw, std::size_t size, LineChar* out);
    void Reset() { state_ = State::Data; }

private:
    enum class State { Data, AfterFF, AfterFF00 };
    State state_ = State::Data;
    LineFault errorKind_;
};

}  // namespace win32
