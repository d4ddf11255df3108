/*
 * Runs the library's buffer and text exports over tables of inputs and compares both the results
 * and the bytes left in memory. Calls go through OSTREL, which binds the export by name from the
 * loaded library. Several of the functions write into the caller's buffer, so the tests also check
 * that a refused call leaves it unchanged. The return codes differ: 0 means found for
 * TakeLineFromBuf, nothing out of range for CharRange and hex digits only for ISHEX, while IsFloat
 * gives 1 for an accepted text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OstrelLibrary.h"

namespace {

// One search for pattern in source, asking for the count bytes that follow it. expected is 0 when
// the pattern and all those bytes are there, and 1 otherwise.
struct TakeLineCase {
    const char* what;
    std::string source;
    std::string pattern;
    int count;
    int expected;
    std::string copied;  // the bytes put behind the pattern when found
};

TEST(OstrelBufferTest, TakeLineFromBuf) {
    const std::string sixteen = "WABCdefghijklmno";
    // With the pattern at 4 in a source of 16 bytes, 8 bytes follow it, so asking for 12 fails and
    // asking for 8 succeeds. In "WWWAxy" the match starts at 1, so the failed try at 0 must not
    // skip over it.
    const TakeLineCase cases[] = {
        {"at 0 with 12 following", sixteen, "WABC", 12, 0, "defghijklmno"},
        {"at 4 with only 8 following", "0123WABCdefghijk", "WABC", 12, 1, ""},
        {"at 4 with 8 asked", "0123WABCdefghijk", "WABC", 8, 0, "defghijk"},
        {"overlapping candidates", "WWWAxy", "WWA", 2, 0, "xy"},
        {"first occurrence wins", "Ka1Kb2", "K", 2, 0, "a1"},
        {"one byte pattern at the very end", "abcK", "K", 1, 1, ""},
        {"one byte pattern, nothing asked", "abcK", "K", 0, 0, ""},
        {"empty source", "", "K", 0, 1, ""},
        {"bytes compared whole", std::string("\x80\x00z", 3), std::string("\x80\x00", 2), 1, 0, "z"},
        {"negative count", sixteen, "WABC", -1, 1, ""},
    };
    for (const auto& c : cases) {
        // The pattern lies at the front of the buffer and the result goes behind it, so there must
        // be room for count more bytes. A negative count adds no room. The '#' filler shows
        // whether anything was written.
        std::string buffer = c.pattern + std::string(c.count > 0 ? c.count : 0, '#');
        const std::string before = buffer;
        EXPECT_EQ(OSTREL(TakeLineFromBuf)(c.source.data(), static_cast<int>(c.source.size()), buffer.data(),
                                          static_cast<int>(c.pattern.size()), c.count),
                  c.expected)
            << c.what;
        if (c.expected == 0) EXPECT_EQ(buffer, c.pattern + c.copied) << c.what;
        else EXPECT_EQ(buffer, before) << c.what;
    }
}

TEST(OstrelBufferTest, TakeLineFromBufFindsRecordsInAnImage) {
    // 'W', address, 8, then 8 data bytes: the lookup the program does on its memory image.
    std::string image;
    // Makes four records of 12 bytes, 48 in all, whose second address byte is 0x00, 0x10, 0x20 and
    // 0x30 and whose data is eight times 'a', 'b', 'c' and 'd'.
    for (int block = 0; block < 4; ++block) {
        image += std::string{'W', 0x01, static_cast<char>(0x10 * block), 8};
        image += std::string(8, static_cast<char>('a' + block));
    }
    // The four header bytes are the pattern, and the eight bytes behind them receive the data.
    // 0x30 picks the fourth record.
    char record[12] = {'W', 0x01, 0x30, 8};
    ASSERT_EQ(OSTREL(TakeLineFromBuf)(image.data(), static_cast<int>(image.size()), record, 4, 8), 0);
    EXPECT_EQ(std::string(record + 4, 8), "dddddddd");
    // The last record is found only when the search length covers all of it.
    record[4] = 0;
    // The last header starts at 36 and ends before 40, so a length of 47 leaves only 7 of the 8
    // bytes asked for.
    EXPECT_EQ(OSTREL(TakeLineFromBuf)(image.data(), static_cast<int>(image.size()) - 1, record, 4, 8), 1);
}

TEST(OstrelBufferTest, CharRange) {
    // expected counts the characters outside low to high, with both ends allowed. In "1\0z" the
    // zero byte and the 'z' are outside, which gives 2 and shows that a zero byte does not end the
    // text. Bounds above 0x7F work too: 0xB0 lies between 0x80 and 0xC0.
    struct Case {
        std::string text;
        char low, high;
        int expected;
    } const cases[] = {
        {"0127", '0', '7', 0}, {"0a7", '0', '7', 1},  {std::string("1\0z", 3), '0', '7', 2},
        {"\xB0", '0', '9', 1}, {"", '0', '9', 0},     {"9", '0', '9', 0},
        {"/", '0', '9', 1},    {"\xB0", '\x80', '\xC0', 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSTREL(CharRange)(c.text.data(), static_cast<int>(c.text.size()), c.low, c.high), c.expected)
            << "'" << c.text << "'";
    }
    EXPECT_EQ(OSTREL(CharRange)("078", 2, '0', '7'), 0);  // only the first length characters
}

TEST(OstrelBufferTest, DQTFormat) {
    // text is what has been entered so far and key is the next character; a refused key is set to
    // 0 and an accepted one is left alone. After 'D' come octal digits, so "D12" takes '7' but not
    // '8', and "D123" takes 'N' or 'I' but no fourth digit. Without 'D', "6" refuses a point and
    // "67" takes it, and one digit may follow the point: "123." takes '4', but "123.4" refuses
    // '1'.
    struct Case {
        const char* text;
        char key;
        bool accepted;
    } const cases[] = {
        {"D12", '8', false}, {"D12", '7', true},  {"D123", 'N', true}, {"D123", 'I', true},
        {"D123", '5', false}, {"D", '.', false},  {"D123N", '3', true}, {"D1", 'N', false},
        {"", '.', false},    {"", 'D', true},     {"", '6', true},     {"", 'N', false},
        {"6", 'D', false},   {"6", '.', false},   {"67", '.', true},   {"123", '.', true},
        {"123.", '4', true}, {"123.", '.', false}, {"123.4", '1', false}, {"123.4", '\b', true},
        {"D123N", '\b', true}, {"", 'd', false},  {"", 'x', false},    {"12", 'I', false},
    };
    for (const auto& c : cases) {
        char key = c.key;
        OSTREL(DQTFormat)(c.text, static_cast<int>(std::strlen(c.text)), &key);
        EXPECT_EQ(key, c.accepted ? c.key : 0) << "'" << c.text << "' + '" << c.key << "'";
    }
}

TEST(OstrelBufferTest, ReplaceCharAndIsHex) {
    char text[] = "1.2.3";
    EXPECT_EQ(OSTREL(ReplaceChar)(text, '.', ','), text);
    EXPECT_STREQ(text, "1,2,3");
    // Old and new character are the same here. A loop that searched the text from the start after
    // each replacement would never end.
    EXPECT_STREQ(OSTREL(ReplaceChar)(text, ',', ','), "1,2,3");
    char cut[] = "a.b.c";
    OSTREL(ReplaceChar)(cut, '.', '\0');  // every one, though the text now ends early
    EXPECT_EQ(std::string(cut, 5), std::string("a\0b\0c", 5));

    struct Case {
        const char* text;
        int expected;
    } const hex[] = {{"09afAF", 0}, {"", 0}, {"12G", 1}, {"0x1F", 1}, {" 1", 1}};
    for (const auto& c : hex) EXPECT_EQ(OSTREL(ISHEX)(c.text), c.expected) << c.text;
}

TEST(OstrelBufferTest, PairSwapsReversalsAndIsFloat) {
    char pairs[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(OSTREL(OddEvenDigitTurnover)(pairs, 4), 0);
    EXPECT_EQ(std::string(pairs, 4), std::string("\x34\x12\x78\x56", 4));
    char odd[] = {1, 2, 3};
    // The last byte of an odd length has no partner, so the call returns -1 before it swaps any
    // pair.
    EXPECT_EQ(OSTREL(OddEvenDigitTurnover)(odd, 3), -1);
    EXPECT_EQ(std::string(odd, 3), std::string("\x01\x02\x03", 3));

    char letters[] = "ABCDEF";
    // The last argument is the start index and the one before it the length: 4 characters from
    // index 1 turn "BCDE" into "EDCB".
    OSTREL(TurnOverStr)(letters, 4, 1);
    EXPECT_STREQ(letters, "AEDCBF");
    // Works on the text left by the call above: 5 characters from index 0 turn "AEDCB" into
    // "BCDEA".
    OSTREL(TurnOverStr)(letters, 5, 0);
    EXPECT_STREQ(letters, "BCDEAF");

    // Unfinished entries such as an empty text, "+" or "." are accepted. Only length characters
    // are looked at, so "12a" passes with 2 and fails with 3.
    struct Case {
        const char* text;
        int length;
        int expected;
    } const floats[] = {
        {"-12.5", 5, 1}, {"1.2.3", 5, 0}, {"12a", 3, 0}, {"", 0, 1}, {"+", 1, 1},
        {".", 1, 1},     {"12a", 2, 1},   {"1-2", 3, 0}, {"+.5", 3, 1}, {" 1", 2, 0},
    };
    for (const auto& c : floats) EXPECT_EQ(OSTREL(IsFloat)(c.text, c.length), c.expected) << c.text;
}

TEST(OstrelBufferTest, StrInsert) {
    // Positions count from 1. Mode 1 counts from the left and inserts before that character, so 3
    // puts "xy" before 'C'. Mode 0 counts from the right and leaves position - 1 characters behind
    // the insert, so 3 leaves "DE". With 5 characters, 6 is the last position allowed and means
    // the far end.
    struct Case {
        int position;
        int mode;
        const char* expected;
    } const cases[] = {
        {3, 1, "ABxyCDE"}, {1, 1, "xyABCDE"}, {6, 1, "ABCDExy"},
        {3, 0, "ABCxyDE"}, {1, 0, "ABCDExy"}, {2, 0, "ABCDxyE"},
        {0, 1, "ABCDE"},   {7, 1, "ABCDE"},   // outside the limits: untouched
    };
    for (const auto& c : cases) {
        char dest[8] = "ABCDE";
        OSTREL(StrInsert)(dest, 5, "xy", 2, c.position, c.mode);
        // After an insert the 7 bytes are compared by count, so the check does not depend on a
        // closing zero.
        const std::string got = c.expected == std::string("ABCDE") ? std::string(dest) : std::string(dest, 7);
        EXPECT_EQ(got, c.expected) << "position " << c.position << " mode " << c.mode;
    }
}

TEST(OstrelBufferTest, EnCodeAndDeCode) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    std::string coded = bytes;
    OSTREL(EnCode)(coded.data(), 256);
    EXPECT_NE(coded, bytes);
    std::string decoded = coded;
    OSTREL(DeCode)(decoded.data(), 256);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(static_cast<unsigned char>(decoded[b]), b & 0x7F) << b;  // the top bit is lost
    }
    // Shifting within 8 bits and one fixed mask: 0 and 0x80 code alike.
    EXPECT_EQ(coded[0], coded[0x80]);
}

}  // namespace
