// Data files: the signature, the length limits, and saves that fail without losing the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "SyncProbe.h"
#include "TestSupport.h"
#include "codec/DataFile.h"

using namespace codec;

namespace {

// The signature is ten bytes with no terminator and no length field, so an image of n bytes makes
// a file of n + 10.
std::string Signed(const std::string& image) { return "Quendrilax" + image; }

// Byte i is i * 7 + 1 modulo 256, so the pattern starts 01 08 0F and repeats only after 256 bytes.
// A shifted, shortened or zeroed copy therefore compares unequal.
std::string Image(int length) {
    std::string image(length, '\0');
    for (int i = 0; i < length; ++i) image[i] = static_cast<char>(i * 7 + 1);
    return image;
}

// Each test gets a fixture of its own, and with it a fresh scratch folder, so no file carries over
// from one test to the next.
class DataFileTest : public ::testing::Test {
protected:
    AnsiString Name(const std::string& file) const { return AnsiString(rig.dir / file); }
    // The files of the Resource folder, to see that a failed save leaves no temporary one.
    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(rig.dir.Path() / "Resource")) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The fault tests pass an opener that replaces the creation of the temporary file; the other
    // saves hand on an empty one.
    TDataFileSave Save(const std::string& image, const TempFileOpener& open = nullptr) {
        return WriteDataFile(Name("Resource/data.dat"), reinterpret_cast<const unsigned char*>(image.data()),
                             static_cast<int>(image.size()), open);
    }

    CodecRig rig;
};

TEST_F(DataFileTest, SignatureCheck) {
    // Result 0 means the signature is there. Nine of its bytes are too few, exactly ten are
    // enough, letter case counts, and it must stand at the very start of the file.
    struct Case { std::string contents; int result; } cases[] = {
        {"", 1}, {"Quendrila", 1}, {"Quendrilax", 0}, {Signed("W\x01\x02"), 0},
        {"quendrilax", 1}, {"QUENDRILAX", 1}, {"Quendrilay", 1}, {"xQuendrilax", 1},
    };
    for (const Case& c : cases) {
        rig.dir.Write("f.dat", c.contents);
        FILE* f = fopen((rig.dir / "f.dat").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        // Moves off the start on purpose: a check that read from here would see "ndrilax" and
        // refuse a good file.
        fseek(f, 3, SEEK_SET);
        EXPECT_EQ(FileSignature(f, 0), c.result) << c.contents;
        EXPECT_EQ(FileLength(f), static_cast<long>(c.contents.size()));
        fclose(f);
    }
}

TEST_F(DataFileTest, SignatureWriteAndOtherModes) {
    rig.dir.Write("f.dat", "0123456789abc");
    FILE* f = fopen((rig.dir / "f.dat").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    // Mode 7 neither checks nor writes. The file holds no signature yet, so a check would have
    // answered 1.
    EXPECT_EQ(FileSignature(f, 7), 0);
    // The write must go to the start whatever the position. It ends at 10, replaces the ten digits
    // and leaves "abc" behind them, without cutting the file.
    fseek(f, 5, SEEK_SET);
    EXPECT_EQ(FileSignature(f, 1), 0);
    EXPECT_EQ(ftell(f), 10);
    fseek(f, 2, SEEK_SET);
    EXPECT_EQ(FileLength(f), 13);
    EXPECT_EQ(ftell(f), 2);  // the position stays
    fclose(f);
    EXPECT_EQ(rig.dir.Read("f.dat"), "Quendrilaxabc");

    FILE* full = fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // Every write to /dev/full fails with ENOSPC. Unbuffered, the failure shows at the write
    // itself; otherwise ten bytes could wait in the buffer and fail only at fclose.
    setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(FileSignature(full, 1), 1);
    fclose(full);
}

TEST_F(DataFileTest, OpenLengths) {
    // The lengths are those of the image without its signature: 4095 bytes, a file of 4105, is the
    // longest accepted. A signature with nothing after it loads as an empty image.
    struct Case { int length; TDataFileLoad result; } cases[] = {
        {0, TDataFileLoad::Loaded}, {1, TDataFileLoad::Loaded}, {4095, TDataFileLoad::Loaded},
        {4096, TDataFileLoad::TooLong}, {5000, TDataFileLoad::TooLong},
    };
    for (const Case& c : cases) {
        auto memory = std::make_unique<TRadioMemory>();
        // The two fill bytes differ from each other, and 77 is none of the lengths tried, so both
        // a load and an untouched memory can be recognised below.
        std::memset(memory->ReplyBuffer, 0xEE, kBufferSize);
        std::memset(memory->MemoryImage, 0xDD, kBufferSize);
        memory->ReplyCount = memory->ImageLength = 77;
        const std::string image = Image(c.length);
        rig.dir.Write("Resource/data.dat", Signed(image));
        ASSERT_EQ(ReadDataFile(Name("Resource/data.dat"), *memory), c.result) << c.length;
        // A load fills both buffers with the same image and sets both counts; the signature is not
        // part of either.
        if (c.result == TDataFileLoad::Loaded) {
            EXPECT_EQ(memory->ReplyCount, c.length);
            EXPECT_EQ(memory->ImageLength, c.length);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(memory->ReplyBuffer), c.length), image);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(memory->MemoryImage), c.length), image);
        } else {  // a refused file changes nothing
            EXPECT_EQ(memory->ReplyCount, 77);
            EXPECT_EQ(memory->ImageLength, 77);
            EXPECT_EQ(memory->ReplyBuffer[0], 0xEE);
            EXPECT_EQ(memory->MemoryImage[kBufferSize - 1], 0xDD);
        }
    }
}

TEST_F(DataFileTest, OpenRefusals) {
    auto memory = std::make_unique<TRadioMemory>();
    rig.dir.Write("Resource/upper.dat", "QUENDRILAX" + Image(30));
    rig.dir.Write("Resource/short.dat", "Quendril");
    EXPECT_EQ(ReadDataFile(Name("Resource/upper.dat"), *memory), TDataFileLoad::WrongType);
    EXPECT_EQ(ReadDataFile(Name("Resource/short.dat"), *memory), TDataFileLoad::WrongType);
    EXPECT_EQ(ReadDataFile(Name("Resource/missing.dat"), *memory), TDataFileLoad::OpenFailed);
    // A folder must be refused at opening, although on Linux fopen in plain read mode can succeed
    // on one.
    EXPECT_EQ(ReadDataFile(Name("Resource"), *memory), TDataFileLoad::OpenFailed);
    EXPECT_EQ(memory->ReplyCount, 0);
    // Windows names resolve: backslashes and another letter case.
    rig.dir.Write("Resource/Data.dat", Signed(Image(40)));
    // Both the folder and the file differ in case from the names on the disk, so each part of the
    // path has to be looked up.
    EXPECT_EQ(ReadDataFile(AnsiString(rig.dir.Path().string()) + "\\resource\\DATA.DAT", *memory),
              TDataFileLoad::Loaded);
    EXPECT_EQ(memory->ReplyCount, 40);
}

TEST_F(DataFileTest, SaveWritesSignatureAndImage) {
    // 26 bytes is the shortest image that can be saved. One byte less is refused and leaves no
    // file at all, not even a temporary one.
    EXPECT_EQ(Save(Image(25)), TDataFileSave::TooShort);
    EXPECT_EQ(Folder(), std::vector<std::string>{});
    ASSERT_EQ(Save(Image(26)), TDataFileSave::Saved);
    EXPECT_EQ(rig.dir.Read("Resource/data.dat"), Signed(Image(26)));
    ASSERT_EQ(Save(Image(905)), TDataFileSave::Saved);
    EXPECT_EQ(rig.dir.Read("Resource/data.dat"), Signed(Image(905)));
    EXPECT_EQ(Folder(), std::vector<std::string>{"data.dat"});

    // Reading back gives 905 bytes from a file of 915, as the signature is dropped on the way in.
    auto memory = std::make_unique<TRadioMemory>();
    ASSERT_EQ(ReadDataFile(Name("Resource/data.dat"), *memory), TDataFileLoad::Loaded);
    EXPECT_EQ(memory->ReplyCount, 905);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(memory->ReplyBuffer), 905), Image(905));
}

// The same replace as every settings write: the new file on the disk before it takes the
// name, the folder after.
TEST_F(DataFileTest, ASaveIsSyncedBeforeItTakesTheNameAndItsFolderAfter) {
    rig.dir.Write("Resource/data.dat", Signed(Image(30)));
    // Takes out whatever was recorded up to here, so that the events counted below belong to the
    // save alone.
    TakeFileEvents();
    ASSERT_EQ(Save(Image(60)), TDataFileSave::Saved);
    const std::vector<TFileEvent> events = TakeFileEvents();
    const std::filesystem::path file = std::filesystem::absolute(rig.dir / "Resource/data.dat");
    // Renaming before the data is synced could leave the name on an incomplete file after a crash,
    // and without the folder's sync the rename itself could be lost.
    ASSERT_EQ(events.size(), 3u) << testing::PrintToString(events);
    EXPECT_EQ(events[0].kind, TFileEvent::Sync);
    // The file synced first must not be the target, which would mean that the old contents were
    // overwritten in place.
    EXPECT_NE(events[0].path, file.string());
    EXPECT_EQ(events[1], (TFileEvent{TFileEvent::Rename, events[0].path, file.string()}));
    EXPECT_EQ(events[2], (TFileEvent{TFileEvent::Sync, file.parent_path().string(), {}}));
}

// A save never puts a file in the place of a pipe or a device.
TEST_F(DataFileTest, ASaveOntoAPipeIsRefused) {
    ASSERT_EQ(mkfifo((rig.dir / "Resource/pipe.dat").c_str(), 0644), 0);
    // The temporary image lives until the call returns, so its pointer stays valid. 30 bytes is
    // long enough to save, which leaves the pipe as the reason for the refusal. Nobody reads from
    // it, so a plain blocking open for writing would hang here.
    EXPECT_EQ(WriteDataFile(Name("Resource/pipe.dat"), reinterpret_cast<const unsigned char*>(Image(30).data()), 30),
              TDataFileSave::CreateFailed);
    struct stat st;
    ASSERT_EQ(stat((rig.dir / "Resource/pipe.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Folder(), std::vector<std::string>{"pipe.dat"});
}

TEST_F(DataFileTest, SaveKeepsPermissionsAndLinks) {
    rig.dir.Write("Resource/real.dat", Signed(Image(30)));
    // mkstemp creates files with mode 0600, so 0640 can only survive if the save copies the old
    // file's mode.
    chmod((rig.dir / "Resource/real.dat").c_str(), 0640);
    std::filesystem::create_symlink("real.dat", rig.dir.Path() / "Resource/data.dat");
    ASSERT_EQ(Save(Image(60)), TDataFileSave::Saved);
    // A rename onto the link's own name would put a plain file in its place, so the save has to
    // follow the link and replace real.dat.
    EXPECT_TRUE(std::filesystem::is_symlink(rig.dir.Path() / "Resource/data.dat"));
    EXPECT_EQ(rig.dir.Read("Resource/real.dat"), Signed(Image(60)));
    struct stat st;
    ASSERT_EQ(stat((rig.dir / "Resource/real.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Faulty disks: each creates the temporary file as the real opener does, so a save that
// missed the fault would go on to put a broken file in the old one's place.
int CreateTemp(std::string& path) { return mkstemp(path.data()); }

// Takes only so many bytes into the temporary file, then fails as a full disk does.
struct FillingDisk {
    int fd;
    // Bytes the disk still accepts; each write that fits lowers it.
    size_t room;
};

// mkstemp writes the name it chose into path, so the caller can rename or remove the file. The
// stream returned owns the descriptor.
FILE* OpenFillingDisk(std::string& path, size_t room) {
    int fd = CreateTemp(path);
    if (fd < 0) return nullptr;
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char* data, size_t size) -> ssize_t {
        auto* disk = static_cast<FillingDisk*>(cookie);
        // A write that does not fit is refused whole. With room for 100, the signature leaves 90
        // and the image of 400 fails; with 410, both fit exactly.
        if (size > disk->room) {
            errno = ENOSPC;
            return -1;
        }
        disk->room -= size;
        return write(disk->fd, data, size);
    };
    // fopencookie expects the new absolute position back through offset, and 0 for success.
    io.seek = [](void* cookie, off64_t* offset, int whence) {
        off64_t at = lseek64(static_cast<FillingDisk*>(cookie)->fd, *offset, whence);
        if (at < 0) return -1;
        *offset = at;
        return 0;
    };
    // fclose ends up here, the one place that closes the descriptor and frees the FillingDisk
    // allocated below.
    io.close = [](void* cookie) {
        auto* disk = static_cast<FillingDisk*>(cookie);
        int result = close(disk->fd);
        delete disk;
        return result;
    };
    FILE* f = fopencookie(new FillingDisk{fd, room}, "w+", io);
    // Without a buffer each write reaches the hook at once, so the fault shows during the save and
    // not first at a flush.
    setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

TEST_F(DataFileTest, FailedSavesLoseNothing) {
    const std::string old = Signed(Image(300));
    struct Case {
        const char* name;
        TempFileOpener open;
        TDataFileSave result;
    } cases[] = {
        {"full disk",
         [](std::string& path, mode_t) -> FILE* {
             // The temporary file exists but stays empty, while the stream writes to /dev/full. A
             // save that ignored the error would rename the empty file over the old one.
             int fd = CreateTemp(path);
             close(fd);
             return fd < 0 ? nullptr : fopen("/dev/full", "w+b");
         },
         TDataFileSave::WriteFailed},
        {"no room for the signature", [](std::string& path, mode_t) { return OpenFillingDisk(path, 5); },
         TDataFileSave::WriteFailed},
        {"no room for the image", [](std::string& path, mode_t) { return OpenFillingDisk(path, 100); },
         TDataFileSave::WriteFailed},
        {"room for all", [](std::string& path, mode_t) { return OpenFillingDisk(path, 410); },
         TDataFileSave::Saved},
        {"read-only folder",
         [](std::string&, mode_t) -> FILE* {
             errno = EROFS;
             return nullptr;
         },
         TDataFileSave::CreateFailed},
    };
    for (const Case& c : cases) {
        // Put back for every case, since a save that succeeds replaces it.
        rig.dir.Write("Resource/data.dat", old);
        EXPECT_EQ(Save(Image(400), c.open), c.result) << c.name;
        EXPECT_EQ(rig.dir.Read("Resource/data.dat"), c.result == TDataFileSave::Saved ? Signed(Image(400)) : old)
            << c.name;
        // The temporary file must be gone either way: removed after a failure, renamed after a
        // success.
        EXPECT_EQ(Folder(), std::vector<std::string>{"data.dat"}) << c.name;
    }
}

TEST_F(DataFileTest, FileThatMayNotBeWrittenStays) {
    const std::string old = Signed(Image(300));
    rig.dir.Write("Resource/data.dat", old);
    // A rename needs write permission on the folder only, so the save must look at the file's own
    // mode or it would replace a read-only file.
    chmod((rig.dir / "Resource/data.dat").c_str(), 0444);
    EXPECT_EQ(Save(Image(400)), TDataFileSave::CreateFailed);
    EXPECT_EQ(rig.dir.Read("Resource/data.dat"), old);
    // The 300 bytes come from the 310 of old, so the length is valid and only the missing folder
    // can cause the refusal.
    EXPECT_EQ(WriteDataFile(Name("Nowhere/data.dat"), reinterpret_cast<const unsigned char*>(old.data()), 300),
              TDataFileSave::CreateFailed);
    EXPECT_EQ(WriteDataFile(Name("Resource"), reinterpret_cast<const unsigned char*>(old.data()), 300),
              TDataFileSave::CreateFailed);
    EXPECT_EQ(Folder(), std::vector<std::string>{"data.dat"});
}

}  // namespace
