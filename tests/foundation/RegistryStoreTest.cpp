/*
 * Tests the registry store at the level of the Win32 Reg calls, and below that the parser and
 * writer of its text format. The fixture points XDG_CONFIG_HOME at a temporary folder, so tests
 * can compare the file a call leaves behind or plant one before the first call. Handles from the
 * helpers are real open keys that the test has to close. The last test needs no fixture, as it
 * parses text in memory.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TempDir.h"
#include "win32/Registry.h"
#include "win32/RegistryFile.h"

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    // Each root has a file of its own. A file that does not exist reads as empty text.
    std::string StoreText(const char* root = "HKEY_CURRENT_USER") const {
        return config.Read(std::string("quendrilax/") + root + ".reg");
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result. On failure the test
    // goes on with whatever handle the call left.
    HKEY Create(HKEY base, const char* path) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(base, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS) << path;
        return key;
    }
    // The size includes the terminating zero, as the API expects for text. A failed ASSERT leaves
    // only this helper, not the calling test.
    void SetString(HKEY key, const char* name, const std::string& text, DWORD type = REG_SZ) {
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }
    TempDir config;
    EnvGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};
};

// Every key on the way to the new one gets a header of its own, and values keep the order in which
// they were set.
TEST_F(RegistryStoreTest, StoresKeysAndTypedValuesAsRegedit4Text) {
    HKEY key = Create(HKEY_CURRENT_USER, "MyApplication\\Software\\Test\\S");
    SetString(key, "I", "v \"q\" c:\\x");
    const DWORD number = 0x12345678;
    ASSERT_EQ(RegSetValueExA(key, "N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // Expandable text is written as bytes: 25 is '%', 48 4f 4d 45 is HOME, and the closing 00 is
    // the terminator.
    SetString(key, "E", "%HOME%", REG_EXPAND_SZ);
    // The empty name stands for the key's default value, written as @ without quotes.
    SetString(key, "", "default");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(StoreText(),
              "REGEDIT4\n\n[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\MyApplication]\n\n"
              "[HKEY_CURRENT_USER\\MyApplication\\Software]\n\n[HKEY_CURRENT_USER\\MyApplication\\Software\\Test]\n\n"
              "[HKEY_CURRENT_USER\\MyApplication\\Software\\Test\\S]\n"
              "\"I\"=\"v \\\"q\\\" c:\\\\x\"\n"
              "\"N\"=dword:12345678\n"
              "\"E\"=hex(2):25,48,4f,4d,45,25,00\n"
              "@=\"default\"\n");
    // A root that was not touched gets no file.
    EXPECT_FALSE(config.Exists("quendrilax/HKEY_LOCAL_MACHINE.reg"));
}

TEST_F(RegistryStoreTest, ReadsBackCaselesslyWithTypesAndSizes) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Test");
    SetString(key, "Name", "value");
    RegCloseKey(key);

    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\test", 0, KEY_READ, &opened), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // Without a buffer the call only reports type and size: five letters and the terminator make
    // 6.
    ASSERT_EQ(RegQueryValueExA(opened, "NAME", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    char small[3];
    // The size is input and output at once. It goes in as 3, and the refusal sets it to the 6
    // bytes needed.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(opened, "Name", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    char buf[16];
    // Set again, since the last call left 6 there and not the length of this buffer.
    size = sizeof buf;
    ASSERT_EQ(RegQueryValueExA(opened, "Name", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "value");
    EXPECT_EQ(RegQueryValueExA(opened, "Other", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A read-only key refuses writes.
    EXPECT_EQ(RegSetValueExA(opened, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(opened);
    // The key exists only under the local machine; the roots do not share keys.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
}

// Keys come back sorted by name, not in order of creation: beta was made first but is listed after
// Alpha.
TEST_F(RegistryStoreTest, EnumeratesAndDeletesOnlyLeafKeys) {
    RegCloseKey(Create(HKEY_CURRENT_USER, "Top\\beta"));
    RegCloseKey(Create(HKEY_CURRENT_USER, "Top\\Alpha\\Deep"));
    HKEY top = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "top", 0, KEY_ALL_ACCESS, &top), ERROR_SUCCESS);
    std::string names;
    for (DWORD i = 0;; ++i) {
        char name[64];
        // The call replaces the size with the length of the name, so it has to be reset to the
        // buffer's size in each round.
        DWORD size = sizeof name;
        LONG rc = RegEnumKeyExA(top, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS) {
            EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
            break;
        }
        EXPECT_EQ(size, std::strlen(name));
        names += std::string(name) + ";";
    }
    EXPECT_EQ(names, "Alpha;beta;");
    EXPECT_EQ(RegDeleteKeyA(top, "Alpha"), ERROR_ACCESS_DENIED);  // it has a subkey
    // A path may lead through several keys; only the last one, Deep, is deleted, which frees Alpha
    // for the next call.
    EXPECT_EQ(RegDeleteKeyA(top, "alpha\\deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(top, "Alpha"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(top, "Alpha"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Top\\Beta"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Top"), ERROR_SUCCESS);
    // The open handle names a key that is gone now.
    EXPECT_EQ(RegSetValueExA(top, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_KEY_DELETED);
    // The handle stays valid after its key is deleted and must still be closed, but only once.
    EXPECT_EQ(RegCloseKey(top), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(top), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryStoreTest, ChangesAreVisibleToOtherHandlesAtOnce) {
    HKEY writer = Create(HKEY_CURRENT_USER, "Shared");
    HKEY reader = nullptr;
    // Opened before the value is written, so the reader would miss it if a handle kept its own
    // copy of the key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Shared", 0, KEY_READ, &reader), ERROR_SUCCESS);
    SetString(writer, "v", "1");
    char buf[8];
    DWORD size = sizeof buf;
    ASSERT_EQ(RegQueryValueExA(reader, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "1");
    RegCloseKey(writer);
    RegCloseKey(reader);
}

TEST_F(RegistryStoreTest, UnwritableStoreRefusesChanges) {
    // Planted before the first registry call of the test, so the store finds a read-only file from
    // the start.
    config.Write("quendrilax/HKEY_CURRENT_USER.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Kept]\n");
    std::filesystem::permissions(config / "quendrilax/HKEY_CURRENT_USER.reg", std::filesystem::perms::owner_read);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_CANTWRITE);
    EXPECT_EQ(key, nullptr);
    // Opening for full access succeeds, because it changes nothing; the refusal comes with the
    // write itself.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Kept", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_CANTWRITE);
    RegCloseKey(key);
}

// A line of the text holds no line break: a key or value named with one is refused, and
// nothing of the store changes.
TEST_F(RegistryStoreTest, NamesWithALineBreakAreRefused) {
    HKEY key = Create(HKEY_CURRENT_USER, "App");
    SetString(key, "I", "v");
    const std::string before = StoreText();
    HKEY created = nullptr;
    // The first name would add a key header to the file if written as it is. The second has its
    // break in a deeper part, and its harmless first part, Good, must not be created either.
    for (const char* name : {"A\n[HKEY_CURRENT_USER\\Control Panel]", "Good\\B\rC"}) {
        EXPECT_EQ(RegCreateKeyExA(key, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
                  ERROR_INVALID_PARAMETER)
            << name;
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 2), ERROR_INVALID_PARAMETER)
            << name;
    }
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(StoreText(), before);
    RegCloseKey(key);
}

// The sample mixes valid lines with ones to be skipped: a comment, a malformed number, a key of
// another root and a deletion header. Only keys below the given root are kept.
TEST(RegistryFileTest, ParsesWhatItWritesAndForeignForms) {
    const char* text =
        "REGEDIT4\n"
        "; a comment\n"
        "[HKEY_CURRENT_USER\\A\\B]\n"
        "\"bin\"=hex:01,02,\\\n"
        "  03\n"
        "\"odd\"=hex(7):61,00,00\n"
        "\"Str\"=\"x\"\n"
        "\"STR\"=\"replaced\"\n"
        "\"bad\"=dword:xyz\n"
        "[HKEY_LOCAL_MACHINE\\Other]\n"
        "\"ignored\"=\"1\"\n"
        "[-HKEY_CURRENT_USER\\Gone]\n";
    win32::RegistryFile file(text, "HKEY_CURRENT_USER");
    const win32::RegistryKey* key = file.Find("a\\b");
    ASSERT_NE(key, nullptr);
    // Three values remain of five lines: bin, odd and Str. STR is the same name in another case
    // and replaces Str, and the bad number is dropped.
    ASSERT_EQ(key->values.size(), 3u);
    EXPECT_EQ(key->values[0].data, std::string("\x01\x02\x03", 3));
    EXPECT_EQ(key->values[1].type, 7u);
    // The stored text carries its terminator, hence 9 bytes for eight letters; the explicit length
    // keeps the zero in the comparison.
    EXPECT_EQ(win32::RegistryFile::FindValue(*key, "str")->data, std::string("replaced\0", 9));
    // Only A\B has a header in the text, yet its parent can be found as well.
    EXPECT_NE(file.Find("A"), nullptr);
    EXPECT_EQ(file.Find("Other"), nullptr);
    EXPECT_EQ(file.Find("Gone"), nullptr);
    // Compares output with output, not with the sample: what the class writes must parse back to
    // the same text.
    win32::RegistryFile again(file.Text(), "HKEY_CURRENT_USER");
    EXPECT_EQ(again.Text(), file.Text());
}

}  // namespace
