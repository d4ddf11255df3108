/*
 * Checks the adapter address and host lookups against the machine that runs the test. A failed
 * lookup gives an empty text, and a result stays valid while another thread makes its own call.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "OstrelLibrary.h"
#include "win32/NetBios.h"

namespace {

TEST(OstrelNetworkTest, GetMacAddressGivesTheFirstAdapterInHex) {
    UCHAR address[6];
    const bool haveAdapter = win32::FirstAdapterAddress(address);
    const std::string mac = OSTREL(GetMacAddress)("*");
    // A machine without an adapter is a case of its own: the export must then give an empty text.
    if (!haveAdapter) {
        EXPECT_EQ(mac, "");
        return;
    }
    char expected[13];
    // Each step writes two digits and a zero, and the next step overwrites that zero. The last one
    // lands at index 12, which is why 13 bytes are needed.
    for (int i = 0; i < 6; ++i) std::snprintf(expected + 2 * i, 3, "%02X", address[i]);
    EXPECT_EQ(mac, expected);
}

TEST(OstrelNetworkTest, HostLookups) {
    EXPECT_STREQ(OSTREL(GetAddByName)("localhost"), "127.0.0.1");
    EXPECT_STREQ(OSTREL(GetNameByAdd)("127.0.0.1"), "localhost");
    EXPECT_STREQ(OSTREL(GetAddByName)("qx-no-such-host.invalid"), "");
    EXPECT_STREQ(OSTREL(GetNameByAdd)("not an address"), "");
    EXPECT_STREQ(OSTREL(GetNameByAdd)("300.1.2.3"), "");
}

TEST(OstrelNetworkTest, ResultsBelongToTheCallingThread) {
    const char* mine = OSTREL(GetAddByName)("localhost");
    std::string other;
    std::thread([&] { other = OSTREL(GetAddByName)("127.0.0.2"); }).join();
    EXPECT_EQ(other, "127.0.0.2");
    EXPECT_STREQ(mine, "127.0.0.1");  // not overwritten by the other thread
}

}  // namespace
