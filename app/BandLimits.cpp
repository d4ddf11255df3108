#include "BandLimits.h"

#include "vcl/core/SysUtils.h"

namespace {

int WholeMHz(const AnsiString& text) { return StrToIntDef(text.SubString(1, 3), 0); }

// The three characters after the first `mark`, or the first three without one.
int LimitAfter(const AnsiString& name, const char* mark) {
    int at = name.Pos(mark);
    return WholeMHz(at > 0 ? name.SubString(at + 1, 3) : name);
}

}  // namespace

BandLimits BandLimitsFromModelName(const AnsiString& name) {
    return BandLimits{LimitAfter(name, ":"), LimitAfter(name, "-")};
}

BandLimits BandLimitsFromCustomBand(const AnsiString& minFreq, const AnsiString& maxFreq) {
    return BandLimits{WholeMHz(minFreq), WholeMHz(maxFreq)};
}

AnsiString BandEdgeFrequency(double limit) { return FloatToStr(limit) + ".00000"; }
