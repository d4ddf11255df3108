#pragma once
// The columns of a grid row as the channel editor addresses them, and the cell words it
// writes, in the interface language.
#include "Main.h"
#include "codec/CodecWords.h"

namespace channel_cells {

enum TColumn {
    kReceive = 0,
    kTransmit = 1,
    kDecode = 2,
    kEncode = 3,
    kBusyLockout = 4,
    kBeatShift = 5,
    kScan = 6,
    kWideNarrow = 7,
    kPower = 8,
};

inline AnsiString YesText() { return frmMain->Text(186); }
inline AnsiString NoText() { return frmMain->Text(188); }
inline AnsiString PowerText(bool high) {
    return high ? codec::kHighWord.In(frmMain->Language) : codec::kLowWord.In(frmMain->Language);
}

}  // namespace channel_cells
