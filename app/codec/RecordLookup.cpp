#include "codec/RecordLookup.h"

#include <algorithm>
#include <cstring>

namespace codec {

bool LookupRecord(TRadioMemory& memory, const TOstrelEntries& library, const unsigned char* buffer, int length,
                  int address) {
    memory.FrameBuffer[0] = kRecordLetter;
    memory.FrameBuffer[1] = static_cast<unsigned char>((address >> 8) & 0xFF);
    memory.FrameBuffer[2] = static_cast<unsigned char>(address & 0xFF);
    memory.FrameBuffer[3] = kLookupLength;
    length = std::clamp(length, 0, kBufferSize);
    return library.TakeLineFromBuf(reinterpret_cast<const char*>(buffer), length,
                                   reinterpret_cast<char*>(memory.FrameBuffer), kHeaderLength, kLookupLength) == 0;
}

bool LookupReply(TRadioMemory& memory, const TOstrelEntries& library, int address) {
    return LookupRecord(memory, library, memory.ReplyBuffer, memory.ReplyCount, address);
}

void AppendRecord(TRadioMemory& memory, unsigned char letter, int address, const unsigned char* data) {
    if (memory.ImageLength < 0 || memory.ImageLength > kBufferSize - kRecordSize) return;  // no room
    unsigned char* record = memory.MemoryImage + memory.ImageLength;
    record[0] = letter;
    record[1] = static_cast<unsigned char>((address >> 8) & 0xFF);
    record[2] = static_cast<unsigned char>(address & 0xFF);
    record[3] = kLookupLength;
    std::memcpy(record + kHeaderLength, data, kLookupLength);
    memory.ImageLength += kRecordSize;
}

}  // namespace codec
