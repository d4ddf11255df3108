#pragma once
// A visit of the test mode against the stand-in radio: the program started, the radio on its
// COM1, data read and access granted; Visit runs the test mode command and hands the test
// window to the test's body while it is shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "TestModeKit.h"
#include "test/TestMain.h"

// The frames of the test mode's entry: handshake 4, 20 blocks read and acknowledged, then
// the entry command, the start key twice, channel 1 and no signalling.
constexpr std::size_t kEntryFrames = 49;

class TestWindowVisit : public testing::Test {
protected:
    void SetUp() override {
        session.Start();
        radio = std::make_unique<TRadio>(session, RadioArgs());
        session.Unlock(1);
    }
    virtual std::vector<std::string> RadioArgs() const { return {}; }

    // EnterTestMode with body run on the shown window; the script then closes the window.
    void Visit(const std::function<void(TTestMain&)>& body) {
        session.script.RunModal([&](TCustomForm& form) { body(static_cast<TTestMain&>(form)); }, mrCancel);
        frmMain->EnterTestMode();
    }

    std::size_t Mark() const { return radio->Frames().size(); }
    std::vector<TFrameIn> Since(std::size_t mark) const { return radio->FramesFrom(mark); }

    // The frames that open and store an item: 0x13 and 0x17 pressed, then both released.
    static std::vector<TFrameIn> MenuKeys() {
        return {Frame("KEY", {'K', 0x13, 1}), Frame("KEY", {'K', 0x17, 1}), Frame("KEY", {'K', 0x13, 2}),
                Frame("KEY", {'K', 0x17, 2})};
    }
    static void Append(std::vector<TFrameIn>& to, const std::vector<TFrameIn>& frames) {
        to.insert(to.end(), frames.begin(), frames.end());
    }

    TSession session;
    std::unique_ptr<TRadio> radio;
};
