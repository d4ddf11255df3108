// The parts of the test mode that need no window: SHA-256, the access code settings, the
// entry command check, the tuning item table, and the settings the program ships with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestModeKit.h"
#include "test/AccessCodes.h"
#include "test/Sha256.h"
#include "test/TestFrames.h"
#include "test/TuningItems.h"
#include "vcl/core/IniFiles.h"

namespace {

using testmode::AccessCodeSetting;
using testmode::AccessLevelFor;
using testmode::MatchesAccessCode;

struct DigestCase {
    const char* name;
    std::string message;
    const char* digest;
};

const DigestCase kDigests[] = {
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    // 56 bytes: the length no longer fits the first block.
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"MillionA", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

class Sha256Vectors : public testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Vectors, GivesTheStandardDigest) {
    EXPECT_EQ(testmode::Sha256Hex(GetParam().message), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Standard, Sha256Vectors, testing::ValuesIn(kDigests),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedCase {
    const char* name;
    const char* typed;
    int level;
};

// The comparison is exact: same length, same bytes, letter case significant, nothing trimmed.
const TypedCase kTyped[] = {
    {"LevelOneCode", "pumvo", 1},
    {"LevelTwoCode", "BRALOMETVQ47", 2},
    {"Empty", "", 0},
    {"OtherCase", "PUMVO", 0},
    {"OtherCaseOfLevelTwo", "bralometvq47", 0},
    {"LeadingBlank", " pumvo", 0},
    {"TrailingBlank", "BRALOMETVQ47 ", 0},
    {"Prefix", "pumv", 0},
    {"Longer", "pumvoo", 0},
    {"Unrelated", "secret", 0},
};

class AccessLevels : public testing::TestWithParam<TypedCase> {};

TEST_P(AccessLevels, FollowTheTypedTextExactly) {
    const AnsiString level1 = AccessCodeSetting("0123abcd", kLevel1Code);
    const AnsiString level2 = AccessCodeSetting("feedbeef", kLevel2Code);
    EXPECT_EQ(AccessLevelFor(GetParam().typed, level1, level2), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Typed, AccessLevels, testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccessCodeSettings, HoldNeitherCodeNorItsPlainDigest) {
    const AnsiString setting = AccessCodeSetting("a1b2", "pumvo");
    EXPECT_EQ(setting.Pos("pumvo"), 0);
    EXPECT_EQ(setting.Pos(AnsiString(testmode::Sha256Hex("pumvo"))), 0);  // the salt is part of it
    EXPECT_TRUE(MatchesAccessCode(setting, "pumvo"));
    EXPECT_FALSE(MatchesAccessCode(AccessCodeSetting("c3d4", "pumvo"), "pumvx"));
}

TEST(AccessCodeSettings, MalformedOnesMatchNothing) {
    const std::string digest = testmode::Sha256Hex("saltpumvo");
    for (const char* setting : {"", "pumvo", ":pumvo", "salt:", "salt:1234", "salt;0000"}) {
        EXPECT_FALSE(MatchesAccessCode(setting, "pumvo")) << setting;
        EXPECT_FALSE(MatchesAccessCode(setting, "")) << setting;
    }
    EXPECT_FALSE(MatchesAccessCode(AnsiString("salt:" + digest.substr(1) + "g"), "pumvo"));
    EXPECT_TRUE(MatchesAccessCode(AnsiString("salt:" + digest), "pumvo"));
    EXPECT_TRUE(MatchesAccessCode(AnsiString("salt:" + AnsiString(digest).UpperCase().str()), "pumvo"));
}

TEST(ShippedSettings, GrantTheDeliveredCodesWithoutHoldingThem) {
    const AnsiString file = AnsiString(QX_RESOURCE_TEMPLATES) + "/config.ini";
    TIniFile config(file);
    const AnsiString level1 = config.ReadString("default", "AccessCode1", "");
    const AnsiString level2 = config.ReadString("default", "AccessCode2", "");
    EXPECT_EQ(AccessLevelFor(kLevel1Code, level1, level2), 1);
    EXPECT_EQ(AccessLevelFor(kLevel2Code, level1, level2), 2);
    EXPECT_EQ(config.ReadString("default", "TestModeCommand", ""), "TESTMOD");
    std::ifstream in(file.str());
    std::stringstream text;
    text << in.rdbuf();
    const AnsiString content = AnsiString(text.str()).LowerCase();
    EXPECT_EQ(content.Pos(AnsiString(kLevel1Code).LowerCase()), 0);
    EXPECT_EQ(content.Pos(AnsiString(kLevel2Code).LowerCase()), 0);
}

TEST(TestModeCommand, IsSevenCapitalLetters) {
    EXPECT_TRUE(testmode::IsTestModeCommand("TESTMOD"));
    EXPECT_TRUE(testmode::IsTestModeCommand("AZAZAZA"));
    for (const char* bad : {"", "TESTMO", "TESTMODE", "testmod", "TESTM0D", "TEST MD", "TESTMO\x80"}) {
        EXPECT_FALSE(testmode::IsTestModeCommand(bad)) << bad;
    }
}

struct ItemCase {
    unsigned item;
    const char* name;
    int key;
    char letter;
    int byteFor200;  // the value byte of the value 200
    bool narrow;
    bool twice;
};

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
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->keyName, c.name);
    EXPECT_EQ(item->keyCode, c.key);
    EXPECT_EQ(item->letter, static_cast<unsigned char>(c.letter));
    EXPECT_EQ(testmode::TuningValueByte(c.item, 200), c.byteFor200);
    EXPECT_EQ(item->narrow, c.narrow);
    EXPECT_EQ(item->keyTwice, c.twice);
    EXPECT_EQ(testmode::IsPowerItem(c.item), c.item >= 1 && c.item <= 6);
}

INSTANTIATE_TEST_SUITE_P(All, TuningItemTable, testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TuningItemTable, EndsAfterTheFourteenth) {
    EXPECT_EQ(testmode::TuningItem(14), nullptr);
    EXPECT_EQ(testmode::TuningItem(static_cast<unsigned>(-1)), nullptr);
    EXPECT_EQ(testmode::TuningValueByte(14, 200), 200);
    EXPECT_EQ(testmode::TuningValueByte(7, 0), 255);
    EXPECT_EQ(testmode::TuningValueByte(7, 255), 0);
}

}  // namespace
