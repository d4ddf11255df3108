#pragma once
// Selecting a combo box entry by its index.
#include "vcl/gui/StdCtrls.h"

// Selects the entry; an index outside the list leaves the list without a selection.
inline void SelectEntry(TComboBox* list, int index) {
    list->ItemIndex = index >= 0 && index < list->Items->Count ? index : -1;
}
