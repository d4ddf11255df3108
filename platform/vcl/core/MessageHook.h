#pragma once
// The class library's plain message box, reachable from code that has no GUI of its own
// (the serial component). The visual layer registers the real box; tests register a recorder.
#include <functional>

#include "vcl/core/AnsiString.h"
#include "win32/Seam.h"

using MessageHandler = std::function<void(const AnsiString&)>;

// What ShowMessage shows through.
win32::Seam<void(const AnsiString&)>& MessageSeam();
void ShowMessage(const AnsiString& text);
