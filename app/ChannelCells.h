#pragma once
// The columns of a grid row as the channel editor addresses them, the cell words it
// writes in the interface language, and the entry a code box shows.
#include "Main.h"
#include "codec/ChannelGrid.h"
#include "codec/CodecWords.h"

namespace channel_cells {

// The columns are the grid's own (codec::GridColumn).
using codec::ColReceive;
using codec::ColTransmit;
using codec::ColDecode;
using codec::ColEncode;
using codec::ColBusyLockout;
using codec::ColBeatShift;
using codec::ColScan;
using codec::ColWideNarrow;
using codec::ColPower;

inline AnsiString YesText() { return frmMain->Text(kTextYes); }
inline AnsiString NoText() { return frmMain->Text(kTextNo); }
inline AnsiString PowerText(bool high) {
    return high ? codec::kHighWord.In(frmMain->Language) : codec::kLowWord.In(frmMain->Language);
}

// The entry a code box shows: none once the user's typing has changed the text of the
// entry that was chosen, as the platform's combo box drops its selection while the user
// types.
inline int SelectedEntryIndex(TComboBox* box) {
    const int index = box->ItemIndex;
    return index >= 0 && box->Items->Get(index) == box->Text ? index : -1;
}

}  // namespace channel_cells
