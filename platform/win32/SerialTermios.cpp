/*
 * Drives a Linux tty as the byte line beneath a comm port. OpenTermiosLine opens the device,
 * checks that it is a terminal, claims it and hands back a TermiosLine that owns the descriptor
 * and the lock file. Configure sets the terminal to mark input faults in-band, so Receive passes
 * the raw bytes through ParmrkDecoder to recover characters and faults. A hang-up or a hard read
 * or write error latches gone_, after which PollFd gives -1 and both transfer directions fail.
 */
#include "win32/SerialTermios.h"

// The kernel's own termios records (termios2 carries any baud rate); glibc's <termios.h>
// would clash with them, so this file speaks ioctl only.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "win32/CommErrors.h"
#include "win32/SerialClaim.h"

namespace win32 {

// Runs one state machine over the bytes; state_ outlives the call, so a read ending in FF yields
// nothing for it until the next one. For example 41 FF 00 42 FF FF gives 41 clean, 42 with
// errorKind_ and FF clean, a count of 3.
std::size_t ParmrkDecoder::Decode(const BYTE* raw, std::size_t size, LineChar* out) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const BYTE b = raw[i];
        switch (state_) {
        case State::Data:
            if (b == 0xFF) {
                state_ = State::AfterFF;
            } else {
                out[count++] = {b, LineFault::None};
            }
            break;
        case State::AfterFF:
            if (b == 0x00) {
                state_ = State::AfterFF00;
            } else {
                // FF FF is one data byte FF; anything else after FF cannot be a mark.
                out[count++] = {0xFF, LineFault::None};
                state_ = State::Data;
                if (b != 0xFF) out[count++] = {b, LineFault::None};
            }
            break;
        case State::AfterFF00:
            // A zero third byte counts as a break whatever errorKind_ is, so a zero character
            // received with an error cannot be told from a break.
            out[count++] = b == 0x00 ? LineChar{0x00, LineFault::Break} : LineChar{b, errorKind_};
            state_ = State::Data;
            break;
        }
    }
    return count;
}

// Overwrites the flag words and four control characters but leaves the rest of t alone, so the
// caller must pass in a record already filled from the device.
void ComposeTermios(const LineSettings& s, termios2& t) {
    t.c_iflag = PARMRK;
    // Without INPCK the input parity goes unchecked, though PARENB below still adds the parity bit
    // to what is sent.
    if (s.parityCheck) t.c_iflag |= INPCK;
    if (s.xonOut) t.c_iflag |= IXON;
    if (s.xonIn) t.c_iflag |= IXOFF;
    t.c_oflag = 0;
    t.c_lflag = 0;
    // CLOCAL keeps a missing carrier from hanging up the line, HUPCL drops the modem lines on the
    // last close, and BOTHER takes the speed from c_ispeed and c_ospeed as plain numbers.
    t.c_cflag = CREAD | CLOCAL | HUPCL | BOTHER;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // Size 7 picks index 2, CS7; a size outside 5 to 8 is taken as 8, index 3, so the index stays
    // inside the table.
    t.c_cflag |= kSizes[(s.byteSize >= 5 && s.byteSize <= 8 ? s.byteSize : 8) - 5];
    switch (s.parity) {
    case ODDPARITY: t.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: t.c_cflag |= PARENB; break;
    // CMSPAR fixes the parity bit instead of computing it: at one with PARODD (mark), at zero
    // without (space).
    case MARKPARITY: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (s.stopBits != ONESTOPBIT) t.c_cflag |= CSTOPB;  // 1.5 stop bits with 5 data bits
    if (s.ctsFlow) t.c_cflag |= CRTSCTS;
    t.c_ispeed = s.baudRate;
    t.c_ospeed = s.baudRate;
    t.c_cc[VMIN] = 1;  // with O_NONBLOCK an empty read then fails with EAGAIN, and 0 means hang-up
    t.c_cc[VTIME] = 0;
    t.c_cc[VSTART] = static_cast<cc_t>(s.xonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(s.xoffChar);
}

bool ApplyTermiosSettings(int fd, const LineSettings& s) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    ComposeTermios(s, t);
    // TCSETS2 acts at once and does not wait for queued output to drain.
    return ioctl(fd, TCSETS2, &t) == 0;
}

namespace {

DWORD ErrorFromErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    // The non-blocking flock reports a lock held through another open this way.
    case EWOULDBLOCK:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

class TermiosLine : public SerialLine {
public:
    TermiosLine(int fd, std::unique_ptr<SerialLockFile> lock)
        : fd_(fd), lock_(std::move(lock)), decoder_(LineFault::Framing) {
        int bits = 0;
        // Pseudo-terminals, for one, fail this call; the answer is kept and steers ModemStatus and
        // SetModemLine.
        hasModemLines_ = ioctl(fd_, TIOCMGET, &bits) == 0;
    }
    ~TermiosLine() override { Close(); }

    // poll() skips a negative descriptor, so a dead line cannot keep waking its poller.
    int PollFd() const override { return gone_ ? -1 : fd_; }

    bool Configure(const LineSettings& settings) override {
        if (!ApplyTermiosSettings(fd_, settings)) return false;
        ctsFlow_ = settings.ctsFlow;
        // The kernel marks parity and framing errors alike, so the settings decide which name the
        // decoder gives them.
        decoder_.SetErrorKind(settings.parityCheck && settings.parity != NOPARITY ? LineFault::Parity : LineFault::Framing);
        return true;
    }

    // Returns 0 when nothing is ready, also when the bytes read were only the start of a mark, and
    // -1 once the line is gone.
    long Receive(LineChar* out, std::size_t max) override {
        if (gone_ || max == 0) return gone_ ? -1 : 0;
        // A mark takes three raw bytes per character at most; read no more than fits.
        const std::size_t want = max / 3 > 0 ? max / 3 : 1;
        raw_.resize(want);
        const ssize_t n = read(fd_, raw_.data(), want);
        if (n > 0) return static_cast<long>(decoder_.Decode(raw_.data(), static_cast<std::size_t>(n), out));
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
        gone_ = true;
        return -1;
    }

    // May accept fewer bytes than offered, or 0 while the output queue is full; the caller keeps
    // the remainder and offers it again.
    long Transmit(const BYTE* data, std::size_t size) override {
        if (gone_) return -1;
        const ssize_t n = write(fd_, data, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EAGAIN || errno == EINTR) return 0;
        gone_ = true;
        return -1;
    }

    std::size_t OutputPending() override {
        int n = 0;
        return ioctl(fd_, TIOCOUTQ, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    DWORD ModemStatus() override {
        // With no modem lines to ask, CTS and DSR read as on, so a sender that waits for them is
        // not held forever.
        if (!hasModemLines_) return MS_CTS_ON | MS_DSR_ON;
        int bits = 0;
        if (ioctl(fd_, TIOCMGET, &bits) != 0) return 0;
        DWORD status = 0;
        if (bits & TIOCM_CTS) status |= MS_CTS_ON;
        if (bits & TIOCM_DSR) status |= MS_DSR_ON;
        if (bits & TIOCM_RI) status |= MS_RING_ON;
        if (bits & TIOCM_CD) status |= MS_RLSD_ON;
        return status;
    }

    bool HasModemLines() const override { return hasModemLines_; }

    bool SetModemLine(ModemLine line, bool on) override {
        if (!hasModemLines_) return true;
        if (line == ModemLine::Rts && ctsFlow_) return true;  // the kernel drives RTS itself
        int bits = line == ModemLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
        return ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
    }

    bool SetBreak(bool on) override { return ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0; }

    void Flush(bool input, bool output) override {
        // The rest of a half-read mark may be discarded with the queue; a stale state would then
        // misread the next fresh byte.
        if (input) decoder_.Reset();
        if (input || output) ioctl(fd_, TCFLSH, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
    }

    bool Gone() const override { return gone_; }

    void Close() override {
        // Makes a second call harmless, as when the destructor follows an explicit Close.
        if (fd_ < 0) return;
        ioctl(fd_, TIOCNXCL);
        flock(fd_, LOCK_UN);
        close(fd_);
        fd_ = -1;
        gone_ = true;
        lock_.reset();
    }

private:
    int fd_;
    std::unique_ptr<SerialLockFile> lock_;
    bool hasModemLines_ = false;
    bool ctsFlow_ = false;
    bool gone_ = false;
    ParmrkDecoder decoder_;
    std::vector<BYTE> raw_;
};

}  // namespace

std::unique_ptr<SerialLine> OpenTermiosLine(const std::string& path, DWORD& error) {
    // O_NONBLOCK also keeps open from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) {  // not a tty
        close(fd);
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    // TIOCEXCL keeps other users out, flock also other opens by root and by this process.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        // Taken before close, which may overwrite errno.
        error = ErrorFromErrno(errno);
        close(fd);
        return nullptr;
    }
    // Programs that take neither: the lock file terminal programs leave, or the device
    // simply held open by another process.
    struct stat st;
    bool refused = false;
    std::unique_ptr<SerialLockFile> lock = SerialLockFile::Take(path, refused);
    if (refused || fstat(fd, &st) != 0 || HeldOpenElsewhere(st.st_rdev)) {
        lock.reset();
        // Exclusive mode belongs to the terminal, not to this descriptor, and would outlast the
        // close while another process holds the device open.
        ioctl(fd, TIOCNXCL);
        close(fd);
        error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    return std::make_unique<TermiosLine>(fd, std::move(lock));
}

}  // namespace win32
