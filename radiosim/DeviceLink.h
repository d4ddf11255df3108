// The comN name of the program's device map, pointed at the radio's pseudo-terminal.
#pragma once

#include <filesystem>
#include <string>

namespace radiosim {

// $XDG_CONFIG_HOME/quendrilax/dosdevices, with ~/.config when XDG_CONFIG_HOME is unset,
// empty or relative. Throws std::runtime_error when neither gives a directory.
std::filesystem::path deviceMapDir();

class DeviceLink {
public:
    // Makes <dir>/comN a symbolic link to target, replacing an older link of that name
    // (one left by a radio that was killed); refuses to replace anything that is not a
    // symbolic link. Throws std::runtime_error.
    DeviceLink(const std::filesystem::path& dir, int port, const std::string& target);
    // Removes the link unless it has since been pointed elsewhere.
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string target_;
};

}  // namespace radiosim
