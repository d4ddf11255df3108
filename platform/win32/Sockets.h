#pragma once
// The Windows Sockets 1.1 name look-ups, IPv4 only. Underneath they use the thread-safe
// resolver; as those calls are defined, each result lies in storage kept for the calling
// thread and stays valid until that thread's next call of the same kind.
#include <cstdint>

#ifndef AF_INET
#define AF_INET 2
#endif
#ifndef INADDR_NONE
#define INADDR_NONE 0xFFFFFFFFu
#endif

namespace win32 {

struct in_addr {
    std::uint32_t s_addr;  // network byte order
};

struct hostent {
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list;  // h_length bytes each, network byte order, closed by nullptr
};

// A dotted address ("a.b.c.d", also the shorter and hexadecimal forms) in network byte
// order; INADDR_NONE for a text that is no address.
std::uint32_t inet_addr(const char* text);
char* inet_ntoa(in_addr address);
// nullptr when the address has no name or the look-up fails.
hostent* gethostbyaddr(const char* address, int length, int type);
// nullptr when the name is unknown; an empty or null name is the local host.
hostent* gethostbyname(const char* name);

}  // namespace win32
