/*
 * Keeps a device open from a second process: a forked child opens it and turns into sleep, the
 * parent learns over a pipe whether that worked, and ending the child releases the device.
 */
#include "DeviceHolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

DeviceHolder::DeviceHolder(const std::string& path) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("no child process");
    if (pid_ == 0) {
        // The pipe closes when sleep starts: the device is open by then.
        if (open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK) >= 0) execl("/bin/sleep", "sleep", "600", nullptr);
        const char failed = '!';
        (void)!write(ready[1], &failed, 1);
        _exit(1);
    }
    // With its own write end still open, the parent would never see the end of file that means
    // success.
    close(ready[1]);
    char failed = 0;
    const ssize_t n = read(ready[0], &failed, 1);
    close(ready[0]);
    if (n != 0) {
        End();
        throw std::runtime_error("the holder could not open " + path);
    }
}

DeviceHolder::~DeviceHolder() { End(); }

void DeviceHolder::End() {
    // Makes a repeated End harmless; kill with -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
