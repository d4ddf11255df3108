/*
 * Answers NetBIOS requests from an installed handler or, without one, from the machine's network
 * interfaces. Either way the request finishes before the call returns, and its result goes into
 * the control block as well as back to the caller.
 */
#include "win32/NetBios.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <climits>
#include <cstring>

namespace {

UCHAR RealNetbios(NCB& ncb) {
    if (ncb.ncb_lana_num != 0) return NRC_BRIDGE;
    switch (ncb.ncb_command) {
        case NCBRESET:
            return NRC_GOODRET;
        case NCBASTAT: {
            UCHAR address[6];
            if (!win32::FirstAdapterAddress(address)) return NRC_BRIDGE;
            // Checked after the adapter, so with no adapter the answer is NRC_BRIDGE even for a
            // bad buffer. Six bytes are enough.
            if (!ncb.ncb_buffer || ncb.ncb_length < sizeof address) return NRC_BUFLEN;
            std::memset(ncb.ncb_buffer, 0, ncb.ncb_length);
            std::memcpy(ncb.ncb_buffer, address, sizeof address);
            return NRC_GOODRET;
        }
        default:
            return NRC_ILLCMD;
    }
}

}  // namespace

UCHAR Netbios(NCB* ncb) {
    if (!ncb) return NRC_ILLCMD;
    const win32::NetbiosHandler handler = win32::NetbiosSeam().Get();
    ncb->ncb_retcode = handler ? handler(*ncb) : RealNetbios(*ncb);
    // Nothing is left pending, so the completion code equals the return code at once.
    ncb->ncb_cmd_cplt = ncb->ncb_retcode;
    return ncb->ncb_retcode;
}

namespace win32 {

Seam<UCHAR(NCB& ncb)>& NetbiosSeam() {
    static Seam<UCHAR(NCB& ncb)> seam;
    return seam;
}

bool FirstAdapterAddress(UCHAR address[6]) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // Doubles as the mark for nothing found yet.
    int bestIndex = INT_MAX;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the null test comes before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        if (entry->ifa_flags & IFF_LOOPBACK) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6) continue;
        static const UCHAR zero[6] = {};
        if (std::memcmp(link->sll_addr, zero, 6) == 0) continue;
        // The list order does not matter: with indexes 3 and then 2, the second replaces the
        // first. If nothing qualifies, address is left unwritten.
        if (link->sll_ifindex < bestIndex) {
            bestIndex = link->sll_ifindex;
            std::memcpy(address, link->sll_addr, 6);
        }
    }
    freeifaddrs(list);
    return bestIndex != INT_MAX;
}

}  // namespace win32
