#pragma once
// The six exports of libOstrel.so that the main window binds at start-up, in the order it
// binds them. The codecs call the library only through these.
#include "utillib/Ostrel.h"

namespace codec {

struct TOstrelEntries {
    DQTFormatFn DQTFormat = nullptr;
    TakeLineFromBufFn TakeLineFromBuf = nullptr;
    R_WIniFileFn R_WIniFile = nullptr;
    CharRangeFn CharRange = nullptr;
    GetDecimalFn GetDecimal = nullptr;
    S2DoubleFn S2Double = nullptr;
};

}  // namespace codec
