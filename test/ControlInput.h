#pragma once
// Small rules of the test windows' controls.
class TWinControl;

namespace testmode {

// Moves the focus to the control when it can take it (visible and enabled).
void FocusIfPossible(TWinControl* control);

// The key filter of the number edits: the digits and backspace pass.
bool IsDigitOrBackspace(char key);

}  // namespace testmode
