// The parts of the test mode that need no window: the access code settings, the entry
// command check, the tuning item table, and the settings the program ships with.
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <sstream>

#include "RowNames.h"
#include "TestModeKit.h"
#include "test/AccessCodes.h"
#include "test/TestFrames.h"
#include "test/TuningItems.h"
#include "vcl/core/IniFiles.h"

namespace {

using qxtest::PrintTo;

using testmode::AccessCodeSetting;
using testmode::AccessLevelFor;
using testmode::IsAccessCodeSetting;
using testmode::MatchesAccessCode;

// A setting with the minimum limits, quick to make and to check.
AnsiString QuickSetting(const AnsiString& code) {
    return AccessCodeSetting(code, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
}

// Whether setting holds the limits given (0: the same, 1: others, -1: no setting).
int LimitsDiffer(const AnsiString& setting, unsigned long long opsLimit, std::size_t memLimit) {
    return crypto_pwhash_str_needs_rehash(setting.c_str(), opsLimit, memLimit);
}

// One row: the text typed and the level AccessLevelFor must give for it, 0 when neither code
// matches.
struct TypedCase {
    const char* name;
    // A std::string and not a C string, so that the row ZeroByteAfter can carry a zero byte as
    // part of the typed text.
    std::string typed;
    int level;
};

// The comparison is exact: same length, same bytes, letter case significant, nothing trimmed.
const TypedCase kTyped[] = {
    {"LevelOneCode", kLevel1Code, 1},
    {"LevelTwoCode", kLevel2Code, 2},
    {"Empty", "", 0},
    {"OtherCase", "TUNER1", 0},
    {"OtherCaseOfLevelTwo", "aligner22", 0},
    {"LeadingBlank", " tuner1", 0},
    {"TrailingBlank", "ALIGNER22 ", 0},
    {"Prefix", "tuner", 0},
    {"Longer", "tuner11", 0},
    {"ZeroByteAfter", std::string(kLevel1Code) + '\0', 0},
    {"Unrelated", "secret", 0},
};

class AccessLevels : public testing::TestWithParam<TypedCase> {};

TEST_P(AccessLevels, FollowTheTypedTextExactly) {
    EXPECT_EQ(AccessLevelFor(GetParam().typed, kLevel1Setting, kLevel2Setting), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Typed, AccessLevels, testing::ValuesIn(kTyped),
                         qxtest::RowName{});

TEST(AccessCodeSettings, AreArgon2idHashesWithTheirOwnSaltAndLimits) {
    const AnsiString code = "k3y";
    const AnsiString setting = AccessCodeSetting(code);
    // Pos counts from 1 and gives 0 for text that is not found: the hash name must stand at the
    // very start, and the code itself must not occur in the setting.
    EXPECT_EQ(setting.Pos("$argon2id$"), 1);
    EXPECT_EQ(setting.Pos(code), 0);
    EXPECT_EQ(LimitsDiffer(setting, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    EXPECT_TRUE(IsAccessCodeSetting(setting));
    EXPECT_TRUE(MatchesAccessCode(setting, code));
    EXPECT_FALSE(MatchesAccessCode(setting, "k3Y"));

    const AnsiString quick = QuickSetting(code);
    EXPECT_EQ(LimitsDiffer(quick, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    EXPECT_TRUE(IsAccessCodeSetting(quick));
    EXPECT_TRUE(MatchesAccessCode(quick, code));
    EXPECT_NE(QuickSetting(code), quick);  // a new salt each time
}

TEST(AccessCodeSettings, MalformedOnesMatchNothing) {
    const std::string good = kLevel1Setting;
    const std::string sha256Form = "3d420ef34e9a3cba:" + std::string(64, 'a');  // the earlier salted digest
    // "$argon2id" is nine characters long; putting the eight of "$argon2i" in their place changes
    // the algorithm name and leaves the limits, salt and hash as they were.
    const std::string argon2i = QuickSetting(kLevel1Code).str().replace(0, 9, "$argon2i");
    // The good text with crypto_pwhash_STRBYTES more characters is longer than a libsodium hash
    // string can be, whatever the length of the good one.
    const std::string tooLong = good + std::string(crypto_pwhash_STRBYTES, 'A');
    // The search has to succeed, because replace throws std::out_of_range at npos. kLevel1Setting
    // must therefore keep a memory cost that begins with 8, as the minimum limit gives.
    const std::string badLimits = std::string(good).replace(good.find("m=8"), 3, "m=x");
    // Read as a C string this would look like the good setting, since the zero byte ends it there;
    // the check has to use the full length.
    const std::string withZero = good + std::string(1, '\0');
    for (const std::string& setting : {std::string(), std::string(kLevel1Code), sha256Form, argon2i,
                                       good.substr(0, good.size() / 2), badLimits, tooLong, withZero,
                                       " " + good}) {
        EXPECT_FALSE(IsAccessCodeSetting(setting)) << setting;
        EXPECT_FALSE(MatchesAccessCode(setting, kLevel1Code)) << setting;
        // An empty code is tried as well, so that an empty or broken setting cannot be matched by
        // typing nothing.
        EXPECT_FALSE(MatchesAccessCode(setting, "")) << setting;
    }
    // The unchanged setting passes both checks, which shows that the refusals above come from the
    // edits and not from a bad starting value.
    EXPECT_TRUE(IsAccessCodeSetting(good));
    EXPECT_TRUE(MatchesAccessCode(good, kLevel1Code));
}

// The codes the program is delivered with; nowhere else in the tests.
TEST(ShippedSettings, GrantTheDeliveredCodesWithoutHoldingThem) {
    const AnsiString deliveredLevel1 = "pumvo";
    const AnsiString deliveredLevel2 = "BRALOMETVQ47";
    const AnsiString file = AnsiString(QX_RESOURCE_TEMPLATES) + "/config.ini";
    TIniFile config(file);
    // With the empty default a missing key ends in a failure below: crypto_pwhash_str_needs_rehash
    // gives -1 for an empty string, not the expected 0.
    const AnsiString level1 = config.ReadString("default", "AccessCode1", "");
    const AnsiString level2 = config.ReadString("default", "AccessCode2", "");
    for (const AnsiString& setting : {level1, level2}) {
        EXPECT_EQ(LimitsDiffer(setting, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0)
            << setting.str();
    }
    EXPECT_EQ(AccessLevelFor(deliveredLevel1, level1, level2), 1);
    EXPECT_EQ(AccessLevelFor(deliveredLevel2, level1, level2), 2);
    EXPECT_EQ(config.ReadString("default", "TestModeCommand", ""), "TESTMOD");
    // The file is searched as raw text, so a code left in a comment or under another key is found
    // too. Both sides are in lower case, which also catches a code spelled with other capitals.
    std::ifstream in(file.str());
    std::stringstream text;
    text << in.rdbuf();
    const AnsiString content = AnsiString(text.str()).LowerCase();
    EXPECT_EQ(content.Pos(deliveredLevel1.LowerCase()), 0);
    EXPECT_EQ(content.Pos(deliveredLevel2.LowerCase()), 0);
}

TEST(TestModeCommand, IsSevenCapitalLetters) {
    EXPECT_TRUE(testmode::IsTestModeCommand("TESTMOD"));
    EXPECT_TRUE(testmode::IsTestModeCommand("AZAZAZA"));
    // The bad ones break one rule at a time: length 0, 6 or 8, small letters, a digit zero, a
    // blank, and a seventh byte outside ASCII.
    for (const char* bad : {"", "TESTMO", "TESTMODE", "testmod", "TESTM0D", "TEST MD", "TESTMO\x80"}) {
        EXPECT_FALSE(testmode::IsTestModeCommand(bad)) << bad;
    }
}

struct ItemCase {
    unsigned item;
    const char* name;
    int key;
    char letter;
    // Items 7, 8 and 9 send the value inverted, 255 - 200 = 55; the others send 200 as it is.
    int byteFor200;  // the value byte of the value 200
    bool narrow;
    bool twice;
};

// Key and letter alone do not identify an item: 10 and 12 share 0x14 and 'Q', 11 and 13 share 0x15
// and 'D', and only the narrow flag tells them apart.
const ItemCase kItems[] = {
    {0, "FrequencyTune", 0x17, 'f', 200, false, false},      {1, "HPowerLowestFreq", 0x11, 'P', 200, false, false},
    {2, "HPowerMiddleFreq", 0x11, 'R', 200, false, false},   {3, "HPowerHighestFreq", 0x11, 'S', 200, false, false},
    {4, "LPowerLowestFreq", 0x11, 'p', 200, false, false},   {5, "LPowerMiddleFreq", 0x11, 'r', 200, false, false},
    {6, "LPowerHighestFreq", 0x11, 's', 200, false, false},  {7, "Battery", 0x16, 'B', 55, false, false},
    {8, "SquelchTight", 0x12, 'M', 55, false, false},        {9, "SquelchOpen", 0x12, 'm', 55, false, true},
    {10, "QTDeviationWide", 0x14, 'Q', 200, false, false},   {11, "DQTDeviationWide", 0x15, 'D', 200, false, false},
    {12, "QTDeviationNarrow", 0x14, 'Q', 200, true, false},  {13, "DQTDeviationNarrow", 0x15, 'D', 200, true, false},
};

class TuningItemTable : public testing::TestWithParam<ItemCase> {};

TEST_P(TuningItemTable, GivesKeyNameCodesAndValueByte) {
    const ItemCase& c = GetParam();
    const testmode::TTuningItem* item = testmode::TuningItem(c.item);
    // A fatal check, because the lines after it read through the pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->keyName, c.name);
    EXPECT_EQ(item->keyCode, c.key);
    EXPECT_EQ(item->letter, static_cast<unsigned char>(c.letter));
    EXPECT_EQ(testmode::TuningValueByte(c.item, 200), c.byteFor200);
    EXPECT_EQ(item->narrow, c.narrow);
    EXPECT_EQ(item->keyTwice, c.twice);
    // The power items are the unbroken range 1 to 6, the rows with key 0x11; a new item put among
    // them would shift this range.
    EXPECT_EQ(testmode::IsPowerItem(c.item), c.item >= 1 && c.item <= 6);
}

INSTANTIATE_TEST_SUITE_P(All, TuningItemTable, testing::ValuesIn(kItems),
                         qxtest::RowName{});

// A plain TEST can use this suite name beside the TEST_P above, whose tests run under
// "All/TuningItemTable".
TEST(TuningItemTable, EndsAfterTheFourteenth) {
    EXPECT_EQ(testmode::TuningItem(14), nullptr);
    // -1 becomes the largest unsigned value, so this checks the far end of the range, not only the
    // first number past the table.
    EXPECT_EQ(testmode::TuningItem(static_cast<unsigned>(-1)), nullptr);
    // A number past the table has no inversion, so its value comes back unchanged. The two lines
    // below take the inverted item 7 to its ends: 0 gives 255 and 255 gives 0.
    EXPECT_EQ(testmode::TuningValueByte(14, 200), 200);
    EXPECT_EQ(testmode::TuningValueByte(7, 0), 255);
    EXPECT_EQ(testmode::TuningValueByte(7, 255), 0);
}

}  // namespace
