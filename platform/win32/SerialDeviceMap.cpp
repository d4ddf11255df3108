#include "win32/SerialDeviceMap.h"

#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <set>

namespace win32 {

int CommPortNumber(std::string_view name) {
    if (name.substr(0, 4) == "\\\\.\\") name.remove_prefix(4);
    if (name.size() != 4) return 0;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    if (lower(name[0]) != 'c' || lower(name[1]) != 'o' || lower(name[2]) != 'm') return 0;
    return name[3] >= '1' && name[3] <= '9' ? name[3] - '0' : 0;
}

std::string DosDevicesDir() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        config = std::string(home ? home : "") + "/.config";
    }
    return config + "/quendrilax/dosdevices";
}

namespace {

// The links the map has had while this program ran: a port they named keeps its device.
class TNamedLinks {
public:
    bool Named(const std::string& link) {
        struct stat st;
        std::lock_guard lock(mutex_);
        if (lstat(link.c_str(), &st) == 0) links_.insert(link);
        return links_.count(link) != 0;
    }

private:
    std::mutex mutex_;
    std::set<std::string> links_;
};

}  // namespace

std::string SerialDevicePath(int port) {
    static TNamedLinks named;
    const std::string link = DosDevicesDir() + "/com" + std::to_string(port);
    // A device that went away makes its port fail to open, never opens another device.
    if (named.Named(link)) return link;
    return "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace win32
