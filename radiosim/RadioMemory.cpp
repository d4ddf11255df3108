/*
 * Keeps the radio's memory image and its file. openFile() reads a whole image, or creates the file
 * from the factory image when there is none; save() writes a temporary file and renames it over
 * the old one, so a failed write leaves the old file in place. Block writes and setModel() change
 * only the image, and the caller has to call save() to keep them.
 */
#include "RadioMemory.h"

#include "FactoryImage.h"
#include "ModelCodes.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace radiosim {

namespace {

std::runtime_error fileError(const std::string& what, const std::filesystem::path& file) {
    return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

// Closes the descriptor and removes the temporary file unless the save went through.
class TempFile {
public:
    explicit TempFile(std::string pattern) : name_(std::move(pattern)) {
        // mkstemp() writes the real name over the X's, so name_ has to be the object's own
        // writable string.
        fd_ = ::mkstemp(name_.data());
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    bool close() {
        const int fd = fd_;
        // Cleared first, so the destructor does not close the descriptor again even when close()
        // fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void keep() { kept_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool kept_ = false;
};

}  // namespace

RadioMemory RadioMemory::openFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file is replaced by factory content; after any other error a save could
        // overwrite an existing memory.
        if (errno != ENOENT) throw fileError("cannot open memory file", file);
        RadioMemory memory(factoryImage());
        memory.save(file);
        return memory;
    }
    Image image{};
    std::size_t got = 0;
    std::uint8_t extra = 0;
    ssize_t n = 0;
    // read() may return less than asked. The loop ends with n 0 at an early end of file, negative
    // on error and positive once the image is full.
    while (got < image.size() && (n = ::read(fd, image.data() + got, image.size() - got)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        got += std::size_t(n);
    }
    // One more byte shows that the file is too long, which a full image alone would not.
    const bool longer = n >= 0 && got == image.size() && ::read(fd, &extra, 1) > 0;
    // Kept because close() may change errno.
    const int readErrno = errno;
    ::close(fd);
    if (n < 0) {
        errno = readErrno;
        throw fileError("cannot read memory file", file);
    }
    if (got != image.size() || longer)
        throw std::runtime_error("memory file " + file.string() + " is not " +
                                 std::to_string(kMemorySize) + " bytes long");
    return RadioMemory(image);
}

void RadioMemory::save(const std::filesystem::path& file) const {
    // The temporary file sits beside the target, because rename() cannot cross file systems.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    TempFile temp((dir / ("." + file.filename().string() + ".XXXXXX")).string());
    if (temp.fd() < 0) throw fileError("cannot create a temporary file for", file);
    ::fchmod(temp.fd(), 0644);
    std::size_t done = 0;
    while (done < image_.size()) {
        const ssize_t n = ::write(temp.fd(), image_.data() + done, image_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw fileError("cannot write", temp.name());
        done += std::size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(temp.fd()) != 0 || !temp.close()) throw fileError("cannot write", temp.name());
    if (::rename(temp.name().c_str(), file.c_str()) != 0) throw fileError("cannot replace", file);
    // The temporary name is gone now; a throw before this point lets the destructor remove it.
    temp.keep();
}

std::size_t RadioMemory::offset(unsigned address) {
    if (!isBlockAddress(address))
        throw std::out_of_range("no block at address " + std::to_string(address));
    return address;
}

std::span<const std::uint8_t, kBlockLength> RadioMemory::block(unsigned address) const {
    return std::span<const std::uint8_t, kBlockLength>(image_.data() + offset(address), kBlockLength);
}

void RadioMemory::writeBlock(unsigned address, std::span<const std::uint8_t, kBlockLength> data) {
    std::memcpy(image_.data() + offset(address), data.data(), kBlockLength);
}

void RadioMemory::setModel(std::uint8_t code) {
    const std::string_view text = identificationText(code);
    std::uint8_t* record = image_.data() + kModelBlock;
    record[0] = 0x00;
    record[1] = 0x00;
    record[2] = code;
    // Stored backwards: 'P' at 7 down to the fifth character at 3, just above the code at 2.
    // Radio::identification() turns it round.
    for (std::size_t i = 0; i < text.size(); ++i) record[7 - i] = std::uint8_t(text[i]);
}

}  // namespace radiosim
