#pragma once
// The answer to a block read among the radio's replies, when the request may have been sent
// more than once: a cut answer is followed by the whole answer to the repeat, and a late
// answer's rest arrives after the repeat. Only the radio's record of the block counts.
#include <vector>

#include "codec/OstrelEntries.h"
#include "codec/RadioMemory.h"

namespace codec {

// Where the record of the block at address starts among bytes [from, to) of buffer, or -1.
// A place counts when the whole record is there and it is no cut answer run on into what
// came after it: no other header of the block starts inside it, and from the first point
// inside it where the request was sent again (resentAt: the fill counts at the repeats) no
// byte inside it starts like a header of the block (a new answer may begin there).
int FindBlockAnswer(const unsigned char* buffer, int from, int to, int address, const std::vector<int>& resentAt);

// Takes the answer to the read of address that came into ReplyBuffer from `from` on: true
// when it is there and the record lookup over ReplyBuffer then finds these very bytes for the
// block. Bytes of this answer ahead of the record that the lookup would take instead (a cut
// answer, garbage holding the header) are dropped; an answer that was only late stays as it
// came. False leaves ReplyBuffer as it is.
bool TakeBlockAnswer(TRadioMemory& memory, const TOstrelEntries& library, int address, int from,
                     const std::vector<int>& resentAt);

}  // namespace codec
