// The radio's 1024 bytes of memory, kept in a file.
#pragma once

#include "Frame.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace radiosim {

inline constexpr std::size_t kMemorySize = 1024;
inline constexpr unsigned kModelBlock = 0x3D0;

// A multiple of 8 whose block lies inside the memory (0 to 0x3F8).
constexpr bool isBlockAddress(unsigned address) {
    return address % kBlockLength == 0 && address <= kMemorySize - kBlockLength;
}

class RadioMemory {
public:
    using Image = std::array<std::uint8_t, kMemorySize>;

    explicit RadioMemory(const Image& image) : image_(image) {}

    // Loads the file; a missing file is created with the factory content. A file of the
    // wrong size is refused (std::runtime_error) rather than overwritten.
    static RadioMemory openFile(const std::filesystem::path& file);

    // Writes the whole memory to the file atomically (temporary file, then rename), so a
    // crash never leaves a half-written memory behind.
    void save(const std::filesystem::path& file) const;

    // address must be a block address (multiple of 8, at most 0x3F8).
    std::span<const std::uint8_t, kBlockLength> block(unsigned address) const;
    void writeBlock(unsigned address, std::span<const std::uint8_t, kBlockLength> data);

    std::uint8_t modelCode() const { return image_[kModelBlock + 2]; }
    // Stamps the model record as the program encodes it: 00, 00, the code, then the
    // identification text last character first.
    void setModel(std::uint8_t code);

    const Image& image() const { return image_; }

private:
    static std::size_t offset(unsigned address);
    Image image_;
};

}  // namespace radiosim
