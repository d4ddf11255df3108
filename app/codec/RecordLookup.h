#pragma once
// Finding block records in ReplyBuffer or MemoryImage, and appending them to the image.
#include "codec/OstrelEntries.h"
#include "codec/RadioMemory.h"

namespace codec {

// Puts a block command's or record's header at at: letter, address high, address low, 8.
void PutHeader(unsigned char* at, unsigned char letter, int address);

// The record of the block address among the first length bytes of buffer, as the library's
// TakeLineFromBuf finds it (first match, all 12 bytes inside length), into record; the
// length searched never exceeds the buffer's 4096 bytes.
bool FindRecord(const TOstrelEntries& library, const unsigned char* buffer, int length, int address,
                unsigned char (&record)[kRecordSize]);

// Looks for the record of the block address among the first length bytes of buffer with
// the library's TakeLineFromBuf: the key goes into FrameBuffer bytes 0-3, and when found
// (first match, at any byte position, all 12 bytes inside length) its 8 data bytes are in
// FrameBuffer bytes 4-11. The length searched never exceeds the buffer's 4096 bytes.
bool LookupRecord(TRadioMemory& memory, const TOstrelEntries& library, const unsigned char* buffer, int length,
                  int address);

// The same in ReplyBuffer over ReplyCount bytes.
bool LookupReply(TRadioMemory& memory, const TOstrelEntries& library, int address);

// The data bytes of the last record found.
inline const unsigned char* FoundData(const TRadioMemory& memory) { return memory.FrameBuffer + kHeaderLength; }

// Appends letter, address high, address low, 8 and the 8 data bytes at ImageLength.
void AppendRecord(TRadioMemory& memory, unsigned char letter, int address, const unsigned char* data);

}  // namespace codec
