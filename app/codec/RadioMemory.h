#pragma once
// The main window's radio buffers and the fields that the memory codecs share with it.
// The main window owns one of these; the clone protocol fills ReplyBuffer, the encoders
// build MemoryImage, and data files load both.
#include <cstdint>

namespace codec {

constexpr int kBufferSize = 4096;     // ReplyBuffer and MemoryImage
constexpr int kRecordSize = 12;       // 'W', address high, address low, 8, 8 data bytes
constexpr int kHeaderLength = 4;      // a record's header, the lookup key
constexpr int kLookupLength = 8;      // data bytes a lookup copies behind the header
constexpr int kChannelCount = 16;
constexpr int kCellsPerRow = 9;
constexpr unsigned char kRecordLetter = 0x57;  // 'W'

// The scan flag blocks, one byte per channel: channels 1-8, then 9-16. The channel
// codec encodes them with the grid and decodes each row's flag; the settings codec
// keeps them in the scan section of the settings file.
constexpr int kScanFlagBanks = 2;
constexpr int kScanFlagBlocks[kScanFlagBanks] = {0x270, 0x278};

struct TRadioMemory {
    unsigned char ReplyBuffer[kBufferSize] = {};
    int ReplyCount = 0;
    unsigned char MemoryImage[kBufferSize] = {};
    int ImageLength = 0;

    unsigned char FrameHeader[kHeaderLength] = {};
    // Lookup key (bytes 0-3) and the data bytes found (4-11); the clone protocol also
    // sends its frames from here.
    unsigned char FrameBuffer[kRecordSize] = {};
    int HeaderLength = kHeaderLength;
    int LookupLength = kLookupLength;

    int UsedChannelCount = 0;  // grid rows with a receive frequency after the last decode
    int ModelIndex = 5;        // 0..6, 255 for a code no model has
    int WideNarrowIndex = 0;   // 0 wide, 1 narrow, 2 mixed
    int LastScanManner = 0;
};

}  // namespace codec
