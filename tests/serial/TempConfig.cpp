/*
 * Gives a test its own XDG_CONFIG_HOME for the lifetime of the object: the constructor makes a
 * fresh folder and keeps the old value, the destructor restores or unsets the variable and deletes
 * the folder.
 */
#include "TempConfig.h"

#include <stdlib.h>

#include <stdexcept>

TempConfig::TempConfig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-serial-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    if (const char* old = getenv("XDG_CONFIG_HOME")) {
        hadValue_ = true;
        oldValue_ = old;
    }
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
}

TempConfig::~TempConfig() {
    if (hadValue_) {
        setenv("XDG_CONFIG_HOME", oldValue_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempConfig::LinkPort(int port, const std::string& target) {
    const auto dir = root_ / "quendrilax" / "dosdevices";
    std::filesystem::create_directories(dir);
    const auto link = dir / ("com" + std::to_string(port));
    std::error_code ignored;
    // create_symlink fails on a name that exists, so an earlier link of the same port goes first;
    // a missing one is no error.
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(target, link);
}
