#pragma once
// A config folder of the test's own as XDG_CONFIG_HOME, with the device map's port links.
#include <filesystem>
#include <string>

class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Links comN of the device map to target (which need not exist).
    void LinkPort(int port, const std::string& target);

private:
    std::filesystem::path root_;
    std::string oldValue_;
    bool hadValue_ = false;
};
