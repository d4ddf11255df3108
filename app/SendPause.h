#pragma once
// The send pause typed in the "Time Interval" box: digits only, 30 to 65 ms.
#include "vcl/core/AnsiString.h"

constexpr int kSendPauseMin = 30;
constexpr int kSendPauseMax = 65;

// The pause in ms when the text is accepted, else -1. Leading zeros count for nothing,
// so "0040" is 40; any other character (a point, a blank, a sign) refuses the text.
int ParseSendPause(const AnsiString& text);
