/*
 * Checks how Windows-style paths are mapped to the names really on disk, and how whole files are
 * replaced. The path tests share a small folder tree with mixed-case names; the atomic write tests
 * each build their own folder and inspect what is left in it.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "win32/AtomicFile.h"
#include "win32/Paths.h"

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mixed case matters: the tests ask for other spellings and expect exactly these back.
        dir.Write("Resource/Config.ini", "x");
        dir.Write("Help/eQXHelp.chm", "h");
    }
    TempDir dir;
};

struct ResolveCase {
    const char* name;
    const char* expected;  // relative to the temporary folder
};

TEST_F(PathsTest, MatchesEachComponentCaselessly) {
    // Backslashes become slashes and a component without a match keeps its given spelling. The dot
    // components in the last case stay in the result and are not collapsed.
    const ResolveCase cases[] = {
        {"Resource\\Config.ini", "Resource/Config.ini"},
        {"resource\\config.INI", "Resource/Config.ini"},
        {"RESOURCE/config.ini", "Resource/Config.ini"},
        {"help\\EQXHELP.CHM", "Help/eQXHelp.chm"},
        {"Resource\\New.ini", "Resource/New.ini"},      // a file about to be created
        {"missing\\Sub\\File.txt", "missing/Sub/File.txt"},  // nothing below a missing folder
        {".\\resource\\..\\RESOURCE\\config.ini", "./Resource/../Resource/Config.ini"},
    };
    // The relative names resolve against the current folder; the second check in the loop repeats
    // each case with an absolute path.
    CwdGuard cwd(dir.path());
    for (const auto& c : cases) {
        EXPECT_EQ(win32::ResolvePath(c.name), c.expected) << c.name;
        EXPECT_EQ(win32::ResolvePath(dir / c.name), dir / c.expected) << "absolute " << c.name;
    }
}

TEST_F(PathsTest, ExactCaseWinsOverOtherSpellings) {
    // The folder now holds Config.ini and config.ini. For CONFIG.ini neither is exact, and 'C'
    // (0x43) sorts before 'c' (0x63), so Config.ini is chosen.
    dir.Write("Resource/config.ini", "y");
    EXPECT_EQ(win32::ResolvePath(dir / "Resource\\config.ini"), dir / "Resource/config.ini");
    EXPECT_EQ(win32::ResolvePath(dir / "Resource\\Config.ini"), dir / "Resource/Config.ini");
    // Neither spelling exact: the lowest in byte order, whatever the folder's order.
    EXPECT_EQ(win32::ResolvePath(dir / "Resource\\CONFIG.ini"), dir / "Resource/Config.ini");
}

TEST_F(PathsTest, FileExistsIsCaselessAndRefusesFolders) {
    EXPECT_TRUE(win32::FileExists(dir / "RESOURCE\\CONFIG.INI"));
    EXPECT_FALSE(win32::FileExists(dir / "Resource"));
    EXPECT_FALSE(win32::FileExists(dir / "Resource\\Other.ini"));
}

TEST(AtomicFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    dir.Write("f.txt", "old contents");
    ASSERT_TRUE(win32::WriteFileAtomically(dir / "f.txt", "new"));
    EXPECT_EQ(dir.Read("f.txt"), "new");
    // One entry means just f.txt; a temporary file left behind would make it two.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFileTest, RefusedWriteKeepsOldFile) {
    TempDir dir;
    dir.Write("ro.txt", "keep");
    // A rename over a read-only file needs write permission on the folder alone, so the refusal
    // has to come from a check of the file itself.
    std::filesystem::permissions(dir / "ro.txt", std::filesystem::perms::owner_read);
    EXPECT_FALSE(win32::WriteFileAtomically(dir / "ro.txt", "lost"));
    EXPECT_EQ(dir.Read("ro.txt"), "keep");
    EXPECT_FALSE(win32::WriteFileAtomically(dir / "nofolder/x.txt", "lost"));
    EXPECT_FALSE(dir.Exists("nofolder"));
}

}  // namespace
