/*
 * Runs Xvfb as a child process and learns its display number through a pipe, so the constructor
 * returns once clients can connect. The child writes the number to descriptor 3 and the parent
 * reads it up to the newline. The destructor terminates and reaps the child.
 */
#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

// Reads the display number Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd) {
    std::string text;
    pollfd wait{fd, POLLIN, 0};
    // The 15 s limit restarts with each wait. End of file, an error or a timeout before the
    // newline gives an empty string.
    while (text.find('\n') == std::string::npos && poll(&wait, 1, 15000) > 0) {
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, std::size_t(got));
    }
    const auto end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace

TXServer::TXServer() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start Xvfb");
    if (pid_ == 0) {
        // The server goes with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl sends no signal, so the child checks for that itself.
        if (getppid() != parent) _exit(1);
        dup2(pipeFds[1], 3);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy closed, a child that dies early gives end of file instead of a timeout.
    close(pipeFds[1]);
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    }
    display_ = ":" + number;
}

TXServer::~TXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
