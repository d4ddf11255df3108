#pragma once
// The blocks that are no channels, to and from CurrentSet.ini and config.ini [Custom Model]:
// settings 0x3C0, model 0x3D0, test channels 0x110-0x208, scan 0x260/0x270/0x278, custom
// band 0x250/0x258 and the tuning values 0x3F0/0x3F8.
#include "codec/CodecContext.h"

namespace codec {

class TSettingsCodec {
public:
    explicit TSettingsCodec(const TCodecContext& context) : c_(context) {}

    // Appends the 41 settings records and 5 zero bytes: ImageLength grows by 497. A time-out
    // key that is no integer raises EConvertError, the records before it appended.
    void EncodeSettings();
    // Decodes ReplyBuffer into the INI files and the panel. 1 when record 0x3C0 or the first
    // record of a test channel is missing, else 0.
    int DecodeSettings();
    // Copies the tuning records 0x3F0 and 0x3F8 into CurrentSet.ini [tuningitem].
    void DecodeTuningItems();

private:
    AnsiString CurrentSetName() const;

    TCodecContext c_;
};

}  // namespace codec
