#include "SendPause.h"

int ParseSendPause(const AnsiString& text) {
    if (text.IsEmpty()) return -1;
    int value = 0;
    for (char c : text.str()) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > kSendPauseMax) return -1;  // also keeps long digit runs from overflowing
    }
    return value >= kSendPauseMin ? value : -1;
}
