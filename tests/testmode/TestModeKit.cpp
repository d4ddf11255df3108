#include "TestModeKit.h"

#include <algorithm>

#include "Main.h"

namespace {

std::vector<std::string> TestModeArgs(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--test-command", "TESTMOD"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

TSession::TSession() : TAppSession(TSessionConfig{.link = kRoomyLink}) {
    SetIni("config.ini", "default", "AccessCode1", kLevel1Setting);
    SetIni("config.ini", "default", "AccessCode2", kLevel2Setting);
}

void TSession::Unlock(int accessLevel) {
    frmMain->DataRead = 1;
    frmMain->AccessLevel = accessLevel;
}

TRadio::TRadio(const TSession& session, const std::vector<std::string>& extra)
    : link_(session.Dir(), session.XdgDir(), TestModeArgs(extra)) {}

std::vector<TFrameIn> TRadio::Frames() const { return FramesOf(link_.FramesIn()); }

std::vector<TFrameIn> TRadio::FramesFrom(std::size_t skip) const {
    std::vector<TFrameIn> frames = Frames();
    // The min keeps the erase inside the vector: skip 5 with 3 frames erases 3 and returns none.
    frames.erase(frames.begin(), frames.begin() + std::min(skip, frames.size()));
    return frames;
}
