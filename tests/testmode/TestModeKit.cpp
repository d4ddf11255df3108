/*
 * Turns both sides of a radio test into the same text form: bytes logged by the simulated radio
 * and bytes a test expects pass through one hex routine, so frames compare as plain strings. The
 * radio is started with its entry command ahead of the caller's arguments, and the session writes
 * its access code settings on construction, before a fixture's SetUp can start it.
 */
#include "TestModeKit.h"

#include <algorithm>

#include "Main.h"

namespace {

std::string HexOf(std::initializer_list<int> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int b : bytes) {
        // High nibble first and two digits per byte, so 0x06 gives "06"; bits above the low eight
        // are dropped.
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

}  // namespace

TSession::TSession() {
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
    // The min keeps the erase inside the vector: skip 5 with 3 frames erases 3 and returns none.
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
