/*
 * Answers IPv4 address and host name look-ups with Winsock-style records built from the system
 * resolver. Both host look-ups fill the calling thread's hostStorage and finish with Publish, so
 * either one overwrites the other's last result; a failed look-up leaves that result untouched.
 * inet_ntoa has a separate buffer for each thread.
 */
#include "win32/Sockets.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace win32 {
namespace {

// One thread's host look-up result.
struct HostStorage {
    hostent host{};
    std::string name;
    std::vector<std::array<char, 4>> addresses;
    std::vector<char*> addressList;
    char* aliases[1] = {nullptr};

    // Call it only once name and addresses are final: the record points into them, and a later
    // change could move their memory.
    hostent* Publish() {
        addressList.clear();
        for (auto& a : addresses) addressList.push_back(a.data());
        addressList.push_back(nullptr);
        host.h_name = name.data();
        host.h_aliases = aliases;
        host.h_addrtype = AF_INET;
        host.h_length = 4;
        host.h_addr_list = addressList.data();
        return &host;
    }
};

thread_local HostStorage hostStorage;
thread_local char dottedStorage[INET_ADDRSTRLEN];

}  // namespace

std::uint32_t inet_addr(const char* text) {
    ::in_addr parsed{};
    if (!text || ::inet_aton(text, &parsed) == 0) return INADDR_NONE;
    return parsed.s_addr;
}

char* inet_ntoa(in_addr address) {
    ::in_addr a{};
    a.s_addr = address.s_addr;
    if (!::inet_ntop(AF_INET, &a, dottedStorage, sizeof dottedStorage)) dottedStorage[0] = '\0';
    return dottedStorage;
}

hostent* gethostbyaddr(const char* address, int length, int type) {
    if (!address || length != 4 || type != AF_INET) return nullptr;
    ::sockaddr_in sa{};
    sa.sin_family = AF_INET;
    std::memcpy(&sa.sin_addr, address, 4);
    char name[NI_MAXHOST];
    // Without NI_NAMEREQD a nameless address would come back as its dotted text instead of
    // failing.
    if (::getnameinfo(reinterpret_cast<const ::sockaddr*>(&sa), sizeof sa, name, sizeof name, nullptr, 0, NI_NAMEREQD) != 0)
        return nullptr;
    hostStorage.name = name;
    hostStorage.addresses.assign(1, {address[0], address[1], address[2], address[3]});
    return hostStorage.Publish();
}

hostent* gethostbyname(const char* name) {
    std::string wanted = name ? name : "";
    if (wanted.empty()) {
        char local[256] = {};
        // The spare zero byte keeps a truncated name terminated.
        if (::gethostname(local, sizeof local - 1) != 0) return nullptr;
        wanted = local;
    }
    ::addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type avoids a repeat of each address per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    ::addrinfo* found = nullptr;
    if (::getaddrinfo(wanted.c_str(), nullptr, &hints, &found) != 0) return nullptr;
    // The resolver puts the canonical name in the first entry only.
    hostStorage.name = (found->ai_canonname && *found->ai_canonname) ? found->ai_canonname : wanted;
    hostStorage.addresses.clear();
    for (::addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        std::array<char, 4> bytes;
        std::memcpy(bytes.data(), &reinterpret_cast<const ::sockaddr_in*>(a->ai_addr)->sin_addr, 4);
        bool seen = false;
        // Drops repeats but keeps the resolver's order: A, B, A becomes A, B.
        for (const auto& known : hostStorage.addresses) seen = seen || known == bytes;
        if (!seen) hostStorage.addresses.push_back(bytes);
    }
    ::freeaddrinfo(found);
    return hostStorage.Publish();
}

}  // namespace win32
