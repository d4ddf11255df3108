#pragma once
// Another program that holds a device open as a terminal program may, without flock or
// TIOCEXCL: a child process that opens it and sleeps until it is ended.
#include <sys/types.h>

#include <string>

class DeviceHolder {
public:
    explicit DeviceHolder(const std::string& path);  // throws std::runtime_error
    ~DeviceHolder();
    DeviceHolder(const DeviceHolder&) = delete;
    DeviceHolder& operator=(const DeviceHolder&) = delete;

    pid_t Pid() const { return pid_; }
    // Ends the child and waits for it.
    void End();

private:
    pid_t pid_ = -1;
};
