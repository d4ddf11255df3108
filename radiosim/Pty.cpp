/*
 * Opens a pseudo-terminal pair and sets it up for raw bytes. The constructor does it all in a
 * fixed order: the slave is opened only after grantpt() and unlockpt(), and the line settings go
 * on through the slave. The master is made non-blocking, so its user has to expect EAGAIN.
 */
#include "Pty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

namespace {

// Reads errno, so it must run before another call can change it.
std::runtime_error ptyError(const char* what) {
    return std::runtime_error(std::string("pseudo-terminal: ") + what + ": " + std::strerror(errno));
}

// No echo, no line editing, no character translation: the radio's bytes pass untouched.
void makeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) throw ptyError("tcgetattr");
    // With ICRNL or IXON left on, bytes such as 0x0D, 0x11 and 0x13 would be changed or swallowed.
    tio.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    tio.c_oflag &= ~tcflag_t(OPOST);
    tio.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) throw ptyError("tcsetattr");
}

}  // namespace

Pty::Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) throw ptyError("posix_openpt");
    try {
        if (::grantpt(master_) != 0) throw ptyError("grantpt");
        if (::unlockpt(master_) != 0) throw ptyError("unlockpt");
        const char* name = ::ptsname(master_);
        if (!name) throw ptyError("ptsname");
        slavePath_ = name;
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) throw ptyError("open slave");
        makeRaw(slave_);
        const int flags = ::fcntl(master_, F_GETFL);
        if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) throw ptyError("fcntl");
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    } catch (...) {
        // The destructor does not run when a constructor throws, so both descriptors are closed
        // here.
        if (slave_ >= 0) ::close(slave_);
        ::close(master_);
        throw;
    }
}

Pty::~Pty() {
    ::close(slave_);
    ::close(master_);
}

}  // namespace radiosim
