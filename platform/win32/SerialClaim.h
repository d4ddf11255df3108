#pragma once
// Whether another program has a serial device, beyond what flock and TIOCEXCL tell: the
// lock file that terminal programs leave for it (LCK..<name> in /run/lock or /var/lock,
// holding the owner's process id), and other processes that hold it open without locking.
#include <sys/types.h>

#include <memory>
#include <string>

namespace win32 {

// The lock file of one device, held while its port is open and removed when it is let go.
class SerialLockFile {
public:
    // Takes the lock of the device at path (links followed). A lock whose owner has ended is
    // cleared first. refused: a live owner holds it. Where no lock folder lets this user
    // write, no file is made and the result is empty, as it is when refused.
    static std::unique_ptr<SerialLockFile> Take(const std::string& path, bool& refused);
    ~SerialLockFile();
    SerialLockFile(const SerialLockFile&) = delete;
    SerialLockFile& operator=(const SerialLockFile&) = delete;

    const std::string& Path() const { return file_; }

    // The lock file's name for the device at path: LCK.. and the device's name below /dev,
    // '/' written as '_' (LCK..ttyUSB0, LCK..pts_3).
    static std::string NameFor(const std::string& path);

private:
    explicit SerialLockFile(std::string file) : file_(std::move(file)) {}
    std::string file_;
};

// Another process that this user may look at holds the character device open. The process
// at the other end of a pseudo-terminal (holding its master as well) is the far end of the
// line, not another user of the port.
bool HeldOpenElsewhere(dev_t device);

}  // namespace win32
