// A glyph button draws its glyph and caption as far apart as its Spacing says.
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "About.h"
#include "Main.h"
#include "RealProgram.h"
#include "RealInput.h"

namespace {

struct Run {
    int first;
    int last;
    int Width() const { return last - first + 1; }
};

// The runs of columns that hold ink across the button's middle rows: each column compared
// with the face at the button's left inside, row by row (the face may shade from top to
// bottom).
std::vector<Run> InkColumns(const QImage& image) {
    const int face = 3;
    std::vector<Run> runs;
    for (int x = face + 1; x < image.width() - face - 1; ++x) {
        bool ink = false;
        for (int y = image.height() / 4; y < image.height() * 3 / 4 && !ink; ++y) {
            ink = std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(face, y))) > 40;
        }
        if (!ink) continue;
        if (!runs.empty() && runs.back().last == x - 1) {
            runs.back().last = x;
        } else {
            runs.push_back({x, x});
        }
    }
    return runs;
}

// Between the glyph and the caption: the two widest runs, left to right.
int Gap(const QImage& image) {
    std::vector<Run> runs = InkColumns(image);
    if (runs.size() < 2) return -1;
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.Width() > b.Width(); });
    std::sort(runs.begin(), runs.begin() + 2, [](const Run& a, const Run& b) { return a.first < b.first; });
    return runs[1].first - runs[0].last - 1;
}

using GlyphSpacing = RealProgramTest<>;

// The drawn gap follows Spacing pixel for pixel: what the glyph's bitmap leaves blank at its
// edge and the caption's first letter adds are the same at both spacings.
TEST_F(GlyphSpacing, TheAboutBoxButtonKeepsItsEightPixels) {
    const auto shown = WhenShown([](TCustomForm&) {
        TBitBtn* button = frmAbout->BitBtn1;
        ASSERT_EQ(button->Spacing, 8);
        ShotForReview(frmAbout, "about");
        const int asLoaded = Gap(ScreenImage(button));
        button->Spacing = 2;
        const int narrow = Gap(ScreenImage(button));
        ASSERT_GE(narrow, 0) << "glyph and caption not apart";
        EXPECT_EQ(asLoaded - narrow, 6);
    });
    frmMain->ShowAboutDialog();
    EXPECT_TRUE(*shown);
}

}  // namespace
