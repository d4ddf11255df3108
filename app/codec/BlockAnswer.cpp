#include "codec/BlockAnswer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "codec/RecordLookup.h"

namespace codec {
namespace {

// A cut answer at `at` runs on into the bytes of another answer of the same block.
bool RunsOn(const unsigned char* buffer, int at, int to, const unsigned char* header,
            const std::vector<int>& resentAt) {
    int resent = INT_MAX;  // the first repeat of the request inside the record
    for (int mark : resentAt) {
        if (mark > at && mark < resent) resent = mark;
    }
    const int end = at + kRecordSize;
    for (int q = at + 1; q < end; ++q) {
        if (q + kHeaderLength <= to && std::memcmp(buffer + q, header, kHeaderLength) == 0) return true;
        if (q >= resent && std::memcmp(buffer + q, header, static_cast<std::size_t>(std::min(kHeaderLength, end - q))) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int FindBlockAnswer(const unsigned char* buffer, int from, int to, int address, const std::vector<int>& resentAt) {
    unsigned char header[kHeaderLength];
    PutHeader(header, kRecordLetter, address);
    from = std::max(from, 0);
    to = std::min(to, kBufferSize);
    for (int at = from; at + kRecordSize <= to; ++at) {
        if (std::memcmp(buffer + at, header, kHeaderLength) == 0 && !RunsOn(buffer, at, to, header, resentAt)) return at;
    }
    return -1;
}

bool TakeBlockAnswer(TRadioMemory& memory, const TOstrelEntries& library, int address, int from,
                     const std::vector<int>& resentAt) {
    const int to = memory.ReplyCount;
    const int at = FindBlockAnswer(memory.ReplyBuffer, from, to, address, resentAt);
    if (at < 0) return false;
    auto lookupFinds = [&](const unsigned char* buffer, int length, const unsigned char* record) {
        unsigned char found[kRecordSize];
        return FindRecord(library, buffer, length, address, found) &&
               std::memcmp(found + kHeaderLength, record + kHeaderLength, kLookupLength) == 0;
    };
    if (lookupFinds(memory.ReplyBuffer, to, memory.ReplyBuffer + at)) return true;
    if (at == from) return false;  // the bytes before this answer hold the block's header
    // Without the bytes in front of the record, as the lookup would then see the buffer.
    unsigned char kept[kBufferSize];
    std::memcpy(kept, memory.ReplyBuffer, static_cast<std::size_t>(from));
    std::memcpy(kept + from, memory.ReplyBuffer + at, static_cast<std::size_t>(to - at));
    const int length = from + (to - at);
    if (!lookupFinds(kept, length, kept + from)) return false;
    std::memmove(memory.ReplyBuffer + from, memory.ReplyBuffer + at, static_cast<std::size_t>(to - at));
    memory.ReplyCount = length;
    return true;
}

}  // namespace codec
