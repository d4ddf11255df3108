#pragma once
// The memory codecs of the main window in one object: the image built from the grid and
// the settings files, and ReplyBuffer decoded back into them. The main window owns one and
// forwards its methods of the same names here.
#include "codec/ChannelCodec.h"
#include "codec/CodecContext.h"
#include "codec/SettingsCodec.h"

namespace codec {

class TRadioCodec {
public:
    explicit TRadioCodec(const TCodecContext& context) : c_(context), channels_(context), settings_(context) {}

    // Rebuilds MemoryImage: the channel records, the scan flags, the settings records and
    // five zero bytes. 0 when the image holds them; 1 when a row holds bad data (its
    // message shown) or the image stayed empty.
    int BuildMemoryImage();

    int EncodeChannels() { return channels_.EncodeChannels(); }
    int EncodeChannel(int address, int row) { return channels_.EncodeChannel(address, row); }
    void RefreshChannelGrid() { channels_.RefreshChannelGrid(); }
    int DecodeChannel(int index) { return channels_.DecodeChannel(index); }

    void EncodeSettings() { settings_.EncodeSettings(); }
    int DecodeSettings() { return settings_.DecodeSettings(); }
    void DecodeTuningItems() { settings_.DecodeTuningItems(); }

private:
    TCodecContext c_;
    TChannelCodec channels_;
    TSettingsCodec settings_;
};

}  // namespace codec
