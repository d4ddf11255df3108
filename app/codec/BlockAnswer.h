#pragma once
// The answer to a block read among the radio's replies, when the request may have been sent
// more than once: a cut answer, garbage, or the late rest of an earlier answer may come
// before the whole answer to a repeat. Only a record that came whole after one send counts.
#include <optional>
#include <vector>

#include "codec/OstrelEntries.h"
#include "codec/RadioMemory.h"

namespace codec {

// Where the answer's record lies in ReplyBuffer, and which other bytes of the same request's
// replies stay beside it once it is taken.
struct TBlockAnswer {
    int at = 0;
    bool keepAhead = false;   // the bytes from the request's first reply up to the record
    bool keepBehind = false;  // the bytes after the record
};

// The record of the block at address among the replies ReplyBuffer got from `from` on, after
// the request was sent at from and again at each of resentAt (where ReplyCount stood then).
// A record counts when its 12 bytes all came between one send and the next, it starts with
// the block's header and no other whole record of the block begins inside it. One that a
// late answer's rest made whole across a repeat counts only when nothing after the repeat
// inside it begins like an answer and the repeat's answer begins behind it: the bytes of a
// cut answer never complete other bytes. Bytes around the record stay only where they hold
// no record header, and the record lookup over the replies as taken must find this very
// record: else there is no answer.
std::optional<TBlockAnswer> FindBlockAnswer(const TRadioMemory& memory, const TOstrelEntries& library, int address,
                                            int from, const std::vector<int>& resentAt);

// Leaves the request's replies from `from` on as the answer says: its record, with the
// bytes around it that stay.
void TakeBlockAnswer(TRadioMemory& memory, int from, const TBlockAnswer& answer);

}  // namespace codec
