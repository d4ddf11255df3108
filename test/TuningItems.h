#pragma once
// The 14 tuning items of the radio's test mode, in the order of the test window's item list
// and of the tuning values list: the CurrentSet.ini [tuningitem] key of each value, the radio
// key that opens the item and the letter that introduces its value.
#include "vcl/core/AnsiString.h"

namespace testmode {

struct TTuningItem {
    const char* keyName;       // CurrentSet.ini [tuningitem]
    unsigned char keyCode;     // the radio key that opens the item
    unsigned char letter;      // introduces a value frame of the item
    bool inverted;             // the radio takes 255 minus the value
    bool narrow;               // 'n' goes before the item's key
    bool keyTwice;             // the key is pressed and released twice
};

constexpr int kTuningItemCount = 14;

// The item, or nullptr past the last.
const TTuningItem* TuningItem(unsigned item);

// The value byte a value frame carries for the item's value 0..255.
unsigned char TuningValueByte(unsigned item, int value);

// Items 1 to 6 are the power items, tuned at a band edge or in the middle of the band.
bool IsPowerItem(unsigned item);

}  // namespace testmode
