#pragma once
// The 16 channels of the grid to block records and back. Channel n (1..16) has its first
// record (receive and transmit frequency) at 0x010 x n and, when used, its second (codes,
// flag byte, raster flags) 8 above; 0x270 and 0x278 hold the scan flags.
#include "codec/CodecContext.h"

namespace codec {

class TChannelCodec {
public:
    explicit TChannelCodec(const TCodecContext& context) : c_(context) {}

    // Appends the records of all rows and the two scan flag records. 0 ok; 1 after showing
    // "Bad data of channel n" for the first row whose frequency texts are bad, the rows
    // before it appended.
    int EncodeChannels();
    // Appends the records of one row (address 0x010 x n for row n - 1); 1 when a frequency
    // text fails IsFreqText, nothing appended then.
    int EncodeChannel(int address, int row);
    // Decodes all rows from ReplyBuffer, counts the used ones, colours them, refreshes W/N.
    void RefreshChannelGrid();
    // Decodes one row from ReplyBuffer; always 0.
    int DecodeChannel(int index);

private:
    void AppendScanFlags(int address, int firstRow);

    TCodecContext c_;
};

}  // namespace codec
