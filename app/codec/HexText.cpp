#include "codec/HexText.h"

#include <algorithm>
#include <cctype>

#include "serial/TComm.h"

namespace codec {
namespace {

constexpr int kMaxHexText = 2048;
constexpr int kMaxBytes = 1024;

int BytesGiven(const AnsiString& hex) {
    if (hex.Length() >= kMaxHexText) return 0;
    for (char c : hex.str()) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
    }
    return hex.Length() == 1 ? 1 : std::min(hex.Length() / 2, kMaxBytes);
}

}  // namespace

std::vector<unsigned char> Hex2Bytes(const AnsiString& hex) {
    unsigned char out[kMaxBytes] = {};
    TComm::Hex2Char(hex, out);
    return std::vector<unsigned char>(out, out + BytesGiven(hex));
}

AnsiString ByteHex(unsigned char byte) { return TComm::Char2Hex(&byte, 1); }

}  // namespace codec
