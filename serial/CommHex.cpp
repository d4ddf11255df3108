// The serial component's conversions between bytes and hexadecimal text.
#include "serial/CommHex.h"

#include <string>

#include "vcl/core/MessageHook.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr int kMaxHexText = 2048;  // this many characters or more are refused

}  // namespace

namespace commhex {

unsigned long HexToBytes(const AnsiString& hex, unsigned char* out) {
    out[0] = 0;
    if (hex.Length() >= kMaxHexText) {
        ShowMessage("Too long Hex String!");
        return 0;
    }
    const std::string& given = hex.str();
    for (char c : given) {
        if (HexValue(c) < 0) {
            ShowMessage("Invalid char exist!");
            return 0;
        }
    }
    const std::string text = given.size() == 1 ? "0" + given : given;
    // Pairs from the start; the last digit of an odd-length text is left out.
    unsigned long count = 0;
    for (std::size_t i = 0; i + 1 < text.size() && count < kMaxBytes; i += 2)
        out[count++] = static_cast<unsigned char>(HexValue(text[i]) * 16 + HexValue(text[i + 1]));
    return count;
}

AnsiString BytesToHex(const unsigned char* data, unsigned long len) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * len);
    for (unsigned long i = 0; i < len; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0F];
    }
    return AnsiString(std::move(text));
}

}  // namespace commhex
