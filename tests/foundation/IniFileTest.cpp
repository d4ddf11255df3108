/*
 * Checks ini file access at two levels: TIniFile working on real files in a temporary folder, and
 * ProfileFile working on a text in memory. Most cases start from one sample text, call a read or
 * write, and compare the result with the exact bytes of the file, so comments, blanks and line
 * ends count too. Section and key names match without regard to case throughout.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Printers.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/ProfileFile.h"

namespace {

// Each oddity serves a case below: blanks around a name, matched, unmatched and doubled quotes, a
// line without an equals sign, an empty value, and Port in two sections. Changing a line means
// changing the expected texts of several tests.
const char* const kSample =
    "; settings of the radio\n"
    "[Default]\n"
    "  Port = COM1  \n"
    "Name=\"  quoted  \"\n"
    "Single='x'\n"
    "Half=\"open\n"
    "Twice=\"\"a\"\"\n"
    "garbage line without equals\n"
    "Empty=\n"
    "\n"
    "; next section\n"
    "[ModelType]\n"
    "Z=1\n"
    "a=2\n"
    "M=3\n"
    "Port=9\n";

class IniFileTest : public ::testing::Test {
protected:
    // Written under one spelling and opened under another, so every test also relies on the path
    // being matched regardless of case and with a backslash.
    void SetUp() override { dir.Write("Resource/Config.ini", kSample); }
    std::string File() const { return dir.Read("Resource/Config.ini"); }
    // Must stay declared before ini, whose initializer uses it.
    TempDir dir;
    // Constructed before SetUp writes the file, so the content has to be read when a call needs
    // it; tests that rewrite the file midway depend on this as well.
    TIniFile ini{AnsiString(dir / "resource\\CONFIG.INI")};
};

TEST_F(IniFileTest, ReadsAsTheProfileFunctionsDo) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } const cases[] = {
        {"default", "PORT", "COM1"},         // blanks around name and value removed
        {"Default", "Name", "  quoted  "},   // one pair of quotes removed, inner blanks kept
        {"Default", "Single", "x"},
        {"Default", "Half", "\"open"},       // unmatched quote stays
        {"Default", "Twice", "\"a\""},      // only one pair
        {"Default", "Empty", ""},
        {"MODELTYPE", "port", "9"},          // same key name in another section
        {"Default", "garbage line without equals", "<def>"},
        {"Default", "Missing", "<def>"},
        {"Nowhere", "Port", "<def>"},
    };
    // The default is a text the sample does not contain, which tells a missing key from one with
    // an empty value.
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, ListsNamesInFileOrder) {
    TStringList keys;
    // ReadSection has to replace what the list held, so this entry must be gone afterwards, and an
    // unknown section must leave the list empty.
    keys.Add("stale");
    ini.ReadSection("modeltype", &keys);
    EXPECT_EQ(keys.Text(), "Z\na\nM\nPort\n");
    TStringList sections;
    ini.ReadSections(&sections);
    EXPECT_EQ(sections.Text(), "Default\nModelType\n");
    TStringList values;
    ini.ReadSectionValues("Default", &values);
    // Values come out with blanks and one pair of quotes removed, and the line without an equals
    // sign is skipped.
    EXPECT_EQ(values.Text(), "Port=COM1\nName=  quoted  \nSingle=x\nHalf=\"open\nTwice=\"a\"\nEmpty=\n");
    ini.ReadSection("Nowhere", &keys);
    EXPECT_EQ(keys.Count, 0);
}

TEST_F(IniFileTest, ExistenceQueries) {
    dir.Write("Resource/Config.ini", std::string(kSample) + "[Bare]\n");
    EXPECT_TRUE(ini.SectionExists("MODELTYPE"));
    EXPECT_FALSE(ini.SectionExists("Bare"));  // a section counts once it holds a key
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
    EXPECT_TRUE(ini.ValueExists("default", "empty"));
    EXPECT_FALSE(ini.ValueExists("default", "missing"));
}

TEST_F(IniFileTest, WritesEditInPlaceAndKeepEverythingElse) {
    ini.WriteString("DEFAULT", "port", "COM3");
    ini.WriteString("ModelType", "New", "4");
    ini.WriteInteger("Default", "Count", -7);
    ini.WriteBool("Added", "Flag", true);
    // Replacing a value keeps the indent, the name's spelling and the blanks around the equals
    // sign. A new key goes after the section's last key, so Count comes before the blank line. A
    // new section goes to the end of the file.
    EXPECT_EQ(File(),
              "; settings of the radio\n"
              "[Default]\n"
              "  Port = COM3\n"
              "Name=\"  quoted  \"\n"
              "Single='x'\n"
              "Half=\"open\n"
              "Twice=\"\"a\"\"\n"
              "garbage line without equals\n"
              "Empty=\n"
              "Count=-7\n"
              "\n"
              "; next section\n"
              "[ModelType]\n"
              "Z=1\n"
              "a=2\n"
              "M=3\n"
              "Port=9\n"
              "New=4\n"
              "[Added]\n"
              "Flag=1\n");
    EXPECT_EQ(ini.ReadInteger("default", "count", 0), -7);
    EXPECT_TRUE(ini.ReadBool("added", "flag", false));
}

TEST_F(IniFileTest, NumbersAndFlagsFallBackToDefaults) {
    // 0x1F reads as 31 and the blanks around 5 are dropped, but 12a is not taken as 12: it gives
    // the default, for flags as well as numbers.
    dir.Write("Resource/Config.ini", "[N]\nhex=0x1F\nbad=12a\nzero=0\nblank= 5 \n");
    EXPECT_EQ(ini.ReadInteger("N", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("N", "bad", -1), -1);
    EXPECT_EQ(ini.ReadInteger("N", "blank", -1), 5);
    EXPECT_EQ(ini.ReadInteger("N", "missing", 8), 8);
    EXPECT_FALSE(ini.ReadBool("N", "zero", true));
    EXPECT_TRUE(ini.ReadBool("N", "missing", true));
    EXPECT_TRUE(ini.ReadBool("N", "bad", true));
}

TEST_F(IniFileTest, DeleteAndErase) {
    ini.DeleteKey("default", "NAME");
    ini.EraseSection("modeltype");
    EXPECT_FALSE(ini.ValueExists("Default", "Name"));
    EXPECT_TRUE(ini.ValueExists("Default", "Single"));
    EXPECT_FALSE(ini.SectionExists("ModelType"));
    EXPECT_EQ(File().find("[ModelType]"), std::string::npos);
    // The comment stands above the header and so counts as part of the section before; erasing
    // ModelType leaves it.
    EXPECT_NE(File().find("; next section"), std::string::npos);
    TIniFile absent((dir / "absent.ini").c_str());
    absent.DeleteKey("a", "b");
    absent.EraseSection("a");
    EXPECT_FALSE(dir.Exists("absent.ini"));  // nothing to remove, nothing written
}

TEST_F(IniFileTest, WriteCreatesFileAndKeepsLineEndings) {
    TIniFile fresh((dir / "Resource\\CurrentSet.ini").c_str());
    // Reading a file that does not exist gives the default; the first write creates it.
    EXPECT_EQ(fresh.ReadString("default", "modelinfo", "none"), "none");
    fresh.WriteString("default", "modelinfo", "2");
    EXPECT_EQ(dir.Read("Resource/CurrentSet.ini"), "[default]\nmodelinfo=2\n");

    dir.Write("dos.ini", "[s]\r\na=1\r\n");
    TIniFile dos((dir / "dos.ini").c_str());
    // The added line takes the CR LF ending that the file already uses.
    dos.WriteString("s", "b", "2");
    EXPECT_EQ(dir.Read("dos.ini"), "[s]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFileTest, RefusedWriteRaisesAndChangesNothing) {
    const std::string path = dir / "Resource/Config.ini";
    chmod(path.c_str(), 0444);
    // The message repeats the name as it was given to TIniFile, not the path found on disk.
    const AnsiString name(dir / "resource\\CONFIG.INI");
    try {
        ini.WriteString("Default", "Port", "COM2");
        ADD_FAILURE() << "write to a read-only file succeeded";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message, "Unable to write to " + name);
    }
    EXPECT_EQ(File(), kSample);

    TIniFile noFolder((dir / "NoSuchFolder\\x.ini").c_str());
    // A missing folder is an error and is not created on the way.
    EXPECT_THROW(noFolder.WriteString("a", "b", "c"), EIniFileException);
    EXPECT_FALSE(dir.Exists("NoSuchFolder"));
}

TEST(ProfileFileTest, LongKeyListsAreCutAsByTheSectionQuery) {
    // 2000 names of 9 bytes with their zero bytes do not fit 16384 bytes.
    std::string text = "[big]\n";
    // Counting from 100000 keeps the names equally long, key100000 to key101999: 10 bytes each
    // with the zero, 20000 in total.
    for (int i = 0; i < 2000; ++i) text += "key" + std::to_string(100000 + i) + "=v\n";
    TempDir dir;
    dir.Write("big.ini", text);
    TIniFile ini((dir / "big.ini").c_str());
    TStringList keys;
    ini.ReadSection("big", &keys);
    // 1638 whole names take 16380 bytes; the 1639th is cut to the 2 bytes left before the two zeros.
    ASSERT_EQ(keys.Count, 1639);
    // The last name that fits whole; the entry after it is the cut one.
    EXPECT_EQ(keys.Strings[1637], "key101637");
    EXPECT_EQ(keys.Strings[1638], "ke");
}

// The byte order mark must not hide the first section, and it stays in the text. Replacing a value
// adds no final line break, but appending a section first ends the open line.
TEST(ProfileFileTest, KeepsByteOrderMarkAndMissingFinalLineBreak) {
    ProfileFile profile("\xEF\xBB\xBF[s]\na=1");
    EXPECT_EQ(profile.Value("S", "A").value_or("?"), "1");
    profile.SetValue("s", "a", "2");
    EXPECT_EQ(profile.Text(), "\xEF\xBB\xBF[s]\na=2");
    profile.SetValue("t", "b", "3");
    EXPECT_EQ(profile.Text(), "\xEF\xBB\xBF[s]\na=2\n[t]\nb=3\n");
}

}  // namespace
