// The window-free units: band limits from model names, the send pause rule, the model
// table and the interface text table.
#include <gtest/gtest.h>

#include <cstring>

#include "BandLimits.h"
#include "RowNames.h"
#include "ModelCatalog.h"
#include "SendPause.h"
#include "TextTableData.h"

namespace {

struct BandCase {
    const char* name;
    const char* model;
    int min;
    int max;
};
// Found by the test framework through the namespace of the row type. It prints the input text, not
// the row's name, and the quotes keep the empty model name visible in a failure.
void PrintTo(const BandCase& c, std::ostream* os) { *os << '"' << c.model << '"'; }

class ModelNameLimits : public testing::TestWithParam<BandCase> {};

// In "UHF:450-470MHz RQ-8391S(2)" the three characters after the colon give 450 and the three
// after the first dash give 470. The two limits are read independently: "UHF:45-470MHz" has "45-"
// as its lowest, which yields 0, and still 470 as its highest.
TEST_P(ModelNameLimits, TakeThreeCharactersAfterTheMarks) {
    const BandCase& c = GetParam();
    BandLimits limits = BandLimitsFromModelName(c.model);
    EXPECT_EQ(limits.Min, c.min) << c.model;
    EXPECT_EQ(limits.Max, c.max) << c.model;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ModelNameLimits,
    testing::Values(BandCase{"Band450To470", "UHF:450-470MHz RQ-8391S(2)", 450, 470},
                    BandCase{"Band400To430", "UHF:400-430MHz RQ-7391S(1)", 400, 430},
                    // Only the first marks count; a later '-' in the model name is not looked at.
                    BandCase{"LaterDashIgnored", "UHF:400-430MHz RQ-7391S-1", 400, 430},
                    // A two-digit limit followed by another character is no number: 0.
                    BandCase{"TwoDigitLimitsAreNoNumber", "UHF:45x-47yMHz", 0, 0},
                    BandCase{"TwoDigitLowestIsNoNumber", "UHF:45-470MHz", 0, 470},
                    // Without the marks the first three characters are read.
                    BandCase{"NoMarksFirstThreeCharacters", "460 band", 460, 460},
                    BandCase{"EmptyName", "", 0, 0}),
    qxtest::RowName{});

// The lowest and highest frequency arrive as separate texts here, so no marks are searched:
// "400.00000" gives 400 from its first three characters. An empty text and one without digits both
// give 0.
TEST(CustomBandLimits, FirstThreeCharactersOfEachFrequency) {
    BandLimits limits = BandLimitsFromCustomBand("400.00000", "470.00000");
    EXPECT_EQ(limits.Min, 400);
    EXPECT_EQ(limits.Max, 470);
    limits = BandLimitsFromCustomBand("", "abc");
    EXPECT_EQ(limits.Min, 0);
    EXPECT_EQ(limits.Max, 0);
}

TEST(BandEdge, ShortestFormWithFiveZeros) {
    EXPECT_EQ(BandEdgeFrequency(400), "400.00000");
    EXPECT_EQ(BandEdgeFrequency(0), "0.00000");
}

struct PauseCase {
    const char* name;
    const char* text;
    int pause;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SendPauseRule : public testing::TestWithParam<PauseCase> {};

TEST_P(SendPauseRule, DigitsOnlyFrom30To65) {
    EXPECT_EQ(ParseSendPause(GetParam().text), GetParam().pause) << '"' << GetParam().text << '"';
}

// The value decides, not the length of the text: "0040" and a 40 behind many zeros are accepted,
// while "200" is refused. -1 is the answer to every refused text, including the twenty-digit one,
// which must not wrap round into the range from 30 to 65.
INSTANTIATE_TEST_SUITE_P(Texts, SendPauseRule,
                         testing::Values(PauseCase{"Lowest", "30", 30}, PauseCase{"Highest", "65", 65},
                                         PauseCase{"BelowLowest", "29", -1}, PauseCase{"AboveHighest", "66", -1},
                                         PauseCase{"LeadingZeros", "0040", 40}, PauseCase{"Point", "35.", -1},
                                         PauseCase{"Blank", "3 5", -1}, PauseCase{"Minus", "-40", -1},
                                         PauseCase{"Plus", "+40", -1}, PauseCase{"ThreeDigits", "200", -1},
                                         PauseCase{"Empty", "", -1},
                                         PauseCase{"ManyLeadingZeros", "000000000000000000000040", 40},
                                         PauseCase{"BeyondAnInt", "99999999999999999999", -1}),
                         qxtest::RowName{});

TEST(ModelTable, NamesAndSectionsByIndex) {
    EXPECT_EQ(ModelDisplayName(0), "RQ-7391S(1)");
    EXPECT_EQ(ModelDisplayName(5), "RQ-8391S(2)");
    EXPECT_EQ(ModelDisplayName(6), "Custom Model");
    EXPECT_EQ(ModelDisplayName(7), "????");
    EXPECT_EQ(ModelDisplayName(255), "????");
    EXPECT_EQ(ModelTestFreqSection(0), "TestFreq73912");
    EXPECT_EQ(ModelTestFreqSection(1), "TestFreq73911");
    EXPECT_EQ(ModelTestFreqSection(2), "TestFreq83914");
    EXPECT_EQ(ModelTestFreqSection(6), "TestFreqCustom");
    EXPECT_EQ(ModelTestFreqSection(7), "");
}

TEST(TextPairs, EveryPairSetButTheSeventh) {
    int set = 0;
    for (int pair = 0; pair < kTextPairCount; ++pair) {
        if (pair == 6) {
            EXPECT_EQ(kTextPairs[pair].english, nullptr);
            EXPECT_EQ(kTextPairs[pair].chinese, nullptr);
            continue;
        }
        // An assertion that ends the test, since std::strlen below must not be given a null
        // pointer.
        ASSERT_NE(kTextPairs[pair].english, nullptr) << pair;
        ASSERT_NE(kTextPairs[pair].chinese, nullptr) << pair;
        EXPECT_GT(std::strlen(kTextPairs[pair].english), 0u) << pair;
        EXPECT_GT(std::strlen(kTextPairs[pair].chinese), 0u) << pair;
        ++set;
    }
    // 214 texts are 107 complete pairs. With the empty pair 6 the table therefore has 108 entries,
    // and its last index is 107.
    EXPECT_EQ(2 * set, 214);
}

TEST(TextPairs, SampledEntries) {
    EXPECT_STREQ(kTextPairs[0].english, "Are you sure you want to exit ?");
    EXPECT_STREQ(kTextPairs[0].chinese, "您要退出吗？");
    // The dividends count single texts, two to a pair: 168 / 2 is pair 84, and 214 / 2 is pair
    // 107, the last one.
    EXPECT_STREQ(kTextPairs[168 / 2].chinese, "确认");
    EXPECT_STREQ(kTextPairs[170 / 2].chinese, "退出");
    EXPECT_STREQ(kTextPairs[172 / 2].english, "Language was changed, will restart!");
    EXPECT_STREQ(kTextPairs[214 / 2].english, "Double click to edit current channel data");
    EXPECT_STREQ(kTextPairs[214 / 2].chinese, "双击编辑当前信道数据");
}

}  // namespace
