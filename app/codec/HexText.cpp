#include "codec/HexText.h"

#include "vcl/core/MessageHook.h"

namespace codec {
namespace {

constexpr int kMaxHexLength = 2048;
constexpr int kMaxBytes = 1024;

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

AnsiString Char2Hex(const unsigned char* data, unsigned long length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * length);
    for (unsigned long i = 0; i < length; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 0x0F];
    }
    return AnsiString(std::move(text));
}

std::vector<unsigned char> Hex2Char(const AnsiString& hex) {
    std::vector<unsigned char> bytes;
    if (hex.Length() >= kMaxHexLength) {
        ShowMessage("Too long Hex String!");
        return bytes;
    }
    std::string text = hex.Length() == 1 ? "0" + hex.str() : hex.str();
    for (char c : text) {
        if (DigitValue(c) < 0) {
            ShowMessage("Invalid char exist!");
            return bytes;
        }
    }
    for (size_t i = 0; i + 1 < text.size() && bytes.size() < kMaxBytes; i += 2) {
        bytes.push_back(static_cast<unsigned char>(DigitValue(text[i]) * 16 + DigitValue(text[i + 1])));
    }
    return bytes;
}

}  // namespace codec
