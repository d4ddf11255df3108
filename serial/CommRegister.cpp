#include "serial/Comm.h"
#include "serial/ComponentPalette.h"

namespace Comm {
void Register() { RegisterComponents("MyPage", {"TComm"}); }
}  // namespace Comm
