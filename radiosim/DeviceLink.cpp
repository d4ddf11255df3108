/*
 * Keeps a comN symbolic link in place for as long as a DeviceLink object lives. deviceMapDir works
 * out the directory from the environment; the constructor creates the directory it is given and
 * puts the link there, and the destructor takes the link away.
 */
#include "DeviceLink.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace radiosim {

namespace fs = std::filesystem;

fs::path deviceMapDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path config;
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) throw std::runtime_error("neither XDG_CONFIG_HOME nor HOME is set");
        config = fs::path(home) / ".config";
    }
    return config / "quendrilax" / "dosdevices";
}

DeviceLink::DeviceLink(const fs::path& dir, int port, const std::string& target)
    : path_(dir / ("com" + std::to_string(port))), target_(target) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
    // symlink_status does not follow the link, so one whose target is gone still counts as a link
    // and can be replaced.
    const auto status = fs::symlink_status(path_, ec);
    if (fs::exists(status) && !fs::is_symlink(status))
        throw std::runtime_error(path_.string() + " exists and is not a symbolic link");
    // A new link under a temporary name, renamed over the old one: the name never
    // points nowhere in between.
    const fs::path temp = dir / (".com" + std::to_string(port) + "." + std::to_string(::getpid()));
    // Clears a leftover with the same process number, which would make create_symlink fail; a
    // missing file is no error.
    fs::remove(temp, ec);
    fs::create_symlink(target, temp, ec);
    if (!ec) fs::rename(temp, path_, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot link " + path_.string() + ": " + ec.message());
    }
}

DeviceLink::~DeviceLink() {
    // Errors go into ec because a destructor must not throw.
    std::error_code ec;
    if (fs::read_symlink(path_, ec) == fs::path(target_) && !ec) fs::remove(path_, ec);
}

}  // namespace radiosim
