// Channel records: the byte vectors of the encoder and the decoder, and the record lookup.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "codec/RecordLookup.h"

using namespace codec;

namespace {

// Encoded, 460.01000 becomes 00 10 00 46: its eight digits, two to a byte, with the last pair
// first.
const RowTexts kChannel3{"460.01000", "465.00500", "88.5", "D023N", "Yes", "No", "No"};

// Drives the codec through the grid of a CodecRig: EncodeChannels turns rows into records that
// Record reads back, and Reply supplies records for RefreshChannelGrid to turn into rows. Rows
// count from 0 and channels from 1. The records of row r sit at 0x10 + 0x10 * r and 8 above that,
// so row 2, channel 3, has 0x030 and 0x038.
class ChannelCodecTest : public ::testing::Test {
protected:
    // Encodes only the channels (no settings file needed) as BuildMemoryImage starts.
    int EncodeChannels() {
        // Records go in at ImageLength, so it returns to 0; otherwise a test that encodes twice
        // would still find the records of its first pass.
        rig.memory->ImageLength = 0;
        std::memset(rig.memory->MemoryImage, 0, kBufferSize);
        rig.memory->FrameHeader[0] = 0x57;
        return rig.Codec().EncodeChannels();
    }
    // An address without a record gives an empty text, which tests use to show that nothing was
    // written there.
    std::string Record(int address) { return Hex(rig.ImageRecord(address)); }
    // ReplyCount is set along with the bytes because the decoder looks no further than that count.
    void Reply(const std::string& hex) {
        std::vector<unsigned char> bytes = Bytes(hex);
        std::copy(bytes.begin(), bytes.end(), rig.memory->ReplyBuffer);
        rig.memory->ReplyCount = static_cast<int>(bytes.size());
    }
    std::vector<AnsiString> Cells(int row) const {
        return std::vector<AnsiString>(rig.grid[row].cells, rig.grid[row].cells + kCellsPerRow);
    }

    CodecRig rig;
};

// The second record holds the decode word 85 08 (88.5 as 0885, low byte first), the encode word 23
// 80, the flag byte, then a raster byte each for receive and transmit.
TEST_F(ChannelCodecTest, UsedChannelRecords) {
    // Item 2 judges each frequency by itself: 460.01000 is no multiple of 6.25 kHz and gives 00,
    // while 460.12500 is one (73620 steps), though also a multiple of 5 kHz, and gives 01.
    struct Case {
        const char* name;
        const char* receive;
        int wideNarrowItem;
        const char* second;
    } cases[] = {
        {"mixed", "460.01000", 2, "57 00 38 08 85 08 23 80 FA 00 00 FF"},
        {"all wide", "460.01000", 0, "57 00 38 08 85 08 23 80 FA 01 01 FF"},
        {"receive on 6.25 kHz", "460.12500", 2, "57 00 38 08 85 08 23 80 FA 01 00 FF"},
        {"all narrow", "460.00625", 1, "57 00 38 08 85 08 23 80 FA 01 00 FF"},
    };
    for (const Case& c : cases) {
        RowTexts row = kChannel3;
        row.receive = c.receive;
        SetRow(rig.grid, 2, row, /*narrow*/ 0, /*high*/ 1);
        rig.panel.wideNarrowItem = c.wideNarrowItem;
        ASSERT_EQ(EncodeChannels(), 0);
        EXPECT_EQ(Record(0x038), c.second) << c.name;
    }
    EXPECT_EQ(Record(0x030), "57 00 30 08 25 06 00 46 00 05 50 46");  // the last case's receive 460.00625
    rig.grid[2].cells[0] = "460.01000";
    ASSERT_EQ(EncodeChannels(), 0);
    EXPECT_EQ(Record(0x030), "57 00 30 08 00 10 00 46 00 05 50 46");
}

// Busy lockout Yes clears bit 0 and a narrow tag of 0 clears bit 2, so FF becomes FA. Beat shift
// Yes and a high tag of 0 together clear bits 1 and 5, which gives DD. All four give D8.
TEST_F(ChannelCodecTest, FlagByteFromCellsAndTags) {
    struct Case { const char* busy; const char* beat; int narrow, high; const char* flag; } cases[] = {
        {"No", "No", 1, 1, "FF"}, {"Yes", "No", 0, 1, "FA"}, {"Yes", "Yes", 0, 0, "D8"},
        {"No", "Yes", 1, 0, "DD"}, {"yes", "是", 5, 7, "FF"},  // only the exact word counts; any Tag but 0 sets
    };
    for (const Case& c : cases) {
        RowTexts row = kChannel3;
        row.busyLockout = c.busy;
        row.beatShift = c.beat;
        SetRow(rig.grid, 0, row, c.narrow, c.high);
        ASSERT_EQ(EncodeChannels(), 0);
        // Index 8 is the fifth data byte, behind the four header bytes.
        EXPECT_EQ(Hex(&rig.ImageRecord(0x018)[8], 1), c.flag) << c.busy << c.beat << c.narrow << c.high;
    }
}

// The FF receive bytes mark the channel as empty. The flag byte still carries labelTag in bit 2: 0
// gives FB and 1 gives FF. The second address, 0x108, gets no record.
TEST_F(ChannelCodecTest, EmptyRowIsOneRecord) {
    rig.grid[15].labelTag = 0;
    ASSERT_EQ(EncodeChannels(), 0);
    EXPECT_EQ(Record(0x100), "57 01 00 08 FF FF FF FF FB FF FF FF");
    EXPECT_EQ(Record(0x108), "");
    rig.grid[15].labelTag = 1;
    ASSERT_EQ(EncodeChannels(), 0);
    EXPECT_EQ(Record(0x100), "57 01 00 08 FF FF FF FF FF FF FF FF");
    // 16 single records and the two scan flag records.
    EXPECT_EQ(rig.memory->ImageLength, 18 * kRecordSize);
}

// An encode code needs a transmit frequency: D023N is in the cell, yet its word is written as 00
// 00.
TEST_F(ChannelCodecTest, RowWithoutTransmitFrequency) {
    RowTexts row = kChannel3;
    row.transmit = "";
    row.encode = "D023N";
    SetRow(rig.grid, 2, row, 0, 1);
    ASSERT_EQ(EncodeChannels(), 0);
    EXPECT_EQ(Record(0x030), "57 00 30 08 00 10 00 46 00 00 00 00");
    // Encode word 00 00; the transmit raster flag is the rule's answer for 0 Hz.
    EXPECT_EQ(Record(0x038), "57 00 38 08 85 08 00 00 FA 00 01 FF");

    // The image goes back in as a reply. The stale texts show that decoding clears both cells
    // instead of leaving them alone.
    rig.ImageToReply();
    rig.grid[2].cells[1] = rig.grid[2].cells[3] = "stale";
    rig.Codec().RefreshChannelGrid();
    EXPECT_EQ(rig.grid[2].cells[ColTransmit], "");
    EXPECT_EQ(rig.grid[2].cells[ColEncode], "");
    EXPECT_EQ(rig.grid[2].cells[ColDecode], "88.5");
}

TEST_F(ChannelCodecTest, BadRowStopsWithItsNumber) {
    for (int r = 0; r < 16; ++r) SetRow(rig.grid, r, kChannel3, 0, 1);
    // Row 8 is channel 9. Encoding stops there, so the image keeps 8 * 2 * 12 = 192 bytes, with
    // nothing of the bad row and no scan flag records.
    rig.grid[8].cells[1] = "FFF.FFFFF";
    EXPECT_EQ(EncodeChannels(), 1);
    EXPECT_EQ(rig.host.messages, std::vector<AnsiString>{"Bad data of channel 9"});
    EXPECT_EQ(rig.memory->ImageLength, 8 * 2 * kRecordSize);  // rows 1-8 only
    EXPECT_EQ(Record(0x080), "57 00 80 08 00 10 00 46 00 05 50 46");
    EXPECT_EQ(Record(0x090), "");

    rig.host.language = 1;
    rig.host.messages.clear();
    EXPECT_EQ(rig.Codec().BuildMemoryImage(), 1);
    EXPECT_EQ(rig.host.messages, std::vector<AnsiString>{"信道9数据有误"});
}

// Each channel has one byte: rows 0 to 7 go to 0x270, rows 8 to 15 to 0x278. Row 9 is therefore
// byte 9 - 8 = 1 of the second record.
TEST_F(ChannelCodecTest, ScanFlagRecordsFromTheScanColumn) {
    for (int r = 0; r < 16; ++r) SetRow(rig.grid, r, kChannel3, 0, 1);
    rig.grid[0].cells[ColScan] = "Yes";
    rig.grid[7].cells[ColScan] = "Yes";
    rig.grid[9].cells[ColScan] = "Yes";
    rig.grid[15].cells[ColScan] = "是";  // the other language's word
    ASSERT_EQ(EncodeChannels(), 0);
    EXPECT_EQ(Record(0x270), "57 02 70 08 01 00 00 00 00 00 00 01");
    EXPECT_EQ(Record(0x278), "57 02 78 08 00 01 00 00 00 00 00 00");
}

TEST_F(ChannelCodecTest, DecodesARecordPair) {
    Reply("57 00 30 08 00 10 00 46 00 05 50 46 "
          "57 00 38 08 85 08 23 80 FA 00 00 FF "
          "57 02 70 08 00 00 01 00 00 00 00 00");
    // Set to the opposite of what the record says: FA has bit 2 clear, so decoding has to bring
    // the tag to 0.
    rig.grid[2].labelTag = 1;
    rig.Codec().RefreshChannelGrid();
    EXPECT_EQ(Cells(2), (std::vector<AnsiString>{"460.01000", "465.00500", "88.5", "D023N", "Yes", "No", "Yes", "", "Hi"}));
    EXPECT_EQ(rig.grid[2].labelTag, 0);
    EXPECT_EQ(rig.grid[2].panelTag, 1);
    EXPECT_EQ(rig.memory->UsedChannelCount, 1);

    // ReplyBuffer still holds the records, so a second refresh shows the same channel in the other
    // language's words.
    rig.host.language = 1;
    rig.Codec().RefreshChannelGrid();
    EXPECT_EQ(Cells(2), (std::vector<AnsiString>{"460.01000", "465.00500", "88.5", "D023N", "是", "否", "是", "", "高"}));
}

TEST_F(ChannelCodecTest, EmptyAndMissingChannels) {
    // Channel 5's receive bytes start with FF: empty, whatever follows.
    Reply("57 00 50 08 FF 12 34 56 00 05 50 46 57 00 58 08 85 08 23 80 DA 00 00 FF");
    // Rows start filled and tagged, so blank cells are the decoder's work. Channel 5's flag byte
    // DA has bit 2 clear, yet labelTag has to stay 1: an empty channel's second record has no
    // effect.
    for (int r = 0; r < 16; ++r) {
        SetRow(rig.grid, r, kChannel3, 1, 1);
        rig.grid[r].cells[ColWideNarrow] = rig.grid[r].cells[ColPower] = "x";
    }
    rig.Codec().RefreshChannelGrid();
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(Cells(r), std::vector<AnsiString>(9, "")) << r;
        EXPECT_EQ(rig.grid[r].panelTag, 0) << r;
        EXPECT_EQ(rig.grid[r].labelTag, 1) << r;  // the bandwidth flag stays
        EXPECT_EQ(rig.grid[r].backgroundColor, kGridSilver);
        EXPECT_EQ(rig.grid[r].fontColor, kGridBlack);
    }
    EXPECT_EQ(rig.memory->UsedChannelCount, 0);
    EXPECT_EQ(rig.panel.calls.back(), "RefreshWideNarrow");
}

// Without 0x018 both codes read NONE, and the remaining cells and tags come out as a flag byte of
// FF would give them.
TEST_F(ChannelCodecTest, UsedChannelWithoutSecondRecordShowsNoCodes) {
    Reply("57 00 10 08 00 10 00 46 00 05 50 46");
    rig.Codec().RefreshChannelGrid();
    EXPECT_EQ(Cells(0), (std::vector<AnsiString>{"460.01000", "465.00500", "NONE", "NONE", "No", "No", "No", "", "Hi"}));
    EXPECT_EQ(rig.grid[0].labelTag, 1);
    EXPECT_EQ(rig.grid[0].panelTag, 1);
    EXPECT_EQ(rig.grid[0].backgroundColor, kGridWhite);
}

TEST_F(ChannelCodecTest, ScanByteOtherThanOneIsNo) {
    Reply("57 00 10 08 00 10 00 46 00 00 00 00 57 00 20 08 00 10 00 46 00 00 00 00 "
          "57 00 30 08 00 10 00 46 00 00 00 00 57 00 90 08 00 10 00 46 00 00 00 00 "
          "57 02 70 08 01 02 FF 00 00 00 00 00");  // no 0x278: channel 9 reads No
    rig.Codec().RefreshChannelGrid();
    const char* expected[] = {"Yes", "No", "No"};
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rig.grid[r].cells[ColScan], expected[r]) << r;
    EXPECT_EQ(rig.grid[8].cells[ColScan], "No");
    EXPECT_EQ(rig.grid[8].cells[ColReceive], "460.01000");
}

TEST(RecordLookup, FindsEveryRecordInsideTheLength) {
    auto memory = std::make_unique<TRadioMemory>();
    // A read's ReplyBuffer: 128 records, each followed by its one-byte answer.
    int n = 0;
    // The stride is 13 bytes, 128 * 13 = 1664 in all, so a search that stepped by record size
    // would miss most headers.
    for (int address = 0; address <= 0x3F8; address += 8) {
        unsigned char* r = memory->ReplyBuffer + n;
        r[0] = 0x57, r[1] = address >> 8, r[2] = address & 0xFF, r[3] = 8;
        // Data differs from record to record so that a wrong hit shows: 0x3F8 / 8 is 127, hence 7F
        // up to 86.
        for (int i = 0; i < 8; ++i) r[4 + i] = static_cast<unsigned char>(address / 8 + i);
        r[12] = 0x06;
        n += 13;
    }
    memory->ReplyCount = n;
    ASSERT_TRUE(LookupReply(*memory, Library(), 0x3F8));
    EXPECT_EQ(Hex(FoundData(*memory), 8), "7F 80 81 82 83 84 85 86");
    ASSERT_TRUE(LookupReply(*memory, Library(), 0x000));
    EXPECT_EQ(Hex(FoundData(*memory), 8), "00 01 02 03 04 05 06 07");

    memory->ReplyCount = n - 2;  // the last record is cut by one byte
    // Overwrites the data of the last hit, so a failed lookup that still copied bytes would be
    // noticed.
    std::memset(memory->FrameBuffer + 4, 0xAA, 8);
    EXPECT_FALSE(LookupReply(*memory, Library(), 0x3F8));
    EXPECT_EQ(Hex(FoundData(*memory), 8), "AA AA AA AA AA AA AA AA");  // left as it was
    // The records are still in the buffer; the count alone hides them.
    memory->ReplyCount = 0;
    EXPECT_FALSE(LookupReply(*memory, Library(), 0x000));
}

TEST(RecordLookup, AnyPositionFirstMatchWins) {
    auto memory = std::make_unique<TRadioMemory>();
    // The stray 57 moves the header to index 1, so the search has to retry at the very next byte.
    // The second record for this address starts at index 13 and must not win.
    std::vector<unsigned char> bytes = Bytes("57 57 00 10 08 01 02 03 04 05 06 07 08 57 00 10 08 11 12 13 14 15 16 17 18");
    std::copy(bytes.begin(), bytes.end(), memory->MemoryImage);
    ASSERT_TRUE(LookupRecord(*memory, Library(), memory->MemoryImage, static_cast<int>(bytes.size()), 0x010));
    EXPECT_EQ(Hex(FoundData(*memory), 8), "01 02 03 04 05 06 07 08");
    EXPECT_EQ(Hex(memory->FrameBuffer, 4), "57 00 10 08");
    // A length beyond the buffer is searched as the whole buffer, never past it.
    EXPECT_TRUE(LookupRecord(*memory, Library(), memory->MemoryImage, kBufferSize + 100, 0x010));
    EXPECT_FALSE(LookupRecord(*memory, Library(), memory->MemoryImage, -5, 0x010));
}

}  // namespace
