#include "codec/SettingsCodec.h"

#include <cstring>
#include <optional>
#include <string>

#include "codec/FreqText.h"
#include "codec/HexText.h"
#include "codec/ModelCodes.h"
#include "codec/RadioMemory.h"
#include "codec/RecordLookup.h"
#include "codec/SettingsFiles.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/SysUtils.h"

namespace codec {
namespace {

constexpr const char* kDefault = "default";
constexpr const char* kTuningItem = "tuningitem";
constexpr const char* kCustomModel = "Custom Model";
constexpr int kCustomValueSize = 12;

constexpr int kSettingsBlock = 0x3C0;
constexpr int kModelBlock = 0x3D0;
constexpr int kFirstTestChannel = 0x110;
constexpr int kTestChannelCount = 16;
constexpr int kScanBlock = 0x260;
constexpr int kBandBlock = 0x250;
constexpr int kMidFreqBlock = 0x258;
constexpr int kTrailingZeros = 5;

// 0x3C0 byte 0 and byte 4.
constexpr unsigned char kBeepTone = 0x01;
constexpr unsigned char kBatterySave = 0x02;
constexpr unsigned char kAllHighPower = 0x01;
constexpr unsigned char kPowerSwitchAllowed = 0x02;
constexpr unsigned char kPowerPerChannel = 0x04;
constexpr unsigned char kTestChannelNarrow = 0x04;

// The tuning values, in the order a decode writes them (the order of new keys in the file).
struct TuningByte {
    const char* key;
    int byte;
    bool inverted;  // stored as 255 - value
};
struct TuningBlock {
    int address;
    TuningByte bytes[7];
};
constexpr TuningBlock kTuningBlocks[] = {
    {0x3F0,
     {{"FrequencyTune", 7, false},
      {"Battery", 0, true},
      {"SquelchTight", 1, true},
      {"SquelchOpen", 2, true},
      {"QTDeviationWide", 4, false},
      {"DQTDeviationWide", 5, false},
      {"HPowerHighestFreq", 3, false}}},
    {0x3F8,
     {{"QTDeviationNarrow", 0, false},
      {"DQTDeviationNarrow", 1, false},
      {"HPowerMiddleFreq", 2, false},
      {"HPowerLowestFreq", 3, false},
      {"LPowerHighestFreq", 4, false},
      {"LPowerMiddleFreq", 5, false},
      {"LPowerLowestFreq", 6, false}}},
};

// The three time-out keys of 0x3C0 bytes 5 to 7; 0 is stored as FF.
constexpr const char* kTimeOutKeys[] = {"TOTPre-alert", "TOTRekeytime", "TOTResetTime"};

// Scan block bytes 3 and 4; a decode takes 1 to 10 and gives -1 for anything else.
constexpr const char* kScanTimeKeys[] = {"TxDwell", "DropoutDelay"};

unsigned char Low8(int n) { return static_cast<unsigned char>(n & 0xFF); }
unsigned char ZeroAsFF(unsigned char b) { return b == 0 ? 0xFF : b; }
int FFAsZero(unsigned char b) { return b == 0xFF ? 0 : b; }
AnsiString Flag(bool set) { return set ? "1" : "0"; }
AnsiString Number(int n) { return IntToStr(n); }
AnsiString Indexed(const char* key, int n) { return AnsiString(key) + IntToStr(n); }
int TestChannelAddress(int k) { return kFirstTestChannel + 0x10 * (k - 1); }

// Reads keys of one section as the encoder does: text with a default, a number that is no
// integer counting as 0.
class KeyReader {
public:
    KeyReader(const TIniFile& ini, const char* section) : ini_(ini), section_(section) {}
    AnsiString Text(const AnsiString& key, const char* def = "") const { return ini_.ReadString(section_, key, def); }
    int Number(const AnsiString& key, const char* def = "0") const { return StrToIntDef(Text(key, def), 0); }
    unsigned char Byte(const AnsiString& key, const char* def = "0") const { return Low8(Number(key, def)); }
    int StrictNumber(const AnsiString& key) const { return StrToInt(Text(key, "0")); }

private:
    const TIniFile& ini_;
    const char* section_;
};

// The custom band keys of config.ini, through the library by its path from the current directory.
AnsiString ReadCustomModel(const TOstrelEntries& library, const char* key) {
    char value[kCustomValueSize] = {};
    library.R_WIniFile(settings_files::Config().c_str(), kCustomModel, key, value, 0, kCustomValueSize);
    return AnsiString(value, static_cast<int>(strnlen(value, sizeof value)));  // a longer value comes cut
}

void WriteCustomModel(const TOstrelEntries& library, const char* key, const AnsiString& value) {
    std::string buffer = value.str();
    library.R_WIniFile(settings_files::Config().c_str(), kCustomModel, key, buffer.data(), 1,
                       static_cast<int>(buffer.size() + 1));
}

// The encoder, one record group at a time, in the order of the image.
class SettingsEncoder {
public:
    SettingsEncoder(const TCodecContext& c, const TIniFile& ini) : c_(c), keys_(ini, kDefault), tuning_(ini, kTuningItem) {}

    void SettingsBytes() {
        data_[0] = 0xFF;
        if (keys_.Number("Beeptone") == 0) data_[0] &= ~kBeepTone;
        if (keys_.Number("BatterySave") == 0) data_[0] &= ~kBatterySave;
        data_[1] = keys_.Byte("SpuelchLevel");
        data_[2] = keys_.Byte("keyassign");
        data_[3] = keys_.Byte("Timeouttimer");
        const int power = c_.Panel.HpowerItemIndex();
        data_[4] = keys_.Number("HLPowerCtrl", "1") == 1 ? 0x00 : kPowerSwitchAllowed;
        if (power == 0) data_[4] |= kAllHighPower;
        if (power == 2) data_[4] |= kPowerPerChannel;
        for (int i = 0; i < 3; ++i) data_[5 + i] = ZeroAsFF(Low8(keys_.StrictNumber(kTimeOutKeys[i])));
        Append(kSettingsBlock);
    }

    // Frequencies in the first record of each, the bandwidth in the second.
    void TestChannels() {
        for (int k = 1; k <= kTestChannelCount; ++k) {
            const AnsiString receive = keys_.Text(Indexed("RecvFreq", k)), send = keys_.Text(Indexed("SendFreq", k));
            std::memset(data_, 0xFF, sizeof data_);
            if (!receive.IsEmpty()) FreqTextToBcd(receive, 4, data_);
            if (!receive.IsEmpty() && !send.IsEmpty()) FreqTextToBcd(send, 4, data_ + 4);
            Append(TestChannelAddress(k));
            std::memset(data_, 0xFF, sizeof data_);
            if (c_.Memory.WideNarrowIndex == 0) data_[4] = 0xFB;
            Append(TestChannelAddress(k) + 8);
        }
    }

    // Model code and identification, the identification last character first; the
    // caption follows the model of the settings.
    void Model() {
        const int model = keys_.Number("modelinfo");
        data_[0] = data_[1] = 0x00;
        data_[2] = Low8(static_cast<int>(ModelCode(static_cast<unsigned>(model))));
        c_.Panel.UpdateCaption(model);
        const char* identification = model < 2 ? "P7264" : "P8264";
        for (int i = 0; i < 5; ++i) data_[7 - i] = static_cast<unsigned char>(identification[i]);
        Append(kModelBlock);
    }

    void TuningValues() {
        for (const TuningBlock& block : kTuningBlocks) {
            std::memset(data_, 0x00, sizeof data_);
            for (const TuningByte& t : block.bytes) {
                const unsigned char value = tuning_.Byte(t.key);
                data_[t.byte] = t.inverted ? static_cast<unsigned char>(0xFF - value) : value;
            }
            Append(block.address);
        }
    }

    // The scan settings and the scan flags of the 16 channels.
    void Scan() {
        std::memset(data_, 0xFF, sizeof data_);
        data_[0] = keys_.Byte("Manner");
        const AnsiString priority = keys_.Text("Priority", "0");
        data_[1] = priority == "FF" ? 0xFF : Low8(StrToIntDef(priority, 0));
        data_[2] = keys_.Byte("RevertChnl");
        data_[3] = keys_.Byte(kScanTimeKeys[0]);
        data_[4] = keys_.Byte(kScanTimeKeys[1]);
        Append(kScanBlock);
        for (int bank = 0; bank < kScanFlagBanks; ++bank) {
            for (int i = 0; i < kLookupLength; ++i) data_[i] = keys_.Byte(Indexed("Channel", 8 * bank + i));
            Append(kScanFlagBlocks[bank]);
        }
    }

    void CustomBand() {
        FreqTextToBcd(ReadCustomModel(c_.Library, "MinFreq"), 4, data_);
        FreqTextToBcd(ReadCustomModel(c_.Library, "MaxFreq"), 4, data_ + 4);
        Append(kBandBlock);
        std::memset(data_, 0xFF, sizeof data_);
        FreqTextToBcd(ReadCustomModel(c_.Library, "MidFreq"), 2, data_);
        data_[4] = ReadCustomModel(c_.Library, "Shake").Pos("1") > 0 ? 0x01 : 0x00;
        Append(kMidFreqBlock);
    }

private:
    void Append(int address) { AppendRecord(c_.Memory, kRecordLetter, address, data_); }

    const TCodecContext& c_;
    const KeyReader keys_, tuning_;
    unsigned char data_[kLookupLength] = {};
};

// The decoder, one record group at a time; each writes its keys only when its records are
// in ReplyBuffer. Its writes are held in memory and reach the file in one replace before
// anything runs that may read or write the settings files (the panel's handlers, the
// library's INI access) and at the end: in between it selects combo entries from code,
// which raises nothing, and searches ReplyBuffer.
class SettingsDecoder {
public:
    SettingsDecoder(const TCodecContext& c, const AnsiString& fileName) : c_(c), fileName_(fileName) {}

    void Flush() {
        if (!held_) return;
        held_->UpdateFile();
        held_.reset();
    }

    bool SettingsBytes() {
        if (!Find(kSettingsBlock)) return false;
        Write("BatterySave", Flag(d_[0] & kBatterySave));
        Write("Beeptone", Flag(d_[0] & kBeepTone));
        Write("SpuelchLevel", Number(d_[1]));
        Write("keyassign", Number(d_[2] <= 3 ? d_[2] : 0));
        Write("Timeouttimer", Number(FFAsZero(d_[3])));
        const bool switchLocked = !(d_[4] & kPowerSwitchAllowed);
        Write("HLPowerCtrl", Flag(switchLocked));
        Write("HLPower", Flag(d_[4] & kAllHighPower));
        const int power = (d_[4] & kAllHighPower) ? 0 : (d_[4] & kPowerPerChannel) ? 2 : 1;
        for (int i = 0; i < 3; ++i) Write(kTimeOutKeys[i], Number(FFAsZero(d_[5 + i])));
        Flush();  // the power controls' handlers write their keys
        c_.Panel.ApplyPowerControls(switchLocked, power);
        return true;
    }

    void Model() {
        if (!Find(kModelBlock)) return;
        c_.Memory.ModelIndex = static_cast<int>(ModelIndexFromCode(d_[2]));
        Write("modelinfo", Number(c_.Memory.ModelIndex));
    }

    // False when the first record of a test channel is missing; its keys stay then. The
    // bandwidth comes from the grid when it has used channels, else from the first test
    // channel that has a second record.
    bool TestChannels() {
        bool complete = true, bandwidthGiven = false;
        TRadioMemory& m = c_.Memory;
        for (int k = 1; k <= kTestChannelCount; ++k) {
            const int address = TestChannelAddress(k);
            if (!Find(address)) {
                complete = false;
                continue;
            }
            Write(Indexed("RecvFreq", k), d_[0] == 0xFF ? AnsiString() : FormatFreq(d_));
            Write(Indexed("SendFreq", k), d_[4] == 0xFF ? AnsiString() : FormatFreq(d_ + 4));
            if (m.UsedChannelCount == 0) {
                if (bandwidthGiven || !Find(address + 8)) continue;
                m.WideNarrowIndex = (d_[4] & kTestChannelNarrow) ? 1 : 0;
                bandwidthGiven = true;
            }
            c_.Panel.SetWideNarrowItemIndex(m.WideNarrowIndex);
            Write("WideNarrow", Number(m.WideNarrowIndex));
        }
        return complete;
    }

    void Scan() {
        if (!Find(kScanBlock)) return;
        c_.Memory.LastScanManner = d_[0] < 3 ? d_[0] : 0;
        Write("Manner", Number(c_.Memory.LastScanManner));
        const AnsiString priority = Number(d_[1] == 0xFF || d_[1] > 16 ? 0 : d_[1]);
        Write("Priority", priority);
        c_.Panel.SelectPriority(priority);
        Write("RevertChnl", Number(d_[2] == 0xFF ? -1 : d_[2]));
        for (int i = 0; i < 2; ++i) {
            const unsigned char b = d_[3 + i];
            Write(kScanTimeKeys[i], Number(b >= 1 && b <= 10 ? b : -1));
        }
    }

    void ScanFlags() {
        for (int bank = 0; bank < kScanFlagBanks; ++bank) {
            if (!Find(kScanFlagBlocks[bank])) continue;
            for (int i = 0; i < kLookupLength; ++i) Write(Indexed("Channel", 8 * bank + i), Flag(d_[i] == 1));
        }
    }

    void CustomBand() {
        Flush();
        if (Find(kBandBlock)) {
            WriteCustomModel(c_.Library, "MinFreq", FormatFreq(d_));
            WriteCustomModel(c_.Library, "MaxFreq", FormatFreq(d_ + 4));
        }
        if (Find(kMidFreqBlock)) {
            WriteCustomModel(c_.Library, "MidFreq", ByteHex(d_[1]) + "." + ByteHex(d_[0]));
            WriteCustomModel(c_.Library, "Shake", Flag(d_[4] == 0x01));
        }
    }

private:
    // Looks the record up and keeps its data bytes in d_.
    bool Find(int address) {
        if (!LookupReply(c_.Memory, c_.Library, address)) return false;
        std::memcpy(d_, FoundData(c_.Memory), sizeof d_);
        return true;
    }
    void Write(const AnsiString& key, const AnsiString& value) {
        if (!held_) held_.emplace(fileName_);  // the file as the last one to write it left it
        held_->WriteString(kDefault, key, value);
    }

    const TCodecContext& c_;
    const AnsiString fileName_;
    std::optional<TMemIniFile> held_;
    unsigned char d_[kLookupLength] = {};
};

}  // namespace

AnsiString TSettingsCodec::CurrentSetName() const { return settings_files::CurrentSet(c_.Host.ResourceDir()); }

void TSettingsCodec::EncodeSettings() {
    TIniFile ini(CurrentSetName());
    SettingsEncoder encode(c_, ini);
    encode.SettingsBytes();
    encode.TestChannels();
    encode.Model();
    encode.TuningValues();
    encode.Scan();
    encode.CustomBand();
    // The image ends in five zero bytes; it was cleared before the build.
    TRadioMemory& m = c_.Memory;
    if (m.ImageLength <= kBufferSize - kTrailingZeros) m.ImageLength += kTrailingZeros;
    c_.Host.ShowStatus(c_.Host.PickText("Ready.", "完成."));
}

int TSettingsCodec::DecodeSettings() {
    int result = 0;
    SettingsDecoder decode(c_, CurrentSetName());
    if (!decode.SettingsBytes()) {
        result = 1;  // nothing else of ReplyBuffer is decoded
    } else {
        decode.Model();
        if (!decode.TestChannels()) result = 1;
        decode.Scan();
        decode.ScanFlags();
        decode.CustomBand();
        decode.Flush();
        c_.Panel.UpdateBandLimits();
        c_.Panel.UpdateCaption(c_.Memory.ModelIndex);
    }
    DecodeTuningItems();
    c_.Panel.LoadSettingsToControls();
    c_.Panel.LoadScanSettings();
    return result;
}

// The 14 values in one replace.
void TSettingsCodec::DecodeTuningItems() {
    TMemIniFile ini(CurrentSetName());
    for (const TuningBlock& block : kTuningBlocks) {
        if (!LookupReply(c_.Memory, c_.Library, block.address)) continue;
        unsigned char d[kLookupLength];
        std::memcpy(d, FoundData(c_.Memory), sizeof d);
        for (const TuningByte& t : block.bytes) {
            const int value = t.inverted ? 0xFF - d[t.byte] : d[t.byte];
            ini.WriteString(kTuningItem, t.key, IntToStr(value));
        }
    }
    ini.UpdateFile();
}

}  // namespace codec
