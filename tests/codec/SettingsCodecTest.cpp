// Settings records: the byte vectors of EncodeSettings and DecodeSettings, and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "SyncProbe.h"
#include "TestSupport.h"
#include "codec/RecordLookup.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/Strings.h"

using namespace codec;

namespace {

using Keys = std::map<std::string, std::string>;

// Each test gets its own rig, and so its own directory, memory and panel. Encoding tests write the
// ini files, call Encode and read a record with Data; decoding tests fill ReplyBuffer with Reply,
// run the decoder and read the keys with Key. Loops over cases share one rig, so they must reset
// whatever a former case left behind.
class SettingsCodecTest : public ::testing::Test {
protected:
    // Writes the files whole: [default] and [tuningitem] of CurrentSet.ini, [Custom Model]
    // of Config.ini.
    void Files(const Keys& current, const Keys& tuning = {}, const Keys& custom = {}) {
        // Both files are replaced, so a key not passed in is absent and the codec's default for it
        // applies. Sections without keys still get their heading.
        rig.dir.Write("Resource/CurrentSet.ini", Section("default", current) + Section("tuningitem", tuning));
        rig.dir.Write("Resource/Config.ini", Section("Custom Model", custom));
    }
    static std::string Section(const char* name, const Keys& keys) {
        std::string text = "[" + std::string(name) + "]\n";
        for (const auto& [k, v] : keys) text += k + "=" + v + "\n";
        return text;
    }
    // Encoding appends at ImageLength, and ImageRecord returns the first match. Without the reset,
    // a second call in one test would leave the old records in front and Data would read those.
    void Encode() {
        rig.memory->ImageLength = 0;
        std::memset(rig.memory->MemoryImage, 0, kBufferSize);
        rig.Codec().EncodeSettings();
    }
    // Skips the four header bytes and gives the eight data bytes as hex. A record that is not in
    // the image gives "missing", which then shows in the failed comparison.
    std::string Data(int address) {
        std::vector<unsigned char> r = rig.ImageRecord(address);
        return r.empty() ? "missing" : Hex(r.data() + 4, 8);
    }
    // Puts records (address, 8 data bytes) into ReplyBuffer.
    using Records = std::vector<std::pair<int, const char*>>;
    // The header is 57, the address with its high byte first, and the length 8, so 0x3C0 starts
    // with 57 03 C0 08. Data must hold eight bytes, since the next record starts kRecordSize
    // further on whatever its length. Bytes of a former reply stay beyond ReplyCount.
    void Reply(const Records& records) {
        int n = 0;
        for (const auto& [address, data] : records) {
            unsigned char* r = rig.memory->ReplyBuffer + n;
            r[0] = 0x57, r[1] = static_cast<unsigned char>(address >> 8), r[2] = address & 0xFF, r[3] = 8;
            std::vector<unsigned char> bytes = Bytes(data);
            std::copy(bytes.begin(), bytes.end(), r + 4);
            n += kRecordSize;
        }
        rig.memory->ReplyCount = n;
    }
    std::string Key(const char* key) { return rig.CurrentSet("default", key).str(); }

    CodecRig rig;
};

// The encoder must append behind the 24 bytes already there. Its 497 bytes are 41 records of 12
// bytes, 492 in all, and the five closing zeros.
TEST_F(SettingsCodecTest, AppendsFortyOneRecordsAndFiveZeros) {
    Files({{"modelinfo", "3"}});
    std::memset(rig.memory->MemoryImage, 0xAA, kBufferSize);  // an earlier, longer image
    rig.memory->ImageLength = 24;
    rig.Codec().EncodeSettings();
    ASSERT_EQ(rig.memory->ImageLength, 24 + 497);
    const unsigned char* image = rig.memory->MemoryImage + 24;
    std::vector<int> addresses;
    for (int i = 0; i < 41; ++i) {
        EXPECT_EQ(image[12 * i], 0x57);
        EXPECT_EQ(image[12 * i + 3], 8);
        addresses.push_back(image[12 * i + 1] * 256 + image[12 * i + 2]);
    }
    // The order is part of the check: one record at 0x3C0, then 32 from 0x110 to 0x208 in steps of
    // 8, then the eight listed below, which makes 41.
    std::vector<int> expected{0x3C0};
    for (int a = 0x110; a <= 0x208; a += 8) expected.push_back(a);
    for (int a : {0x3D0, 0x3F0, 0x3F8, 0x260, 0x270, 0x278, 0x250, 0x258}) expected.push_back(a);
    EXPECT_EQ(addresses, expected);
    EXPECT_EQ(rig.panel.calls, std::vector<std::string>{"UpdateCaption=3"});
    EXPECT_EQ(rig.host.status, "Ready.");
    rig.host.language = 1;
    Encode();
    EXPECT_EQ(rig.host.status, "完成.");
}

// The image comes to 216 bytes for the channel and scan records and 497 for the settings, 713 in
// all. The buffer holds 0xAA beforehand, so the zeros, including the one just past the end, must
// have been written by the build.
TEST_F(SettingsCodecTest, BuildMemoryImageEndsInFiveZeros) {
    Files({});
    std::memset(rig.memory->MemoryImage, 0xAA, kBufferSize);
    ASSERT_EQ(rig.Codec().BuildMemoryImage(), 0);
    // 16 empty channels, two scan records, the settings.
    ASSERT_EQ(rig.memory->ImageLength, 18 * 12 + 497);
    EXPECT_EQ(Hex(rig.memory->MemoryImage + rig.memory->ImageLength - 5, 5), "00 00 00 00 00");
    EXPECT_EQ(rig.memory->MemoryImage[rig.memory->ImageLength], 0x00);
}

// Beeptone sets bit 0 of the first byte and BatterySave bit 1, over a base of FC. In the fifth
// byte HLPowerCtrl 0 adds 2, power item 0 adds 1 and item 2 adds 4, so control 0 with item 2 gives
// 06. Numbers are cut to a byte: Timeouttimer 300 becomes 2C and keyassign -1 becomes FF. In the
// last three bytes a 0 is stored as FF, and a missing key or a 256 gives FF as well.
TEST_F(SettingsCodecTest, SettingsByteBlock) {
    struct Case {
        Keys keys;
        int power;
        const char* data;
    } cases[] = {
        {{{"Beeptone", "1"}, {"BatterySave", "0"}}, 1, "FD 00 00 00 00 FF FF FF"},
        {{{"Beeptone", "0"}, {"BatterySave", "7"}, {"SpuelchLevel", "9"}, {"keyassign", "3"}, {"Timeouttimer", "0"}},
         1, "FE 09 03 00 00 FF FF FF"},
        {{{"HLPowerCtrl", "0"}}, 2, "FC 00 00 00 06 FF FF FF"},
        {{{"HLPowerCtrl", "1"}}, 0, "FC 00 00 00 01 FF FF FF"},
        {{{"HLPowerCtrl", "0"}}, 0, "FC 00 00 00 03 FF FF FF"},
        {{}, 1, "FC 00 00 00 00 FF FF FF"},  // HLPowerCtrl defaults to 1
        {{{"TOTPre-alert", "0"}, {"TOTRekeytime", "256"}, {"TOTResetTime", "5"}, {"SpuelchLevel", "x"}}, 1,
         "FC 00 00 00 00 FF FF 05"},
        {{{"keyassign", "-1"}, {"Timeouttimer", "300"}}, 1, "FC 00 FF 2C 00 FF FF FF"},
    };
    for (const Case& c : cases) {
        Files(c.keys);
        // The power level comes from the panel's selection, not from a key, so it has to be set
        // before the encode.
        rig.panel.hpowerItem = c.power;
        Encode();
        EXPECT_EQ(Data(0x3C0), c.data);
    }
}

// A bad SpuelchLevel is taken as 0, but a bad TOTRekeytime throws. ImageLength must still be 0
// then, so no half-built settings block is counted as part of the image.
TEST_F(SettingsCodecTest, TimeOutKeyThatIsNoNumberStopsTheBuild) {
    Files({{"TOTRekeytime", "abc"}});
    rig.memory->ImageLength = 0;
    EXPECT_THROW(rig.Codec().EncodeSettings(), EConvertError);
    EXPECT_EQ(rig.memory->ImageLength, 0);
}

// Test channel k has its frequencies at 0x110 + 0x10 * (k - 1) and its bandwidth record 8 further
// on. Digits go in pairs, last pair first: 460.12500 is 46 01 25 00 and is stored as 00 25 01 46.
// An empty send frequency gives four FF. An empty receive frequency blanks the whole record, even
// when a send frequency is set, as with channel 3.
TEST_F(SettingsCodecTest, TestChannelRecords) {
    Files({{"RecvFreq1", "460.12500"}, {"SendFreq1", ""}, {"RecvFreq2", "450.10000"}, {"SendFreq2", "459.50000"},
           {"RecvFreq3", ""}, {"SendFreq3", "460.00000"}});
    rig.memory->WideNarrowIndex = 0;
    Encode();
    EXPECT_EQ(Data(0x110), "00 25 01 46 FF FF FF FF");
    EXPECT_EQ(Data(0x120), "00 00 01 45 00 00 95 45");
    EXPECT_EQ(Data(0x130), "FF FF FF FF FF FF FF FF");
    for (int a = 0x118; a <= 0x208; a += 0x10) EXPECT_EQ(Data(a), "FF FF FF FF FB FF FF FF");
    // Index 0 clears one bit and gives FB, while 1 and 2 both give FF, so the image cannot tell
    // those two apart.
    for (int wideNarrow : {1, 2}) {
        rig.memory->WideNarrowIndex = wideNarrow;
        Encode();
        for (int a = 0x118; a <= 0x208; a += 0x10) EXPECT_EQ(Data(a), "FF FF FF FF FF FF FF FF");
    }
}

// Model 1 is stored as F0 and 5 as F4; 9 and -1 fall outside and give FF. Priority takes "FF" in
// capitals as 255, but "ff" counts as no number and gives 0. Of the two tuning values of 200, one
// is stored as C8 and the other as 37, which is 255 - 200. The long MinFreq is cut to
// "401.0000012", whose first eight digits give 00 00 10 40, and the absent MaxFreq gives zeros.
TEST_F(SettingsCodecTest, ModelScanTuningAndBandRecords) {
    struct Case {
        Keys current, tuning, custom;
        int address;
        const char* data;
    } cases[] = {
        {{{"modelinfo", "1"}}, {}, {}, 0x3D0, "00 00 F0 34 36 32 37 50"},
        {{{"modelinfo", "5"}}, {}, {}, 0x3D0, "00 00 F4 34 36 32 38 50"},
        {{{"modelinfo", "9"}}, {}, {}, 0x3D0, "00 00 FF 34 36 32 38 50"},
        {{{"modelinfo", "-1"}}, {}, {}, 0x3D0, "00 00 FF 34 36 32 37 50"},
        {{{"Manner", "2"}, {"Priority", "FF"}, {"RevertChnl", "-1"}, {"TxDwell", "10"}, {"DropoutDelay", "1"}}, {}, {},
         0x260, "02 FF FF 0A 01 FF FF FF"},
        {{{"Priority", "3"}}, {}, {}, 0x260, "00 03 00 00 00 FF FF FF"},
        {{{"Priority", "ff"}}, {}, {}, 0x260, "00 00 00 00 00 FF FF FF"},
        {{{"Channel0", "1"}, {"Channel7", "1"}, {"Channel3", "2"}}, {}, {}, 0x270, "01 00 00 02 00 00 00 01"},
        {{{"Channel8", "1"}, {"Channel15", "257"}}, {}, {}, 0x278, "01 00 00 00 00 00 00 01"},
        {{}, {{"Battery", "200"}, {"SquelchTight", "0"}, {"SquelchOpen", "255"}, {"HPowerHighestFreq", "1"},
              {"QTDeviationWide", "2"}, {"DQTDeviationWide", "3"}, {"FrequencyTune", "200"}},
         {}, 0x3F0, "37 FF 00 01 02 03 00 C8"},
        {{}, {{"QTDeviationNarrow", "1"}, {"DQTDeviationNarrow", "2"}, {"HPowerMiddleFreq", "3"},
              {"HPowerLowestFreq", "4"}, {"LPowerHighestFreq", "5"}, {"LPowerMiddleFreq", "6"},
              {"LPowerLowestFreq", "7"}},
         {}, 0x3F8, "01 02 03 04 05 06 07 00"},
        {{}, {}, {{"MinFreq", "400.00000"}, {"MaxFreq", "470.12500"}}, 0x250, "00 00 00 40 00 25 01 47"},
        {{}, {}, {{"MidFreq", "50.00"}, {"Shake", "10"}}, 0x258, "00 50 FF FF 01 FF FF FF"},
        {{}, {}, {{"MidFreq", "07.50"}, {"Shake", "0"}}, 0x258, "50 07 FF FF 00 FF FF FF"},
        // A value longer than the 12-byte buffer comes cut; its first digits still count.
        {{}, {}, {{"MinFreq", "401.00000123456789"}}, 0x250, "00 00 10 40 00 00 00 00"},
    };
    for (const Case& c : cases) {
        Files(c.current, c.tuning, c.custom);
        Encode();
        EXPECT_EQ(Data(c.address), c.data) << std::hex << c.address;
    }
}

// File and grid disagree here: the file marks channel 1 for scanning, the grid channel 0. The
// lookup must return 01 00, the grid's flags, where the file's copy would read 00 01.
TEST_F(SettingsCodecTest, ScanFlagsStandTwiceAndTheGridsCopyIsRead) {
    Files({{"Channel0", "0"}, {"Channel1", "1"}});
    rig.grid[0].cells[ColReceive] = "460.00000";
    rig.grid[0].cells[ColScan] = "Yes";
    ASSERT_EQ(rig.Codec().BuildMemoryImage(), 0);
    int copies = 0;
    // Searches at every byte rather than record by record, so a copy at any offset is counted.
    for (int i = 0; i + 4 <= rig.memory->ImageLength; ++i) {
        copies += std::memcmp(rig.memory->MemoryImage + i, "\x57\x02\x70\x08", 4) == 0;
    }
    EXPECT_EQ(copies, 2);
    // The lookup leaves its result in memory, and FoundData reads it from there, so this call has
    // to come first.
    ASSERT_TRUE(LookupRecord(*rig.memory, Library(), rig.memory->MemoryImage, rig.memory->ImageLength, 0x270));
    EXPECT_EQ(Hex(FoundData(*rig.memory), 2), "01 00");
}

// Values outside a key's range fall back: keyassign 04 becomes 0 while 03 stays, and FF becomes 0
// for Timeouttimer and the TOT keys but stays 255 for SpuelchLevel. In the fifth byte 02 means
// HLPowerCtrl 0, 01 selects power item 0 and 04 item 2; with neither of those the item is 1.
// HLPower is 1 for item 0 alone. The panel text "power=0,2" holds the control value and then the
// item.
TEST_F(SettingsCodecTest, DecodesTheSettingsByteBlock) {
    struct Case {
        const char* data;
        Keys keys;
        const char* power;
    } cases[] = {
        {"FD 05 04 FF 02 FF 00 0A",
         {{"Beeptone", "1"}, {"BatterySave", "0"}, {"SpuelchLevel", "5"}, {"keyassign", "0"}, {"Timeouttimer", "0"},
          {"HLPowerCtrl", "0"}, {"HLPower", "0"}, {"TOTPre-alert", "0"}, {"TOTRekeytime", "0"}, {"TOTResetTime", "10"}},
         "power=0,1"},
        {"FE FF 03 07 01 01 02 03",
         {{"Beeptone", "0"}, {"BatterySave", "1"}, {"SpuelchLevel", "255"}, {"keyassign", "3"}, {"Timeouttimer", "7"},
          {"HLPowerCtrl", "1"}, {"HLPower", "1"}, {"TOTPre-alert", "1"}, {"TOTRekeytime", "2"}, {"TOTResetTime", "3"}},
         "power=1,0"},
        {"FF 00 00 00 04 FF FF FF", {{"HLPowerCtrl", "1"}, {"HLPower", "0"}}, "power=1,2"},
        {"FF 00 00 00 06 FF FF FF", {{"HLPowerCtrl", "0"}, {"HLPower", "0"}}, "power=0,2"},
    };
    for (const Case& c : cases) {
        Files({});
        // The check below looks at the first call, which would otherwise be one from the case
        // before.
        rig.panel.calls.clear();
        Reply({{0x3C0, c.data}});
        rig.Codec().DecodeSettings();
        for (const auto& [key, value] : c.keys) EXPECT_EQ(Key(key.c_str()), value) << c.data << " " << key;
        ASSERT_FALSE(rig.panel.calls.empty());
        EXPECT_EQ(rig.panel.calls.front(), c.power) << c.data;
    }
}

// Most of the scan values here lie just outside their range: Manner 3 and Priority 17 become 0,
// TxDwell 0 and DropoutDelay 11 become -1. A channel flag counts only when it is exactly 01, so 02
// and FF give 0. F2 together with 38 in the model record matches no known model and gives 255.
TEST_F(SettingsCodecTest, DecodesScanModelTuningAndBand) {
    Files({});
    Reply({{0x3C0, "FF 00 00 00 04 FF FF FF"},
           {0x3D0, "00 00 F2 34 36 32 38 50"},
           {0x260, "03 11 FF 00 0B FF FF FF"},
           {0x270, "01 02 00 01 FF 00 00 01"},
           {0x3F0, "37 FF 00 01 02 03 00 C8"},
           {0x250, "00 00 00 40 00 25 01 47"},
           {0x258, "50 07 FF FF 01 FF FF FF"}});
    // Starts at another value than the decoded one, so the later check shows that the decoder
    // updates it along with the Manner key.
    rig.memory->LastScanManner = 2;
    rig.Codec().DecodeSettings();
    const Keys expected{{"modelinfo", "255"}, {"Manner", "0"},     {"Priority", "0"},     {"RevertChnl", "-1"},
                        {"TxDwell", "-1"},    {"DropoutDelay", "-1"}, {"Channel0", "1"}, {"Channel1", "0"},
                        {"Channel3", "1"},    {"Channel4", "0"},    {"Channel7", "1"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(Key(key.c_str()), value) << key;
    EXPECT_EQ(Key("Channel8"), "<none>");  // no 0x278: left alone
    EXPECT_EQ(rig.memory->ModelIndex, 255);
    EXPECT_EQ(rig.memory->LastScanManner, 0);
    EXPECT_EQ(rig.CurrentSet("tuningitem", "Battery"), "200");
    EXPECT_EQ(rig.CurrentSet("tuningitem", "FrequencyTune"), "200");
    EXPECT_EQ(rig.CurrentSet("tuningitem", "SquelchTight"), "0");
    // This key belongs to 0x3F8, which is not in the reply, so it must not be created.
    EXPECT_EQ(rig.CurrentSet("tuningitem", "QTDeviationNarrow"), "<none>");
    EXPECT_EQ(rig.ConfigValue("MinFreq"), "400.00000");
    EXPECT_EQ(rig.ConfigValue("MaxFreq"), "470.12500");
    EXPECT_EQ(rig.ConfigValue("MidFreq"), "07.50");
    EXPECT_EQ(rig.ConfigValue("Shake"), "1");
    // The list fixes the order of the panel calls. There is no cbxWorN call in it, because the
    // reply has no test channel records.
    EXPECT_EQ(rig.panel.calls,
              (std::vector<std::string>{"power=1,2", "priority=0", "UpdateBandLimits", "UpdateCaption=255",
                                        "LoadSettingsToControls", "LoadScanSettings"}));
}

// The records of a read whose settings all differ from the files'.
const std::vector<std::pair<int, const char*>> kChangedSettings = {
    {0x3C0, "FD 05 04 FF 02 FF 00 0A"}, {0x3D0, "00 00 F2 34 36 32 38 50"}, {0x110, "00 50 01 45 00 50 01 45"},
    {0x118, "FF FF FF FF FB FF FF FF"}, {0x260, "01 03 02 04 05 FF FF FF"}, {0x270, "01 01 00 01 00 00 01 01"},
    {0x278, "00 01 00 01 00 01 00 01"}, {0x3F0, "37 FF 00 01 02 03 00 C8"}, {0x3F8, "01 02 03 04 05 06 07 08"},
    {0x250, "00 00 00 40 00 25 01 47"}, {0x258, "50 07 FF FF 01 FF FF FF"},
};

// The decoder holds its writes and writes them in one replace before the panel's routines
// run, whose handlers read and write the same file through the library: each of them finds
// what was decoded before it, and what a handler writes stays.
TEST_F(SettingsCodecTest, ThePanelFindsTheDecodedKeysAndItsOwnWritesStay) {
    Files({});
    Reply(kChangedSettings);
    // Reads and writes go through the library's own function, as a handler of the panel would do
    // them. Mode 0 reads and mode 1 writes.
    const auto libraryKey = [](const char* section, const char* key) {
        char value[16] = {};
        Library().R_WIniFile("Resource\\CurrentSet.ini", section, key, value, 0, sizeof value);
        return std::string(value);
    };
    const auto libraryWrite = [](const char* section, const char* key) {
        char value[] = "handler";
        Library().R_WIniFile("Resource\\CurrentSet.ini", section, key, value, 1, sizeof value);
    };
    std::map<std::string, std::string> seen;  // call -> the keys the file held then
    // Runs in the middle of DecodeSettings and notes what the file holds at that moment. The
    // values are appended, so a routine called twice would leave a longer text and fail the
    // comparison.
    rig.panel.onCall = [&](const std::string& call) {
        const std::string name = call.substr(0, call.find('='));
        for (const char* key : {"SpuelchLevel", "RecvFreq1", "Manner", "Channel8"}) {
            seen[name] += libraryKey("default", key) + ";";
        }
        // This key was decoded just before the power call. If the decoder later wrote back an
        // older copy of the file or of the key, the handler's value would be lost.
        if (name == "power") libraryWrite("default", "HLPowerCtrl");
        if (name == "UpdateBandLimits") libraryWrite("DefaChannel", "RcvFreq");
    };
    rig.Codec().DecodeSettings();
    // At the power call only the settings byte block is in the file: SpuelchLevel is 5 and the
    // other three keys read as empty. By UpdateBandLimits the test channels and scan values have
    // arrived too, among them 450.15000 from the bytes 00 50 01 45.
    EXPECT_EQ(seen["power"], "5;;;;");
    EXPECT_EQ(seen["UpdateBandLimits"], "5;450.15000;1;0;");
    EXPECT_EQ(seen["LoadSettingsToControls"], "5;450.15000;1;0;");
    EXPECT_EQ(Key("HLPowerCtrl"), "handler");
    EXPECT_EQ(rig.CurrentSet("DefaChannel", "RcvFreq"), "handler");
    EXPECT_EQ(rig.CurrentSet("tuningitem", "Battery"), "200");
}

// Between the panel's routines the decoded keys reach the file in one replace each time:
// the settings byte block, the rest of [default], and the tuning values.
TEST_F(SettingsCodecTest, ADecodeReplacesCurrentSetOncePerStretchOfWrites) {
    Files({});
    Reply(kChangedSettings);
    // Throws away the events from writing the files above, so the count covers the decode alone.
    TakeFileEvents();
    rig.Codec().DecodeSettings();
    const std::string currentSet = std::filesystem::absolute(rig.dir / "Resource/CurrentSet.ini").string();
    int replaces = 0;
    // A replace is seen as a rename whose target is CurrentSet.ini. The path is made absolute to
    // match the one in the event.
    for (const TFileEvent& event : TakeFileEvents()) replaces += event.kind == TFileEvent::Rename && event.to == currentSet;
    EXPECT_EQ(replaces, 3);
    // One key late in [default] and one late in the tuning values show that the few replaces still
    // carried the whole content.
    EXPECT_EQ(Key("Channel15"), "1");
    EXPECT_EQ(rig.CurrentSet("tuningitem", "LPowerLowestFreq"), "7");
}

// Shows the limits from the inside: Manner 2, Priority 16 and TxDwell 10 are kept. RevertChnl
// keeps 0 as it is and turns FF into -1, whereas a TxDwell of 0 becomes -1.
TEST_F(SettingsCodecTest, ScanBlockValues) {
    struct Case { const char* data; const char* manner; const char* priority; const char* revert; const char* dwell; const char* delay; } cases[] = {
        {"02 10 03 0A 01 FF FF FF", "2", "16", "3", "10", "1"},
        {"00 FF 00 00 0B FF FF FF", "0", "0", "0", "-1", "-1"},
        {"01 03 FF 05 05 FF FF FF", "1", "3", "-1", "5", "5"},
    };
    for (const Case& c : cases) {
        Files({});
        rig.panel.calls.clear();
        Reply({{0x3C0, "FF 00 00 00 04 FF FF FF"}, {0x260, c.data}});
        rig.Codec().DecodeSettings();
        EXPECT_EQ(Key("Manner"), c.manner) << c.data;
        EXPECT_EQ(Key("Priority"), c.priority) << c.data;
        EXPECT_EQ(Key("RevertChnl"), c.revert) << c.data;
        EXPECT_EQ(Key("TxDwell"), c.dwell) << c.data;
        EXPECT_EQ(Key("DropoutDelay"), c.delay) << c.data;
        // Index 0 is the power call caused by 0x3C0. With no test channels in the reply, the
        // priority call comes right after it.
        EXPECT_EQ(rig.panel.calls[1], "priority=" + std::string(c.priority));
    }
}

// A frequency field starting with FF is read as empty, so channel 3 gets an empty receive key
// although zeros follow, and its send field of four zeros becomes "000.00000". Channel 1 loses its
// old send key, because its record is there and says empty. Channel 4 has no record and gets no
// key.
TEST_F(SettingsCodecTest, TestChannelsAndTheirBandwidth) {
    Files({{"RecvFreq1", "keep"}, {"SendFreq1", "keep"}});
    // Channel 1 has its first record only, channel 2 both, narrow; channel 3 says wide.
    Reply({{0x3C0, "FF 00 00 00 04 FF FF FF"},
           {0x110, "00 25 01 46 FF FF FF FF"},
           {0x120, "00 00 01 45 00 00 95 45"},
           {0x128, "FF FF FF FF FF FF FF FF"},
           {0x138, "FF FF FF FF FB FF FF FF"},
           {0x130, "FF 00 00 00 00 00 00 00"}});
    rig.memory->UsedChannelCount = 0;
    rig.memory->WideNarrowIndex = 2;
    EXPECT_EQ(rig.Codec().DecodeSettings(), 1);  // test channels 4 to 16 are missing
    EXPECT_EQ(Key("RecvFreq1"), "460.12500");
    EXPECT_EQ(Key("SendFreq1"), "");
    EXPECT_EQ(Key("RecvFreq2"), "450.10000");
    EXPECT_EQ(Key("SendFreq2"), "459.50000");
    EXPECT_EQ(Key("RecvFreq3"), "");
    EXPECT_EQ(Key("SendFreq3"), "000.00000");
    EXPECT_EQ(Key("RecvFreq4"), "<none>");
    // Channel 1 has no bandwidth record, so the first one found is channel 2's: FF, which gives 1.
    // Channel 3's FB would give 0 and must not override it.
    EXPECT_EQ(rig.memory->WideNarrowIndex, 1);  // from channel 2, not asked again at 3
    EXPECT_EQ(Key("WideNarrow"), "1");
    EXPECT_EQ(rig.panel.calls[1], "cbxWorN=1");

    // With used channels the grid's choice stands.
    rig.memory->UsedChannelCount = 3;
    // The same reply is decoded again. With UsedChannelCount above 0 the bandwidth in the records
    // is ignored, but the index in memory is still written to the key and passed to the panel.
    rig.memory->WideNarrowIndex = 2;
    rig.panel.calls.clear();
    rig.Codec().DecodeSettings();
    EXPECT_EQ(rig.memory->WideNarrowIndex, 2);
    EXPECT_EQ(Key("WideNarrow"), "2");
    EXPECT_EQ(rig.panel.calls[1], "cbxWorN=2");
}

// The result is 1 as long as any of the 16 test channels lacks its first record and 0 once they
// are complete; other absent records do not change it. Keys of an absent record stay as they were,
// and the two load calls at the end run even for an empty reply.
TEST_F(SettingsCodecTest, MissingRecords) {
    Files({{"Beeptone", "1"}, {"RecvFreq5", "keep"}});
    rig.memory->ReplyCount = 0;  // a data file of the signature only
    EXPECT_EQ(rig.Codec().DecodeSettings(), 1);
    EXPECT_EQ(Key("Beeptone"), "1");
    EXPECT_EQ(rig.panel.calls, (std::vector<std::string>{"LoadSettingsToControls", "LoadScanSettings"}));

    // Every test channel but 5 present: 1, with 5's keys left.
    Records records{{0x3C0, "FF 00 00 00 04 FF FF FF"}};
    for (int k = 1; k <= 16; ++k) {
        // Channel 5 would be at 0x150. It is added last further down, out of address order, and
        // must still be found.
        if (k != 5) records.push_back({0x110 + 0x10 * (k - 1), "00 00 00 46 FF FF FF FF"});
    }
    Reply(records);
    EXPECT_EQ(rig.Codec().DecodeSettings(), 1);
    EXPECT_EQ(Key("RecvFreq5"), "keep");
    EXPECT_EQ(Key("RecvFreq6"), "460.00000");
    EXPECT_EQ(Key("SendFreq16"), "");

    records.push_back({0x150, "FF FF FF FF FF FF FF FF"});
    Reply(records);
    // The blank record counts as present: it completes the set and overwrites "keep" with an empty
    // value.
    EXPECT_EQ(rig.Codec().DecodeSettings(), 0);
    EXPECT_EQ(Key("RecvFreq5"), "");
}

TEST_F(SettingsCodecTest, TuningKeysOfAFreshSectionFollowTheWrites) {
    Files({}, {{"Battery", "9"}});
    Reply({{0x3F8, "01 02 03 04 05 06 07 00"}});
    rig.Codec().DecodeTuningItems();
    EXPECT_EQ(rig.CurrentSet("tuningitem", "Battery"), "9");  // no 0x3F0: left
    // With the file emptied, the order of the keys in it is the order in which the decoder writes
    // them.
    rig.dir.Write("Resource/CurrentSet.ini", "");
    // The records stand in reverse order, yet the keys from 0x3F0 must come first, so the order
    // follows the decoder and not the reply.
    Reply({{0x3F8, "01 02 03 04 05 06 07 00"}, {0x3F0, "37 FF 00 01 02 03 00 C8"}});
    rig.Codec().DecodeTuningItems();
    TStringList keys;
    TIniFile(rig.host.resourceDir + "CurrentSet.ini").ReadSection("tuningitem", &keys);
    EXPECT_EQ(keys.GetText().str(),
              "FrequencyTune\nBattery\nSquelchTight\nSquelchOpen\nQTDeviationWide\nDQTDeviationWide\n"
              "HPowerHighestFreq\nQTDeviationNarrow\nDQTDeviationNarrow\nHPowerMiddleFreq\nHPowerLowestFreq\n"
              "LPowerHighestFreq\nLPowerMiddleFreq\nLPowerLowestFreq\n");
    EXPECT_EQ(rig.CurrentSet("tuningitem", "SquelchOpen"), "255");
    EXPECT_EQ(rig.CurrentSet("tuningitem", "LPowerLowestFreq"), "7");
}

// Random valid settings survive EncodeSettings and DecodeSettings.
TEST_F(SettingsCodecTest, RandomSettingsRoundTrip) {
    const char* tuningKeys[] = {"FrequencyTune",    "HPowerLowestFreq", "HPowerMiddleFreq", "HPowerHighestFreq",
                                "LPowerLowestFreq", "LPowerMiddleFreq", "LPowerHighestFreq", "Battery",
                                "SquelchTight",     "SquelchOpen",      "QTDeviationWide",   "DQTDeviationWide",
                                "QTDeviationNarrow", "DQTDeviationNarrow"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        auto freq = [&] {
            char text[48];
            std::snprintf(text, sizeof text, "%03d.%05d", pick(400, 479), pick(0, 99999));
            return std::string(text);
        };
        Keys current{{"Beeptone", std::to_string(pick(0, 1))}, {"BatterySave", std::to_string(pick(0, 1))},
                     {"SpuelchLevel", std::to_string(pick(0, 9))}, {"keyassign", std::to_string(pick(0, 3))},
                     {"Timeouttimer", std::to_string(pick(0, 30))}, {"HLPowerCtrl", std::to_string(pick(0, 1))},
                     {"TOTPre-alert", std::to_string(pick(0, 254))}, {"TOTRekeytime", std::to_string(pick(0, 254))},
                     {"TOTResetTime", std::to_string(pick(0, 254))}, {"modelinfo", std::to_string(pick(0, 6))},
                     {"Manner", std::to_string(pick(0, 2))}, {"Priority", std::to_string(pick(1, 16))},
                     {"RevertChnl", std::to_string(pick(1, 4))}, {"TxDwell", std::to_string(pick(1, 10))},
                     {"DropoutDelay", std::to_string(pick(1, 10))}};
        for (int i = 0; i < 16; ++i) current["Channel" + std::to_string(i)] = std::to_string(pick(0, 1));
        for (int k = 1; k <= 16; ++k) {
            // A send frequency is set only beside a receive frequency; without one the encoder
            // blanks the whole record and the send value would not come back.
            const bool used = pick(0, 3) != 0, send = used && pick(0, 3) != 0;
            current["RecvFreq" + std::to_string(k)] = used ? freq() : "";
            current["SendFreq" + std::to_string(k)] = send ? freq() : "";
        }
        Keys tuning;
        for (const char* key : tuningKeys) tuning[key] = std::to_string(pick(0, 255));
        char mid[16];
        std::snprintf(mid, sizeof mid, "%02d.%02d", pick(0, 99), pick(0, 99));
        Keys custom{{"MinFreq", freq()}, {"MaxFreq", freq()}, {"MidFreq", mid}, {"Shake", std::to_string(pick(0, 1))}};
        Files(current, tuning, custom);
        const int power = pick(0, 2);
        rig.panel.hpowerItem = power;
        // Index 2 is left out, because it is stored like 1 and would be decoded as 1.
        const int wideNarrow = pick(0, 1);
        rig.memory->WideNarrowIndex = wideNarrow;

        Encode();
        rig.ImageToReply();
        // Both files are emptied between encode and decode, so every value checked below must have
        // travelled through the records.
        rig.dir.Write("Resource/CurrentSet.ini", "");
        rig.dir.Write("Resource/Config.ini", "");
        // A count of 0 lets the decoder take the bandwidth from the records, and the index starts
        // at the opposite value so that a skipped update is noticed.
        rig.memory->UsedChannelCount = 0;
        rig.memory->WideNarrowIndex = 1 - wideNarrow;
        rig.panel.calls.clear();
        ASSERT_EQ(rig.Codec().DecodeSettings(), 0) << seed;

        for (const auto& [key, value] : current) EXPECT_EQ(Key(key.c_str()), value) << seed << " " << key;
        for (const auto& [key, value] : tuning) EXPECT_EQ(rig.CurrentSet("tuningitem", key.c_str()), value) << key;
        for (const auto& [key, value] : custom) EXPECT_EQ(rig.ConfigValue(key.c_str()), value) << key;
        // The key says no more than whether item 0 was chosen. Items 1 and 2 both give "0" and are
        // told apart by the panel call checked next.
        EXPECT_EQ(Key("HLPower"), power == 0 ? "1" : "0");
        EXPECT_EQ(rig.panel.calls.front(),
                  "power=" + std::to_string(current["HLPowerCtrl"] == "1") + "," + std::to_string(power));
        EXPECT_EQ(rig.memory->WideNarrowIndex, wideNarrow);
        EXPECT_EQ(Key("WideNarrow"), std::to_string(wideNarrow));
        EXPECT_EQ(rig.memory->ModelIndex, std::stoi(current["modelinfo"]));
    }
}

}  // namespace
