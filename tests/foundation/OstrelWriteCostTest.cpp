// What a settings write costs the disk, through libOstrel.so as the program calls it: a write
// that changes nothing leaves the file alone, and a change is one replace: the new contents
// synced before they take the file's name, and the folder synced after, so the name lasts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "OstrelLibrary.h"
#include "Permissions.h"
#include "Printers.h"
#include "SyncProbe.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"

namespace fs = std::filesystem;

namespace {

const int kCurrentUser = static_cast<int>(0x80000001u);

void WriteIni(const char* value) {
    std::string buffer = value;
    OSTREL(R_WIniFile)("Resource\\CurrentSet.ini", "default", "Priority", buffer.data(), 1,
                       static_cast<int>(buffer.size() + 1));
}

class OstrelWriteCost : public testing::Test {
public:
    void SetUp() override { fs::create_directories(dir.path() / "Resource"); }
    fs::path Ini() const { return fs::absolute(dir.path() / "Resource" / "CurrentSet.ini"); }
    fs::path Store() const { return fs::absolute(config.path() / "quendrilax" / "HKEY_CURRENT_USER.reg"); }
    fs::path Folder() const { return fs::absolute(dir.path() / "Resource"); }

protected:
    TempDir dir;
    CwdGuard cwd{dir.path()};
    TempDir config;
    EnvGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};
};

struct Writer {
    const char* name;
    std::function<void(const char* value)> write;
    fs::path (OstrelWriteCost::*file)() const;
};

const Writer kWriters[] = {
    {"INI value", WriteIni, &OstrelWriteCost::Ini},
    {"registry value", [](const char* v) { OSTREL(WriteRegistry)(kCurrentUser, "App", "S", "I", v); },
     &OstrelWriteCost::Store},
};

TEST_F(OstrelWriteCost, AValueWrittenAgainLeavesTheFileAlone) {
    for (const Writer& w : kWriters) {
        w.write("1");
        const fs::path file = (this->*w.file)();
        const fs::path held = file.string() + ".held";
        fs::create_hard_link(file, held);  // the old file stays while we look
        TakeFileEvents();
        w.write("1");
        EXPECT_TRUE(TakeFileEvents().empty()) << w.name;
        EXPECT_TRUE(fs::equivalent(file, held)) << w.name << ": replaced";
        fs::remove(held);
    }
}

TEST_F(OstrelWriteCost, AChangeIsSyncedBeforeItTakesTheNameAndItsFolderAfter) {
    for (const Writer& w : kWriters) {
        w.write("1");
        TakeFileEvents();
        w.write("0");
        const std::vector<TFileEvent> events = TakeFileEvents();
        const fs::path file = (this->*w.file)();
        ASSERT_EQ(events.size(), 3u) << w.name << ": " << testing::PrintToString(events);
        EXPECT_EQ(events[0].kind, TFileEvent::Sync) << w.name;
        EXPECT_EQ(events[1], (TFileEvent{TFileEvent::Rename, events[0].path, file.string()})) << w.name;
        EXPECT_NE(events[0].path, file.string()) << w.name << ": synced in place";
        EXPECT_EQ(events[2], (TFileEvent{TFileEvent::Sync, file.parent_path().string(), {}})) << w.name;
    }
}

// Leaving an unchanged file alone does not hide that it could not be written: a read-only
// file, or a folder where no file can be replaced.
TEST_F(OstrelWriteCost, AnUnchangedValueThatCouldNotBeWrittenIsStillRefused) {
    const struct {
        const char* name;
        fs::path (OstrelWriteCost::*target)() const;
    } cases[] = {{"read-only file", &OstrelWriteCost::Ini}, {"read-only folder", &OstrelWriteCost::Folder}};
    for (const auto& c : cases) {
        WriteIni("1");
        const fs::path target = (this->*c.target)();
        fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        try {
            WithoutPermissionOverride asUser;
            WriteIni("1");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message, "Unable to write to Resource\\CurrentSet.ini") << c.name;
        }
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    }
}

}  // namespace
