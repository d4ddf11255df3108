#pragma once
// Readable failure messages for the class library's string.
#include <ostream>

#include "vcl/core/AnsiString.h"

inline void PrintTo(const AnsiString& s, std::ostream* os) { *os << '"' << s.str() << '"'; }
