#pragma once
// Band limits in whole MHz, as the model list and the custom band give them.
#include "vcl/core/AnsiString.h"

struct BandLimits {
    int Min = 0;
    int Max = 0;
};

// A [modeltype] key name "band:lll-uuu...": the three characters after the first ':' and after
// the first '-' (the first three characters when the mark is missing), each a whole number
// or 0.
BandLimits BandLimitsFromModelName(const AnsiString& name);
// The custom band: the first three characters of MinFreq and MaxFreq, each a whole number or 0.
BandLimits BandLimitsFromCustomBand(const AnsiString& minFreq, const AnsiString& maxFreq);
// The text a new channel starts on: the limit in its shortest form followed by ".00000".
AnsiString BandEdgeFrequency(double limit);
