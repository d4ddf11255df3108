/*
 * Turns radio frames into kind and hex text and compares a received list with an expected one,
 * letting an immediate repeat pass. Runs folds each list into units with a repeat count, and
 * RunsMatch compares the two folded lists unit by unit. Received bytes and a test's own bytes both
 * go through HexOf, so equal frames are equal strings. FaultOn puts that same hex text into the
 * radio's arguments.
 */
#include "RadioFrames.h"

#include <sstream>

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

// One frame, or "PROGRAM" with the wake byte sent before it, and how often it came in a row.
struct TRun {
    std::vector<TFrameIn> unit;
    std::size_t times;
};

// STX, PROGRAM, STX, PROGRAM, ACK folds into two runs: the pair STX PROGRAM twice, then ACK once.
// Without the pairing the alternating kinds would give five runs, and a repeated PROGRAM would not
// match a single one.
std::vector<TRun> Runs(const std::vector<TFrameIn>& frames) {
    std::vector<TRun> runs;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::vector<TFrameIn> unit = {frames[i]};
        // The increment takes the PROGRAM frame out of the loop, so it is not counted again as a
        // unit of its own. An STX at the end, or before another kind, stays alone.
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

// The runs expected stand first in the runs received, each at least as often; whole: and
// nothing after them.
testing::AssertionResult RunsMatch(const std::vector<TFrameIn>& received, const std::vector<TFrameIn>& expected,
                                   bool whole) {
    const std::vector<TRun> got = Runs(received), want = Runs(expected);
    // The sizes are compared first because the loop indexes got up to want.size(); with fewer runs
    // received, same is already false and the loop does not start.
    bool same = whole ? got.size() == want.size() : got.size() >= want.size();
    for (std::size_t i = 0; same && i < want.size(); ++i) {
        // Expecting READ twice in a row passes with three received and fails with one.
        same = got[i].unit == want[i].unit && got[i].times >= want[i].times;
    }
    if (same) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    std::ostringstream text;
    text << "received:";
    PrintFrames(received, text);
    text << (whole ? "\nexpected:" : "\nexpected at the start:");
    PrintFrames(expected, text);
    return failure << text.str();
}

}  // namespace

void PrintTo(const TFrameIn& frame, std::ostream* os) { *os << frame.kind << ' ' << frame.hex; }

std::vector<TFrameIn> FramesOf(const std::vector<TRadioFrame>& frames) {
    std::vector<TFrameIn> in;
    for (const TRadioFrame& frame : frames) {
        std::string hex;
        for (std::uint8_t b : frame.bytes) hex += HexOf({b});
        in.push_back({frame.kind, hex});
    }
    return in;
}

TFrameIn Frame(const std::string& kind, std::initializer_list<int> bytes) { return {kind, HexOf(bytes)}; }

TFrameIn Frame(const std::string& kind, const std::string& ascii) {
    std::string hex;
    for (char c : ascii) hex += HexOf({static_cast<unsigned char>(c)});
    return {kind, hex};
}

std::vector<std::string> FaultOn(const std::string& fault, const TFrameIn& frame, int first, int times) {
    std::vector<std::string> args;
    for (int time = first; time < first + times; ++time) {
        args.push_back("--fault");
        // For noack, a frame with hex 4301, first 2 and times 2, the list is --fault noack@=4301#2
        // --fault noack@=4301#3. With times 0 it is empty.
        args.push_back(fault + "@=" + frame.hex + "#" + std::to_string(time));
    }
    return args;
}

testing::AssertionResult FramesAre(const std::vector<TFrameIn>& received, const std::vector<TFrameIn>& expected) {
    return RunsMatch(received, expected, true);
}

testing::AssertionResult FramesStartWith(const std::vector<TFrameIn>& received, const std::vector<TFrameIn>& expected) {
    return RunsMatch(received, expected, false);
}
