#pragma once
// Everything of the main window that the memory codecs work on.
#include "codec/ChannelGrid.h"
#include "codec/CodecHost.h"
#include "codec/OstrelEntries.h"
#include "codec/RadioMemory.h"
#include "codec/SettingsPanel.h"

namespace codec {

struct TCodecContext {
    TRadioMemory& Memory;
    const TOstrelEntries& Library;  // bound at start-up, after the codecs are made
    IChannelGrid& Grid;
    ISettingsPanel& Panel;
    ICodecHost& Host;
};

}  // namespace codec
