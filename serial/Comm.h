#pragma once
// Unit Comm: the serial-port component and everything that comes with it.
#include "serial/CommEnums.h"
#include "serial/CommThreads.h"
#include "serial/TComm.h"
#include "serial/TFlowCtrl.h"
#include "serial/TSetting.h"
#include "serial/mExcept.h"

namespace Comm {
// Puts TComm on the palette page "MyPage" of a form designer.
void Register();
}  // namespace Comm
