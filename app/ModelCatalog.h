#pragma once
// The seven models by model index: display name and the default.ini section of their test
// frequencies. The custom model is the last.
#include "vcl/core/AnsiString.h"

constexpr int kModelCount = 7;
constexpr int kCustomModelIndex = 6;

// "????" for an index no model has.
AnsiString ModelDisplayName(unsigned modelIndex);
// "" for an index no model has.
AnsiString ModelTestFreqSection(unsigned modelIndex);
