#pragma once
// A clock on a form, a clock source the test sets, the beeps heard, and screenshots of the
// form read back as pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Clock.h"
#include "vcl/core/DateTime.h"
#include "vcl/gui/Forms.h"
#include "win32/System.h"

// The pixels of one form screenshot.
class Shot {
public:
    explicit Shot(TCustomForm* form);
    ~Shot();
    TColor At(int x, int y) const;
    int Width() const;
    int Height() const;

private:
    std::unique_ptr<TBitmap> bitmap_;
};

// A red-dominant pixel: the clock's text colour, also at the edges of smoothed glyphs.
bool IsTextRed(TColor c);

class ClockFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clock shows this moment from now on.
    void SetTime(unsigned hour, unsigned min, unsigned sec, unsigned msec = 0);
    // One WM_TIMER message of the window timer `id`, as the window delivers it.
    void Tick(unsigned id);
    // Lets the event loop run for `ms` milliseconds, or until `done` holds.
    template <class Done>
    bool RunEventsUntil(int ms, Done done);
    void RunEvents(int ms) {
        RunEventsUntil(ms, [] { return false; });
    }
    Shot Screenshot() const { return Shot(form); }

    TForm* form = nullptr;
    TClock* clock = nullptr;
    TDateTime now = 0;                // what Now() answers
    int nowCalls = 0;                 // how often the clock asked
    std::vector<UINT> beeps;          // MessageBeep types, in order

private:
    vcl::NowSource previousNow_;
    win32::BeepHook previousBeep_;
};


template <class Done>
bool ClockFixture::RunEventsUntil(int ms, Done done) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(ms)) {
        Application->ProcessMessages();
        if (done()) return true;
        Sleep(5);
    }
    Application->ProcessMessages();
    return done();
}
