/*
 * Checks where the directory of COM port links lies and how a link lives and dies. A DeviceLink
 * creates the name comN in its directory, pointing at a terminal device, and removes it on
 * destruction, so the tests use inner scopes to look at the directory afterwards. Each works in
 * its own temporary directory, and EnvVar restores the process-wide environment.
 */
#include "DeviceLink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

using namespace radiosim;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The value is copied, because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DeviceMapDir, FollowsXdgConfigHomeElseHome) {
    EnvVar home("HOME", "/home/someone");
    {
        EnvVar xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(deviceMapDir(), fs::path("/tmp/cfg/quendrilax/dosdevices"));
    }
    // Unset, empty and relative values must all fall back to HOME.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        EnvVar xdg("XDG_CONFIG_HOME", value);
        EXPECT_EQ(deviceMapDir(), fs::path("/home/someone/.config/quendrilax/dosdevices"));
    }
}

TEST(DeviceLink, LinksAndRemovesTheName) {
    TempDir dir;
    const fs::path map = dir / "quendrilax/dosdevices";
    {
        DeviceLink link(map, 4, "/dev/pts/77");
        EXPECT_EQ(link.path(), map / "com4");
        EXPECT_EQ(fs::read_symlink(map / "com4"), fs::path("/dev/pts/77"));
        EXPECT_EQ(std::distance(fs::directory_iterator(map), {}), 1) << "no temporary name left";
    }
    // symlink_status looks at the link itself; plain exists would follow it and report a dangling
    // link as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(map / "com4")));
}

TEST(DeviceLink, ReplacesAStaleLink) {
    TempDir dir;
    fs::create_symlink("/dev/pts/1", dir / "com2");
    DeviceLink link(dir.path(), 2, "/dev/pts/2");
    EXPECT_EQ(fs::read_symlink(dir / "com2"), fs::path("/dev/pts/2"));
}

TEST(DeviceLink, RefusesToReplaceAFile) {
    TempDir dir;
    std::ofstream(dir / "com1") << "keep";
    EXPECT_THROW(DeviceLink(dir.path(), 1, "/dev/pts/3"), std::runtime_error);
    EXPECT_TRUE(fs::is_regular_file(dir / "com1"));
}

TEST(DeviceLink, LeavesALinkThatWasRepointedMeanwhile) {
    TempDir dir;
    {
        DeviceLink link(dir.path(), 5, "/dev/pts/5");
        // Repointing the name makes it someone else's, so the destructor must compare the target
        // before removing it.
        fs::remove(dir / "com5");
        fs::create_symlink("/dev/pts/6", dir / "com5");
    }
    EXPECT_EQ(fs::read_symlink(dir / "com5"), fs::path("/dev/pts/6"));
}

}  // namespace
