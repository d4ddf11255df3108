#pragma once
// Frames the stand-in radio received, as its log names them, and the checks on them that a
// late answer, asked for again at once, does not fail.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "RadioLink.h"

// One frame the radio received, as its log names it: kind and bytes in hex ("CHANNEL 4301").
struct TFrameIn {
    std::string kind;
    std::string hex;
    bool operator==(const TFrameIn&) const = default;
};
void PrintTo(const TFrameIn& frame, std::ostream* os);

std::vector<TFrameIn> FramesOf(const std::vector<TRadioFrame>& frames);

// A frame as the radio's log shows it.
TFrameIn Frame(const std::string& kind, std::initializer_list<int> bytes);
TFrameIn Frame(const std::string& kind, const std::string& ascii);

// The radio's arguments for a fault (none, noack, ...) on the times first .. first+times-1
// that it receives this frame, however many other frames came before.
std::vector<std::string> FaultOn(const std::string& fault, const TFrameIn& frame, int first, int times);

// The frames received are the frames expected, but for a frame the program sent again at
// once because its answer came late (and "PROGRAM" again behind its wake byte): a repeat
// counts where the expected frames do not have as many in a row.
testing::AssertionResult FramesAre(const std::vector<TFrameIn>& received, const std::vector<TFrameIn>& expected);
// The same for the first frames received: the rest may be anything.
testing::AssertionResult FramesStartWith(const std::vector<TFrameIn>& received, const std::vector<TFrameIn>& expected);
