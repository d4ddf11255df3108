/*
 * Hands the class name TComm to the component palette.
 */
#include "serial/Comm.h"
#include "vcl/core/ComponentPalette.h"

namespace Comm {
void Register() { RegisterComponents("MyPage", {"TComm"}); }
}  // namespace Comm
