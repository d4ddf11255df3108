// The platform's serial layer on its own: events, the device map, the tty line.
#include <asm/termbits.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <filesystem>
#include <thread>

#include "DeviceHolder.h"
#include "PtyPair.h"
#include "RowNames.h"
#include "TempConfig.h"
#include "win32/Serial.h"
#include "win32/SerialClaim.h"
#include "win32/SerialDeviceMap.h"
#include "win32/SerialTermios.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Failure comes back as INVALID_HANDLE_VALUE, not null, with the cause in GetLastError. Some tests
// pass a null OVERLAPPED on this handle and count on the call being finished when it returns.
HANDLE OpenPort(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
}

// ---- events ----

TEST(CommEvents, ManualResetStaysSetAutoResetReleasesOneWait) {
    // The two flags are manual reset and initial state. Both events start set, so the first wait
    // on each succeeds without SetEvent.
    HANDLE manual = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    HANDLE automatic = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    // The wait above used up the signal; a timeout of 0 only polls.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    ResetEvent(manual);
    const auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(manual, 50), WAIT_TIMEOUT);
    // The lower bound shows that the wait really slept; 5 ms of slack allow for timer granularity.
    EXPECT_GE(Clock::now() - start, 45ms);
    std::thread setter([&] {
        std::this_thread::sleep_for(20ms);
        SetEvent(manual);
    });
    EXPECT_EQ(WaitForSingleObject(manual, 2000), WAIT_OBJECT_0);
    // Joining first keeps SetEvent from running on a closed handle, and destroying a thread still
    // joinable would end the process.
    setter.join();
    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_TRUE(CloseHandle(automatic));
}

// The stale handle value is used again on purpose. Creating another object in between could reuse
// the value and make these calls succeed.
TEST(CommEvents, ClosedOrForeignHandlesFailCleanly) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(SetCommMask(event, EV_RXCHAR));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// ---- device map ----

struct PortNameCase {
    const char* name;
    const char* port;
    int number;
    friend void PrintTo(const PortNameCase& c, std::ostream* os) { *os << '"' << c.port << '"'; }
};

class CommPortNames : public ::testing::TestWithParam<PortNameCase> {};

TEST_P(CommPortNames, Number) { EXPECT_EQ(win32::CommPortNumber(GetParam().port), GetParam().number); }

INSTANTIATE_TEST_SUITE_P(Names, CommPortNames,
                         ::testing::Values(PortNameCase{"Com1", "COM1", 1},
                                           PortNameCase{"Com9", "COM9", 9},
                                           PortNameCase{"SmallLetters", "com3", 3},
                                           PortNameCase{"DevicePrefix", "\\\\.\\COM4", 4},
                                           PortNameCase{"Com0", "COM0", 0},
                                           PortNameCase{"Com10", "COM10", 0},
                                           PortNameCase{"NoNumber", "COM", 0},
                                           PortNameCase{"Printer", "LPT1", 0},
                                           PortNameCase{"Empty", "", 0}),
    qxtest::RowName{});

TEST(SerialDeviceMap, LinkWinsElseTheFallbackTty) {
    TempConfig config;
    // Port names count from 1 and ttyS devices from 0, so COM9 falls back to ttyS8. No test here
    // links or opens COM1 or COM9, so the plain fallback shows.
    EXPECT_EQ(win32::SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(win32::SerialDevicePath(9), "/dev/ttyS8");
    config.LinkPort(3, "/nonexistent/device");  // dangling: a configured device that is absent
    // The answer is the link's own path, not its target. An existence check that followed the link
    // would take it for missing and fall back to /dev/ttyS2.
    EXPECT_EQ(win32::SerialDevicePath(3), (config.Root() / "quendrilax/dosdevices/com3").string());
}

// A port the map named when it was opened keeps to its device: with the link gone it fails
// to open (never another device), and once the link is back it opens again.
TEST(SerialDeviceMap, APortTheMapNamedNeverFallsBackToAnotherDevice) {
    TempConfig config;
    PtyPair pty;
    config.LinkPort(4, pty.DevicePath());
    const std::string link = (config.Root() / "quendrilax/dosdevices/com4").string();
    HANDLE port = OpenPort("COM4");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(port));
    // This removes the symbolic link itself; the pseudo-terminal behind it stays alive.
    std::filesystem::remove(link);
    // The earlier successful open makes the difference: a port never opened through a link would
    // now map to /dev/ttyS3. The memory has to outlast the closed handle.
    ASSERT_EQ(win32::SerialDevicePath(4), link);
    EXPECT_EQ(OpenPort("COM4"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    config.LinkPort(4, pty.DevicePath());
    port = OpenPort("COM4");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialDeviceMap, ConfigFolderDefaultsToHomeConfig) {
    TempConfig config;
    unsetenv("XDG_CONFIG_HOME");
    // Building a std::string from a null pointer is undefined, hence the test for an unset HOME.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    EXPECT_EQ(win32::DosDevicesDir(), home + "/.config/quendrilax/dosdevices");
    // The XDG base directory rules call for absolute paths, so a relative value counts as unset.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(win32::DosDevicesDir(), home + "/.config/quendrilax/dosdevices");
}

TEST(SerialDeviceMap, AbsentDeviceAndOtherNamesAreNotFound) {
    TempConfig config;
    config.LinkPort(2, (config.Root() / "missing").string());
    EXPECT_EQ(OpenPort("COM2"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenPort("data.dat"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A plain file is no serial device.
    const auto file = config.Root() / "plain";
    { FILE* f = fopen(file.c_str(), "w"); fclose(f); }
    // This has to replace the dangling link set above, or the open would fail for the old reason.
    config.LinkPort(2, file.string());
    EXPECT_EQ(OpenPort("COM2"), INVALID_HANDLE_VALUE);
}

// ---- a device another program has ----

// Where this machine keeps the lock files of devices, when this user may write there.
std::string WritableLockFolder() {
    // The first writable folder wins. Note that access() checks the real user id, not the
    // effective one.
    for (const char* folder : {"/run/lock", "/var/lock"}) {
        if (access(folder, W_OK) == 0) return folder;
    }
    return "";
}

// A missing file reads as empty text. At most 64 bytes are read, plenty for the 11-byte text and
// 4-byte binary owners used here.
std::string ReadText(const std::string& file) {
    std::string text;
    if (FILE* f = fopen(file.c_str(), "rb")) {
        char buffer[64];
        // The length comes from fread, so zero bytes inside a binary pid are kept.
        text.assign(buffer, fread(buffer, 1, sizeof buffer, f));
        fclose(f);
    }
    return text;
}

void WriteText(const std::string& file, const std::string& text) {
    FILE* f = fopen(file.c_str(), "wb");
    // A fatal assertion only returns from this function, which must therefore be void; the calling
    // test carries on.
    ASSERT_NE(f, nullptr) << file;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// The pid is right-aligned in ten columns and followed by a newline: 1234 becomes six spaces, the
// digits and the newline, 11 bytes in all.
std::string AsciiOwner(pid_t pid) {
    char text[16];
    snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

// The pid's int is copied in the machine's byte order. On a little-endian machine 1234 (0x4D2)
// gives D2 04 00 00, and the explicit length keeps the zeros.
std::string BinaryOwner(pid_t pid) {
    const int value = static_cast<int>(pid);
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

TEST(SerialClaim, ADeviceAnotherProcessHoldsOpenIsRefusedUntilItLetsGo) {
    TempConfig config;
    PtyPair pty;
    config.LinkPort(6, pty.DevicePath());
    {
        // The holder lives only to the end of this block, so its destructor must have released the
        // device before the second open.
        DeviceHolder terminal(pty.DevicePath());
        EXPECT_EQ(OpenPort("COM6"), INVALID_HANDLE_VALUE);
        // A held device reports access denied, which callers can tell from the "file not found" of
        // an absent one.
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    HANDLE port = OpenPort("COM6");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(port));
}

struct LockFormat {
    const char* name;
    std::string (*owner)(pid_t);
};
using qxtest::PrintTo;

// A pseudo-terminal linked as COM7 and the name of its lock file in a lock folder that this
// user may write to; the lock file goes with the test.
class LockedPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = WritableLockFolder();
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is. It
        // then finds the lock name empty and removes nothing.
        if (folder.empty()) GTEST_SKIP() << "no lock folder this user may write to";
        config.LinkPort(7, pty.DevicePath());
        lock = folder + "/" + win32::SerialLockFile::NameFor(pty.DevicePath());
    }
    void TearDown() override {
        // Needed when an assertion ends a test early. After a normal close the file is already
        // gone and the failed unlink does not matter.
        if (!lock.empty()) unlink(lock.c_str());
    }

    TempConfig config;
    PtyPair pty;
    std::string lock;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one LockedPortTest already has.
class SerialLockFiles : public LockedPortTest, public ::testing::WithParamInterface<LockFormat> {};

// A live owner's lock file refuses the device; once the owner has ended the lock is cleared,
// the open port keeps one of its own, and closing removes it.
TEST_P(SerialLockFiles, ALiveOwnerRefusesAnEndedOneIsCleared) {
    // Holding /dev/null leaves the pseudo-terminal itself free, so the refusal below can come only
    // from the lock file.
    DeviceHolder owner("/dev/null");  // a live process that is not the port's
    WriteText(lock, GetParam().owner(owner.Pid()));
    EXPECT_EQ(OpenPort("COM7"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadText(lock), GetParam().owner(owner.Pid()));  // another's lock stays
    owner.End();
    HANDLE port = OpenPort("COM7");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // The new lock is in text form even when the cleared one was binary.
    EXPECT_EQ(ReadText(lock), AsciiOwner(getpid()));
    EXPECT_TRUE(CloseHandle(port));
    EXPECT_FALSE(std::filesystem::exists(lock));
}

INSTANTIATE_TEST_SUITE_P(Formats, SerialLockFiles,
                         ::testing::Values(LockFormat{"Ascii", AsciiOwner}, LockFormat{"Binary", BinaryOwner}),
                         qxtest::RowName{});

// A lock written before the process that has its pid now began: its owner has ended and the
// pid went to another process, as pids do on a busy machine. The lock is cleared.
TEST_F(LockedPortTest, ALockOlderThanTheProcessWithItsPidIsCleared) {
    DeviceHolder other("/dev/null");  // a live process that began after the lock was written
    WriteText(lock, AsciiOwner(other.Pid()));
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, lock.c_str(), hourAgo, 0), 0);
    HANDLE port = OpenPort("COM7");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadText(lock), AsciiOwner(getpid()));
    EXPECT_TRUE(CloseHandle(port));
}

// The binary form of a pid whose low byte is a digit's ('1') is no ASCII lock of pid 1: the
// owner it names (beyond any pid in use) has ended, and the lock is cleared.
TEST_F(LockedPortTest, ABinaryLockThatBeginsWithADigitNamesItsWholePid) {
    // On a little-endian machine the bytes are 31 00 00 7F. A reader that stopped at the leading
    // digit would see pid 1, which is always running, and refuse the port. The whole value,
    // 2130706481, lies far above Linux's pid limit of 4194304.
    WriteText(lock, BinaryOwner(0x7F000031));
    HANDLE port = OpenPort("COM7");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadText(lock), AsciiOwner(getpid()));
    EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialClaim, LockFileNamesFollowTheDeviceBelowDev) {
    EXPECT_EQ(win32::SerialLockFile::NameFor("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(win32::SerialLockFile::NameFor("/dev/pts/3"), "LCK..pts_3");
    TempConfig config;
    PtyPair pty;
    config.LinkPort(8, pty.DevicePath());
    // Dropping the five characters of "/dev/" leaves for example pts/3, whose slash becomes an
    // underscore: LCK..pts_3.
    std::string device = pty.DevicePath().substr(5);  // pts/N
    // Given the map's link, the name must still be that of the real device, so that programs using
    // either path meet at the same lock file.
    EXPECT_EQ(win32::SerialLockFile::NameFor((config.Root() / "quendrilax/dosdevices/com8").string()),
              "LCK.." + device.replace(device.find('/'), 1, "_"));
}

// ---- marked tty input ----

struct MarkCase {
    const char* name;
    const char* what;
    // Bytes as the tty delivers them with PARMRK set: a bad byte x arrives as FF 00 x, a break as
    // FF 00 00 and a genuine FF doubled.
    std::vector<BYTE> raw;
    std::vector<std::pair<BYTE, win32::LineFault>> expected;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }
};

class Parmrk : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Parmrk, Decodes) {
    // The mark says that a byte was bad but not whether by parity or framing, so the fault to
    // report is handed in.
    win32::ParmrkDecoder decoder(win32::LineFault::Parity);
    // Decode is given no capacity, so the caller must provide enough room beforehand.
    std::vector<win32::LineChar> out(2 * GetParam().raw.size() + 2);
    // Byte by byte as well as whole: a mark cut by the end of a read decodes the same.
    for (bool split : {false, true}) {
        decoder.Reset();
        std::size_t n = 0;
        if (split) {
            // A call may yield nothing while a mark is incomplete. For 30 FF 00 41 the four calls
            // return 1, 0, 0 and 1, so the output position advances by the returned count, not by
            // the bytes fed.
            for (BYTE b : GetParam().raw) n += decoder.Decode(&b, 1, out.data() + n);
        } else {
            n = decoder.Decode(GetParam().raw.data(), GetParam().raw.size(), out.data());
        }
        ASSERT_EQ(n, GetParam().expected.size()) << GetParam().what;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(out[i].byte, GetParam().expected[i].first) << GetParam().what << " #" << i;
            EXPECT_EQ(out[i].fault, GetParam().expected[i].second) << GetParam().what << " #" << i;
        }
    }
}

using F = win32::LineFault;
INSTANTIATE_TEST_SUITE_P(
    Marks, Parmrk,
    ::testing::Values(MarkCase{"Plain",
                               "plain", {0x41, 0x00, 0x42}, {{0x41, F::None}, {0x00, F::None}, {0x42, F::None}}},
                      MarkCase{"FFDoubled", "FF doubled", {0xFF, 0xFF, 0x01}, {{0xFF, F::None}, {0x01, F::None}}},
                      MarkCase{"ErrorMark",
                               "error mark", {0x30, 0xFF, 0x00, 0x41}, {{0x30, F::None}, {0x41, F::Parity}}},
                      MarkCase{"Break", "break", {0xFF, 0x00, 0x00, 0x07}, {{0x00, F::Break}, {0x07, F::None}}},
                      MarkCase{"LoneFF", "lone FF", {0xFF, 0x12}, {{0xFF, F::None}, {0x12, F::None}}}),
    qxtest::RowName{});

// ---- the tty line over a pseudo-terminal ----

class TermiosRates : public ::testing::TestWithParam<DWORD> {};

TEST_P(TermiosRates, EveryRateOfTheBaudTableReachesTheDevice) {
    PtyPair pty;
    // O_NOCTTY keeps the terminal from becoming this process's controlling one, and O_NONBLOCK
    // keeps open from waiting for a carrier.
    const int fd = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    win32::LineSettings s;
    s.baudRate = GetParam();
    ASSERT_TRUE(win32::ApplyTermiosSettings(fd, s));
    // termios2 carries speeds as plain numbers. The classic constants have no entry for rates such
    // as 14400 or 128000.
    termios2 t{};
    ASSERT_EQ(ioctl(fd, TCGETS2, &t), 0);
    EXPECT_EQ(t.c_ospeed, GetParam());
    EXPECT_EQ(t.c_ispeed, GetParam());
    // Any of these would spoil binary traffic: ICANON holds input back until a line ends, ECHO
    // sends it back and ISIG turns control bytes into signals.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(BaudTable, TermiosRates,
                         ::testing::Values(9600, 14400, 19200, 38400, 56000, 4800, 2400, 1200, 600, 300, 110, 115200, 128000,
                                           256000, 57600),
                         qxtest::NumberName{"Baud"});

// A pseudo-terminal keeps 8 data bits and no parity whatever it is told, so the frame
// format is checked on the record itself.
struct FrameCase {
    const char* name;
    BYTE byteSize, parity, stopBits;
    tcflag_t size, parityBits;
    bool twoStops;
    // BYTE is an unsigned char and would be streamed as a character, hence the casts to int.
    friend void PrintTo(const FrameCase& c, std::ostream* os) {
        *os << int(c.byteSize) << "-parity" << int(c.parity) << "-stop" << int(c.stopBits);
    }
};

class TermiosFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TermiosFrames, Compose) {
    win32::LineSettings s;
    s.byteSize = GetParam().byteSize;
    s.parity = GetParam().parity;
    s.stopBits = GetParam().stopBits;
    s.parityCheck = GetParam().parity != NOPARITY;
    // Starting from zero, each bit found below was put there by ComposeTermios.
    termios2 t{};
    win32::ComposeTermios(s, t);
    EXPECT_EQ(t.c_cflag & CSIZE, GetParam().size);
    // PARENB turns parity on and PARODD makes it odd. With CMSPAR the parity bit is constant
    // instead: mark with PARODD, space without.
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), GetParam().parityBits);
    // termios has no setting for one and a half stop bits, so ONE5STOPBITS is expected to set
    // CSTOPB as well.
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, GetParam().twoStops);
    EXPECT_EQ((t.c_iflag & INPCK) != 0, s.parityCheck);
    // Marking stays on even for rows without parity, so input always needs the decoder to undo
    // doubled FF bytes.
    EXPECT_TRUE(t.c_iflag & PARMRK);
    // BOTHER tells the driver to take the rate from the numeric speed fields.
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));
}

INSTANTIATE_TEST_SUITE_P(Frames, TermiosFrames,
                         ::testing::Values(FrameCase{"EightNoParity", 8, NOPARITY, ONESTOPBIT, CS8, 0, false},
                                           FrameCase{"SevenOddTwoStops",
                                                     7, ODDPARITY, TWOSTOPBITS, CS7, PARENB | PARODD, true},
                                           FrameCase{"SixEven", 6, EVENPARITY, ONESTOPBIT, CS6, PARENB, false},
                                           FrameCase{"FiveMarkOneAndAHalfStops",
                                                     5, MARKPARITY, ONE5STOPBITS, CS5, PARENB | PARODD | CMSPAR, true},
                                           FrameCase{"EightSpace",
                                                     8, SPACEPARITY, ONESTOPBIT, CS8, PARENB | CMSPAR, false}),
    qxtest::RowName{});

TEST(TermiosFlow, CtsFlowAndXonXoffReachTheRecord) {
    win32::LineSettings s;
    s.ctsFlow = true;
    s.xonOut = true;
    s.xonIn = true;
    termios2 t{};
    win32::ComposeTermios(s, t);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    // IXON lets the far end pause our output; IXOFF makes the tty pause the far end when input
    // fills up. The characters below are the usual XON and XOFF.
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_TRUE(t.c_iflag & IXOFF);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
}

class PtyPort : public ::testing::Test {
protected:
    void SetUp() override { config.LinkPort(5, pty.DevicePath()); }
    TempConfig config;
    PtyPair pty;
};

TEST_F(PtyPort, SecondOpenOfAHeldPortIsRefusedUntilItCloses) {
    HANDLE first = OpenPort("COM5");
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenPort("COM5"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Another process is kept out as well (flock holds across processes, also for root).
    const int other = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (other >= 0) {
        // flock belongs to the open file description, so a second open in this same process
        // conflicts just as another process's would. If the open itself was refused, the device is
        // already shut to others.
        EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
        close(other);
    }
    ASSERT_TRUE(CloseHandle(first));
    HANDLE again = OpenPort("COM5");
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

TEST_F(PtyPort, NoModemLinesMeansCtsAndDsrOn) {
    HANDLE h = OpenPort("COM5");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD status = 0;
    ASSERT_TRUE(GetCommModemStatus(h, &status));
    // A pseudo-terminal has no such lines; reporting them on keeps a caller that waits for CTS or
    // DSR from being stuck.
    EXPECT_EQ(status & (MS_CTS_ON | MS_DSR_ON), MS_CTS_ON | MS_DSR_ON);
    // Line control on a device without lines succeeds and changes nothing.
    EXPECT_TRUE(EscapeCommFunction(h, CLRDTR));
    CloseHandle(h);
}

TEST_F(PtyPort, BytesBothWaysUnchangedIncludingMarkLikeSequences) {
    HANDLE h = OpenPort("COM5");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DCB dcb{};
    ASSERT_TRUE(GetCommState(h, &dcb));
    // Parity checking is asked for while the line has no parity, so data that merely looks like a
    // mark must not be reported as an error.
    dcb.fParity = 1;
    dcb.Parity = NOPARITY;
    ASSERT_TRUE(SetCommState(h, &dcb));
    // The fields are read interval, read multiplier, read constant, write multiplier and write
    // constant, in milliseconds. The 12-byte read below may thus take 12 * 500 + 500 = 6500 ms in
    // all.
    COMMTIMEOUTS t{1000, 500, 500, 500, 500};
    ASSERT_TRUE(SetCommTimeouts(h, &t));
    // The first three bytes look like an error mark. The rest tempt the tty to translate line ends
    // (0A, 0D), raise an interrupt (03) or swallow flow control (13, 11).
    const std::vector<BYTE> incoming = {0xFF, 0x00, 0x41, 0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x0D, 0x03, 0x13, 0x11};
    pty.Write(incoming);
    std::vector<BYTE> got(incoming.size());
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(h, got.data(), static_cast<DWORD>(got.size()), &n, nullptr));
    EXPECT_EQ(n, incoming.size());
    EXPECT_EQ(got, incoming);
    const std::vector<BYTE> outgoing = {0x57, 0x00, 0x08, 0x08, 0xFF, 0xFF, 0x0A, 0x0D};
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    // An overlapped write may finish at once or stay pending; the event and ov must live until it
    // is done.
    if (!WriteFile(h, outgoing.data(), static_cast<DWORD>(outgoing.size()), &written, &ov)) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
        ASSERT_TRUE(GetOverlappedResult(h, &ov, &written, TRUE));
    }
    EXPECT_EQ(written, outgoing.size());
    EXPECT_EQ(pty.Read(outgoing.size(), 2000ms), outgoing);
    CloseHandle(ov.hEvent);
    CloseHandle(h);
}

// Waits until the device's input queue, as the holder fd sees it, has count bytes.
bool WaitUntilQueued(int fd, int count) {
    const auto giveUp = Clock::now() + 10s;
    int queued = 0;
    while (ioctl(fd, TIOCINQ, &queued) == 0 && queued < count && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
    return queued >= count;
}

// Bytes that came in while the port was closed are gone when it opens; what comes after the
// opening is read.
TEST_F(PtyPort, APortOpensWithAnEmptyInputQueue) {
    HANDLE first = OpenPort("COM5");
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    CloseHandle(first);
    {
        // The line's own queue holds them before the port opens again.
        const int device = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(device, 0);
        pty.Write({0x06, 0x06});
        const bool queued = WaitUntilQueued(device, 2);
        close(device);
        ASSERT_TRUE(queued);
    }
    HANDLE h = OpenPort("COM5");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    COMSTAT stat{};
    DWORD errors = 0;
    ASSERT_TRUE(ClearCommError(h, &errors, &stat));
    EXPECT_EQ(stat.cbInQue, 0u);
    pty.Write({0x41});
    COMMTIMEOUTS t{0, 0, 5000, 0, 0};  // a read returns once its bytes are there
    ASSERT_TRUE(SetCommTimeouts(h, &t));
    std::vector<BYTE> got(3);
    DWORD n = 0;
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!ReadFile(h, got.data(), 1, &n, &ov)) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
        ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
    }
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(got[0], 0x41);
    ASSERT_TRUE(ClearCommError(h, &errors, &stat));
    EXPECT_EQ(stat.cbInQue, 0u);
    CloseHandle(ov.hEvent);
    CloseHandle(h);
}

TEST_F(PtyPort, AWriteIsFollowedByTransmitQueueEmpty) {
    HANDLE h = OpenPort("COM5");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetCommMask(h, EV_TXEMPTY | EV_RXCHAR));
    const BYTE frame[] = {0x02};
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, frame, 1, &n, nullptr));
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD mask = 0;
    if (!WaitCommEvent(h, &mask, &ov)) {
        ASSERT_TRUE(GetOverlappedResult(h, &ov, &n, TRUE));
    }
    EXPECT_EQ(mask, static_cast<DWORD>(EV_TXEMPTY));  // a wait that ran out reports no event
    CloseHandle(ov.hEvent);
    CloseHandle(h);
}

TEST_F(PtyPort, FarEndGoneFailsWritesInsteadOfHanging) {
    HANDLE h = OpenPort("COM5");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    COMMTIMEOUTS t{1000, 500, 500, 500, 500};
    SetCommTimeouts(h, &t);
    pty.CloseMaster();
    std::this_thread::sleep_for(50ms);
    const BYTE frame[] = {0x02};
    DWORD written = 0;
    const BOOL ok = WriteFile(h, frame, 1, &written, nullptr);  // returns: the test does not hang
    EXPECT_TRUE(!ok || written == 0);
    CloseHandle(h);
}

}  // namespace
