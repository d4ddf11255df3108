#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "OstrelLibrary.h"
#include "Printers.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"

namespace {

TEST(OstrelNumberTest, FillStr) {
    struct Case {
        const char* text;
        const char* fill;
        int width;
        int mode;
        const char* expected;
    } const cases[] = {
        {"7", "0", 3, 1, "007"},   {"5", "0", 4, 0, "5000"}, {"12345", "0", 3, 1, "12345"},
        {"ab", "xy", 5, 1, "xyxyxyab"}, {"ab", "", 5, 1, "ab"}, {"ab", "0", 2, 1, "ab"},
        {"", "-", 2, 7, "--"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSTREL(FillStr)(c.text, c.fill, c.width, c.mode), c.expected) << c.text << "/" << c.width;
    }
}

TEST(OstrelNumberTest, HexDigitsBothWays) {
    struct Case {
        int n;
        const char* hex;
    } const deciml[] = {
        {0, "00"}, {5, "05"}, {15, "0F"}, {16, "10"}, {255, "FF"}, {256, "100"}, {4096, "1000"}, {65535, "FFFF"},
        {-1, "0-1"},  // negative remainders keep their decimal texts
    };
    for (const auto& c : deciml) EXPECT_EQ(OSTREL(Deciml2Hex)(c.n), c.hex) << c.n;

    struct Single {
        int n;
        const char* text;
    } const single[] = {{10, "A"}, {15, "F"}, {5, "5"}, {16, "16"}, {-1, "-1"}, {0, "0"}};
    for (const auto& c : single) EXPECT_EQ(OSTREL(Dec2SingleHex)(c.n), c.text) << c.n;

    struct Back {
        const char* text;
        int n;
    } const back[] = {{"a", 10}, {"F", 15}, {"c", 12}, {"9", 9}, {"12", 12}, {"G", 0}, {"ff", 0}, {"", 0}, {" 7", 7}};
    for (const auto& c : back) EXPECT_EQ(OSTREL(SingleHex2Dec)(c.text), c.n) << c.text;
}

// The library's own conversions take the user's separator when they first run: here
// no registry setting and the C locale, so '.'.
class OstrelFormatFloatTest : public ::testing::Test {
protected:
    TempDir config;
    EnvGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};
    EnvGuard all{"LC_ALL", "C"};
};

TEST_F(OstrelFormatFloatTest, NormalisesDecimalTexts) {
    struct Case {
        const char* text;
        int intDigits, fracDigits;
        const char* expected;
    } const cases[] = {
        {"4.5", 3, 5, "45.00000"},         // scaled once only
        {"460.1234567", 3, 5, "460.12345"}, // cut, not filled
        {"46", 3, 5, "460.00000"},
        {"4600", 3, 5, "460.00000"},
        {"46000", 3, 5, "4600.00000"},      // scaled once only: still too big
        {"460", 3, 5, "460.00000"},
        {"460.125", 3, 5, "460.125"},
        {"460.1.2", 3, 5, "460.12"},        // later points removed
        {"", 3, 5, ""},
        {"462.5", 3, 0, "462."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSTREL(FormatFloat)(c.text, c.intDigits, c.fracDigits), c.expected) << c.text;
    }
}

TEST_F(OstrelFormatFloatTest, BadTextRaisesTheConversionError) {
    try {
        OSTREL(FormatFloat)("4x6", 3, 5);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'4x6' is not a valid floating point value");
    }
}

TEST(OstrelNumberTest, NibblesAndBcd) {
    EXPECT_EQ(OSTREL(H4L4TurnOver)(0x12), 0x21);
    EXPECT_EQ(OSTREL(H4L4TurnOver)(0x1A5), 0x5A);
    EXPECT_EQ(OSTREL(H4L4TurnOver)(-1), 0xFF);
    struct Case {
        int n;
        int bcd;
    } const cases[] = {{0, 0x00}, {45, 0x45}, {99, 0x99}, {100, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(OSTREL(int2BCD)(c.n), c.bcd) << c.n;
    struct Back {
        int byte;
        int n;
    } const back[] = {{0x45, 45}, {0x99, 99}, {0x9A, -1}, {0xA0, -1}, {0x145, 45}, {0x00, 0}};
    for (const auto& c : back) EXPECT_EQ(OSTREL(BCD2int)(c.byte), c.n) << c.byte;
}

TEST(OstrelNumberTest, FileSizeKeepsThePosition) {
    TempDir dir;
    dir.Write("f.bin", std::string(1234, 'x'));
    FILE* f = std::fopen((dir / "f.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 100, SEEK_SET);
    EXPECT_EQ(OSTREL(filesize)(f), 1234);
    EXPECT_EQ(std::ftell(f), 100);
    std::fclose(f);
}

TEST(OstrelNumberTest, HexRandomHasNoSevenAndRepeatsWithinASecond) {
    EXPECT_EQ(OSTREL(HexRandom)(0), "");
    EXPECT_EQ(OSTREL(HexRandom)(-3), "");
    std::set<char> seen;
    // Drawn again until a pair falls within one second: each try takes microseconds, so
    // a second boundary can only move the pair, never skip the comparison.
    AnsiString a, b;
    std::time_t before;
    do {
        before = std::time(nullptr);
        a = OSTREL(HexRandom)(8);
        b = OSTREL(HexRandom)(8);
    } while (std::time(nullptr) != before);
    EXPECT_EQ(a, b);
    const AnsiString longText = OSTREL(HexRandom)(20000);  // long texts come back at once
    ASSERT_EQ(longText.Length(), 20000);
    for (char c : longText.str()) seen.insert(c);
    EXPECT_EQ(seen.count('7'), 0u);
    EXPECT_EQ(seen.size(), 15u);  // every other digit occurs
    for (char c : seen) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
}

// The share of each digit in a long text drawn as HexRandom is specified: every text of
// hexadecimal digits in which no 7 stands before D, E or F equally likely, then each 7 made
// a 6. Over a long text that is the share of each digit in the steady state of the texts
// allowed, found here from the rule alone by multiplying out the allowed steps.
std::array<double, 16> SpecifiedShares() {
    const auto allowed = [](int from, int to) { return !(from == 7 && to >= 13); };
    std::array<double, 16> ending{}, starting{};  // texts that end in, and go on from, a digit
    ending.fill(1.0);
    starting.fill(1.0);
    for (int step = 0; step < 200; ++step) {
        std::array<double, 16> nextEnding{}, nextStarting{};
        double sumEnding = 0, sumStarting = 0;
        for (int a = 0; a < 16; ++a) {
            for (int b = 0; b < 16; ++b) {
                if (!allowed(a, b)) continue;
                nextEnding[b] += ending[a];
                nextStarting[a] += starting[b];
            }
        }
        for (int d = 0; d < 16; ++d) sumEnding += nextEnding[d], sumStarting += nextStarting[d];
        for (int d = 0; d < 16; ++d) ending[d] = nextEnding[d] / sumEnding, starting[d] = nextStarting[d] / sumStarting;
    }
    std::array<double, 16> share{};
    double total = 0;
    for (int d = 0; d < 16; ++d) total += share[d] = ending[d] * starting[d];
    for (double& s : share) s /= total;
    share[6] += share[7];
    share[7] = 0;
    return share;
}

TEST(OstrelNumberTest, HexRandomGivesEachDigitItsShare) {
    const std::array<double, 16> share = SpecifiedShares();
    constexpr int kLength = 2000000;
    const AnsiString text = OSTREL(HexRandom)(kLength);
    ASSERT_EQ(text.Length(), kLength);
    std::array<int, 16> count{};
    for (char c : text.str()) {
        const char* digit = std::strchr("0123456789ABCDEF", c);
        ASSERT_TRUE(digit && c) << c;
        ++count[static_cast<size_t>(digit - "0123456789ABCDEF")];
    }
    // Within 2% of its share: about seven times the spread of a count this large, whatever
    // second seeds the draw; a draw that let a 7 stand before D, E or F (their share would be
    // 1/16, a 6 one of 1/8) or that favoured any digit is far outside.
    for (int d = 0; d < 16; ++d) {
        const double expected = share[static_cast<size_t>(d)] * kLength;
        EXPECT_NEAR(count[static_cast<size_t>(d)], expected, 0.02 * expected + 0.5) << "digit " << d;
    }
}

// Runs work in a child process under a resource limit; the child's exit code tells.
#define EXPECT_WITHIN_LIMIT(resource, extra, statement)                                     \
    EXPECT_EXIT(                                                                            \
        {                                                                                   \
            LimitResource(resource, extra);                                                 \
            statement;                                                                      \
            std::_Exit(0);                                                                  \
        },                                                                                  \
        testing::ExitedWithCode(0), "")

// Sets the soft and hard limit of the resource to its current use plus extra (address
// space in bytes, processor time in seconds).
void LimitResource(int resource, rlim_t extra) {
    rlim_t used = 0;
    if (resource == RLIMIT_AS) {
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    } else {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
    }
    const rlimit limit{used + extra, used + extra};
    if (setrlimit(resource, &limit) != 0) std::_Exit(2);
}

// A long text needs no more memory than the text itself; one that cannot be had is the
// empty text, not an error.
TEST(OstrelNumberTest, HexRandomWorksInTheSpaceOfItsResult) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs the address space that this limits";
#endif
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_WITHIN_LIMIT(RLIMIT_AS, 48u << 20, {
        if (OSTREL(HexRandom)(5000000).Length() != 5000000) std::_Exit(3);
    });
    EXPECT_WITHIN_LIMIT(RLIMIT_AS, 48u << 20, {
        if (OSTREL(HexRandom)(INT_MAX) != "") std::_Exit(3);
    });
}

// An empty fill adds nothing however often it is joined, and a result longer than any
// text can be gives the text back as it is.
TEST(OstrelNumberTest, FillStrWorksInTheTimeOfItsResult) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_WITHIN_LIMIT(RLIMIT_CPU, 2, {
        if (OSTREL(FillStr)("ab", "", INT_MAX, 1) != "ab") std::_Exit(3);
        if (OSTREL(FillStr)("ab", "xy", INT_MAX, 0) != "ab") std::_Exit(3);
        if (OSTREL(FillStr)("ab", "", INT_MIN, 1) != "ab") std::_Exit(3);
    });
}

TEST(OstrelNumberTest, S2Double) {
    struct Case {
        const char* text;
        long double expected;
    } const cases[] = {
        {"", 0},          {"460", 460},      {"462.12500", 462.125L}, {"459.99500", 459.995L}, {"-1.5", -1.5L},
        {".5", 0.5L},     {"5.", 5},         {"1.2.3", 0},            {"1.a", 0},              {" 12", 12},
        {"-7", -7},       {"99999999999.5", 0},  // too many digits for the 32-bit range
        // With a point the joined text must be decimal: no hexadecimal on either side.
        {"0.x1", 0},      {".$10", 0},       {"$1.0", 0},             {"0x1.5", 0},            {"-.$1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OSTREL(S2Double)(c.text), c.expected) << c.text;

    for (const char* bad : {"abc", "12 ", "12,5", "99999999999"}) {
        try {
            OSTREL(S2Double)(bad);
            ADD_FAILURE() << bad << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, AnsiString("'") + bad + "' is not a valid integer value");
        }
    }
}

}  // namespace
