/*
 * Creates a pseudo-terminal and drives its master end with blocking writes and time-limited reads,
 * while the code under test opens the slave by its path. Failures to create or write throw; a read
 * that fails just returns what it has.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("no pseudo-terminal name");
    path_ = name;
}

PtyPair::~PtyPair() {
    CloseMaster();
}

void PtyPair::Write(const std::vector<unsigned char>& bytes) {
    // One write may take only part of the bytes, so the loop goes on from where it stopped.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("pty write failed");
        done += static_cast<std::size_t>(n);
    }
}

std::vector<unsigned char> PtyPair::Read(std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<unsigned char> got;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (got.size() < count) {
        // Each pass waits only for the time that is left, so slow single bytes cannot extend the
        // limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) break;
        unsigned char buf[256];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) break;
        // A read takes up to 256 bytes, so the result can be longer than count.
        got.insert(got.end(), buf, buf + n);
    }
    return got;
}

void PtyPair::CloseMaster() {
    if (master_ >= 0) close(master_);
    // Lets the destructor close again without harm after a test has hung up.
    master_ = -1;
}
