// The radiosim program itself, talked to over its pseudo-terminal with plain termios.
#include "FactoryImage.h"
#include "RadioProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace radiosim;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as waiting without end.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// The program's end of the line: a raw 9600-baud terminal.
class SerialLine {
public:
    explicit SerialLine(const fs::path& device) {
        fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd_ < 0) throw std::runtime_error("cannot open " + device.string());
        termios tio{};
        ::tcgetattr(fd_, &tio);
        // With the input, output and local flags cleared, the terminal neither echoes nor
        // translates bytes, so binary values such as 0x0D or 0x11 pass unchanged.
        tio.c_iflag = 0;
        tio.c_oflag = 0;
        tio.c_lflag = 0;
        tio.c_cflag = CS8 | CREAD | CLOCAL;
        // Both at 0 make read return at once with whatever is there; the waiting is left to poll
        // in receive.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    ~SerialLine() { ::close(fd_); }

    // A failed ASSERT leaves only this function, so the caller goes on and fails on the missing
    // answer.
    void send(const Bytes& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // Up to n bytes, waiting at most timeout for them.
    Bytes receive(std::size_t n, Clock::duration timeout = 2s) {
        // One deadline covers the whole answer, so bytes that trickle in do not each restart the
        // wait.
        const auto deadline = Clock::now() + timeout;
        Bytes got;
        while (got.size() < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, remainingMs(deadline)) <= 0) break;
            std::uint8_t buffer[64];
            // Never reads more than is still wanted; anything beyond n stays in the line for the
            // next call.
            const ssize_t r = ::read(fd_, buffer, std::min(sizeof buffer, n - got.size()));
            if (r <= 0) break;
            got.insert(got.end(), buffer, buffer + r);
        }
        return got;
    }

    Bytes exchange(const Bytes& frame, std::size_t answer) {
        send(frame);
        return receive(answer);
    }

private:
    int fd_ = -1;
};

const Bytes kProgram = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};

// Brings the radio from idle to accepting reads and writes: wake byte, PROGRAM, identification
// request, acknowledgement. The order is fixed, and byte 5 of the eight-byte identification
// carries the model code.
void handshake(SerialLine& line, std::uint8_t model) {
    line.send({0x02});
    EXPECT_TRUE(line.receive(1, 100ms).empty()) << "the wake byte gets no answer";
    ASSERT_EQ(line.exchange(kProgram, 1), Bytes{0x06});
    const Bytes id = line.exchange({0x02}, 8);
    ASSERT_EQ(id.size(), 8u);
    EXPECT_EQ(id[0], 'P');
    EXPECT_EQ(id[5], model);
    ASSERT_EQ(line.exchange({0x06}, 1).size(), 1u);
}

Bytes readAll(SerialLine& line) {
    Bytes image;
    // 0x400 bytes in steps of 8 make 128 blocks.
    for (unsigned address = 0; address < 0x400; address += 8) {
        // The answer to a read begins with W, not R, followed by the same address and length.
        // Address 0x3F8, for example, gives 03 F8.
        const Bytes header = {'W', std::uint8_t(address >> 8), std::uint8_t(address), 8};
        const Bytes record = line.exchange({'R', header[1], header[2], 8}, 12);
        EXPECT_EQ(record.size(), 12u) << "block " << address;
        // A short record would put begin() + 4 or the header comparison past its end, so the part
        // read so far is returned.
        if (record.size() != 12) return image;
        EXPECT_TRUE(std::equal(header.begin(), header.end(), record.begin())) << "block " << address;
        image.insert(image.end(), record.begin() + 4, record.end());
        // Each record is acknowledged, and the radio's one-byte reply is taken off the line before
        // the next request; left there, it would shift the next record by one.
        EXPECT_EQ(line.exchange({0x06}, 1).size(), 1u);
    }
    return image;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RadiosimProgram : public ::testing::Test {
protected:
    TempDir dir;
    fs::path config = dir / "config";
    fs::path memoryFile = dir / "radio.mem";
    fs::path logFile = dir / "radio.log";
    // Lies under the config directory handed to the radio process, so a test never touches the
    // user's own links.
    fs::path link = config / "quendrilax" / "dosdevices" / "com3";
};

TEST_F(RadiosimProgram, ReadsAllBlocksOverTheLinkedPortAndSurvivesAReopen) {
    RadioProcess radio({"--port", "COM3", "--memory", memoryFile.string(), "--no-pace", "--log", logFile.string()},
                       config);
    ASSERT_EQ(radio.waitReady(), std::vector<std::string>{"ready"});
    ASSERT_TRUE(fs::is_symlink(link));
    const auto factory = factoryImage();
    {
        SerialLine line(link);
        handshake(line, 0xF4);
        EXPECT_EQ(readAll(line), Bytes(factory.begin(), factory.end()));
        line.send({0x06});
        EXPECT_EQ(line.receive(1).size(), 1u);
        line.send({'E'});
    }
    // The program closes the port and opens it again.
    const Bytes block = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    {
        SerialLine line(link);
        handshake(line, 0xF4);
        // Writes the last block: 0x3F8 plus 8 is 0x400. A record read back has the same layout as
        // a write frame, so the frame itself serves as the expected answer.
        Bytes write = {'W', 0x03, 0xF8, 8};
        write.insert(write.end(), block.begin(), block.end());
        EXPECT_EQ(line.exchange(write, 1), Bytes{0x06});
        Bytes expected = write;
        EXPECT_EQ(line.exchange({'R', 0x03, 0xF8, 8}, 12), expected);
    }
    // The program is stopped before the memory file is read, so the file is looked at in its final
    // state.
    EXPECT_EQ(radio.stop(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "the link goes with the radio";
    std::ifstream in(memoryFile, std::ios::binary);
    const Bytes saved((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(saved.size(), 1024u);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), saved.begin() + 0x3F8));
    const std::string log = fileText(logFile);
    // The wake byte counts as frame 1, which makes PROGRAM frame 2 and the identification frame 3.
    // The digits are the frame's bytes in hex.
    EXPECT_NE(log.find("IN  #2 PROGRAM 50524F4752414D"), std::string::npos);
    EXPECT_NE(log.find("OUT #3 IDENT 5038323634F40000"), std::string::npos);
    EXPECT_NE(log.find("READ 520000"), std::string::npos);
}

TEST_F(RadiosimProgram, PrintsThePathAndInjectsAFaultOnTheNamedFrame) {
    // The fault none@2 swallows the answer to the second frame.
    RadioProcess radio({"--print-path", "--memory", memoryFile.string(), "--no-pace", "--fault", "none@2",
                        "--model", "F1"},
                       config);
    const auto lines = radio.waitReady();
    // The terminal's path comes first and the ready line second. No port is named here, so the
    // test opens the path directly.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("/dev/", 0), 0u) << lines[0];
    SerialLine line(lines[0]);
    line.send({0x02});                                             // frame 1
    line.send(kProgram);                                           // frame 2: no answer
    EXPECT_TRUE(line.receive(1, 200ms).empty());
    // Sending PROGRAM again is a new frame with its own number, so the fault does not hit it and
    // the session goes on.
    EXPECT_EQ(line.exchange(kProgram, 1), Bytes{0x06});            // frame 3
    const Bytes id = line.exchange({0x02}, 8);
    ASSERT_EQ(id.size(), 8u);
    EXPECT_EQ(id[5], 0xF1);
    EXPECT_EQ(radio.stop(), 0);
}

TEST_F(RadiosimProgram, EntersTestModeAndAnswersEveryTestFrame) {
    RadioProcess radio({"--port", "COM3", "--memory", memoryFile.string(), "--test-command", "ALIGNME"}, config);
    ASSERT_FALSE(radio.waitReady().empty());
    SerialLine line(link);
    handshake(line, 0xF4);
    // The first frame is the word given with --test-command; the rest are test frames of one to
    // three bytes. Each must get exactly the acknowledgement.
    const Bytes tests[] = {
        {'A', 'L', 'I', 'G', 'N', 'M', 'E'}, {'K', 0x16, 1}, {'K', 0x16, 2}, {'C', 1}, {'S', 0xFF, 0xFF},
        {'K', 0x13, 1}, {'n'}, {'Q', 0x60},
        // A value of the tuning item with letter 'S' is answered once the line is quiet.
        {'S', 0x80},
    };
    for (const Bytes& frame : tests) EXPECT_EQ(line.exchange(frame, 1), Bytes{0x06}) << frame.size();
    // Memory reads still work after the test frames.
    EXPECT_EQ(line.exchange({'R', 0x03, 0xF8, 8}, 12).size(), 12u);
    EXPECT_EQ(radio.stop(), 0);
}

TEST_F(RadiosimProgram, RefusesABadCommandLine) {
    RadioProcess radio({"--port", "COM12"}, config);
    // No lines means the program ended or stayed silent without becoming ready; the exit code 2
    // then tells a refused command line from a normal stop.
    EXPECT_TRUE(radio.waitReady(5s).empty());
    EXPECT_EQ(radio.stop(), 2);
}

}  // namespace
