// The six shapes, drawn from the top left corner with the clock's own pen and brush, as the
// form shows them.
#include "ClockFixture.h"
#include "RowNames.h"

namespace {

constexpr TColor kBackground = clLime;
constexpr TColor kFill = clBlue;

class ClockShape : public ClockFixture {
protected:
    void SetUp() override {
        ClockFixture::SetUp();
        clock->Color = kBackground;
        TBrush solid;
        solid.Color = kFill;
        clock->Brush = &solid;
    }
};

// Points of the 180 x 120 clock that tell the shapes apart: in (filled) or out (background).
struct Probe {
    int x, y;
};
constexpr Probe kCorner{3, 3};
constexpr Probe kLeftMiddle{60, 60};
constexpr Probe kRightOfSquare{150, 60};
constexpr Probe kNearTopLeft{25, 8};
constexpr Probe kNearLeftTop{5, 20};
constexpr Probe kNearBottomRight{170, 110};
constexpr Probe kProbes[] = {kCorner, kLeftMiddle, kRightOfSquare, kNearTopLeft, kNearLeftTop, kNearBottomRight};

struct ShapeRow {
    TShapeType shape;
    const char* name;
    bool inside[6];  // for each probe, in the order of kProbes
};

const ShapeRow kShapes[] = {
    {stRectangle, "Rectangle", {true, true, true, true, true, true}},
    {stSquare, "Square", {true, true, false, true, true, false}},
    {stRoundRect, "RoundRect", {false, true, true, true, true, true}},
    {stRoundSquare, "RoundSquare", {false, true, false, true, true, false}},
    {stEllipse, "Ellipse", {false, true, true, false, false, false}},
    {stCircle, "Circle", {false, true, false, false, false, false}},
};

using qxtest::PrintTo;

class EachShape : public ClockShape, public testing::WithParamInterface<ShapeRow> {};

TEST_P(EachShape, FillsExactlyItsOwnArea) {
    const ShapeRow& row = GetParam();
    clock->Shape = row.shape;
    const Shot shot = Screenshot();
    for (size_t i = 0; i < std::size(kProbes); ++i) {
        const Probe p = kProbes[i];
        EXPECT_EQ(shot.At(p.x, p.y), row.inside[i] ? kFill : kBackground) << "at (" << p.x << ", " << p.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, EachShape, testing::ValuesIn(kShapes),
                         qxtest::RowName{});

TEST_F(ClockShape, SquareIsTheHeightSquaredAtTheTopLeft) {
    clock->Shape = stSquare;
    const Shot shot = Screenshot();
    EXPECT_EQ(shot.At(119, 60), clBlack);  // right edge, drawn with the pen
    EXPECT_EQ(shot.At(60, 119), clBlack);  // bottom edge
    EXPECT_EQ(shot.At(0, 60), clBlack);
    EXPECT_EQ(shot.At(118, 118), kFill);
    EXPECT_EQ(shot.At(120, 60), kBackground);
}

TEST_F(ClockShape, RoundRectCornersAreAQuarterOfWidthAndHeight) {
    clock->Shape = stRoundRect;
    const Shot shot = Screenshot();
    EXPECT_EQ(shot.At(1, 1), kBackground);
    EXPECT_EQ(shot.At(6, 3), kBackground);  // a smaller corner would cover it
    EXPECT_EQ(shot.At(24, 1), kFill);       // a larger corner would leave these out
    EXPECT_EQ(shot.At(1, 16), kFill);
    EXPECT_EQ(shot.At(178, 60), kFill);
    EXPECT_EQ(shot.At(178, 118), kBackground);
}

TEST_F(ClockShape, CircleHasTheHeightAsDiameter) {
    clock->Shape = stCircle;
    const Shot shot = Screenshot();
    for (Probe p : {Probe{60, 5}, Probe{5, 60}, Probe{114, 60}, Probe{60, 114}})
        EXPECT_EQ(shot.At(p.x, p.y), kFill) << "at (" << p.x << ", " << p.y << ")";
    for (Probe p : {Probe{121, 60}, Probe{3, 3}, Probe{116, 116}, Probe{116, 3}})
        EXPECT_EQ(shot.At(p.x, p.y), kBackground) << "at (" << p.x << ", " << p.y << ")";
}

TEST_F(ClockShape, ThePenDrawsTheOutline) {
    TPen thick;
    thick.Color = clRed;
    thick.Width = 5;
    clock->Pen = &thick;
    const Shot shot = Screenshot();
    EXPECT_EQ(shot.At(90, 1), clRed);
    EXPECT_EQ(shot.At(1, 60), clRed);
    EXPECT_EQ(shot.At(90, 60), kFill);
}

}  // namespace
