// Decoding whatever a radio or a file put into ReplyBuffer: random and truncated contents
// never crash, and nothing past ReplyCount is ever looked at.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QX_POISON(p, n) ((void)(p), (void)(n))
#define QX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

using namespace codec;

namespace {

// Every block the decoders look for, as a record with data that differs from anything a
// test puts before ReplyCount.
std::vector<unsigned char> Bait() {
    std::vector<unsigned char> bait;
    for (int address = 0; address <= 0x3F8; address += 8) {
        const unsigned char r[] = {0x57, static_cast<unsigned char>(address >> 8), static_cast<unsigned char>(address),
                                   8, 0x45, 0x67, 0x01, 0x46, 0x11, 0x22, 0x33, 0x44};
        bait.insert(bait.end(), r, r + sizeof r);
    }
    return bait;
}

class DecodeRobustnessTest : public ::testing::Test {
protected:
    // What the channel decoder shows for the first count bytes of contents, with the rest
    // of ReplyBuffer either zero or full of bait, which it must not see.
    std::string DecodeChannels(const std::vector<unsigned char>& contents, int count, bool bait) {
        Load(contents, count, bait);
        Poison(count);
        rig.Codec().RefreshChannelGrid();
        Unpoison(count);
        std::string shown;
        for (int r = 0; r < kChannelCount; ++r) {
            for (const AnsiString& cell : rig.grid[r].cells) shown += cell.str() + "|";
            shown += std::to_string(rig.grid[r].labelTag) + std::to_string(rig.grid[r].panelTag) + "\n";
        }
        return shown;
    }
    // The INI files after a settings decode of the same kind.
    std::string DecodeSettings(const std::vector<unsigned char>& contents, int count, bool bait) {
        rig.dir.Write("Resource/CurrentSet.ini", "");
        rig.dir.Write("Resource/Config.ini", "");
        Load(contents, count, bait);
        Poison(count);
        const int result = rig.Codec().DecodeSettings();
        Unpoison(count);
        return std::to_string(result) + rig.dir.Read("Resource/CurrentSet.ini") + rig.dir.Read("Resource/Config.ini");
    }

    void Load(const std::vector<unsigned char>& contents, int count, bool bait) {
        TRadioMemory& m = *rig.memory;
        std::memset(m.ReplyBuffer, 0, kBufferSize);
        std::memcpy(m.ReplyBuffer, contents.data(), std::min<size_t>(count, contents.size()));
        if (bait) {
            // Bait from the first byte past ReplyCount, and the record cut there completed.
            static const std::vector<unsigned char> records = Bait();
            for (int i = count; i < kBufferSize; ++i) m.ReplyBuffer[i] = records[(i - count) % records.size()];
        }
        m.ReplyCount = count;
    }
    void Poison(int count) { QX_POISON(rig.memory->ReplyBuffer + count, kBufferSize - count); }
    void Unpoison(int count) { QX_UNPOISON(rig.memory->ReplyBuffer + count, kBufferSize - count); }

    CodecRig rig;
};

// The image of a full set of channels and settings, as a read or a file brings it.
std::vector<unsigned char> FullImage(CodecRig& rig) {
    for (int r = 0; r < kChannelCount; ++r) {
        SetRow(rig.grid, r, {"460.01250", r % 3 ? "465.00500" : "", "88.5", "D023N", "Yes", "No", "Yes"}, r % 2, 1);
    }
    rig.dir.Write("Resource/CurrentSet.ini", "[default]\nRecvFreq1=450.10000\nSendFreq1=450.20000\nManner=1\n");
    rig.dir.Write("Resource/Config.ini", "[Custom Model]\nMinFreq=400.00000\nMaxFreq=470.00000\nMidFreq=50.00\n");
    EXPECT_EQ(rig.Codec().BuildMemoryImage(), 0);
    return std::vector<unsigned char>(rig.memory->MemoryImage, rig.memory->MemoryImage + rig.memory->ImageLength);
}

TEST_F(DecodeRobustnessTest, TruncatedImagesDecodeOnlyWhatIsThere) {
    const std::vector<unsigned char> image = FullImage(rig);
    const int length = static_cast<int>(image.size());
    for (int count = 0; count <= length; ++count) {
        EXPECT_EQ(DecodeChannels(image, count, true), DecodeChannels(image, count, false)) << count;
    }
    for (int count = 0; count <= length; count += 37) {
        EXPECT_EQ(DecodeSettings(image, count, true), DecodeSettings(image, count, false)) << count;
    }
    // The whole image decodes as encoded.
    DecodeChannels(image, length, false);
    EXPECT_EQ(rig.grid[15].cells[ColReceive], "460.01250");
    EXPECT_EQ(rig.grid[14].cells[ColTransmit], "465.00500");
}

TEST_F(DecodeRobustnessTest, RandomContentsNeverCrash) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        std::vector<unsigned char> contents(kBufferSize);
        for (unsigned char& b : contents) b = static_cast<unsigned char>(pick(256));
        // Sprinkle record headers of the blocks the decoders look for.
        for (int i = 0; i < 200; ++i) {
            int at = pick(kBufferSize - 4), address = 8 * pick(128);
            contents[at] = 0x57, contents[at + 1] = address >> 8, contents[at + 2] = address & 0xFF, contents[at + 3] = 8;
        }
        const int count = pick(kBufferSize + 1);
        rig.host.language = pick(2);
        EXPECT_EQ(DecodeChannels(contents, count, true), DecodeChannels(contents, count, false)) << seed;
        if (seed % 4 == 0) {
            EXPECT_EQ(DecodeSettings(contents, count, true), DecodeSettings(contents, count, false)) << seed;
        }
    }
}

}  // namespace
