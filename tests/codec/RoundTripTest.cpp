// Random valid channel sets survive encode and decode unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "TestSupport.h"

using namespace codec;

namespace {

// Draws its values from one seeded generator, so the seed printed by a failing check is enough to
// build the same grid again with the same build.
class Channels {
public:
    explicit Channels(unsigned seed) : random_(seed) {}

    AnsiString Frequency() {
        // 400 to 480 MHz on the 5 kHz or the 6.25 kHz raster, in 10 Hz units.
        long long step = Pick(2) ? 500 : 625;
        // The pick stays below the number of steps in 80 MHz, so 480 itself is not reached: on the
        // 500 step the highest value is 40000000 + 500 * 15999 = 47999500, which prints as
        // "479.99500".
        long long units = 40000000 + step * Pick(static_cast<int>(8000000 / step));
        char text[48];
        std::snprintf(text, sizeof text, "%03lld.%05lld", units / 100000, units % 100000);
        return text;
    }
    AnsiString Code(int language) {
        char text[48];
        switch (Pick(3)) {
        case 0: return language == 0 ? "NONE" : "无";
        case 1: {
            // Both ends are included: 670 prints as "67.0" and 2541 as "254.1".
            int tenths = 670 + Pick(2541 - 670 + 1);
            std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
            return text;
        }
        default:
            std::snprintf(text, sizeof text, "D%d%d%d%c", Pick(8), Pick(8), Pick(8), Pick(2) ? 'N' : 'I');
            return text;
        }
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

void FillGrid(TMemoryChannelGrid& grid, Channels& random, int language) {
    const AnsiString yes = language == 0 ? "Yes" : "是", no = language == 0 ? "No" : "否";
    for (int r = 0; r < kChannelCount; ++r) {
        TMemoryChannelGrid::Row& row = grid[r];
        row = TMemoryChannelGrid::Row();
        // Drawn before the empty-row exit, because the test compares labelTag on empty rows too.
        row.labelTag = random.Pick(2);
        if (random.Pick(10) < 3) continue;  // an empty row
        const bool transmit = random.Pick(5) != 0;
        row.cells[ColReceive] = random.Frequency();
        // A receive-only row, about one in five, leaves both its transmit frequency and its encode
        // code empty.
        row.cells[ColTransmit] = transmit ? random.Frequency() : AnsiString();
        row.cells[ColDecode] = random.Code(language);
        row.cells[ColEncode] = transmit ? random.Code(language) : AnsiString();
        row.cells[ColBusyLockout] = random.Pick(2) ? yes : no;
        row.cells[ColBeatShift] = random.Pick(2) ? yes : no;
        row.cells[ColScan] = random.Pick(2) ? yes : no;
        row.panelTag = random.Pick(2);
        // The text follows panelTag, because the test expects the decoder to bring back both and
        // they have to agree.
        row.cells[ColPower] = row.panelTag ? (language == 0 ? "Hi" : "高") : (language == 0 ? "Low" : "低");
    }
}

TEST(ChannelRoundTrip, RandomChannelSetsDecodeToTheSameGrid) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        CodecRig rig;
        Channels random(seed);
        rig.host.language = static_cast<int>(seed % 2);
        rig.panel.wideNarrowItem = random.Pick(3);
        FillGrid(rig.grid, random, rig.host.language);
        TMemoryChannelGrid original = rig.grid;

        rig.memory->FrameHeader[0] = 0x57;
        ASSERT_EQ(rig.Codec().EncodeChannels(), 0) << seed;
        // A copy is needed because the second encode at the end writes into the same buffer.
        const std::vector<unsigned char> image(rig.memory->MemoryImage, rig.memory->MemoryImage + rig.memory->ImageLength);
        rig.ImageToReply();
        for (int r = 0; r < kChannelCount; ++r) {
            // Wrong values go into the cells and panelTag first, so a field that the refresh fails
            // to write shows up as a difference. labelTag keeps its value and must come through
            // unchanged.
            for (AnsiString& cell : rig.grid[r].cells) cell = "stale";
            rig.grid[r].panelTag = 1 - original[r].panelTag;
        }
        rig.Codec().RefreshChannelGrid();

        int used = 0;
        for (int r = 0; r < kChannelCount; ++r) {
            const bool isUsed = !original[r].cells[ColReceive].IsEmpty();
            used += isUsed;
            for (int c = 0; c < kCellsPerRow; ++c) {
                if (c == ColWideNarrow) continue;  // written by the W/N refresh of the panel
                EXPECT_EQ(rig.grid[r].cells[c], original[r].cells[c]) << "seed " << seed << " row " << r << " col " << c;
            }
            EXPECT_EQ(rig.grid[r].labelTag, original[r].labelTag) << seed << " row " << r;
            // An empty row must end with panelTag 0 and the silver background, whatever tag it
            // held before the decode.
            EXPECT_EQ(rig.grid[r].panelTag, isUsed ? original[r].panelTag : 0) << seed << " row " << r;
            EXPECT_EQ(rig.grid[r].backgroundColor, isUsed ? kGridWhite : kGridSilver);
        }
        EXPECT_EQ(rig.memory->UsedChannelCount, used);

        // And the decoded grid encodes to the same bytes again.
        rig.memory->ImageLength = 0;
        // With ImageLength back at 0 the image starts at the front of the buffer again, where it
        // can be compared with the copy.
        ASSERT_EQ(rig.Codec().EncodeChannels(), 0);
        EXPECT_EQ(std::vector<unsigned char>(rig.memory->MemoryImage, rig.memory->MemoryImage + rig.memory->ImageLength),
                  image)
            << seed;
    }
}

}  // namespace
