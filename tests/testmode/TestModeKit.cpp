#include "TestModeKit.h"

#include <algorithm>
#include <sstream>

#include "Main.h"

namespace {

std::string HexOf(std::initializer_list<int> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int b : bytes) {
        hex += kDigits[(b >> 4) & 0xF];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

std::vector<std::string> TestModeArgs(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--test-command", "TESTMOD"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// One frame, or "PROGRAM" with the wake byte sent before it, and how often it came in a row.
struct TRun {
    std::vector<TFrameIn> unit;
    std::size_t times;
};

std::vector<TRun> Runs(const std::vector<TFrameIn>& frames) {
    std::vector<TRun> runs;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::vector<TFrameIn> unit = {frames[i]};
        if (frames[i].kind == "STX" && i + 1 < frames.size() && frames[i + 1].kind == "PROGRAM") unit.push_back(frames[++i]);
        if (!runs.empty() && runs.back().unit == unit) {
            ++runs.back().times;
        } else {
            runs.push_back({unit, 1});
        }
    }
    return runs;
}

void PrintFrames(const std::vector<TFrameIn>& frames, std::ostream& os) {
    for (const TFrameIn& frame : frames) os << "\n    " << frame.kind << ' ' << frame.hex;
}

}  // namespace

TSession::TSession() : TAppSession(TSessionConfig{.link = TLinkSettings{.waitInterval = kTestModeWaitMs}}) {
    SetIni("config.ini", "default", "AccessCode1", kLevel1Setting);
    SetIni("config.ini", "default", "AccessCode2", kLevel2Setting);
}

void TSession::Unlock(int accessLevel) {
    frmMain->DataRead = 1;
    frmMain->AccessLevel = accessLevel;
}

TRadio::TRadio(const TSession& session, const std::vector<std::string>& extra)
    : link_(session.Dir(), session.XdgDir(), TestModeArgs(extra)) {}

std::vector<TFrameIn> TRadio::Frames() const {
    std::vector<TFrameIn> frames;
    for (const TRadioFrame& frame : link_.FramesIn()) {
        std::string hex;
        for (std::uint8_t b : frame.bytes) hex += HexOf({b});
        frames.push_back({frame.kind, hex});
    }
    return frames;
}

std::vector<TFrameIn> TRadio::FramesFrom(std::size_t skip) const {
    std::vector<TFrameIn> frames = Frames();
    frames.erase(frames.begin(), frames.begin() + std::min(skip, frames.size()));
    return frames;
}

TFrameIn Frame(const std::string& kind, std::initializer_list<int> bytes) { return {kind, HexOf(bytes)}; }

TFrameIn Frame(const std::string& kind, const std::string& ascii) {
    std::string hex;
    for (char c : ascii) hex += HexOf({static_cast<unsigned char>(c)});
    return {kind, hex};
}

void PrintTo(const TFrameIn& frame, std::ostream* os) { *os << frame.kind << ' ' << frame.hex; }

std::vector<std::string> FaultOn(const std::string& fault, const TFrameIn& frame, int first, int times) {
    std::vector<std::string> args;
    for (int time = first; time < first + times; ++time) {
        args.push_back("--fault");
        args.push_back(fault + "@=" + frame.hex + "#" + std::to_string(time));
    }
    return args;
}

testing::AssertionResult FramesAre(const std::vector<TFrameIn>& received, const std::vector<TFrameIn>& expected) {
    const std::vector<TRun> got = Runs(received), want = Runs(expected);
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i) {
        same = got[i].unit == want[i].unit && got[i].times >= want[i].times;
    }
    if (same) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    std::ostringstream text;
    text << "received:";
    PrintFrames(received, text);
    text << "\nexpected:";
    PrintFrames(expected, text);
    return failure << text.str();
}
