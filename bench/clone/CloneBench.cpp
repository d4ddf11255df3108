// A full read and a full write of the stand-in radio at the real line rate (9600 baud, ten
// bits a byte, pacing on), against the floor that the protocol itself sets: after each frame
// its pause (a quarter of it after an ACK, 150 ms more after the wake byte of the
// handshake), stretched where the frame and its answer take longer on the line. The program
// should add no waiting of its own: measured / floor stays below 1.05.
//
// After the read, the time from the radio's last answer until the read has shown its result
// (the closing frames, then the grid and the settings decoded into the panel and the INI
// files), and the disk syncs of the read and its decode. The pauses as the radio saw them:
// the middle gap after a block read and after an ACK (a quarter of the pause). Last, how
// long an unanswered signalling frame of the test window waits before it counts as sent.
//
//   ctest -C Bench -L bench --verbose        or        bench/clone/bench_clone
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AppSession.h"
#include "Main.h"
#include "RadioLink.h"
#include "SyncProbe.h"
#include "serial/TComm.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWaitInterval = 35;  // the shipped nWaitMscnd
constexpr double kByteSeconds = 10.0 / 9600.0;
constexpr double kLimit = 1.05;

// One frame of the exchange: bytes out, bytes of the answer, the pause after it.
struct FrameCost {
    int out;
    int answer;
    int pauseMs;
    int extraMs = 0;  // the handshake's pause after its wake byte
};

struct Floor {
    double pauses = 0;  // seconds
    double line = 0;
    double floor = 0;
    std::size_t frames = 0;
};

Floor FloorOf(const std::vector<FrameCost>& frames) {
    Floor f;
    for (const FrameCost& frame : frames) {
        const double pause = frame.pauseMs / 1000.0, line = (frame.out + frame.answer) * kByteSeconds;
        f.pauses += pause + frame.extraMs / 1000.0;
        f.line += line;
        f.floor += (pause > line ? pause : line) + frame.extraMs / 1000.0;
    }
    f.frames = frames.size();
    return f;
}

std::vector<FrameCost> Handshake() {
    const int ack = kWaitInterval / 4;
    return {{1, 0, kWaitInterval, 150}, {7, 1, kWaitInterval}, {1, 8, kWaitInterval}, {1, 1, ack}};
}

std::vector<FrameCost> ReadExchange() {
    std::vector<FrameCost> frames = Handshake();
    for (int block = 0; block < 128; ++block) {
        frames.push_back({4, 12, kWaitInterval});
        frames.push_back({1, 1, kWaitInterval / 4});
    }
    frames.push_back({1, 0, kWaitInterval / 4});
    frames.push_back({1, 0, kWaitInterval});
    return frames;
}

std::vector<FrameCost> WriteExchange() {
    std::vector<FrameCost> frames = Handshake();
    for (int block = 0; block < 123; ++block) frames.push_back({12, 1, kWaitInterval});
    frames.push_back({1, 0, kWaitInterval / 4});
    frames.push_back({1, 0, kWaitInterval});
    return frames;
}

// The radio saves its memory after every block write, before it answers; on a memory
// file system that costs the radio nothing, so only the program's own time is measured.
std::filesystem::path RadioFolder(const std::filesystem::path& fallback) {
    char pattern[] = "/dev/shm/qx-bench-XXXXXX";
    return mkdtemp(pattern) ? std::filesystem::path(pattern) : fallback;
}

// The middle one of the gaps, in ms, between a frame of one kind and the frame after it,
// among frames first .. last - 1.
double MedianGapAfter(const std::vector<TRadioFrame>& frames, const std::string& kind, std::size_t first,
                      std::size_t last) {
    std::vector<double> gaps;
    for (std::size_t i = first; i + 1 < last && i + 1 < frames.size(); ++i) {
        if (frames[i].kind == kind) gaps.push_back(1000 * (frames[i + 1].seconds - frames[i].seconds));
    }
    if (gaps.empty()) return 0;
    std::nth_element(gaps.begin(), gaps.begin() + std::ptrdiff_t(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
}

bool Report(const char* what, double measured, const Floor& floor, std::size_t framesSeen, int result) {
    const double ratio = measured / floor.floor;
    std::printf("%-5s  measured %7.3f s  floor %7.3f s (pauses %7.3f s, line %6.3f s)  ratio %.4f  frames %zu/%zu  %s\n",
                what, measured, floor.floor, floor.pauses, floor.line, ratio, framesSeen, floor.frames,
                result == 0 ? "ok" : "FAILED");
    // A frame sent again (an answer that came late on a busy machine) is counted in the
    // measured time: the limit holds for the exchange as it went.
    return result == 0 && ratio < kLimit;
}

}  // namespace

int main() {
    TAppSession app({.link = TLinkSettings{kWaitInterval, 3}});
    const std::filesystem::path radioFolder = RadioFolder(app.Dir());
    TRadioLink radio(radioFolder, app.XdgDir(), {}, {}, /*paced=*/true);
    app.Start();

    Clock::time_point lastAnswer{};
    const TCommEvent receive = frmMain->Comm1->OnReceive;
    frmMain->Comm1->OnReceive = [&](TComm* sender) {
        receive(sender);
        if (frmMain->ExpectReply == 1) lastAnswer = Clock::now();
    };
    const std::size_t syncsBefore = SyncCount();
    auto began = Clock::now();
    const int read = frmMain->ReadFromRadio();
    const Clock::time_point readEnd = Clock::now();
    const double readSeconds = std::chrono::duration<double>(readEnd - began).count();
    const std::size_t readFrames = radio.FramesIn().size();
    frmMain->RefreshChannelGrid();  // the rest of the read command
    frmMain->DecodeSettings();
    const Clock::time_point shown = Clock::now();
    const std::size_t readSyncs = SyncCount() - syncsBefore;
    frmMain->Comm1->OnReceive = receive;

    app.script.Answer(mrYes);  // "Are you sure you want to Write data to Radio?"
    began = Clock::now();
    const int write = frmMain->WriteToRadio();
    const double writeSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    const std::size_t writeFrames = radio.FramesIn().size() - readFrames;

    std::printf("clone at 9600 baud, nWaitMscnd %d, nReadTryTimes 3\n", kWaitInterval);
    const bool readOk = Report("read", readSeconds, FloorOf(ReadExchange()), readFrames, read);
    const bool writeOk = Report("write", writeSeconds, FloorOf(WriteExchange()), writeFrames, write);
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("read   last answer to result %6.1f ms (closing frames %5.1f ms, decode %5.1f ms)  syncs %zu\n",
                ms(shown - lastAnswer), ms(readEnd - lastAnswer), ms(shown - readEnd), readSyncs);
    const std::vector<TRadioFrame> frames = radio.FramesIn();
    std::printf("read   middle gap after a block read %5.1f ms, after an ACK %5.1f ms (pauses %d and %d ms)\n",
                MedianGapAfter(frames, "READ", 4, readFrames - 2), MedianGapAfter(frames, "ACK", 4, readFrames - 2),
                kWaitInterval, kWaitInterval / 4);

    // The radio, out of programming mode after the write, answers no signalling frame.
    frmMain->TestModeActive = 1;
    frmMain->ExpectReply = 1;
    frmMain->ExpectedReplyLength = 1;
    const unsigned char signalling[] = {'S', 0x08, 0x85};
    began = Clock::now();
    const int signalled = frmMain->SendAndWait(signalling, 3);
    std::printf("test   unanswered signalling frame counted as sent after %6.1f ms  %s\n", ms(Clock::now() - began),
                signalled == 0 ? "ok" : "FAILED");
    frmMain->TestModeActive = 0;
    radio.Stop();
    if (radioFolder != app.Dir()) std::filesystem::remove_all(radioFolder);
    return readOk && writeOk && signalled == 0 ? 0 : 1;
}
