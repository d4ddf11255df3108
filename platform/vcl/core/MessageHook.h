#pragma once
// The class library's plain message box, reachable from code that has no GUI of its own
// (the serial component). The visual layer installs the real box; tests install a recorder.
#include <functional>

#include "vcl/core/AnsiString.h"

using MessageHandler = std::function<void(const AnsiString&)>;

// Installs the handler that ShowMessage calls; returns the previous one.
MessageHandler SetMessageHandler(MessageHandler handler);
void ShowMessage(const AnsiString& text);
