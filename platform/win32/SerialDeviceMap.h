#pragma once
// Where "COM1" .. "COM9" lead: $XDG_CONFIG_HOME/quendrilax/dosdevices/com1 .. com9 (links
// to devices; the config folder defaults to ~/.config), else /dev/ttyS0 .. /dev/ttyS8.
#include <string>
#include <string_view>

namespace win32 {

// The port number (1 to 9) of a device name such as "COM3" or "\\.\com3"; 0 for others.
int CommPortNumber(std::string_view name);

// The folder of the port links.
std::string DosDevicesDir();

// The device path for port 1 to 9: the link when there is one (even a dangling one, which
// then fails to open: a configured device that is absent) or when there was one earlier in
// this run (a device that went away, until its link is back), else the fallback tty.
std::string SerialDevicePath(int port);

}  // namespace win32
