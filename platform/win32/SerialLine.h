#pragma once
// The wire below a comm port: a tty device, or the in-process virtual device of the tests.
// The port (SerialPort) does everything a Windows serial driver does above it: queues,
// time-outs, events, flow control by the modem lines, error state.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "win32/CommTypes.h"
#include "win32/Seam.h"

namespace win32 {

using SerialClock = std::chrono::steady_clock;

// A wait for communication events that sees none ends after this long with an empty mask,
// so that no caller waits without end on a silent line.
constexpr DWORD kCommEventWaitBoundMs = 1000;

// Line settings the hardware itself applies.
struct LineSettings {
    DWORD baudRate = 9600;
    BYTE byteSize = 8;
    BYTE parity = NOPARITY;
    BYTE stopBits = ONESTOPBIT;
    bool parityCheck = false;   // received bytes are checked against the parity
    bool ctsFlow = false;       // the hardware holds output while CTS is off (and drives RTS)
    bool xonOut = false;        // XOFF received stops output
    bool xonIn = false;         // XOFF sent when input backs up
    char xonChar = 0x11;
    char xoffChar = 0x13;
};

// One received character and what the hardware saw wrong with it.
enum class LineFault : BYTE { None, Parity, Framing, Overrun, Break };
struct LineChar {
    BYTE byte = 0;
    LineFault fault = LineFault::None;
};

enum class ModemLine { Dtr, Rts };

// Operations of the communications API, for the virtual device's scripted failures.
enum class CommOp { Setup, GetState, SetState, SetTimeouts, SetMask, WaitEvent, Read, Write, ClearError, ModemStatus, Escape, Purge };

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // The descriptor the port's service thread polls, or -1 (the line then wakes the
    // port through the waker and NextDue instead).
    virtual int PollFd() const = 0;
    virtual void SetWaker(std::function<void()> /*wake*/) {}
    virtual std::optional<SerialClock::time_point> NextDue() const { return std::nullopt; }

    virtual bool Configure(const LineSettings& settings) = 0;
    // Received characters, at most max; -1 when the line is gone.
    virtual long Receive(LineChar* out, std::size_t max) = 0;
    // Bytes the line accepted now (0 when it cannot take more yet); -1 when it is gone.
    virtual long Transmit(const BYTE* data, std::size_t size) = 0;
    // Bytes accepted but not yet on the wire.
    virtual std::size_t OutputPending() = 0;
    // MS_* bits; a line without modem lines reports CTS and DSR on.
    virtual DWORD ModemStatus() = 0;
    virtual bool HasModemLines() const = 0;
    virtual bool SetModemLine(ModemLine line, bool on) = 0;
    virtual bool SetBreak(bool on) = 0;
    virtual void Flush(bool input, bool output) = 0;
    // True once the far end has gone away for good (a closed pseudo-terminal).
    virtual bool Gone() const = 0;
    // How long a wait for communication events that sees none lasts.
    virtual DWORD EventWaitBoundMs() const { return kCommEventWaitBoundMs; }
    // A scripted failure of the next call of op: its error code, or 0 for none.
    virtual DWORD TakeFault(CommOp /*op*/) { return 0; }
    virtual void Close() = 0;
};

// CreateFileA("COMn") asks this for port n's line before the device map: a line, or
// nullptr with error 0 when the port is not the handler's, or with the error to report.
using SerialLineOpener = std::function<std::unique_ptr<SerialLine>(int port, DWORD& error)>;
Seam<std::unique_ptr<SerialLine>(int port, DWORD& error)>& SerialSeam();

}  // namespace win32
