// The custom band's checks and its six test frequencies, as numbers.
#include <gtest/gtest.h>

#include <array>
#include <iomanip>

#include "CustomModel.h"
#include "RowNames.h"

namespace {

// The edges are in MHz, as long double, so that 450.1L carries less rounding error into the spread
// than a double would.
struct BandCase {
    const char* name;
    long double lowest;
    long double highest;
    TBandCheck check;
};
// GoogleTest finds this overload by the argument's type and prints the band with it. The default
// six digits would show 520.10001 as 520.1, making two different cases look alike.
void PrintTo(const BandCase& c, std::ostream* os) { *os << std::setprecision(12) << c.lowest << " to " << c.highest; }

class BandChecks : public testing::TestWithParam<BandCase> {};

TEST_P(BandChecks, Check) {
    // The limit is sharp to 10 Hz: 450.1 to 520.1 passes, while 450.1 to 520.10001 spreads
    // 70.00001 MHz and is too wide.
    EXPECT_EQ(CheckCustomBand(GetParam().lowest, GetParam().highest), GetParam().check);
}

// A spread of exactly 70 MHz passes, also where the frequencies have no exact binary form.
INSTANTIATE_TEST_SUITE_P(
    Bands, BandChecks,
    testing::Values(BandCase{"TwentyMegahertz", 450, 470, TBandCheck::Passes},
                    BandCase{"SeventyMegahertz", 400, 470, TBandCheck::Passes},
                    BandCase{"SeventyFromATenth", 450.1L, 520.1L, TBandCheck::Passes},
                    BandCase{"SeventyOnTheRaster", 400.00625L, 470.00625L, TBandCheck::Passes},
                    BandCase{"OneStepOverSeventy", 400, 470.00625L, TBandCheck::SpreadTooWide},
                    BandCase{"TenHertzOverSeventy", 450.1L, 520.10001L, TBandCheck::SpreadTooWide},
                    BandCase{"EqualEdges", 460, 460, TBandCheck::HighestNotAboveLowest},
                    BandCase{"EdgesSwapped", 470, 450, TBandCheck::HighestNotAboveLowest}),
    qxtest::RowName{});

// The texts form three pairs, near the lowest edge, the middle and the highest edge, the higher
// frequency first. For 450 to 470 they are 450.15 and 450.05, 460.15 and 460.05, 469.95 and
// 469.85.
struct TestFreqCase {
    const char* name;
    long double lowest;
    long double highest;
    std::array<const char*, 6> q;
};
void PrintTo(const TestFreqCase& c, std::ostream* os) { *os << std::setprecision(12) << c.lowest << " to " << c.highest; }

class TestFrequencies : public testing::TestWithParam<TestFreqCase> {};

TEST_P(TestFrequencies, SixFrequencyTexts) {
    const std::array<AnsiString, 6> q = CustomTestFrequencies(GetParam().lowest, GetParam().highest);
    // str() gives a std::string, so the characters are compared and not the pointers.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(q[i].str(), GetParam().q[i]) << "Q" << i;
}

// Every text is a frequency text of nine characters, whatever the band edges' raster.
INSTANTIATE_TEST_SUITE_P(
    Bands, TestFrequencies,
    testing::Values(
        TestFreqCase{"Band450To470",
                     450, 470, {"450.15000", "450.05000", "460.15000", "460.05000", "469.95000", "469.85000"}},
        TestFreqCase{"Band400To470",
                     400, 470, {"400.15000", "400.05000", "435.15000", "435.05000", "469.95000", "469.85000"}},
        TestFreqCase{"OnTheRaster", 450.00625L, 470.00625L,
                     {"450.15625", "450.05625", "460.15625", "460.05625", "469.95625", "469.85625"}},
        TestFreqCase{"EdgesOffTheStep",
                     449.85L, 470.15L, {"450.00000", "449.90000", "460.15000", "460.05000", "470.10000", "470.00000"}},
        TestFreqCase{"AroundOneHundred",
                     99.8L, 100.2L, {"099.95000", "099.85000", "100.15000", "100.05000", "100.15000", "100.05000"}}),
    qxtest::RowName{});

// One unit is 10 Hz, so MHz times 100000: 450.15 becomes 45015000. As 450.15 has no exact binary
// form, cutting off instead of rounding could lose a unit. Back to text, the MHz part is padded to
// three digits, as in "099.95000".
TEST(FrequencyTexts, TenHertzUnits) {
    EXPECT_EQ(FrequencyUnits(450.15L), 45015000);
    EXPECT_EQ(FrequencyUnits(460.00625L), 46000625);
    EXPECT_EQ(UnitsFrequencyText(45015000).str(), "450.15000");
    EXPECT_EQ(UnitsFrequencyText(9995000).str(), "099.95000");
    EXPECT_EQ(UnitsFrequencyText(0).str(), "000.00000");
}

}  // namespace
