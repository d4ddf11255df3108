/*
 * Builds, finds and appends block records, with PutHeader giving search keys and stored records
 * the same layout. LookupReply goes through LookupRecord to FindRecord, and the result lands in
 * FrameBuffer, where the next lookup overwrites it, so callers copy data they still need.
 */
#include "codec/RecordLookup.h"

#include <algorithm>
#include <cstring>

namespace codec {

void PutHeader(unsigned char* at, unsigned char letter, int address) {
    at[0] = letter;
    at[1] = static_cast<unsigned char>((address >> 8) & 0xFF);
    at[2] = static_cast<unsigned char>(address & 0xFF);
    at[3] = kLookupLength;
}

bool FindRecord(const TOstrelEntries& library, const unsigned char* buffer, int length, int address,
                unsigned char (&record)[kRecordSize]) {
    // The key is written before the search, so a failed lookup also changes bytes 0 to 3; address
    // 0x3C0 gives 57 03 C0 08.
    PutHeader(record, kRecordLetter, address);
    length = std::clamp(length, 0, kBufferSize);
    return library.TakeLineFromBuf(reinterpret_cast<const char*>(buffer), length, reinterpret_cast<char*>(record),
                                   kHeaderLength, kLookupLength) == 0;
}

bool LookupRecord(TRadioMemory& memory, const TOstrelEntries& library, const unsigned char* buffer, int length,
                  int address) {
    return FindRecord(library, buffer, length, address, memory.FrameBuffer);
}

bool LookupReply(TRadioMemory& memory, const TOstrelEntries& library, int address) {
    return LookupRecord(memory, library, memory.ReplyBuffer, memory.ReplyCount, address);
}

void AppendRecord(TRadioMemory& memory, unsigned char letter, int address, const unsigned char* data) {
    // The last length that still takes a record is 4084; beyond it the record is dropped and
    // ImageLength stays.
    if (memory.ImageLength < 0 || memory.ImageLength > kBufferSize - kRecordSize) return;  // no room
    unsigned char* record = memory.MemoryImage + memory.ImageLength;
    PutHeader(record, letter, address);
    std::memcpy(record + kHeaderLength, data, kLookupLength);
    memory.ImageLength += kRecordSize;
}

}  // namespace codec
