// A new clock, its published properties and their setters, and its registration.
#include <algorithm>

#include "ClockFixture.h"
#include "vcl/core/ComponentPalette.h"
#include "vcl/gui/FormLoader.h"

namespace {

// An own suite name for these tests; the fixture itself is used unchanged.
class ClockProperties : public ClockFixture {};

// Diagonal runs of hatch pixels (the brush's white lines) inside the clock, away from the
// outline: "/" lines rise to the right, "\" lines fall.
struct Hatch {
    int rising = 0;
    int falling = 0;
};
// Counts starting points, not lines: each white pixel followed by three more along a diagonal adds
// one, so an unbroken run of 10 pixels adds 7. The look-ahead of three pixels reaches at most x
// 172 and y from 7 to 112, which keeps it inside the 180 x 120 clock.
Hatch FindHatch(const Shot& shot) {
    Hatch hatch;
    auto white = [&](int x, int y) { return shot.At(x, y) == clWhite; };
    for (int y = 10; y < 110; ++y) {
        for (int x = 10; x < 170; ++x) {
            if (!white(x, y)) continue;
            if (white(x + 1, y - 1) && white(x + 2, y - 2) && white(x + 3, y - 3)) ++hatch.rising;
            if (white(x + 1, y + 1) && white(x + 2, y + 2) && white(x + 3, y + 3)) ++hatch.falling;
        }
    }
    return hatch;
}

// Scans the whole default clock area and stops at the first hit.
bool AnyTextRed(const Shot& shot) {
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 180; ++x)
            if (IsTextRed(shot.At(x, y))) return true;
    return false;
}

TEST_F(ClockProperties, ANewClock) {
    EXPECT_EQ(clock->Width, 180);
    EXPECT_EQ(clock->Height, 120);
    EXPECT_EQ(clock->Shape, stRectangle);
    EXPECT_EQ(clock->RunTimer, 0);
    EXPECT_EQ(clock->Brush()->Style, bsBDiagonal);
    EXPECT_EQ(clock->Pen()->Color, clBlack);
    EXPECT_EQ(clock->Pen()->Width, 1);
    EXPECT_EQ(clock->Canvas->Brush->Style, bsBDiagonal);  // the canvas took the own brush
}

// Pixels count from 0, so the last column and row of the 180 x 120 clock are 179 and 119. The form
// is 200 wide, so x = 180 is still a pixel of the form, just past the outline.
TEST_F(ClockProperties, ANewClockIsAHatchedRectangleWithoutText) {
    const Shot shot = Screenshot();
    EXPECT_EQ(shot.At(0, 0), clBlack);
    EXPECT_EQ(shot.At(179, 119), clBlack);
    EXPECT_EQ(shot.At(90, 0), clBlack);
    EXPECT_EQ(shot.At(0, 60), clBlack);
    EXPECT_NE(shot.At(180, 60), clBlack);  // 180 wide
    const Hatch hatch = FindHatch(shot);
    EXPECT_GT(hatch.rising, 50);
    EXPECT_EQ(hatch.falling, 0);
    EXPECT_FALSE(AnyTextRed(shot));
}

// The id given to Tick has to equal RunTimer, or the clock ignores the message. The first text
// changes the brush from rising lines to crossed ones, so rising runs remain and falling runs
// appear.
TEST_F(ClockProperties, AfterTheFirstNewTextTheHatchIsCrossed) {
    clock->RunTimer = 1;
    Tick(1);
    const Hatch hatch = FindHatch(Screenshot());
    EXPECT_GT(hatch.rising, 50);
    EXPECT_GT(hatch.falling, 50);
}

// The control's surface keeps what was drawn on it until the control is invalidated.
class ClockInvalidation : public ClockProperties {
protected:
    static constexpr int kX = 90, kY = 60;
    // Paints before setting the pixel: a repaint still pending from an earlier change would
    // otherwise wipe the mark later and look like a new invalidation.
    void Mark() {
        clock->PaintNow();
        clock->Canvas->SetPixel(kX, kY, clFuchsia);
    }
    // False means that the control was redrawn over the mark, and thus that something invalidated
    // it since Mark().
    bool MarkSurvivesRepaint() {
        clock->PaintNow();
        return clock->Canvas->GetPixel(kX, kY) == clFuchsia;
    }
};

// Starts from the default stRectangle, so the first assignment changes nothing. The ellipse wipes
// the mark, which is why Mark() runs again before the same shape is set a second time.
TEST_F(ClockInvalidation, SettingTheSameShapeDoesNotInvalidate) {
    Mark();
    clock->Shape = stRectangle;
    EXPECT_TRUE(MarkSurvivesRepaint());
    clock->Shape = stEllipse;
    EXPECT_FALSE(MarkSurvivesRepaint());
    EXPECT_EQ(clock->Shape, stEllipse);
    Mark();
    clock->Shape = stEllipse;
    EXPECT_TRUE(MarkSurvivesRepaint());
}

// Changes go through the clock's own pen and brush objects, not through its setters, so the clock
// has to notice changes inside them. Each change gets a fresh mark because the repaint before it
// removed the old one.
TEST_F(ClockInvalidation, PenAndBrushChangesInvalidate) {
    Mark();
    clock->Pen()->Color = clNavy;
    EXPECT_FALSE(MarkSurvivesRepaint());
    Mark();
    clock->Brush()->Color = clYellow;
    EXPECT_FALSE(MarkSurvivesRepaint());
}

// The local pen and brush end with the test body, before TearDown deletes the clock. A clock that
// kept their addresses would be left with dangling pointers, so the setters must copy the values.
TEST_F(ClockProperties, PenAndBrushAreCopiedNotShared) {
    TPen pen;
    pen.Color = clMaroon;
    pen.Width = 3;
    pen.Style = psDash;
    clock->Pen = &pen;
    TBrush brush;
    brush.Color = clTeal;
    brush.Style = bsCross;
    clock->Brush = &brush;
    EXPECT_NE(clock->Pen(), &pen);
    EXPECT_NE(clock->Brush(), &brush);
    EXPECT_EQ(clock->Pen()->Color, clMaroon);
    EXPECT_EQ(clock->Pen()->Width, 3);
    EXPECT_EQ(clock->Pen()->Style, psDash);
    EXPECT_EQ(clock->Brush()->Color, clTeal);
    EXPECT_EQ(clock->Brush()->Style, bsCross);
    // the canvas draws with them at once
    EXPECT_EQ(clock->Canvas->Pen->Color, clMaroon);
    EXPECT_EQ(clock->Canvas->Pen->Width, 3);
    EXPECT_EQ(clock->Canvas->Brush->Color, clTeal);
    EXPECT_EQ(clock->Canvas->Brush->Style, bsCross);
    pen.Color = clGreen;  // the given objects stay the caller's
    brush.Style = bsSolid;
    EXPECT_EQ(clock->Pen()->Color, clMaroon);
    EXPECT_EQ(clock->Brush()->Style, bsCross);
}

// Counts the entries of that name instead of just finding one, so a duplicate from the second call
// would give 2 and fail.
TEST_F(ClockProperties, RegisterPutsTClockOnMyPage) {
    Clock::Register();
    Clock::Register();  // registering again adds nothing
    const auto classes = PaletteComponents("MyPage");
    EXPECT_EQ(std::count(classes.begin(), classes.end(), AnsiString("TClock")), 1);
}

// Registers the class itself, so the test does not depend on another one having run before. The
// text gives neither Width nor RunTimer, so 180 and 0 show that loading leaves unlisted properties
// at their defaults.
TEST_F(ClockProperties, AFormFilePlacesAClockWithItsPublishedProperties) {
    Clock::Register();
    const std::string text =
        "object Form1: TForm\n"
        "  object Clock1: TClock\n"
        "    Left = 8\n"
        "    Top = 4\n"
        "    Shape = stRoundSquare\n"
        "    Pen.Color = clRed\n"
        "    Pen.Width = 2\n"
        "    Brush.Color = clBlue\n"
        "    Brush.Style = bsSolid\n"
        "  end\n"
        "end\n";
    auto* loaded = new TForm(Application);
    LoadFormText(loaded, text, "ClockForm.dfm");
    auto* placed = loaded->FindComponent<TClock>("Clock1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Parent, loaded);
    EXPECT_EQ(placed->Shape, stRoundSquare);
    EXPECT_EQ(placed->Width, 180);
    EXPECT_EQ(placed->Pen()->Color, clRed);
    EXPECT_EQ(placed->Pen()->Width, 2);
    EXPECT_EQ(placed->Brush()->Color, clBlue);
    EXPECT_EQ(placed->Brush()->Style, bsSolid);
    EXPECT_EQ(placed->RunTimer, 0);
    // TearDown deletes only the fixture's own form, so this second one is deleted here.
    delete loaded;
}

}  // namespace
