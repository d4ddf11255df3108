#pragma once
// The component palette of a form designer: which component classes each page offers.
// The running program never looks at it; registration only records the names.
#include <vector>

#include "vcl/core/AnsiString.h"

void RegisterComponents(const AnsiString& page, const std::vector<AnsiString>& classNames);
std::vector<AnsiString> PaletteComponents(const AnsiString& page);
