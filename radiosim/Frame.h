// A frame as the radio receives it from the serial line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace radiosim {

using Bytes = std::vector<std::uint8_t>;

// The radio's byte values.
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kRecordLetter = 'W';
inline constexpr std::uint8_t kBlockLength = 8;
inline constexpr std::size_t kRecordSize = 12;

enum class FrameKind {
    Stx,          // 0x02: wake byte, or the identification request once programming
    Ack,          // 0x06
    End,          // 'E': leaves programming mode
    Program,      // "PROGRAM"
    TestCommand,  // the 7-letter word that enters test mode
    BlockRead,    // 'R', address high, address low, 8
    BlockWrite,   // 'W', address high, address low, 8, eight data bytes
    Channel,      // 'C', test channel 1..16
    Signalling,   // 'S', code byte 1, code byte 2
    Key,          // 'K', key code, 1 press / 2 release
    Narrow,       // 'n'
    ItemValue,    // tuning item letter, value
    Garbage,      // bytes that form no frame, dropped by the parser
};

// Block address of a block read or write, or of the record that answers a read: bytes 1 and 2.
inline unsigned blockAddress(const Bytes& bytes) { return (unsigned(bytes.at(1)) << 8) | bytes.at(2); }

struct Frame {
    FrameKind kind;
    Bytes bytes;

    unsigned address() const { return blockAddress(bytes); }
};

std::string_view frameKindName(FrameKind kind);

}  // namespace radiosim
