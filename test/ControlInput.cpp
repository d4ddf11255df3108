/*
 * Focus moves only when the control can take it; key code 8 is backspace.
 */
#include "test/ControlInput.h"

#include "vcl/gui/Controls.h"

namespace testmode {

void FocusIfPossible(TWinControl* control) {
    if (control && control->CanFocus()) control->SetFocus();
}

bool IsDigitOrBackspace(char key) { return key == 8 || (key >= '0' && key <= '9'); }

}  // namespace testmode
