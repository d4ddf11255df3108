// Frequency and code texts, the hex converter and the model codes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "RowNames.h"
#include "TestSupport.h"
#include "codec/FreqText.h"
#include "codec/HexText.h"
#include "codec/ModelCodes.h"
#include "codec/QtDqtText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MessageHook.h"
#include "vcl/core/SysUtils.h"

using namespace codec;

namespace {

// Collects the message boxes shown while it lives.
class MessageRecorder {
public:
    // Recorders must end in the reverse order of their start, as each puts back the handler it
    // found.
    MessageRecorder() {
        // Register returns the handler it replaces. The new one captures this, so it must not
        // outlive the recorder.
        previous_ = MessageSeam().Register([this](const AnsiString& text) { shown.push_back(text.str()); });
    }
    ~MessageRecorder() { MessageSeam().Register(previous_); }
    std::vector<std::string> shown;

private:
    MessageHandler previous_;
};

// The bytes are written as hex digits from the last to the first, with a point after the third
// digit: 50 12 00 46 reads 46 00 12 50 and becomes 460.01250.
TEST(FormatFreq, BytesLeastSignificantFirstToNineCharacters) {
    struct Case { const char* bytes; const char* text; } cases[] = {
        {"50 12 00 46", "460.01250"},
        {"00 25 01 46", "460.12500"},
        {"00 00 00 00", "000.00000"},
        {"FF FF FF FF", "FFF.FFFFF"},  // no BCD: the hex digits show
        {"95 99 99 99", "999.99995"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFreq(Bytes(c.bytes).data()), c.text) << c.bytes;
}

// The point is dropped and the digits are taken in pairs from the left, the first pair going into
// the last byte: 460.12500 gives 46 01 25 00, stored as 00 25 01 46.
TEST(FreqTextToBcd, DigitPairsStoredLastFirst) {
    struct Case { const char* text; int count; const char* bytes; } cases[] = {
        {"460.12500", 4, "00 25 01 46"},
        {"465.00500", 4, "00 05 50 46"},
        {"460.1", 4, "00 00 01 46"},  // pairs the text lacks are 00
        {"50.00", 2, "00 50"},
        {"07.50", 2, "50 07"},
        {"", 4, "00 00 00 00"},
    };
    for (const Case& c : cases) {
        // The 0xAA filling shows that bytes which end as 00 were really written.
        unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        FreqTextToBcd(c.text, c.count, out);
        EXPECT_EQ(Hex(out, c.count), c.bytes) << c.text;
    }
}

TEST(FreqTextToBcd, NoHexDigitsGiveZerosAfterTheMessage) {
    MessageRecorder messages;
    unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // One foreign character voids the whole text: even the good pair 46 in front of it is not
    // kept.
    FreqTextToBcd("46x.12500", 4, out);
    EXPECT_EQ(Hex(out, 4), "00 00 00 00");
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Invalid char exist!"});
}

// Result 1 means the text qualifies. Only the fourth character may be a point, and a digit may
// stand there too, so "4601" passes while "46.01" fails on its third character.
TEST(IsFreqText, DigitsWithAnOptionalPointInFourthPlace) {
    struct Case { const char* text; int result; } cases[] = {
        {"", 1}, {"460", 1}, {"460.", 1}, {"460.01250", 1}, {"4601", 1},
        {"46.01", 0}, {"460.0.1", 0}, {"460,0125", 0}, {"FFF.FFFFF", 0}, {"46a", 0}, {".460", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFreqText(c.text), c.result) << c.text;
}

TEST(ReplaceTextChar, EveryOccurrenceOrNothingWhenEqual) {
    EXPECT_EQ(ReplaceTextChar("1.2.3", '.', ','), "1,2,3");
    // Replacing a character with itself has to end with the text unchanged, which a loop that
    // searches until none is left would never do.
    EXPECT_EQ(ReplaceTextChar("1.2.3", '.', '.'), "1.2.3");
    EXPECT_EQ(ReplaceTextChar("abc", 'x', 'y'), "abc");
}

// The word is low byte first, so 85 08 is 0885. One leading zero goes and the last digit follows
// the point, giving 88.5. A first digit of 8 or C marks a D code, ending in N or I: 54 87 is 8754,
// hence D754N. Only FFFF is the none word.
TEST(FormatQtDqt, WordToTextInTheCurrentLanguage) {
    struct Case { const char* bytes; int language; const char* text; } cases[] = {
        {"FF FF", 0, "NONE"}, {"FF FF", 1, "无"},
        {"85 08", 0, "88.5"}, {"70 06", 0, "67.0"}, {"18 13", 0, "131.8"}, {"41 25", 1, "254.1"},
        {"23 80", 0, "D023N"}, {"23 C0", 0, "D023I"}, {"54 87", 0, "D754N"},
        {"FF 00", 0, "0F.F"}, {"00 FF", 0, "FF0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatQtDqt(Bytes(c.bytes).data(), c.language), c.text) << c.bytes;
}

// The reverse of FormatQtDqt, with the high digits first: 88.5 is padded to 0885, and D754I
// becomes C754. The answer "0" stands for a text that has no form in the current language.
TEST(ParseQtDqt, TextToFourHexDigits) {
    struct Case { const char* text; int language; const char* word; } cases[] = {
        {"NONE", 0, "FFFF"}, {"无", 1, "FFFF"},
        {"NONE", 1, "0"}, {"无", 0, "0"},  // only the current language's none word counts
        {"D023N", 0, "8023"}, {"D754I", 0, "C754"}, {"D023I", 1, "C023"},
        {"88.5", 0, "0885"}, {"67.0", 0, "0670"}, {"131.8", 0, "1318"}, {"254.1", 0, "2541"}, {"100.0", 0, "1000"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseQtDqt(c.text, c.language), c.word) << c.text;
}

// The bytes are the word of ParseQtDqt with the low one first: 0885 is stored as 85 08. A text for
// which that gives "0" is stored as FF FF, the same as none.
TEST(EncodeQtDqtWord, LowByteFirstAndFFFFForTextsOfNoForm) {
    struct Case { const char* text; int language; const char* bytes; } cases[] = {
        {"88.5", 0, "85 08"}, {"131.8", 0, "18 13"}, {"D023N", 0, "23 80"}, {"D023I", 0, "23 C0"},
        {"NONE", 0, "FF FF"}, {"无", 1, "FF FF"},
        {"无", 0, "FF FF"},   // the other language's none word
        {"NONE", 1, "FF FF"},
        {"D1", 0, "FF FF"}, {"", 0, "FF FF"},
    };
    for (const Case& c : cases) {
        unsigned char out[2] = {0xAA, 0xAA};
        EncodeQtDqtWord(c.text, c.language, out);
        EXPECT_EQ(Hex(out, 2), c.bytes) << c.text;
    }
}

TEST(EncodeQtDqtWord, ACodeWithAForeignCharacterIsNoCode) {
    MessageRecorder messages;
    unsigned char out[2] = {0xAA, 0xAA};
    // The text has the length and the ends of a D code, so it gets as far as the hex conversion,
    // which shows the message and yields no bytes.
    EncodeQtDqtWord("D0X3N", 0, out);
    EXPECT_EQ(Hex(out, 2), "FF FF");
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Invalid char exist!"});
}

// A single digit becomes a whole byte, A giving 0A, but the odd digit at the end of a longer text
// is dropped, ABC giving AB. A character that is no hex digit empties the whole result, so the 12
// in 0x12 is lost too.
TEST(HexText, CountsWhatTheSerialComponentConverts) {
    struct Case { const char* hex; const char* bytes; const char* message; } cases[] = {
        {"A", "0A", nullptr}, {"FFFF", "FF FF", nullptr}, {"ABC", "AB", nullptr}, {"ab", "AB", nullptr},
        {"", "", nullptr}, {"G", "", "Invalid char exist!"}, {"0x12", "", "Invalid char exist!"},
    };
    for (const Case& c : cases) {
        // A recorder for each case keeps the counts apart.
        MessageRecorder messages;
        EXPECT_EQ(Hex(Hex2Bytes(c.hex)), c.bytes) << c.hex;
        EXPECT_EQ(messages.shown.size(), c.message ? 1u : 0u) << c.hex;
        // The expectation above does not stop the test, so the list is checked before its first
        // entry is read.
        if (c.message && !messages.shown.empty()) {
            EXPECT_EQ(messages.shown[0], c.message);
        }
    }
    MessageRecorder messages;
    EXPECT_TRUE(Hex2Bytes(AnsiString::StringOfChar('0', 2048)).empty());
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too long Hex String!"});
    // 2047 digits are the most accepted: 1023 pairs are converted and the last digit is dropped.
    EXPECT_EQ(Hex(Hex2Bytes(AnsiString::StringOfChar('1', 2047))), Hex(std::vector<unsigned char>(1023, 0x11)));
    EXPECT_EQ(ByteHex(0x0A), "0A");
    EXPECT_EQ(ByteHex(0xFF), "FF");
}

TEST(ModelCodes, BothDirectionsOfTheTable) {
    const unsigned codes[] = {0xF1, 0xF0, 0xFE, 0xFD, 0xF8, 0xF4, 0xFC};
    for (unsigned i = 0; i < 7; ++i) {
        EXPECT_EQ(ModelCode(i), codes[i]);
        // Index and code must lead back to each other, so no code may stand in the table twice.
        EXPECT_EQ(ModelIndexFromCode(codes[i]), i);
    }
    EXPECT_EQ(ModelCode(7), 0xFFu);
    // As an unsigned number, -1 is the largest there is, so it lies past the end of the table just
    // as 7 does.
    EXPECT_EQ(ModelCode(static_cast<unsigned>(-1)), 0xFFu);
    EXPECT_EQ(ModelIndexFromCode(0xF2), 255u);
    EXPECT_EQ(ModelIndexFromCode(0xFF), 255u);
    // The low byte F1 is in the table, so a lookup that cut the code to a byte would wrongly find
    // index 0.
    EXPECT_EQ(ModelIndexFromCode(0x1F1), 255u);
}

// The raster is made of the multiples of 5 kHz and of 6.25 kHz. A whole number of kHz goes down
// even when the point above is nearer: 460009000 gives 460005000. Any other value goes to the
// nearest point, and 460005625, with 625 Hz to either side, takes the lower.
TEST(SnapToChannelRaster, RasterPointsStayOthersMove) {
    struct Case { long long hz, expected; } cases[] = {
        {460000000, 460000000}, {460006250, 460006250}, {460010000, 460010000},
        {460003000, 460000000}, {460009000, 460005000},  // whole kHz: down to 5 kHz
        {460000300, 460000000},                          // fractions: the nearest point
        {460006300, 460006250},
        {460004900, 460005000},
        {460005625, 460005000},  // equally near 460.005 and 460.00625: the lower
        {460008125, 460006250},  // equally near 460.00625 and 460.01: the lower
        {-12345678, -12345000},
    };
    for (const Case& c : cases) EXPECT_EQ(SnapToChannelRaster(c.hz), c.expected) << c.hz;
}

class NormalizeFreqTest : public ::testing::Test {
protected:
    // The library and the conversion routines each have a separator of their own, so a test has to
    // set both.
    void SetUp() override {
        TestDecimal = '.';
        SetDecimalSeparator('.');
    }
    // Both are globals, and a comma left behind would change the tests that follow.
    void TearDown() override {
        TestDecimal = '.';
        SetDecimalSeparator('.');
    }
    AnsiString Normalize(const char* text) {
        TTextBox edit(text);
        NormalizeFreq(edit, Library(), decimal);
        return edit.GetText();
    }
    // NormalizeFreq stores here the separator it got from the library, 0 if there was none.
    char decimal = 0;
};

TEST_F(NormalizeFreqTest, TidiesAndPutsOnTheRaster) {
    // Short entries are filled up or scaled towards three whole digits: 4 gives 400 and 4.5 gives
    // 450. The fourth character is taken as the point, so 4601 is read as 460 and 9.99 as 9.9,
    // which ends as 990. Zeros at the end are dropped, and a frequency of zero empties the edit.
    struct Case { const char* typed; const char* result; } cases[] = {
        {"460.003", "460"}, {"460.009", "460.005"}, {"460", "460"}, {"460.0125", "460.0125"},
        {"460.010", "460.01"}, {"999.996", "999.995"}, {"999.99500", "999.995"}, {"000", ""}, {"", ""},
        {"4.5", "450"}, {"465.5", "465.5"}, {"4", "400"}, {"46", "460"}, {"4601", "460"},
        {"9.99", "990"}, {"460.00625", "460.00625"}, {"460.12500", "460.125"},
        {"460.0063", "460.00625"}, {"460.0003", "460"}, {"460.005625", "460.005"}, {"460.008125", "460.00625"},
    };
    for (const Case& c : cases) EXPECT_EQ(Normalize(c.typed), c.result) << c.typed;
}

TEST_F(NormalizeFreqTest, CommaLocaleEndsWithAPoint) {
    TestDecimal = ',';
    SetDecimalSeparator(',');
    // A point is accepted as typed and also comes back, although the conversion in between works
    // with the comma.
    EXPECT_EQ(Normalize("460.0125"), "460.0125");
    EXPECT_EQ(decimal, ',');
    TestDecimal = 0;  // no separator known: the fourth character still becomes a point
    EXPECT_EQ(Normalize("465.5"), "465.5");
    EXPECT_EQ(decimal, 0);
}

TEST_F(NormalizeFreqTest, NoNumberStopsWithTheConversionError) {
    // Two characters are filled up to three before the conversion, and the edit is not put back
    // when that throws.
    TTextBox edit("4a");
    EXPECT_THROW(NormalizeFreq(edit, Library(), decimal), EConvertError);
    EXPECT_EQ(edit.GetText(), "4a0");  // the text of the step that failed
}

// What a frequency edit holds once left: the typed text normalised, then written in full.
// A row without typed text gives the routine its text directly.
struct FullTextRow {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Null skips the normalising, for texts that are meant for FullFreqText alone.
    const char* typed;
    // Serves twice: as the result expected of NormalizeFreq and as the input of FullFreqText.
    const char* normalized;
    const char* full;
};
using qxtest::PrintTo;

// Inherits the set-up and clean-up of the separators; the parameter adds the row and the separator
// to use.
class FullFreqTextTest : public NormalizeFreqTest,
                         public testing::WithParamInterface<std::tuple<FullTextRow, char>> {};

TEST_P(FullFreqTextTest, IsEmptyOrThreeDigitsPointFiveDigits) {
    const auto& [row, separator] = GetParam();
    TestDecimal = separator;
    SetDecimalSeparator(separator);
    if (row.typed) {
        EXPECT_EQ(Normalize(row.typed), row.normalized);
    }
    // Takes the row's constant and not the text computed above, so a fault in normalising does not
    // show up here as well. Texts of another form pass unchanged, such as 1000, -5 or 1E-5.
    EXPECT_EQ(FullFreqText(row.normalized), row.full);
}

// The 20 rows run with each of the two separators, 40 tests in all, and the expected texts are the
// same for both.
INSTANTIATE_TEST_SUITE_P(
    Rows, FullFreqTextTest,
    testing::Combine(
        testing::Values(FullTextRow{"HundredthsOfAMegahertzScaledToTens", "000.05", "50", "050.00000"},
                        FullTextRow{"ThousandthsScaledToTens", "000.063", "63", "063.00000"},
                        FullTextRow{"TenThousandthsScaledToUnits", "000.0063", "6.3", "006.30000"},
                        FullTextRow{"SmallestTypedFrequency", "000.00001", "0.01", "000.01000"},
                        FullTextRow{"OneDigitIsHundreds", "4", "400", "400.00000"},
                        FullTextRow{"TwoDigitsAreHundreds", "46", "460", "460.00000"},
                        FullTextRow{"WholeMegahertz", "460", "460", "460.00000"},
                        FullTextRow{"WholeKilohertzDownToTheFiveKilohertzPoint", "460.009", "460.005", "460.00500"},
                        FullTextRow{"BelowFiveKilohertzDownToWhole", "460.003", "460", "460.00000"},
                        FullTextRow{"SixPointTwoFiveRasterPoint", "460.0125", "460.0125", "460.01250"},
                        FullTextRow{"FiveDecimalsStay", "460.00625", "460.00625", "460.00625"},
                        FullTextRow{"OneDecimal", "465.5", "465.5", "465.50000"},
                        FullTextRow{"UpperClamp", "999.996", "999.995", "999.99500"},
                        FullTextRow{"ZeroIsEmpty", "000", "", ""},
                        FullTextRow{"EmptyStaysEmpty", "", "", ""},
                        FullTextRow{"FourWholeDigitsStay", nullptr, "1000", "1000"},
                        FullTextRow{"SixDecimalsStay", nullptr, "460.123456", "460.123456"},
                        FullTextRow{"SignStays", nullptr, "-5", "-5"},
                        FullTextRow{"ExponentStays", nullptr, "1E-5", "1E-5"},
                        FullTextRow{"CommaStays", nullptr, "460,5", "460,5"}),
        testing::Values('.', ',')),
    [](const testing::TestParamInfo<std::tuple<FullTextRow, char>>& info) {
        // The suffix keeps the two runs of a row apart, as test names must be unique:
        // TwoDigitsAreHundreds_Comma and TwoDigitsAreHundreds_Point.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ',' ? "_Comma" : "_Point");
    });

}  // namespace
