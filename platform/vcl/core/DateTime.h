#pragma once
// The class library's date and time: a TDateTime counts days since 30 December 1899, its
// fraction is the time of day. Only the time-of-day part is formatted here.
#include <functional>

#include "vcl/core/AnsiString.h"

using TDateTime = double;

TDateTime Now();   // local date and time
TDateTime Time();  // local time of day (the fraction of Now)
TDateTime EncodeTime(unsigned hour, unsigned min, unsigned sec, unsigned msec);

// The long time format that TimeToStr uses; "hh:nn:ss" (24-hour clock with seconds) unless
// code changes it.
AnsiString GetLongTimeFormat();
void SetLongTimeFormat(const AnsiString& format);

// The time of day of `value` in the long time format.
AnsiString TimeToStr(TDateTime value);
// The time of day of `value` in `format`: h, hh (hour), n, nn (minute), s, ss (second),
// zzz (millisecond); am/pm (the marker in the letter case written) or ampm ("AM"/"PM") make
// the hours count 1 to 12. Letters are matched without regard to case; text in '...' or
// "..." and every other character stand as they are.
AnsiString FormatTime(const AnsiString& format, TDateTime value);

namespace vcl {
// Where Now and Time take the current moment from; tests set a clock of their own.
// An empty source brings back the system clock. Returns the previous source.
using NowSource = std::function<TDateTime()>;
NowSource SetNowSource(NowSource source);
}  // namespace vcl
