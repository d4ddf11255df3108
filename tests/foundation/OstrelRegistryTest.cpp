/*
 * Drives the registry functions of the Ostrel library against a store in a temporary folder. What
 * the library writes is checked from three sides: read back through the library, looked up through
 * TRegistry, and compared as the raw text of the .reg file. The base fixture redirects
 * XDG_CONFIG_HOME, so a test starts with an empty store and must create the keys it needs. The
 * fixture derived from it also clears the locale variables, because GetDecimal falls back to the
 * locale when the registry has no setting. The table at the end sends awkward names and values
 * through one common test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "OstrelLibrary.h"
#include "Printers.h"
#include "RowNames.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Registry.h"

namespace {

// The library takes the root as an int. 0x80000001 is too large for a signed 32-bit int, so the
// cast turns it into -2147483647 with the same bits.
const int kCurrentUser = static_cast<int>(0x80000001u);
const int kLocalMachine = static_cast<int>(0x80000002u);

class OstrelRegistryTest : public ::testing::Test {
protected:
    // Asks through a fresh TRegistry, so the answer does not depend on a key the library or an
    // earlier check had open.
    bool KeyExists(HKEY root, const char* path) {
        TRegistry reg;
        reg.RootKey = root;
        return reg.KeyExists(path);
    }
    // A key that cannot be opened gives "<no key>", which keeps it apart from a value that is
    // missing or empty.
    AnsiString Value(HKEY root, const char* path, const char* name) {
        TRegistry reg;
        reg.RootKey = root;
        return reg.OpenKeyReadOnly(path) ? reg.ReadString(name) : AnsiString("<no key>");
    }
    // Must stay above xdg: members are built in order, so the folder exists when its path goes
    // into the variable, and the variable is restored before the folder is removed.
    TempDir config;
    EnvGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};
};

// A relative path under the current user lands below MyApplication, a leading backslash starts at
// the root instead, and a local machine path gets no prefix. The section becomes the last key of
// the path.
TEST_F(OstrelRegistryTest, WritePlacesValuesAsTheRootAndPathSay) {
    struct Case {
        int root;
        const char* key;
        HKEY storedRoot;
        const char* storedPath;
    } const cases[] = {
        {kCurrentUser, "Software\\Test", HKEY_CURRENT_USER, "MyApplication\\Software\\Test\\S"},
        {kLocalMachine, "Software\\Test", HKEY_LOCAL_MACHINE, "Software\\Test\\S"},
        {kCurrentUser, "\\Software\\Test", HKEY_CURRENT_USER, "Software\\Test\\S"},
    };
    for (const auto& c : cases) {
        // The expected path doubles as the value written, so a value found in the wrong place
        // tells where it belongs.
        EXPECT_EQ(OSTREL(WriteRegistry)(c.root, c.key, "S", "I", c.storedPath), 0) << c.storedPath;
        EXPECT_EQ(Value(c.storedRoot, c.storedPath, "I"), c.storedPath);
        // Section and name are given in lower case here, though written in upper case: lookup
        // ignores case.
        EXPECT_EQ(OSTREL(ReadRegistry)(c.root, c.key, "s", "i"), c.storedPath);
    }
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "MyApplication"));
}

// Each function reports an empty argument in its own way: the write returns 1, the read returns
// the text "1", and the delete returns true.
TEST_F(OstrelRegistryTest, EmptyArgumentsTouchNothing) {
    EXPECT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "K", "S", "I", ""), 1);
    EXPECT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "", "S", "I", "v"), 1);
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "K", "S", ""), "1");
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "K", "", "I"), "1");
    EXPECT_TRUE(OSTREL(DelRegistry)(kCurrentUser, ""));
    // The file itself must be absent, so not even an empty store or the MyApplication key was made
    // on the way.
    EXPECT_FALSE(config.Exists("quendrilax/HKEY_CURRENT_USER.reg"));
}

// A missing key, section or value reads as empty text, unlike the "1" for an empty argument.
TEST_F(OstrelRegistryTest, ReadsLeaveTheWorkKeyAndGiveEmptyForMissingParts) {
    EXPECT_EQ(OSTREL(ReadRegistry)(kLocalMachine, "No\\Such", "S", "I"), "");
    // The store was empty before, so the read above made this key, although it asked for the other
    // root.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "MyApplication"));
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "App", "S", "I", "v"), 0);
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "App", "S", "Other"), "");
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "App", "T", "I"), "");
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "App", "S", "I", "replaced"), 0);
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "App", "S", "I"), "replaced");
}

TEST_F(OstrelRegistryTest, ReadOfAnotherTypeRaisesTheRegistryError) {
    {
        // The block ends the TRegistry, and with it its open key, before the library reads the
        // value.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\MyApplication\\App\\S", true));
        reg.WriteInteger("Number", 5);
    }
    try {
        OSTREL(ReadRegistry)(kCurrentUser, "App", "S", "Number");
        // Reached only when the read returns; without it a missing exception would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message, "Invalid data type for 'Number'");
    }
    // A write replaces the value whatever its type was.
    EXPECT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "App", "S", "Number", "five"), 0);
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "App", "S", "Number"), "five");
}

TEST_F(OstrelRegistryTest, RefusedWritesRaiseAndWriteNothing) {
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "App", "S", "I", "v"), 0);
    const std::string before = config.Read("quendrilax/HKEY_CURRENT_USER.reg");
    std::filesystem::permissions(config / "quendrilax/HKEY_CURRENT_USER.reg", std::filesystem::perms::owner_read);
    // Each row fails one step later than the row before: creating the key, creating the section in
    // an existing key, and setting a value where both exist. The message names just the part that
    // failed.
    struct Case {
        const char* key;
        const char* section;
        const char* message;
    } const cases[] = {
        {"New", "S", "Failed to create key New"},
        {"App", "NewSection", "Failed to create key NewSection"},
        {"App", "S", "Failed to set data for 'I'"},
    };
    for (const auto& c : cases) {
        try {
            OSTREL(WriteRegistry)(kCurrentUser, c.key, c.section, "I", "w");
            ADD_FAILURE() << c.message << ": no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
    EXPECT_EQ(config.Read("quendrilax/HKEY_CURRENT_USER.reg"), before);
}

// Unlike a write, a delete never puts MyApplication before a relative path: "Software\\Test" here
// means the key directly below the root.
TEST_F(OstrelRegistryTest, DeleteTakesPathsFromTheRootWithAllSubkeys) {
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "\\Software\\Test", "S", "I", "v"), 0);
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "\\Software\\Test\\Deeper", "T", "I", "v"), 0);
    // The same relative path goes below MyApplication when written, so this value must survive the
    // delete that follows.
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "Software\\Test", "S", "I", "kept"), 0);
    EXPECT_TRUE(OSTREL(DelRegistry)(kCurrentUser, "Software\\Test"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Test"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software"));
    EXPECT_EQ(Value(HKEY_CURRENT_USER, "MyApplication\\Software\\Test\\S", "I"), "kept");
    // The key is gone by now, and deleting a missing key reports false.
    EXPECT_FALSE(OSTREL(DelRegistry)(kCurrentUser, "Software\\Test"));
    EXPECT_TRUE(OSTREL(DelRegistry)(kCurrentUser, "\\MyApplication\\Software"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "MyApplication\\Software"));
    EXPECT_FALSE(OSTREL(DelRegistry)(12345, "Software"));  // no such root
}

// A path of nothing but backslashes must not be taken for the root, which would delete the whole
// store. It gives false, whereas the empty path gives true.
TEST_F(OstrelRegistryTest, DeleteOfAPathThatNamesNoKeyDeletesNothing) {
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "App", "S", "I", "v"), 0);
    // A key outside MyApplication, so that a loss on either side of the store would show.
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "\\Control Panel\\International", "Sub", "I", "v"), 0);
    const std::string before = config.Read("quendrilax/HKEY_CURRENT_USER.reg");
    for (const char* path : {"\\", "\\\\", "\\\\\\"}) {
        EXPECT_FALSE(OSTREL(DelRegistry)(kCurrentUser, path)) << path;
        EXPECT_EQ(config.Read("quendrilax/HKEY_CURRENT_USER.reg"), before) << path;
    }
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "MyApplication\\App\\S"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Control Panel\\International\\Sub"));
}

// Clears the locale variables so the machine's own settings cannot decide the result. The guards
// also undo any setenv a test does on LANG.
class OstrelDecimalTest : public OstrelRegistryTest {
protected:
    EnvGuard all{"LC_ALL", nullptr};
    EnvGuard numeric{"LC_NUMERIC", nullptr};
    EnvGuard lang{"LANG", nullptr};
};

TEST_F(OstrelDecimalTest, GetDecimalReadsTheSettingAfreshEachCall) {
    // Neither a setting nor a locale variable is present, which gives 0 and not a default point.
    EXPECT_EQ(OSTREL(GetDecimal)(), 0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Control Panel"));  // read without creating
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Control Panel\\International", true));
        reg.WriteString("sDecimal", "");
        // The key is still open in reg here: the library sees the value at once, without waiting
        // for a close.
        EXPECT_EQ(OSTREL(GetDecimal)(), 0);
        reg.WriteString("sDecimal", ",");
    }
    EXPECT_EQ(OSTREL(GetDecimal)(), ',');
    {
        TRegistry reg;
        // Passing false opens the key only if it exists, so this also shows that the earlier block
        // left it in place.
        ASSERT_TRUE(reg.OpenKey("Control Panel\\International", false));
        reg.WriteString("sDecimal", ".");
    }
    EXPECT_EQ(OSTREL(GetDecimal)(), '.');
}

// Only a missing setting leaves the answer to the locale; one that is there but holds no
// text names no separator.
TEST_F(OstrelDecimalTest, AnEmptyOrNonTextSettingGivesZero) {
    // With this locale a missing setting would give '.', so a 0 in the table proves that the
    // locale was not asked.
    setenv("LANG", "C.UTF-8", 1);
    struct Case {
        const char* name;
        DWORD type;
        const char* data;
        char expected;
    } const cases[] = {
        {"empty text", REG_SZ, "", 0},
        {"empty expandable text", REG_EXPAND_SZ, "", 0},
        {"number", REG_DWORD, "\x2C\0\0", 0},
        {"bytes", REG_BINARY, ",", 0},
        {"comma", REG_SZ, ",", ','},
    };
    for (const auto& c : cases) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The number's data holds zero bytes, where strlen would stop. Its four bytes, 2C 00 00
        // 00, start with the code of a comma, so a reader that ignored the type would return ','.
        // Text counts its terminator: "" has size 1.
        const DWORD size = c.type == REG_DWORD ? 4 : static_cast<DWORD>(std::strlen(c.data) + 1);
        ASSERT_EQ(RegSetValueExA(key, "sDecimal", 0, c.type, reinterpret_cast<const BYTE*>(c.data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(OSTREL(GetDecimal)(), c.expected) << c.name;
    }
    // Removes the key with the comma from the last row, so the setting is truly missing and not
    // merely empty.
    ASSERT_TRUE(TRegistry().DeleteKey("Control Panel\\International"));
    EXPECT_EQ(OSTREL(GetDecimal)(), '.');  // missing again: the locale's
}

TEST_F(OstrelDecimalTest, WithoutTheSettingTheLocaleAnswers) {
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(OSTREL(GetDecimal)(), '.');
}

// Every name and value reads back as it was written, or the write is refused with the
// registry's error and the store stays as it was: above all, no name makes a key of its own,
// such as the one the decimal separator is read from.
struct RegistryTextCase {
    const char* name;
    const char* key;
    const char* section;
    const char* ident;
    const char* value;
    const char* refusal;  // the error's message; nullptr when the value is stored
};
using qxtest::PrintTo;

// Left without the closing bracket on purpose: the rows that attack a key header rely on the store
// adding it, and the rows that use it in a value add their own.
#define INTERNATIONAL "[HKEY_CURRENT_USER\\Control Panel\\International"

// Line breaks are accepted in values but refused in names, keys and sections. In the last row the
// key New does not exist yet, so the refused section must not leave New behind either.
const RegistryTextCase kRegistryTexts[] = {
    {"QuoteAndBackslashInTheValue", "App", "S", "I", "say \"a\\b\" \\", nullptr},
    {"LineBreaksInTheValue", "App", "S", "I", "1\n" INTERNATIONAL "]\r\n\"sDecimal\"=\",\"", nullptr},
    {"ControlCharactersInTheValue", "App", "S", "I", "a\tb\x01", nullptr},
    {"QuoteAndBackslashInTheName", "App", "S", "a\"b\\", "v", nullptr},
    {"BracketInTheSection", "App", "S]x", "I", "v", nullptr},
    {"BracketInTheKey", "App]\\Sub", "S", "I", "v", nullptr},
    {"HeaderAsTheValue", "App", "S", "I", INTERNATIONAL "]", nullptr},
    {"LineBreakInTheName", "App", "S", "a\"b\nc", "v", "Failed to set data for 'a\"b\nc'"},
    {"SectionThatWouldOpenAnotherKey", "App", "x]\n" INTERNATIONAL, "sDecimal", ",",
     "Failed to create key x]\n" INTERNATIONAL},
    {"KeyThatWouldOpenAnotherKey", "New]\r\n" INTERNATIONAL, "S", "sDecimal", ",",
     "Failed to create key New]\r\n" INTERNATIONAL},
    {"CarriageReturnInTheSection", "New", "S\rT", "I", "v", "Failed to create key S\rT"},
};

// Builds on the decimal fixture so that GetDecimal changes only if a row manages to plant the
// separator setting.
class OstrelRegistryText : public OstrelDecimalTest, public testing::WithParamInterface<RegistryTextCase> {};

TEST_P(OstrelRegistryText, ReadsBackAsWrittenOrIsRefused) {
    const RegistryTextCase& c = GetParam();
    // A neighbour that every row must leave intact; it also makes sure the store file exists
    // before its text is taken.
    ASSERT_EQ(OSTREL(WriteRegistry)(kCurrentUser, "App", "Other", "I", "old"), 0);
    const std::string before = config.Read("quendrilax/HKEY_CURRENT_USER.reg");
    const char decimal = OSTREL(GetDecimal)();
    try {
        EXPECT_EQ(OSTREL(WriteRegistry)(kCurrentUser, c.key, c.section, c.ident, c.value), 0);
        EXPECT_EQ(c.refusal, nullptr) << "no error";
    } catch (const ERegistryException& e) {
        // Stops here for an unexpected error, since the comparison below needs a message to
        // compare with.
        ASSERT_NE(c.refusal, nullptr) << e.Message.c_str();
        EXPECT_EQ(e.Message, c.refusal);
    }
    if (c.refusal) EXPECT_EQ(config.Read("quendrilax/HKEY_CURRENT_USER.reg"), before);
    else EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, c.key, c.section, c.ident), c.value);
    EXPECT_EQ(OSTREL(ReadRegistry)(kCurrentUser, "App", "Other", "I"), "old");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Control Panel"));
    EXPECT_EQ(OSTREL(GetDecimal)(), decimal);
}

// A new row in the table becomes a test of its own with no further code.
INSTANTIATE_TEST_SUITE_P(Texts, OstrelRegistryText, testing::ValuesIn(kRegistryTexts), qxtest::RowName{});

}  // namespace
