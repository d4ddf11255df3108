#pragma once
// File permissions as an ordinary user meets them, also in a test run as root.
#include <linux/capability.h>

// Without the capabilities that pass over file permissions (a test run as root has them),
// while it lives.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};
