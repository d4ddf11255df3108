// Save, Save As, Open and New as the user runs them: the file on the disk, the grid, the
// status bar and the questions; a save that fails on the way loses nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Permissions.h"
#include "Main.h"
#include "RowNames.h"

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

namespace {

constexpr const char* kSignature = "Quendrilax";

// A file that cannot be opened reads as an empty string, without an error; comparing it with
// ImageOnFile still fails, since that starts with the signature.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before a caller opens the file.
void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class DataFiles : public testing::Test {
protected:
    void SetUp() override { app.Start(); }

    // One used channel in the grid, as the channel editor leaves it.
    void FillChannel(int row, const char* receive, const char* transmit) {
        const char* texts[] = {receive, transmit, "88.5", "D023N", "No", "Yes", "Yes", "W", "Hi"};
        for (int column = 0; column < 9; ++column) frmMain->RowCells(row)[column]->Text = texts[column];
        frmMain->RowLabels[row]->Tag = 0;
        frmMain->RowPanels[row]->Tag = 1;
    }
    AnsiString Cell(int row, int column) { return frmMain->RowCells(row)[column]->Text; }
    fs::path Resource(const std::string& name) { return app.ResourcePath(name); }
    AnsiString Path(const fs::path& path) { return AnsiString(path.string()); }
    // What a data file must hold after a save. The length is passed to the string because the
    // image may contain zero bytes, at which a C string would end. Take the value before another
    // command changes the memory.
    std::string ImageOnFile() {
        return kSignature + std::string(reinterpret_cast<const char*>(frmMain->Memory.MemoryImage), frmMain->Memory.ImageLength);
    }
    // The answer to the question, then OK to each notice that follows it.
    void Save(TModalResult answer = mrYes, std::size_t notices = 0) {
        // The click runs its dialogs before it returns, so the answers have to be queued
        // beforehand, in the order in which the dialogs come.
        app.script.Answer(answer);
        for (std::size_t i = 0; i < notices; ++i) app.script.Answer(mrOk);
        frmMain->tbSaveClick(frmMain);
    }
    void SaveAs(const fs::path& path) {
        app.script.PickFile(Path(path));
        frmMain->SaveAs();
    }
    void OpenFile(const fs::path& path) {
        app.script.PickFile(Path(path));
        frmMain->tbOpenClick(frmMain);
    }

    TAppSession app;
};

TEST_F(DataFiles, SaveWritesSignatureAndImageAndOpenGivesThemBack) {
    FillChannel(0, "460.12500", "465.00000");
    // A channel without a transmit frequency: FillChannel still puts D023N into column 3, yet that
    // cell must be empty after the load, while row 0, with both frequencies, gets it back.
    FillChannel(5, "462.00000", "");
    Save();
    EXPECT_EQ(app.TakeMessages(), Texts{"Are you sure you want to save?"});
    EXPECT_EQ(app.Status(0), "Saved!");
    EXPECT_EQ(app.Status(3), "File Name:" + frmMain->CurrentFileName);
    const std::string saved = ImageOnFile();
    EXPECT_EQ(FileBytes(Resource("data.dat")), saved);
    const int savedLength = frmMain->Memory.ImageLength;

    // Emptying the grid first ensures that the texts checked afterwards come from the file and not
    // from FillChannel.
    app.script.Answer(mrYes);
    frmMain->tbNewClick(frmMain);
    ASSERT_EQ(Cell(0, 0), "");
    OpenFile(Resource("data.dat"));
    EXPECT_EQ(app.Status(0), "Data was loaded!");
    EXPECT_EQ(frmMain->Memory.ReplyCount, savedLength);
    EXPECT_EQ(frmMain->Memory.ImageLength, savedLength);
    EXPECT_EQ(Cell(0, 1), "465.00000");
    EXPECT_EQ(Cell(0, 3), "D023N");
    EXPECT_EQ(Cell(5, 0), "462.00000");
    EXPECT_EQ(Cell(5, 1), "");
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(fs::current_path(), app.Dir());
}

TEST_F(DataFiles, SaveAnsweredNoTouchesNoFile) {
    Save(mrNo);
    EXPECT_FALSE(fs::exists(Resource("data.dat")));
    EXPECT_EQ(app.Status(0), "Ready.");
}

TEST_F(DataFiles, SaveRightAfterOpenWritesTheOpenedFileFromTheGrid) {
    FillChannel(0, "460.12500", "465.00000");
    SaveAs(Resource("mine.dat"));
    OpenFile(Resource("mine.dat"));
    // Added after the open, so it is in the grid but not in the file: a save that wrote back the
    // loaded bytes would miss it. The target is mine.dat, the name that Open made current, not
    // data.dat.
    FillChannel(1, "461.00000", "461.00000");
    Save();
    EXPECT_EQ(frmMain->CurrentFileName, Path(Resource("mine.dat")));
    EXPECT_EQ(FileBytes(Resource("mine.dat")), ImageOnFile());
    // The length 8 is needed because the bytes contain zeros; without it the string would end
    // after the first byte. The check above could not reveal a channel missing from the image, as
    // file and memory would then lack it alike.
    EXPECT_NE(FileBytes(Resource("mine.dat")).find(std::string("\x57\x00\x20\x08\x00\x00\x10\x46", 8)),
              std::string::npos);
}

// The decoders write every setting they find; the ones that already hold their value cost
// the disk nothing, so opening the same file again replaces no settings file.
TEST_F(DataFiles, OpeningTheSameFileAgainRewritesNoSettingsFile) {
    FillChannel(0, "460.12500", "465.00000");
    FillChannel(2, "462.00000", "462.00000");
    SaveAs(Resource("mine.dat"));
    OpenFile(Resource("mine.dat"));
    ASSERT_EQ(app.Status(0), "Data was loaded!");
    const std::vector<std::string> files = {"CurrentSet.ini", "config.ini"};
    // The second name keeps the present file alive. If a settings file were replaced, its usual
    // name would lead to the new file and .held to the old one, and equivalent, which compares
    // identity and not contents, would return false. The first open comes before the links because
    // it may still change settings.
    for (const std::string& file : files) fs::create_hard_link(Resource(file), Resource(file + ".held"));
    OpenFile(Resource("mine.dat"));
    EXPECT_EQ(app.Status(0), "Data was loaded!");
    for (const std::string& file : files) {
        EXPECT_TRUE(fs::equivalent(Resource(file), Resource(file + ".held"))) << file << " replaced";
    }
}

// ---- opening what a data file may hold ----

struct OpenRow {
    const char* name;
    std::function<std::string()> content;  // no content: the file does not exist
    bool loaded;
    int length;  // bytes loaded after the signature
    Texts messages;
    const char* status;
};
using qxtest::PrintTo;

// DataFiles already derives from testing::Test, so the parameter is mixed in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class OpenFiles : public DataFiles, public testing::WithParamInterface<OpenRow> {};

TEST_P(OpenFiles, LoadOrRefuseWithTheirMessage) {
    const OpenRow& row = GetParam();
    const fs::path file = Resource("given.dat");
    if (row.content) PutFile(file, row.content());
    // A marker in the grid: a load must clear it and a refusal must leave it. The 7 and 9 below do
    // the same for the two lengths; they differ from the lengths 0 and 4095 in the table, so a
    // field left alone can be told from one that was set.
    FillChannel(2, "460.00000", "460.00000");
    frmMain->Memory.ReplyCount = 7;  // what an earlier command left
    frmMain->Memory.ImageLength = 9;
    const AnsiString before = frmMain->CurrentFileName;
    for (std::size_t i = 0; i < row.messages.size(); ++i) app.script.Answer(mrOk);
    OpenFile(file);
    EXPECT_EQ(app.TakeMessages(), row.messages);
    EXPECT_EQ(app.Status(0), row.status);
    EXPECT_EQ(fs::current_path(), app.Dir());
    if (row.loaded) {
        EXPECT_EQ(frmMain->Memory.ReplyCount, row.length);
        EXPECT_EQ(frmMain->Memory.ImageLength, row.length);
        EXPECT_EQ(frmMain->CurrentFileName, Path(file));
        EXPECT_EQ(app.Status(3), "File Name:" + Path(file));
        EXPECT_EQ(Cell(2, 0), "");  // nothing in the file: every row empty
    } else {
        EXPECT_EQ(frmMain->Memory.ReplyCount, 7);
        EXPECT_EQ(frmMain->Memory.ImageLength, 9);
        EXPECT_EQ(frmMain->CurrentFileName, before);
        EXPECT_EQ(Cell(2, 0), "460.00000");
    }
}

// The limit is 4095 bytes after the ten-byte signature: a file of 4105 bytes loads, one of 4106 is
// refused. The files that load here bring up the config notice, yet the load is completed. Wrong
// contents are reported in the status bar alone, while a missing file gets a message and leaves
// the status at "Ready.".
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenFiles,
    testing::Values(
        OpenRow{"OnlyTheSignature", [] { return std::string(kSignature); }, true, 0, {"Failed to save config !"},
                "Data was loaded!"},
        OpenRow{"LongestImage", [] { return kSignature + std::string(4095, '\0'); }, true, 4095,
                {"Failed to save config !"}, "Data was loaded!"},
        OpenRow{"OneByteTooLong", [] { return kSignature + std::string(4096, '\0'); }, false, 0, {},
                "Error data in the file!"},
        OpenRow{"SignatureInOtherCase", [] { return "QUENDRILAX" + std::string(100, '\0'); }, false, 0, {},
                "Wrong file type!"},
        OpenRow{"ShorterThanTheSignature", [] { return std::string("Quendril"); }, false, 0, {}, "Wrong file type!"},
        OpenRow{"Missing", nullptr, false, 0, {"Failed to open file!"}, "Ready."}),
    qxtest::RowName{});

// The dialog leaves the current directory in the folder it showed; the command puts it back.
TEST_F(DataFiles, OpenCancelledChangesNothing) {
    app.script.CancelFile(Path(app.Dir() / "Resource"));
    frmMain->tbOpenClick(frmMain);
    ASSERT_EQ(app.script.Shown().size(), 1u);
    EXPECT_EQ(app.script.Shown()[0].Request.InitialDir, Path(app.Dir()) + "\\resource");
    EXPECT_EQ(fs::current_path(), app.Dir());
    EXPECT_EQ(app.Status(0), "Ready.");
}

// ---- Save As ----

struct NameRow {
    const char* name;
    const char* typed;  // below the working folder
    const char* saved;
};

class SaveAsNames : public DataFiles, public testing::WithParamInterface<NameRow> {};

TEST_P(SaveAsNames, NameWithoutPointGetsDat) {
    const NameRow& row = GetParam();
    fs::create_directories(app.Dir() / "in.folder");
    FillChannel(0, "460.12500", "465.00000");
    SaveAs(app.Dir() / row.typed);
    EXPECT_TRUE(app.TakeMessages().empty());
    EXPECT_EQ(frmMain->CurrentFileName, Path(app.Dir() / row.saved));
    EXPECT_EQ(app.Status(0), "Saved!");
    EXPECT_EQ(app.Status(3), "File Name:" + Path(app.Dir() / row.saved));
    EXPECT_EQ(FileBytes(app.Dir() / row.saved), ImageOnFile());
    EXPECT_EQ(fs::current_path(), app.Dir());
}

// Resource/copy gets .dat, while a name with its own extension is kept. A point in the folder
// counts as well: in.folder/copy is saved as typed.
INSTANTIATE_TEST_SUITE_P(Rows, SaveAsNames,
                         testing::Values(NameRow{"NoPoint", "Resource/copy", "Resource/copy.dat"},
                                         NameRow{"OwnExtension", "Resource/copy.bin", "Resource/copy.bin"},
                                         NameRow{"PointInTheFolder", "in.folder/copy", "in.folder/copy"}),
                         qxtest::RowName{});

TEST_F(DataFiles, SaveAsStartsInTheResourceFolder) {
    app.script.CancelFile(Path(app.Dir() / "Resource"));
    frmMain->SaveAs();
    ASSERT_EQ(app.script.Shown().size(), 1u);
    EXPECT_EQ(app.script.Shown()[0].Kind(), TDialogKind::SaveFile);
    EXPECT_EQ(app.script.Shown()[0].Request.InitialDir, Path(app.Dir()) + "\\Resource");
    EXPECT_FALSE(fs::exists(Resource("data.dat")));
    EXPECT_EQ(fs::current_path(), app.Dir());
}

TEST_F(DataFiles, SaveAsOntoAnExistingFile) {
    PutFile(Resource("old.dat"), "old bytes");
    FillChannel(0, "460.12500", "465.00000");
    const AnsiString name = frmMain->CurrentFileName, panel = app.Status(3);
    // The overwrite question comes after the file is picked. No must leave the bytes, the current
    // name and the panel alone, so the second attempt meets the same old file.
    app.script.Answer(mrNo);
    SaveAs(Resource("old.dat"));
    EXPECT_EQ(app.TakeMessages(), Texts{"Are you sure you want to overwrite?"});
    EXPECT_EQ(FileBytes(Resource("old.dat")), "old bytes");
    EXPECT_EQ(frmMain->CurrentFileName, name);
    EXPECT_EQ(app.Status(3), panel);
    EXPECT_EQ(fs::current_path(), app.Dir());

    app.script.Answer(mrYes);
    SaveAs(Resource("old.dat"));
    EXPECT_EQ(FileBytes(Resource("old.dat")), ImageOnFile());
    EXPECT_EQ(frmMain->CurrentFileName, Path(Resource("old.dat")));
}

// ---- a save that fails on the way ----

// Files of this process cannot grow beyond a few bytes, as on a full disk.
class WithFullDisk {
public:
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error instead. So the signal is ignored before the limit
    // goes down, and the destructor lifts the limit before it restores the handler.
    WithFullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        // Just the soft limit is lowered, because a process without privileges could not raise the
        // hard one again. The limit holds for the whole process, so keep the object's scope down
        // to the save.
        tiny.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~WithFullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

struct FaultRow {
    const char* name;
    bool fullDisk;  // else the folder is read-only
    Texts messages;
    const char* status;
};

class SaveFaults : public DataFiles, public testing::WithParamInterface<FaultRow> {};

TEST_P(SaveFaults, OldFileStaysAsItWas) {
    const FaultRow& row = GetParam();
    FillChannel(0, "460.12500", "465.00000");
    Save();
    const std::string old = FileBytes(Resource("data.dat"));
    const std::set<std::string> names = FolderNames(app.Dir() / "Resource");
    // Makes the new image differ from the file on the disk, so that a save that touched the old
    // file would show.
    FillChannel(1, "461.00000", "461.00000");
    app.TakeMessages();
    // A row needs at least the question in its messages: with an empty list this unsigned
    // subtraction would wrap to a huge count.
    const std::size_t notices = row.messages.size() - 1;  // after the question
    {
        // Permission bits do not hold back a process with root's override, so without this the
        // read-only folder could not stop the save when the tests run as root.
        WithoutPermissionOverride asUser;
        if (row.fullDisk) {
            WithFullDisk full;
            Save(mrYes, notices);
        } else {
            // A folder without write permission takes no new names, but data.dat itself could
            // still be written. The row therefore expects a save that begins by creating another
            // file there, not by opening the old one.
            fs::permissions(app.Dir() / "Resource", fs::perms::owner_write | fs::perms::group_write |
                                                         fs::perms::others_write,
                            fs::perm_options::remove);
            Save(mrYes, notices);
            fs::permissions(app.Dir() / "Resource", fs::perms::owner_write, fs::perm_options::add);
        }
    }
    EXPECT_EQ(app.TakeMessages(), row.messages);
    EXPECT_EQ(app.Status(0), row.status);
    EXPECT_EQ(FileBytes(Resource("data.dat")), old);
    EXPECT_EQ(FolderNames(app.Dir() / "Resource"), names);  // no half-written file left behind
}

// A full disk is reported in the status bar alone, a file that cannot be created by a notice.
// "Ready." is a change too, as the first save left "Saved!" there.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveFaults,
    testing::Values(FaultRow{"DiskFull", true, {"Are you sure you want to save?"}, "Failed write to file!"},
                    FaultRow{"ReadOnlyFolder", false, {"Are you sure you want to save?", "Create file failed!"},
                             "Ready."}),
    qxtest::RowName{});

// ---- New ----

TEST_F(DataFiles, NewAnsweredYesClearsDataAndSettings) {
    FillChannel(0, "460.12500", "465.00000");
    // Moves the current name away from data.dat, so that the return to it has to be New's work.
    // The next three lines serve the same end: they set 1, 9 and 1 where New must leave 0, 5 and
    // 5.
    SaveAs(Resource("mine.dat"));
    frmMain->DataRead = 1;
    app.SetIni("CurrentSet.ini", "default", "SpuelchLevel", "9");
    frmMain->CbModelType->ItemIndex = 1;
    app.script.Answer(mrYes);
    frmMain->tbNewClick(frmMain);
    EXPECT_EQ(app.TakeMessages(), Texts{"All data will be cleared?"});
    for (int row = 0; row < 16; ++row) EXPECT_EQ(Cell(row, 0), "") << row;
    EXPECT_EQ(frmMain->Memory.ReplyCount, 0);
    EXPECT_EQ(frmMain->DataRead, 0);
    EXPECT_EQ(app.Ini("CurrentSet.ini", "default", "SpuelchLevel"), "5");  // from default.ini
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 5);
    EXPECT_EQ(frmMain->lblMachineName->Caption, "RQ-8391S(2)");
    EXPECT_EQ(frmMain->CurrentFileName, frmMain->ResourceDir + "data.dat");
    EXPECT_EQ(app.Status(3), "File Name:" + frmMain->ResourceDir + "data.dat");
    // New's own text ends with an exclamation mark, unlike the "Ready." seen after a refused save
    // or a cancelled open.
    EXPECT_EQ(app.Status(0), "Ready!");
}

TEST_F(DataFiles, NewAnsweredNoKeepsTheDataButSetsTheBandLimits) {
    FillChannel(0, "460.12500", "465.00000");
    // The replacement of junk by 450.00000 shows that both limits are written even when the user
    // declines to clear the data.
    app.SetIni("CurrentSet.ini", "DefaChannel", "RcvFreq", "junk");
    app.SetIni("CurrentSet.ini", "DefaChannel", "SndFreq", "junk");
    app.script.Answer(mrNo);
    frmMain->tbNewClick(frmMain);
    EXPECT_EQ(Cell(0, 0), "460.12500");
    EXPECT_EQ(app.Ini("CurrentSet.ini", "DefaChannel", "RcvFreq"), "450.00000");
    EXPECT_EQ(app.Ini("CurrentSet.ini", "DefaChannel", "SndFreq"), "450.00000");
}

// Choosing another model clears the data as New does, but keeps the model just chosen.
TEST_F(DataFiles, ModelChangeRunsNewAndKeepsTheChosenModel) {
    FillChannel(0, "460.12500", "465.00000");
    app.script.Answer(mrNo);
    frmMain->CbModelType->ItemIndex = 2;
    // Setting ItemIndex from code does not fire OnChange, so the test calls the handler itself.
    frmMain->CbModelType->OnChange(frmMain->CbModelType);
    EXPECT_EQ(app.TakeMessages(), Texts{"All data will be cleared?"});
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 5);
    EXPECT_EQ(Cell(0, 0), "460.12500");

    app.script.Answer(mrYes);
    frmMain->CbModelType->ItemIndex = 2;
    frmMain->CbModelType->OnChange(frmMain->CbModelType);
    EXPECT_EQ(Cell(0, 0), "");
    // New by itself would end at 5; the chosen 2 has to survive in the box, the memory, the
    // caption and the settings file.
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 2);
    EXPECT_EQ(frmMain->Memory.ModelIndex, 2);
    EXPECT_EQ(frmMain->lblMachineName->Caption, "RQ-8397S(1)");
    EXPECT_EQ(app.Ini("CurrentSet.ini", "default", "modelinfo"), "2");
    EXPECT_EQ(app.Status(0), "Ready!");
}

}  // namespace
