// The window timer: the time text in the centre while it runs, a beep for each new text,
// starting, stopping and the end of the timer with the window.
#include "ClockFixture.h"
#include "RowNames.h"

namespace {

constexpr UINT kSimpleBeep = 0xFFFFFFFFu;

// Where the red text lies in a screenshot of the clock (180 x 120 at the form's top left).
struct TextArea {
    int pixels = 0;
    // Start values beyond any pixel, so the first red pixel replaces all four. Without red pixels
    // they stay as they are and the centres mean nothing; check pixels first.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

// The bounds are inclusive, and right - left is therefore one less than the width in pixels.
TextArea FindText(const Shot& shot) {
    TextArea area;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 180; ++x) {
            if (!IsTextRed(shot.At(x, y))) continue;
            ++area.pixels;
            area.left = std::min(area.left, x);
            area.right = std::max(area.right, x);
            area.top = std::min(area.top, y);
            area.bottom = std::max(area.bottom, y);
        }
    }
    return area;
}

class ClockTimer : public ClockFixture {};

// The centre of the 180 x 120 clock is (90, 60); the tolerance of 4 pixels leaves room for the
// uneven shapes of the glyphs.
TEST_F(ClockTimer, ShowsTheTimeInTheCentreWhileRunning) {
    clock->RunTimer = 5;
    Tick(5);
    const TextArea text = FindText(Screenshot());
    ASSERT_GT(text.pixels, 20);
    EXPECT_NEAR(text.CentreX(), 90, 4);
    EXPECT_NEAR(text.CentreY(), 60, 4);
    EXPECT_GT(text.right - text.left, 50);  // "10:00:00" in a 20-point bold font
}

// Tick(0) matters because 0 is also the value of RunTimer in a stopped clock: comparing the ids
// alone would accept it. The last step shows that stopping also removes a text already on the
// screen.
TEST_F(ClockTimer, ShowsNoTextWhileStopped) {
    EXPECT_EQ(FindText(Screenshot()).pixels, 0);  // never started
    Tick(0);
    Tick(5);
    EXPECT_EQ(FindText(Screenshot()).pixels, 0);  // ticks of no running timer
    clock->RunTimer = 5;
    Tick(5);
    ASSERT_GT(FindText(Screenshot()).pixels, 0);
    clock->RunTimer = 0;
    EXPECT_EQ(FindText(Screenshot()).pixels, 0);
}

// Drawing the text only on a tick would not be enough: both the repaint and the shape change
// redraw the control with no further tick.
TEST_F(ClockTimer, TheTextSurvivesARepaintWhileRunning) {
    clock->RunTimer = 5;
    Tick(5);
    clock->Repaint();
    clock->Shape = stCircle;  // repaints the whole control
    EXPECT_GT(FindText(Screenshot()).pixels, 20);
}

// Ticks at given moments and the beeps heard after each.
struct TickStep {
    unsigned hour, min, sec, msec;
    unsigned timerId;
    // The total since the start of the row, not the number added by this step.
    size_t beepsAfter;
};
struct BeepRow {
    const char* name;
    std::vector<TickStep> steps;
};

using qxtest::PrintTo;

class BeepOnChange : public ClockTimer, public testing::WithParamInterface<BeepRow> {};

// One timer with id 3 runs through the whole row, so a step with another timerId stands for a
// foreign timer.
TEST_P(BeepOnChange, BeepsOncePerNewText) {
    clock->RunTimer = 3;
    for (const TickStep& s : GetParam().steps) {
        SetTime(s.hour, s.min, s.sec, s.msec);
        Tick(s.timerId);
        EXPECT_EQ(beeps.size(), s.beepsAfter) << "after the tick at " << s.hour << ":" << s.min << ":" << s.sec
                                              << "." << s.msec;
    }
    for (UINT type : beeps) EXPECT_EQ(type, kSimpleBeep);
}

// What counts is a change of text, not the time passed. In EachNewSecond, 10:00:00.900 and
// 10:00:01.000 are only 100 ms apart but beep twice, while 10:00:01.950 adds nothing. In
// OtherTimerIdChangesNothing the last step has a new time but id 4, so the total stays 1. The step
// to 0:00:00 in SameTextAfterAWhile goes back in time, as SetTime keeps the same day, and still
// beeps because the text differs.
INSTANTIATE_TEST_SUITE_P(
    Clock, BeepOnChange,
    testing::Values(BeepRow{"FirstTickBeeps", {{10, 0, 0, 0, 3, 1}}},
                    BeepRow{"TwoTicksInOneSecond", {{10, 0, 0, 100, 3, 1}, {10, 0, 0, 600, 3, 1}}},
                    BeepRow{"EachNewSecond",
                            {{10, 0, 0, 900, 3, 1}, {10, 0, 1, 0, 3, 2}, {10, 0, 1, 950, 3, 2}, {10, 0, 2, 0, 3, 3}}},
                    BeepRow{"OtherTimerIdChangesNothing", {{10, 0, 0, 0, 4, 0}, {10, 0, 0, 0, 3, 1}, {10, 0, 5, 0, 4, 1}}},
                    BeepRow{"SameTextAfterAWhile", {{23, 59, 59, 0, 3, 1}, {23, 59, 59, 0, 3, 1}, {0, 0, 0, 0, 3, 2}}}),
    qxtest::RowName{});

// Starting the timer leaves the brush alone; only the tick that brings the first text changes it,
// and the canvas follows at once.
TEST_F(ClockTimer, TheFirstNewTextCrossHatchesTheBrush) {
    EXPECT_EQ(clock->Brush()->Style, bsBDiagonal);
    clock->RunTimer = 3;
    EXPECT_EQ(clock->Brush()->Style, bsBDiagonal);
    Tick(3);
    EXPECT_EQ(clock->Brush()->Style, bsDiagCross);
    EXPECT_EQ(clock->Canvas->Brush->Style, bsDiagCross);
}

TEST_F(ClockTimer, AStoppedClockIgnoresTicks) {
    clock->RunTimer = 3;
    clock->RunTimer = 0;
    // Taken after the start and stop, so time readings made by the setter do not count.
    const int asked = nowCalls;
    Tick(3);
    Tick(0);
    EXPECT_TRUE(beeps.empty());
    EXPECT_EQ(nowCalls, asked);  // a tick that is ignored does not even read the time
    EXPECT_EQ(clock->Brush()->Style, bsBDiagonal);
}

// Setting 7 while 3 runs is ignored and leaves 3 in place; the way to a new id leads through 0.
// The ticks check that the id the clock reacts to agrees with the one the property reports.
TEST_F(ClockTimer, ARunningTimerMustBeStoppedBeforeAnother) {
    clock->RunTimer = 3;
    clock->RunTimer = 7;
    EXPECT_EQ(clock->RunTimer, 3);
    Tick(7);
    EXPECT_TRUE(beeps.empty());
    clock->RunTimer = 0;
    EXPECT_EQ(clock->RunTimer, 0);
    clock->RunTimer = 7;
    EXPECT_EQ(clock->RunTimer, 7);
    Tick(3);
    EXPECT_TRUE(beeps.empty());
    Tick(7);
    EXPECT_EQ(beeps.size(), 1u);
}

// No tick is sent, so the font must come from setting RunTimer.
TEST_F(ClockTimer, StartingSetsTheRedBoldFont) {
    clock->RunTimer = 3;
    EXPECT_EQ(clock->Canvas->Font->Color, clRed);
    EXPECT_EQ(clock->Canvas->Font->Size, 20);
    EXPECT_EQ(clock->Canvas->Font->Style, TFontStyles{fsBold});
}

// The real window timer, every 50 ms; the time moves on by a second at each reading.
class ClockWindowTimer : public ClockTimer {
protected:
    // Replaces the source that the base SetUp installed. The returned one can be dropped, because
    // previousNow_ still holds the source from before the test and TearDown restores that.
    void SetUp() override {
        ClockTimer::SetUp();
        vcl::SetNowSource([this] {
            ++nowCalls;
            // A TDateTime counts days, so this is one second. Successive ticks thus get different
            // texts and beep, which lets the tests count ticks by their beeps.
            now += 1.0 / 86400;
            return now;
        });
    }
};

TEST_F(ClockWindowTimer, TicksEveryFiftyMilliseconds) {
    // Read before the timer starts, so that the whole first interval is included. The limit of 140
    // leaves 10 ms for coarse clock steps.
    const DWORD start = GetTickCount();
    clock->RunTimer = 9;
    ASSERT_TRUE(RunEventsUntil(2000, [this] { return beeps.size() >= 3; }));
    EXPECT_GE(GetTickCount() - start, 140u);  // the third tick comes 150 ms after the start
}

TEST_F(ClockWindowTimer, StoppingEndsTheTicks) {
    clock->RunTimer = 9;
    ASSERT_TRUE(RunEventsUntil(2000, [this] { return !beeps.empty(); }));
    clock->RunTimer = 0;
    // Counted after the stop; the 200 ms that follow would have room for about four more ticks.
    const size_t heard = beeps.size();
    RunEvents(200);
    EXPECT_EQ(beeps.size(), heard);
}

// Only the message is sent: the clock object lives on until TearDown, so its destructor cannot be
// what ends the ticks here.
TEST_F(ClockWindowTimer, TheWindowsEndKillsTheTimer) {
    clock->RunTimer = 9;
    ASSERT_TRUE(RunEventsUntil(2000, [this] { return !beeps.empty(); }));
    TMessage destroy;
    destroy.Msg = WM_DESTROY;
    clock->Dispatch(destroy);
    const size_t heard = beeps.size();
    RunEvents(200);
    EXPECT_EQ(beeps.size(), heard);
}

TEST_F(ClockWindowTimer, ARunningClockCanBeDestroyed) {
    clock->RunTimer = 9;
    ASSERT_TRUE(RunEventsUntil(2000, [this] { return !beeps.empty(); }));
    // Relies on the clock leaving its owner's list when destroyed, as VCL components do, so that
    // TearDown deletes the form without deleting the clock again.
    delete clock;
    clock = nullptr;
    const size_t heard = beeps.size();
    RunEvents(200);
    EXPECT_EQ(beeps.size(), heard);
}

}  // namespace
