// The class library's time of day: formats, the long time format and the clock source.
#include <gtest/gtest.h>

#include "RowNames.h"
#include "vcl/core/DateTime.h"

namespace {

struct FormatRow {
    const char* name;
    const char* format;
    unsigned hour, min, sec, msec;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatRow. Without it, a failing row would be shown as raw bytes.
void PrintTo(const FormatRow& row, std::ostream* os) {
    *os << '"' << row.format << "\" at " << row.hour << ':' << row.min << ':' << row.sec << '.' << row.msec;
}

class FormatTimeTable : public testing::TestWithParam<FormatRow> {};

// The 45000 whole days must not affect the result; only the fraction holds the time.
TEST_P(FormatTimeTable, Formats) {
    const FormatRow& r = GetParam();
    EXPECT_EQ(FormatTime(r.format, 45000 + EncodeTime(r.hour, r.min, r.sec, r.msec)), AnsiString(r.expected))
        << "format " << r.format;
}

INSTANTIATE_TEST_SUITE_P(DateTime, FormatTimeTable,
                         testing::Values(FormatRow{"TwoDigits", "hh:nn:ss", 13, 5, 9, 250, "13:05:09"},
                                         FormatRow{"OneDigit", "h:n:s", 3, 4, 5, 0, "3:4:5"},
                                         FormatRow{"CapitalLetters", "HH:NN:SS", 7, 8, 9, 0, "07:08:09"},
                                         FormatRow{"Milliseconds", "hh:nn:ss.zzz", 1, 2, 3, 45, "01:02:03.045"},
                                         FormatRow{"MidnightAm", "h:nn:ss AMPM", 0, 30, 0, 0, "12:30:00 AM"},
                                         FormatRow{"NoonPm", "h:nn:ss AMPM", 12, 0, 1, 0, "12:00:01 PM"},
                                         FormatRow{"LowerCaseAmPm", "hh:nn am/pm", 23, 15, 0, 0, "11:15 pm"},
                                         FormatRow{"UpperCaseAmPm", "hh:nn AM/PM", 9, 15, 0, 0, "09:15 AM"},
                                         FormatRow{"QuotedLiterals", "hh'h'nn\"m\"", 9, 7, 0, 0, "09h07m"},
                                         FormatRow{"QuotedSpecifier", "'ss' ss", 9, 7, 6, 0, "ss 06"},
                                         FormatRow{"MillisecondsNotShown", "hh:nn:ss", 10, 0, 0, 999, "10:00:00"},
                                         FormatRow{"EmptyFormat", "", 10, 0, 0, 0, ""}),
    qxtest::RowName{});

// The format is shared by the whole process, so it is put back at the end. EXPECT checks do not
// leave the test early, so that line is reached even after a failure.
TEST(DateTime, TimeToStrUsesTheLongTimeFormat) {
    const AnsiString saved = GetLongTimeFormat();
    EXPECT_EQ(saved, AnsiString("hh:nn:ss"));
    const TDateTime t = 45000 + EncodeTime(14, 3, 2, 0);
    EXPECT_EQ(TimeToStr(t), AnsiString("14:03:02"));
    SetLongTimeFormat("h:nn AMPM");
    EXPECT_EQ(TimeToStr(t), AnsiString("2:03 PM"));
    SetLongTimeFormat(saved);
}

// 0.75 of a day is 18 hours. SetNowSource returns the source it replaces, so putting the previous
// one back hands over the test's own lambda.
TEST(DateTime, TheClockSourceFeedsNowAndTime) {
    vcl::NowSource previous = vcl::SetNowSource([] { return 45000.75; });
    EXPECT_DOUBLE_EQ(Now(), 45000.75);
    EXPECT_DOUBLE_EQ(Time(), 0.75);
    EXPECT_EQ(TimeToStr(Time()), AnsiString("18:00:00"));
    vcl::NowSource mine = vcl::SetNowSource(std::move(previous));
    ASSERT_TRUE(mine);
    EXPECT_DOUBLE_EQ(mine(), 45000.75);
}

TEST(DateTime, TheSystemClockIsTodaysLocalTime) {
    // With a null source, Now() reads the system clock.
    vcl::NowSource previous = vcl::SetNowSource(nullptr);
    const TDateTime now = Now();
    vcl::SetNowSource(std::move(previous));
    EXPECT_GT(now, 44927.0);  // after 1 January 2023
    EXPECT_LT(now, 80000.0);
    EXPECT_GE(Time(), 0.0);
    EXPECT_LT(Time(), 1.0);
}

}  // namespace
