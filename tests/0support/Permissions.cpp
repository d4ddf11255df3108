/*
 * Takes three capabilities from the calling thread while the object lives and puts the saved sets
 * back at its end.
 */
#include "Permissions.h"

#include <sys/syscall.h>
#include <unistd.h>

WithoutPermissionOverride::WithoutPermissionOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    // Only the effective bits are cleared. The permitted ones stay, which is what lets the
    // destructor raise them again.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
    // Runs only after a successful lowering, since otherwise there is nothing to undo.
    if (lowered_) syscall(SYS_capset, &header_, saved_);
}
