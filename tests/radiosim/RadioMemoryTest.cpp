/*
 * Checks the factory content of the radio memory, and how a RadioMemory is loaded from, changed
 * and saved to a file. The file tests each work in their own temporary folder and compare raw
 * bytes, so they also notice leftovers and damage to a refused file. The last test covers which
 * addresses count as blocks.
 */
#include "FactoryImage.h"
#include "RadioMemory.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace radiosim;

namespace {

Bytes fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy each byte as it is; formatted reading would skip whitespace
    // bytes.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Does no range check: address + 8 must not pass the end of the image.
Bytes block(const RadioMemory::Image& image, unsigned address) {
    return Bytes(image.begin() + address, image.begin() + address + 8);
}

TEST(FactoryImage, IsABelievableRadio) {
    const auto image = factoryImage();
    // Model F4 with its identification, as the program encodes model index 5.
    EXPECT_EQ(block(image, 0x3D0), (Bytes{0x00, 0x00, 0xF4, 0x34, 0x36, 0x32, 0x38, 0x50}));
    // Channel 3 as the program encodes 460.01000 / 465.00500, 88.5 / D023N, busy lockout, wide, high.
    EXPECT_EQ(block(image, 0x030), (Bytes{0x00, 0x10, 0x00, 0x46, 0x00, 0x05, 0x50, 0x46}));
    // Tones are stored low byte first: 85 08 reads as 0885 for 88.5, and 23 80 carries the digits
    // 023.
    EXPECT_EQ(block(image, 0x038), (Bytes{0x85, 0x08, 0x23, 0x80, 0xFA, 0x00, 0x00, 0xFF}));
    // Channels 1 to 4 in use, 5 to 16 empty and wide.
    for (unsigned n = 1; n <= 16; ++n) {
        // Channel n takes the 16 bytes from 0x10 * n, so channel 3 starts at 0x030 and channel 16
        // at 0x100.
        const Bytes first = block(image, 0x10 * n);
        if (n <= 4) {
            EXPECT_NE(first[0], 0xFF) << "channel " << n;
        } else {
            EXPECT_EQ(first, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF})) << "channel " << n;
            EXPECT_EQ(block(image, 0x10 * n + 8), Bytes(8, 0xFF)) << "channel " << n;
        }
    }
    // Every frequency of a used channel is BCD within 450-470 MHz.
    for (unsigned n = 1; n <= 4; ++n) {
        // The block holds two 4-byte frequencies with the lowest digits first. 460.01000 is 00 10
        // 00 46, so the fourth byte carries the tens of MHz and must be 45 or 46.
        const Bytes f = block(image, 0x10 * n);
        for (int half = 0; half < 2; ++half) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_LE(f[4 * half + i] & 0x0F, 9);
                EXPECT_LE(f[4 * half + i] >> 4, 9);
            }
            EXPECT_TRUE(f[4 * half + 3] == 0x45 || f[4 * half + 3] == 0x46) << "channel " << n;
        }
    }
    // Channels start at 0x010, so the block before them stays blank.
    EXPECT_EQ(block(image, 0x000), Bytes(8, 0xFF));
}

TEST(RadioMemoryFile, MissingFileIsCreatedWithTheFactoryContent) {
    TempDir dir;
    const auto file = dir / "radio.mem";
    const RadioMemory memory = RadioMemory::openFile(file);
    EXPECT_EQ(memory.image(), factoryImage());
    const Bytes saved = fileBytes(file);
    // Has to be an ASSERT: std::equal below takes its length from saved and would run past the
    // image if the file were longer.
    ASSERT_EQ(saved.size(), kMemorySize);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), factoryImage().begin()));
}

TEST(RadioMemoryFile, SavedContentLoadsAgain) {
    TempDir dir;
    const auto file = dir / "radio.mem";
    RadioMemory memory = RadioMemory::openFile(file);
    const std::array<std::uint8_t, 8> data = {9, 8, 7, 6, 5, 4, 3, 2};
    // 0x3F8 is the last block, so the save must reach the very end of the memory.
    memory.writeBlock(0x3F8, data);
    memory.setModel(0xF1);
    memory.save(file);
    const RadioMemory again = RadioMemory::openFile(file);
    EXPECT_EQ(again.image(), memory.image());
    EXPECT_EQ(again.modelCode(), 0xF1);
    // setModel() changes the identification along with the code: F4 goes with 0x38, the digit 8,
    // and F1 with 0x37, the digit 7.
    EXPECT_EQ(block(again.image(), 0x3D0), (Bytes{0x00, 0x00, 0xF1, 0x34, 0x36, 0x32, 0x37, 0x50}));
    // Nothing but the memory file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RadioMemoryFile, FileOfTheWrongSizeIsRefusedAndKept) {
    // Empty, one byte short and one byte long. An existing empty file is refused too, not filled
    // like a missing one.
    for (std::size_t size : {std::size_t(0), std::size_t(1023), std::size_t(1025)}) {
        TempDir dir;
        const auto file = dir / "radio.mem";
        const Bytes content(size, 0x5A);
        writeFile(file, content);
        EXPECT_THROW(RadioMemory::openFile(file), std::runtime_error) << size;
        EXPECT_EQ(fileBytes(file), content) << size;
    }
}

TEST(RadioMemoryFile, SaveIntoAMissingFolderFailsAndLeavesNothing) {
    TempDir dir;
    const RadioMemory memory(factoryImage());
    // save() does not create folders; it throws.
    EXPECT_THROW(memory.save(dir / "no-such-folder" / "radio.mem"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RadioMemoryBlocks, OnlyBlockAddressesAreAccepted) {
    RadioMemory memory(factoryImage());
    EXPECT_NO_THROW(memory.block(0x3F8));
    // 0x3F9 is within the memory but not a multiple of 8, whereas 0x400 is aligned but past the
    // end.
    EXPECT_THROW(memory.block(0x3F9), std::out_of_range);
    EXPECT_THROW(memory.block(0x400), std::out_of_range);
}

}  // namespace
