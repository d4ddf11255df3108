// GetMacAddress linked into the test, so the control blocks it hands to the platform can be seen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "utillib/Ostrel.h"
#include "win32/NetBios.h"

namespace {

// The fields of one control block, copied during the call because the handler gets the block only
// by reference. callName keeps all NCBNAMSZ bytes, with the padding and any closing zero.
struct SentBlock {
    UCHAR command;
    UCHAR lana;
    std::string callName;
    WORD length;
};

class NetBiosCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Register gives back the handler that was set before, and TearDown restores it. The
        // lambda captures this, so it must not stay registered after the fixture is gone.
        previous = win32::NetbiosSeam().Register([this](NCB& ncb) -> UCHAR {
            sent.push_back({ncb.ncb_command, ncb.ncb_lana_num,
                            std::string(reinterpret_cast<const char*>(ncb.ncb_callname), NCBNAMSZ), ncb.ncb_length});
            if (ncb.ncb_command != NCBASTAT) return resetAnswer;
            if (statusAnswer == NRC_GOODRET) {
                // Each byte becomes two upper-case digits, so 0x0A and 0x00 keep their leading
                // zeros in the text 0AC4005FFF01.
                const UCHAR address[6] = {0x0A, 0xC4, 0x00, 0x5F, 0xFF, 0x01};
                std::memcpy(ncb.ncb_buffer, address, 6);
            }
            return statusAnswer;
        });
    }
    void TearDown() override { win32::NetbiosSeam().Register(previous); }

    std::vector<SentBlock> sent;
    UCHAR resetAnswer = NRC_GOODRET;
    UCHAR statusAnswer = NRC_GOODRET;
    win32::NetbiosHandler previous;
};

TEST_F(NetBiosCallTest, ResetThenStatusWithTheCallName) {
    // The name is put in upper case, cut to 15 characters and padded with spaces. "host-1a" has 7
    // characters, so 8 spaces and a zero byte follow to make 16. Only ASCII letters change case:
    // 0xE4 stays as it is.
    struct Case {
        const char* name;
        std::string callName;
    } const cases[] = {
        {"*", std::string("*              \0", 16)},
        {"host-1a", std::string("HOST-1A        \0", 16)},
        {"", std::string("               \0", 16)},
        {"abcdefghijklmno", "ABCDEFGHIJKLMNO "},     // 15 characters: a space closes it
        {"abcdefghijklmnopqrs", "ABCDEFGHIJKLMNO "}, // longer: its first 15
        {"\xC4\xE4x", std::string("\xC4\xE4X            \0", 16)},
    };
    for (const auto& c : cases) {
        // One call sends two blocks, so the list is emptied to let each case count from zero.
        sent.clear();
        EXPECT_STREQ(GetMacAddress(c.name), "0AC4005FFF01") << c.name;
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].command, NCBRESET);
        EXPECT_EQ(sent[0].lana, 0);
        EXPECT_EQ(sent[1].command, NCBASTAT);
        EXPECT_EQ(sent[1].lana, 0);
        EXPECT_EQ(sent[1].length, 600);
        EXPECT_EQ(sent[1].callName, c.callName) << c.name;
    }
}

TEST_F(NetBiosCallTest, FailingStatusGivesEmptyAndFailingResetIsIgnored) {
    resetAnswer = NRC_BRIDGE;
    EXPECT_STREQ(GetMacAddress("*"), "0AC4005FFF01");
    statusAnswer = NRC_BRIDGE;
    EXPECT_STREQ(GetMacAddress("*"), "");
}

TEST_F(NetBiosCallTest, ResultStaysUntilTheThreadsNextCall) {
    const char* first = GetMacAddress("*");
    // The other thread's query now fails and gives an empty text. If the threads shared one result
    // buffer, that would also wipe the address that first points to.
    statusAnswer = NRC_BRIDGE;
    std::string other;
    std::thread([&] { other = GetMacAddress("*"); }).join();
    EXPECT_EQ(other, "");
    EXPECT_STREQ(first, "0AC4005FFF01");
}

}  // namespace
