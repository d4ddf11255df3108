/*
 * Tests the TRegistry class against a store in a temporary folder. One object carries a root and a
 * current key from call to call, so the meaning of a path depends on what was opened before: a
 * plain name is looked up below the current key, a leading backslash starts at the root. Some
 * tests use the raw Reg* functions to plant data that the class itself would not write.
 */
#include <gtest/gtest.h>

#include "Printers.h"
#include "TempDir.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Registry.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The order of these members matters: the guard needs the folder's path, and the environment
    // is redirected before reg is constructed.
    TempDir config;
    EnvGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};
    TRegistry reg;
};

TEST_F(RegistryTest, OpenKeyRelativeAndFromRoot) {
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    // The second argument decides whether a missing key is created; with false the call just
    // reports failure.
    EXPECT_FALSE(reg.OpenKey("App", false));
    ASSERT_TRUE(reg.OpenKey("App", true));
    EXPECT_EQ(reg.CurrentPath(), "App");
    ASSERT_TRUE(reg.OpenKey("Sub", true));  // below the current key
    EXPECT_EQ(reg.CurrentPath(), "App\\Sub");
    ASSERT_TRUE(reg.OpenKey("\\Other", true));  // from the root
    EXPECT_EQ(reg.CurrentPath(), "Other");
    // The current key is Other here, so the leading backslash is what makes App reachable.
    EXPECT_TRUE(reg.KeyExists("\\App\\SUB"));
    EXPECT_FALSE(reg.KeyExists("App"));  // relative to Other
    reg.CloseKey();
    EXPECT_EQ(reg.CurrentKey(), nullptr);
    EXPECT_TRUE(reg.KeyExists("App"));
}

TEST_F(RegistryTest, RootChangeClosesCurrentKeyOnlyWhenDifferent) {
    ASSERT_TRUE(reg.OpenKey("App", true));
    // Assigning the root already in use keeps the current key open; a different root closes it,
    // since the key belongs to the old one.
    reg.RootKey = HKEY_CURRENT_USER;
    EXPECT_NE(reg.CurrentKey(), nullptr);
    reg.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_EQ(reg.CurrentKey(), nullptr);
    EXPECT_FALSE(reg.KeyExists("App"));
}

TEST_F(RegistryTest, TypedValuesAndTheirErrors) {
    ASSERT_TRUE(reg.OpenKey("Values", true));
    reg.WriteString("Text", "hello");
    reg.WriteInteger("Number", -5);
    EXPECT_EQ(reg.ReadString("text"), "hello");
    EXPECT_EQ(reg.ReadInteger("NUMBER"), -5);
    EXPECT_EQ(reg.GetDataType("Text"), rdString);
    EXPECT_EQ(reg.GetDataType("Number"), rdInteger);
    EXPECT_EQ(reg.GetDataType("Missing"), rdUnknown);
    EXPECT_TRUE(reg.ValueExists("Text"));
    EXPECT_FALSE(reg.ValueExists("Missing"));
    // A missing string reads as empty without an error, whereas the missing number in the cases
    // below raises one.
    EXPECT_EQ(reg.ReadString("Missing"), "");

    // The calls capture reg by reference and rely on Values still being its current key.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    } const cases[] = {
        {"string of a number", [&] { (void)reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {"number of a string", [&] { (void)reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {"missing number", [&] { (void)reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message, c.message) << c.what;
        }
    }
    // Values is still the current key, so without the backslash this would look for Values\Values.
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Values"));
    EXPECT_EQ(reg.ReadString("Text"), "hello");
    try {
        reg.WriteString("Text", "x");
        ADD_FAILURE() << "write through a read-only key";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message, "Failed to set data for 'Text'");
    }
}

TEST_F(RegistryTest, StringsReadUpToTheirFirstZero) {
    ASSERT_TRUE(reg.OpenKey("Raw", true));
    HKEY key = reg.CurrentKey();
    // sizeof gives 6 bytes: a, b, zero, c, d and the closing zero. All are stored, but reading
    // stops at the first zero.
    const char twoParts[] = "ab\0cd";
    ASSERT_EQ(RegSetValueExA(key, "z", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(twoParts), sizeof twoParts),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    // Two bytes with no terminator, so the reader must take the end from the stored size.
    ASSERT_EQ(RegSetValueExA(key, "bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("xy"), 2), ERROR_SUCCESS);
    EXPECT_EQ(reg.ReadString("z"), "ab");
    EXPECT_EQ(reg.GetDataType("z"), rdExpandString);
    EXPECT_EQ(reg.ReadString("empty"), "");
    EXPECT_EQ(reg.ReadString("bare"), "xy");
}

TEST_F(RegistryTest, CreateKeyNamesAndRecursiveDelete) {
    EXPECT_TRUE(reg.CreateKey("Tree\\b\\deep"));
    EXPECT_TRUE(reg.CreateKey("\\Tree\\a"));
    ASSERT_TRUE(reg.OpenKey("Tree", false));
    TStringList names;
    // The stale entry must vanish, which shows that GetKeyNames replaces the list's contents. The
    // names come sorted although b was created first, and deep is not listed because it lies one
    // level further down.
    names.Add("stale");
    reg.GetKeyNames(&names);
    EXPECT_EQ(names.Text(), "a\nb\n");
    // Back to the root, as "Tree" would otherwise be looked up below Tree itself.
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey("Tree"));
    EXPECT_FALSE(reg.KeyExists("Tree"));
    EXPECT_FALSE(reg.DeleteKey("Tree"));

    // Puts a known store file in place before making it read-only, so the create below is refused
    // by the file and not by a missing key.
    config.Write("quendrilax/HKEY_CURRENT_USER.reg", "REGEDIT4\n");
    std::filesystem::permissions(config / "quendrilax/HKEY_CURRENT_USER.reg", std::filesystem::perms::owner_read);
    try {
        reg.CreateKey("Refused");
        ADD_FAILURE() << "created a key in a read-only store";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message, "Failed to create key Refused");
    }
}

}  // namespace
