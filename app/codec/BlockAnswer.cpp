#include "codec/BlockAnswer.h"

#include <algorithm>
#include <cstring>

#include "codec/RecordLookup.h"

namespace codec {
namespace {

constexpr int kBlockCount = 128;  // the radio's 1024 bytes, 8 to a block

// The block whose record header begins at p ('W', the address of one of the radio's
// blocks, 8), or -1.
int BlockAt(const unsigned char* buffer, int p) {
    if (buffer[p] != kRecordLetter || buffer[p + 3] != kLookupLength) return -1;
    const int address = (buffer[p + 1] << 8) | buffer[p + 2];
    return address % kLookupLength == 0 && address < kBlockCount * kLookupLength ? address : -1;
}

bool HeaderAt(const unsigned char* buffer, int p, int address) { return BlockAt(buffer, p) == address; }

// Whether a header of a block other than `except` begins at one of first .. last and lies
// inside the buffer's first `to` bytes.
bool HoldsHeader(const unsigned char* buffer, int first, int last, int to, int except = -1) {
    for (int p = std::max(first, 0); p <= last && p + kHeaderLength <= to; ++p) {
        const int block = BlockAt(buffer, p);
        if (block >= 0 && block != except) return true;
    }
    return false;
}

// The first record of the block that lies whole in [begin, end), the replies to one send;
// one inside which another whole record of the block begins is the rest of an earlier
// answer holding the header among its data, not this send's answer.
int WholeRecordIn(const unsigned char* buffer, int begin, int end, int address) {
    auto whole = [&](int p) { return p + kRecordSize <= end && HeaderAt(buffer, p, address); };
    for (int p = begin; p + kRecordSize <= end; ++p) {
        if (!whole(p)) continue;
        bool inner = false;
        for (int q = p + 1; q < p + kRecordSize && !inner; ++q) inner = whole(q);
        if (!inner) return p;
    }
    return -1;
}

// Whether the bytes at q, up to `to` and at most a header's length, begin like the header.
bool StartsLike(const unsigned char* buffer, int q, int to, const unsigned char* header) {
    const int n = std::min(kHeaderLength, to - q);
    return n > 0 && std::memcmp(buffer + q, header, static_cast<std::size_t>(n)) == 0;
}

// The first record of the block that a late answer made whole across a repeat: after the
// repeat nothing inside it begins like an answer of the block, and the answer to the repeat
// begins right behind it. A cut answer followed by other bytes is no such record.
int LateRecordIn(const unsigned char* buffer, int from, int count, const std::vector<int>& sends, int address) {
    unsigned char header[kHeaderLength];
    PutHeader(header, kRecordLetter, address);
    for (int p = from; p + kRecordSize <= count; ++p) {
        if (!HeaderAt(buffer, p, address)) continue;
        const int end = p + kRecordSize;
        const auto repeat = std::upper_bound(sends.begin(), sends.end(), p);
        if (repeat == sends.end() || *repeat >= end) continue;  // no repeat inside it
        bool late = StartsLike(buffer, end, count, header);
        for (int q = p + 1; q < end && late; ++q) {
            if (q + kHeaderLength <= count && HeaderAt(buffer, q, address)) late = false;
            if (q >= *repeat && StartsLike(buffer, q, end, header)) late = false;
        }
        if (late) return p;
    }
    return -1;
}

// The request's replies from `from` on as the answer leaves them, written into out (which
// holds the bytes ahead of from already); the new reply count.
int Taken(const unsigned char* replies, int count, int from, const TBlockAnswer& answer, unsigned char* out) {
    int length = from;
    auto put = [&](int begin, int end) {
        std::memmove(out + length, replies + begin, static_cast<std::size_t>(end - begin));
        length += end - begin;
    };
    const int end = answer.at + kRecordSize;
    if (answer.keepAhead) put(from, answer.at);
    put(answer.at, end);
    if (answer.keepBehind) put(end, count);
    return length;
}

}  // namespace

std::optional<TBlockAnswer> FindBlockAnswer(const TRadioMemory& memory, const TOstrelEntries& library, int address,
                                            int from, const std::vector<int>& resentAt) {
    const unsigned char* replies = memory.ReplyBuffer;
    const int count = std::clamp(memory.ReplyCount, 0, kBufferSize);
    from = std::clamp(from, 0, count);
    std::vector<int> sends = {from};
    for (int mark : resentAt) {
        if (mark > from && mark < count) sends.push_back(mark);
    }
    std::sort(sends.begin(), sends.end());
    TBlockAnswer answer;
    answer.at = -1;
    for (std::size_t i = 0; i < sends.size() && answer.at < 0; ++i) {
        answer.at = WholeRecordIn(replies, sends[i], i + 1 < sends.size() ? sends[i + 1] : count, address);
    }
    if (answer.at < 0) answer.at = LateRecordIn(replies, from, count, sends, address);
    if (answer.at < 0) return std::nullopt;
    const int end = answer.at + kRecordSize;
    // A header there would be found by a lookup in place of the record it names; a header of
    // this block behind its record is not, as the first match wins.
    answer.keepAhead = !HoldsHeader(replies, from - kHeaderLength + 1, answer.at - kHeaderLength, answer.at);
    answer.keepBehind = !HoldsHeader(replies, end - kHeaderLength + 1, count - kHeaderLength, count, address);
    // Records of earlier blocks holding this block's header among their data hide it.
    unsigned char taken[kBufferSize];
    std::memcpy(taken, replies, static_cast<std::size_t>(from));
    const int length = Taken(replies, count, from, answer, taken);
    unsigned char found[kRecordSize];
    if (!FindRecord(library, taken, length, address, found) ||
        std::memcmp(found, replies + answer.at, kRecordSize) != 0) {
        return std::nullopt;
    }
    return answer;
}

void TakeBlockAnswer(TRadioMemory& memory, int from, const TBlockAnswer& answer) {
    memory.ReplyCount = Taken(memory.ReplyBuffer, memory.ReplyCount, from, answer, memory.ReplyBuffer);
}

}  // namespace codec
