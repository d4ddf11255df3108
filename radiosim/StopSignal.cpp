/*
 * A signal becomes a byte in a pipe, whose read end a poll loop can watch beside its other
 * descriptors. The pipe is global because a signal handler is given no object to work on.
 */
#include "StopSignal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace radiosim {

namespace {

int pipeFds[2] = {-1, -1};

extern "C" void onStopSignal(int) {
    // The handler may interrupt code that is about to look at errno, so its value is put back.
    const int saved = errno;
    const char byte = 1;
    // If the non-blocking pipe is full the byte is lost, but the read end is readable already.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

}  // namespace

StopSignal::StopSignal() {
    if (::pipe(pipeFds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    for (int fd : pipeFds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Installed last, so the handler finds a finished pipe.
    for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

StopSignal::~StopSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // The default action returns before the pipe closes, so no handler writes to a closed
    // descriptor.
    for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

int StopSignal::fd() const { return pipeFds[0]; }

}  // namespace radiosim
