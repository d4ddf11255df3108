// Exports that ask the network services: the first adapter's address through NetBIOS,
// and host names and addresses through the socket look-ups.
#include <cstdio>
#include <cstring>

#include "utillib/Ostrel.h"
#include "win32/NetBios.h"
#include "win32/Sockets.h"

namespace {

const char kEmpty[] = "";
constexpr int kStatusBufferSize = 600;

// The call name: the name in capitals padded with spaces to 15 bytes, then a zero, or a
// space after a name of 15 characters. A longer name is cut to its first 15 characters.
void FillCallName(UCHAR (&callName)[NCBNAMSZ], const char* name) {
    const size_t length = name ? strnlen(name, NCBNAMSZ - 1) : 0;
    std::memset(callName, ' ', NCBNAMSZ - 1);
    for (size_t i = 0; i < length; ++i) {
        const char c = name[i];
        callName[i] = static_cast<UCHAR>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    }
    callName[NCBNAMSZ - 1] = length == NCBNAMSZ - 1 ? ' ' : '\0';
}

}  // namespace

extern "C" {

const char* GetMacAddress(const char* name) {
    NCB ncb{};
    ncb.ncb_command = NCBRESET;
    ncb.ncb_lana_num = 0;
    Netbios(&ncb);

    UCHAR status[kStatusBufferSize] = {};
    ncb = NCB{};
    ncb.ncb_command = NCBASTAT;
    ncb.ncb_lana_num = 0;
    FillCallName(ncb.ncb_callname, name);
    ncb.ncb_buffer = status;
    ncb.ncb_length = kStatusBufferSize;
    if (Netbios(&ncb) != NRC_GOODRET) return kEmpty;

    thread_local char digits[13];
    for (int i = 0; i < 6; ++i) std::snprintf(digits + 2 * i, 3, "%02X", status[i]);
    return digits;
}

const char* GetNameByAdd(const char* address) {
    const std::uint32_t a = win32::inet_addr(address);
    const win32::hostent* host = win32::gethostbyaddr(reinterpret_cast<const char*>(&a), 4, AF_INET);
    return (host && host->h_name) ? host->h_name : kEmpty;
}

const char* GetAddByName(const char* hostName) {
    const win32::hostent* host = win32::gethostbyname(hostName);
    if (!host || !host->h_addr_list || !host->h_addr_list[0]) return kEmpty;
    win32::in_addr address{};
    std::memcpy(&address.s_addr, host->h_addr_list[0], 4);
    return win32::inet_ntoa(address);
}

}  // extern "C"
