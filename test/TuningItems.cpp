/*
 * Keeps the fixed table of tuning items and answers questions about an item by its position in it.
 * TuningValueByte goes through TuningItem, so both apply the same bounds check.
 */
#include "test/TuningItems.h"

namespace testmode {

namespace {

// Position is the item's number, so rows must not move: IsPowerItem relies on the power rows
// standing at 1 to 6. The wide and narrow deviation rows share key and letter and differ only in
// the narrow flag.
const TTuningItem kItems[kTuningItemCount] = {
    {"FrequencyTune", 0x17, 'f', false, false, false},
    {"HPowerLowestFreq", 0x11, 'P', false, false, false},
    {"HPowerMiddleFreq", 0x11, 'R', false, false, false},
    {"HPowerHighestFreq", 0x11, 'S', false, false, false},
    {"LPowerLowestFreq", 0x11, 'p', false, false, false},
    {"LPowerMiddleFreq", 0x11, 'r', false, false, false},
    {"LPowerHighestFreq", 0x11, 's', false, false, false},
    {"Battery", 0x16, 'B', true, false, false},
    {"SquelchTight", 0x12, 'M', true, false, false},
    {"SquelchOpen", 0x12, 'm', true, false, true},
    {"QTDeviationWide", 0x14, 'Q', false, false, false},
    {"DQTDeviationWide", 0x15, 'D', false, false, false},
    {"QTDeviationNarrow", 0x14, 'Q', false, true, false},
    {"DQTDeviationNarrow", 0x15, 'D', false, true, false},
};

}  // namespace

const TTuningItem* TuningItem(unsigned item) { return item < kTuningItemCount ? &kItems[item] : nullptr; }

// A value of 10 is sent as 245 for an inverted item and as 10 otherwise. An unknown item counts as
// not inverted, and only the low eight bits are kept.
unsigned char TuningValueByte(unsigned item, int value) {
    const TTuningItem* entry = TuningItem(item);
    const int byte = entry && entry->inverted ? 255 - value : value;
    return static_cast<unsigned char>(byte & 0xFF);
}

bool IsPowerItem(unsigned item) { return item >= 1 && item <= 6; }

}  // namespace testmode
