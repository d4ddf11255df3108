/*
 * Converts frequencies between text and the radio's BCD bytes and puts typed ones on the channel
 * raster. NormalizeFreq works on the edit itself, step by step, then calculates in whole Hz
 * through SnapToChannelRaster and writes the result back with a point. FullFreqText pads that
 * short form to the fixed width that FreqTextToBcd needs to place each digit.
 */
#include "codec/FreqText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "codec/HexText.h"
#include "vcl/core/SysUtils.h"

namespace codec {
namespace {

constexpr long long kRaster5k = 5000;
constexpr long long kRaster6k25 = 6250;
constexpr long double kHighestFreq = 999.995L;
constexpr size_t kWholeDigits = 3;     // "ddd.ddddd": MHz
constexpr size_t kFractionDigits = 5;  // and 10 Hz steps

long long FloorTo(long long value, long long step) {
    long long rest = value % step;
    if (rest < 0) rest += step;
    return value - rest;
}

// Skips SetText when the edit already holds the text, so an unchanged value sets off nothing in
// the control.
void Put(ITextControl& edit, const AnsiString& text) {
    if (edit.GetText() != text) edit.SetText(text);
}

// The value in MHz as the class library prints a number: shortest form, no trailing zeros,
// its own decimal separator.
AnsiString MHzText(long long hz) { return FloatToStr(static_cast<double>(hz) / 1e6); }

}  // namespace

// The point falls inside byte 2, between its two digits: 50 12 00 46 gives 46, 0, the point, 0,
// 12, 50, so 460.01250.
AnsiString FormatFreq(const unsigned char* bytes) {
    AnsiString b3 = ByteHex(bytes[3]), b2 = ByteHex(bytes[2]);
    return b3 + b2[1] + "." + b2[2] + ByteHex(bytes[1]) + ByteHex(bytes[0]);
}

int IsFreqText(const AnsiString& text) {
    for (int i = 1; i <= text.Length(); ++i) {
        char c = text[i];
        if (i == 4 && c == '.') continue;
        if (c < '0' || c > '9') return 0;
    }
    return 1;
}

AnsiString ReplaceTextChar(const AnsiString& text, char from, char to) {
    if (from == to) return text;
    std::string s = text.str();
    for (char& c : s) {
        if (c == from) c = to;
    }
    return AnsiString(std::move(s));
}

// "460.01250" becomes the pairs 46 00 12 50 and is stored as 50 12 00 46. Pairs count from the
// left, so leading zeros matter.
void FreqTextToBcd(const AnsiString& text, int count, unsigned char* out) {
    AnsiString digits = text;
    if (int point = digits.Pos("."); point > 0) digits.Delete(point, 1);
    std::vector<unsigned char> pairs = Hex2Bytes(digits);
    for (int i = 0; i < count; ++i) {
        size_t pair = static_cast<size_t>(count - 1 - i);
        out[i] = pair < pairs.size() ? pairs[pair] : 0x00;
    }
}

// 6.25 kHz is 625 units of 10 Hz: 460.01250 reads as 46001250, which is 73602 x 625, and gives 1.
// An empty text also gives 1.
int IsOn6250Raster(const AnsiString& text) {
    int rest = 0;  // the number modulo 625, digit by digit, so any length is exact
    for (char c : text.str()) {
        if (c >= '0' && c <= '9') rest = (rest * 10 + (c - '0')) % 625;
    }
    return rest == 0 ? 1 : 0;
}

long long SnapToChannelRaster(long long hz) {
    if (hz % kRaster6k25 == 0 || hz % kRaster5k == 0) return hz;
    long long below5k = FloorTo(hz, kRaster5k);
    // Whole kHz go down even when a 6.25 kHz point is nearer: 460.013 MHz becomes 460.010, not
    // 460.0125.
    if ((hz - below5k) % 1000 == 0) return below5k;
    // Neither rule applies (a remainder of a fraction of a kHz): take the nearest point of
    // either raster; of two equally near points, the lower frequency.
    long long below6k = FloorTo(hz, kRaster6k25);
    // For 460.0113 MHz the nearest candidate is 460.0125, 1.2 kHz away against 1.3 for 460.010;
    // 460.01125 lies midway and takes 460.010.
    const long long candidates[] = {below5k, below6k, below5k + kRaster5k, below6k + kRaster6k25};
    long long best = candidates[0];
    for (long long c : candidates) {
        long long d = std::llabs(c - hz), bestD = std::llabs(best - hz);
        if (d < bestD || (d == bestD && c < best)) best = c;
    }
    return best;
}

AnsiString FullFreqText(const AnsiString& normalized) {
    const std::string& text = normalized.str();
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A second point ends up in the fraction and fails the digit test, so such a text comes back
    // unchanged.
    if (text.empty() || whole.size() > kWholeDigits || fraction.size() > kFractionDigits || !digits(whole) ||
        !digits(fraction)) {
        return normalized;
    }
    return AnsiString(std::string(kWholeDigits - whole.size(), '0') + whole + "." + fraction +
                      std::string(kFractionDigits - fraction.size(), '0'));
}

void NormalizeFreq(ITextControl& edit, const TOstrelEntries& library, char& decimalChar) {
    AnsiString text = edit.GetText();
    // Short input is filled on the right: "4" becomes 400 and "46" becomes 460. Longer text
    // without a point in fourth place keeps its first three characters, so "4600125" also becomes
    // 460.
    if (text.Length() == 1) Put(edit, text + "00");
    text = edit.GetText();
    if (text.Length() == 2) Put(edit, text + "0");
    text = edit.GetText();
    if (text.Length() < 4 || text[4] != '.') Put(edit, text.SubString(1, 3));

    long double value = library.S2Double(edit.GetText());
    if (value > kHighestFreq) Put(edit, "999.99500");
    value = library.S2Double(edit.GetText());
    // Zero empties the edit and returns early, leaving decimalChar as it was.
    if (value == 0) {
        Put(edit, "");
        return;
    }
    // Both tests can apply in turn: 5.5 becomes 550 at once, while 0.5 becomes 50 and then 500.
    if (value < 10) value *= 100;
    if (value < 100) value *= 10;
    // Rounding to whole Hz keeps floating-point error out of the remainder tests of the raster
    // step.
    long long hz = std::llround(value * 1000 * 1000);  // MHz to kHz, and kHz to Hz for exact tests
    Put(edit, MHzText(SnapToChannelRaster(hz)));

    decimalChar = library.GetDecimal();
    text = ReplaceTextChar(edit.GetText(), decimalChar, '.');
    // If the fourth character is still neither digit nor point, it is taken as the separator and
    // replaced too.
    if (text.Length() >= 4 && text[4] != '.' && !std::isdigit(static_cast<unsigned char>(text[4]))) {
        text = ReplaceTextChar(text, text[4], '.');
    }
    Put(edit, text);
}

}  // namespace codec
