#include "codec/SettingsCodec.h"

#include <cstring>
#include <iterator>
#include <string>

#include "codec/FreqText.h"
#include "codec/HexText.h"
#include "codec/ModelCodes.h"
#include "codec/RecordLookup.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/SysUtils.h"

namespace codec {
namespace {

constexpr const char* kDefault = "default";
constexpr const char* kTuningItem = "tuningitem";
constexpr const char* kConfigName = "Resource\\Config.ini";
constexpr const char* kCustomModel = "Custom Model";
constexpr int kCustomValueSize = 12;

constexpr int kSettingsBlock = 0x3C0;
constexpr int kModelBlock = 0x3D0;
constexpr int kFirstTestChannel = 0x110;
constexpr int kTestChannelCount = 16;
constexpr int kScanBlock = 0x260;
constexpr int kScanFlagBlocks[] = {0x270, 0x278};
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

}  // namespace

AnsiString TSettingsCodec::CurrentSetName() const { return c_.Host.ResourceDir() + "CurrentSet.ini"; }

AnsiString TSettingsCodec::ReadCustomModel(const char* key) const {
    char value[kCustomValueSize] = {};
    c_.Library.R_WIniFile(kConfigName, kCustomModel, key, value, 0, kCustomValueSize);
    return AnsiString(value, static_cast<int>(strnlen(value, sizeof value)));  // a longer value comes cut
}

void TSettingsCodec::WriteCustomModel(const char* key, const AnsiString& value) const {
    std::string buffer = value.str();
    c_.Library.R_WIniFile(kConfigName, kCustomModel, key, buffer.data(), 1, static_cast<int>(buffer.size() + 1));
}

void TSettingsCodec::EncodeSettings() {
    TIniFile ini(CurrentSetName());
    const KeyReader keys(ini, kDefault);
    TRadioMemory& m = c_.Memory;
    unsigned char data[kLookupLength];

    // Settings bytes.
    data[0] = 0xFF;
    if (keys.Number("Beeptone") == 0) data[0] &= ~kBeepTone;
    if (keys.Number("BatterySave") == 0) data[0] &= ~kBatterySave;
    data[1] = keys.Byte("SpuelchLevel");
    data[2] = keys.Byte("keyassign");
    data[3] = keys.Byte("Timeouttimer");
    const int power = c_.Panel.HpowerItemIndex();
    data[4] = keys.Number("HLPowerCtrl", "1") == 1 ? 0x00 : kPowerSwitchAllowed;
    if (power == 0) data[4] |= kAllHighPower;
    if (power == 2) data[4] |= kPowerPerChannel;
    for (int i = 0; i < 3; ++i) data[5 + i] = ZeroAsFF(Low8(keys.StrictNumber(kTimeOutKeys[i])));
    AppendRecord(m, kRecordLetter, kSettingsBlock, data);

    // Test channels: frequencies in the first record, the bandwidth in the second.
    for (int k = 1; k <= kTestChannelCount; ++k) {
        const AnsiString receive = keys.Text(Indexed("RecvFreq", k)), send = keys.Text(Indexed("SendFreq", k));
        std::memset(data, 0xFF, sizeof data);
        if (!receive.IsEmpty()) FreqTextToBcd(receive, 4, data);
        if (!receive.IsEmpty() && !send.IsEmpty()) FreqTextToBcd(send, 4, data + 4);
        AppendRecord(m, kRecordLetter, TestChannelAddress(k), data);
        std::memset(data, 0xFF, sizeof data);
        if (m.WideNarrowIndex == 0) data[4] = 0xFB;
        AppendRecord(m, kRecordLetter, TestChannelAddress(k) + 8, data);
    }

    // Model code and identification, the identification last character first.
    const int model = keys.Number("modelinfo");
    data[0] = data[1] = 0x00;
    data[2] = Low8(static_cast<int>(ModelCode(static_cast<unsigned>(model))));
    c_.Panel.UpdateCaption(model);
    const char* identification = model < 2 ? "P7264" : "P8264";
    for (int i = 0; i < 5; ++i) data[7 - i] = static_cast<unsigned char>(identification[i]);
    AppendRecord(m, kRecordLetter, kModelBlock, data);

    // Tuning values.
    const KeyReader tuning(ini, kTuningItem);
    for (const TuningBlock& block : kTuningBlocks) {
        std::memset(data, 0x00, sizeof data);
        for (const TuningByte& t : block.bytes) {
            unsigned char value = tuning.Byte(t.key);
            data[t.byte] = t.inverted ? static_cast<unsigned char>(0xFF - value) : value;
        }
        AppendRecord(m, kRecordLetter, block.address, data);
    }

    // Scan settings and the scan flags of the 16 channels.
    std::memset(data, 0xFF, sizeof data);
    data[0] = keys.Byte("Manner");
    const AnsiString priority = keys.Text("Priority", "0");
    data[1] = priority == "FF" ? 0xFF : Low8(StrToIntDef(priority, 0));
    data[2] = keys.Byte("RevertChnl");
    data[3] = keys.Byte(kScanTimeKeys[0]);
    data[4] = keys.Byte(kScanTimeKeys[1]);
    AppendRecord(m, kRecordLetter, kScanBlock, data);
    for (int bank = 0; bank < 2; ++bank) {
        for (int i = 0; i < kLookupLength; ++i) data[i] = keys.Byte(Indexed("Channel", 8 * bank + i));
        AppendRecord(m, kRecordLetter, kScanFlagBlocks[bank], data);
    }

    // The custom band.
    FreqTextToBcd(ReadCustomModel("MinFreq"), 4, data);
    FreqTextToBcd(ReadCustomModel("MaxFreq"), 4, data + 4);
    AppendRecord(m, kRecordLetter, kBandBlock, data);
    std::memset(data, 0xFF, sizeof data);
    FreqTextToBcd(ReadCustomModel("MidFreq"), 2, data);
    data[4] = ReadCustomModel("Shake").Pos("1") > 0 ? 0x01 : 0x00;
    AppendRecord(m, kRecordLetter, kMidFreqBlock, data);

    // The image ends in five zero bytes; it was cleared before the build.
    if (m.ImageLength <= kBufferSize - kTrailingZeros) m.ImageLength += kTrailingZeros;
    c_.Host.ShowStatus(c_.Host.PickText("Ready.", "完成."));
}

int TSettingsCodec::DecodeSettings() {
    TIniFile ini(CurrentSetName());
    TRadioMemory& m = c_.Memory;
    auto write = [&](const AnsiString& key, const AnsiString& value) { ini.WriteString(kDefault, key, value); };
    auto found = [&](int address) { return LookupReply(m, c_.Library, address); };
    unsigned char d[kLookupLength];
    auto take = [&] { std::memcpy(d, FoundData(m), sizeof d); };
    int result = 0;

    if (!found(kSettingsBlock)) {
        result = 1;
    } else {
        take();
        write("BatterySave", Flag(d[0] & kBatterySave));
        write("Beeptone", Flag(d[0] & kBeepTone));
        write("SpuelchLevel", Number(d[1]));
        write("keyassign", Number(d[2] <= 3 ? d[2] : 0));
        write("Timeouttimer", Number(FFAsZero(d[3])));
        write("HLPowerCtrl", Flag(!(d[4] & kPowerSwitchAllowed)));
        write("HLPower", Flag(d[4] & kAllHighPower));
        const int power = (d[4] & kAllHighPower) ? 0 : (d[4] & kPowerPerChannel) ? 2 : 1;
        for (int i = 0; i < 3; ++i) write(kTimeOutKeys[i], Number(FFAsZero(d[5 + i])));
        c_.Panel.ApplyPowerControls(!(d[4] & kPowerSwitchAllowed), power);

        if (found(kModelBlock)) {
            m.ModelIndex = static_cast<int>(ModelIndexFromCode(FoundData(m)[2]));
            write("modelinfo", Number(m.ModelIndex));
        }

        bool bandwidthGiven = false;
        for (int k = 1; k <= kTestChannelCount; ++k) {
            const int address = TestChannelAddress(k);
            if (!found(address)) {
                result = 1;
                continue;
            }
            take();
            write(Indexed("RecvFreq", k), d[0] == 0xFF ? AnsiString() : FormatFreq(d));
            write(Indexed("SendFreq", k), d[4] == 0xFF ? AnsiString() : FormatFreq(d + 4));
            if (m.UsedChannelCount == 0) {
                if (bandwidthGiven || !found(address + 8)) continue;
                m.WideNarrowIndex = (FoundData(m)[4] & kTestChannelNarrow) ? 1 : 0;
                bandwidthGiven = true;
            }
            c_.Panel.SetWideNarrowItemIndex(m.WideNarrowIndex);
            write("WideNarrow", Number(m.WideNarrowIndex));
        }

        if (found(kScanBlock)) {
            take();
            m.LastScanManner = d[0] < 3 ? d[0] : 0;
            write("Manner", Number(m.LastScanManner));
            const AnsiString priority = Number(d[1] == 0xFF || d[1] > 16 ? 0 : d[1]);
            write("Priority", priority);
            c_.Panel.SelectPriority(priority);
            write("RevertChnl", Number(d[2] == 0xFF ? -1 : d[2]));
            for (int i = 0; i < 2; ++i) {
                const unsigned char b = d[3 + i];
                write(kScanTimeKeys[i], Number(b >= 1 && b <= 10 ? b : -1));
            }
        }

        for (int bank = 0; bank < 2; ++bank) {
            if (!found(kScanFlagBlocks[bank])) continue;
            take();
            for (int i = 0; i < kLookupLength; ++i) write(Indexed("Channel", 8 * bank + i), Flag(d[i] == 1));
        }

        if (found(kBandBlock)) {
            take();
            WriteCustomModel("MinFreq", FormatFreq(d));
            WriteCustomModel("MaxFreq", FormatFreq(d + 4));
        }
        if (found(kMidFreqBlock)) {
            take();
            WriteCustomModel("MidFreq", ByteHex(d[1]) + "." + ByteHex(d[0]));
            WriteCustomModel("Shake", Flag(d[4] == 0x01));
        }
        c_.Panel.UpdateBandLimits();
        c_.Panel.UpdateCaption(m.ModelIndex);
    }

    DecodeTuningItems();
    c_.Panel.LoadSettingsToControls();
    c_.Panel.LoadScanSettings();
    return result;
}

void TSettingsCodec::DecodeTuningItems() {
    TIniFile ini(CurrentSetName());
    for (const TuningBlock& block : kTuningBlocks) {
        if (!LookupReply(c_.Memory, c_.Library, block.address)) continue;
        unsigned char d[kLookupLength];
        std::memcpy(d, FoundData(c_.Memory), sizeof d);
        for (const TuningByte& t : block.bytes) {
            const int value = t.inverted ? 0xFF - d[t.byte] : d[t.byte];
            ini.WriteString(kTuningItem, t.key, IntToStr(value));
        }
    }
}

}  // namespace codec
