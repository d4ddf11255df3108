#pragma once
// Texts that do not fit: every text a shown control draws (caption, label, button, check
// box, group title, combo text and list entry, column title, list cell, edit text, status
// panel), measured with the font and the room that the control draws it with. A text is cut
// when its drawn pixels leave that room, or when a control stacked above it covers them.
#include <vector>

#include "vcl/gui/Controls.h"

struct TTextOverflow {
    AnsiString control;  // the control's name, with the window's name before it
    AnsiString part;     // which of its texts: "caption", "item 3", "column 1", "panel 0", ...
    AnsiString text;
    AnsiString side;       // "width" or "height": which way it leaves its room
    int needed = 0;        // pixels the drawn text takes that way
    int room = 0;          // pixels it has
    AnsiString coveredBy;  // the control above it (or the parent) that hides part of it, if any
};

// Every text of the control and the controls inside it, as shown now, that does not fit.
std::vector<TTextOverflow> TextsThatDoNotFit(TWinControl* root);
