// The memory a radio leaves the factory with.
#pragma once

#include "RadioMemory.h"

namespace radiosim {

// RQ-8391S(2) (code F4, 450-470 MHz) with four channels programmed, three test channels,
// settings, custom band and mid-range tuning values; every other byte FF.
RadioMemory::Image factoryImage();

}  // namespace radiosim
