/*
 * Rebuilds the image from empty, channels before settings, and skips the settings when
 * EncodeChannels returns 1 or leaves ImageLength 0.
 */
#include "codec/RadioCodec.h"

#include <cstring>

namespace codec {

int TRadioCodec::BuildMemoryImage() {
    TRadioMemory& m = c_.Memory;
    m.ImageLength = 0;
    std::memset(m.MemoryImage, 0, sizeof m.MemoryImage);
    m.FrameHeader[0] = kRecordLetter;
    if (channels_.EncodeChannels() == 1) return 1;
    if (m.ImageLength == 0) return 1;
    settings_.EncodeSettings();
    return m.ImageLength == 0 ? 1 : 0;
}

}  // namespace codec
