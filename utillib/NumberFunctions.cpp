// Exports that convert between numbers and texts: hexadecimal, BCD, decimal texts.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "utillib/Ostrel.h"
#include "vcl/core/SysUtils.h"

namespace {

// Digits whose texts HexRandom never gives together before the sevens are replaced.
bool ForbiddenAfterSeven(int digit) { return digit >= 13; }  // D, E, F

// weights[m] is the number of qualifying continuations of m digits after a 7, relative to
// those after any other digit. The sequence converges within a few steps (each one shrinks
// the distance to its limit about eighty-fold), so from the table's end on the last entry
// is exact in long double and a text of any length needs only this table.
constexpr int kSevenWeights = 64;
using SevenWeights = std::array<long double, kSevenWeights>;

SevenWeights MakeSevenWeights() {
    SevenWeights weights;
    weights[0] = 1.0L;
    for (int m = 1; m < kSevenWeights; ++m) weights[m] = (12.0L + weights[m - 1]) / (15.0L + weights[m - 1]);
    return weights;
}

// Draws a text of n hexadecimal digits in which no 7 is followed by D, E or F, every such
// text equally likely: the same result as drawing whole texts until one qualifies, but in
// one pass, so a long text cannot keep the caller waiting.
std::string DrawHexWithoutSevenBeforeDEF(int n) {
    static const char kDigits[] = "0123456789ABCDEF";
    static const SevenWeights weights = MakeSevenWeights();
    std::string s;
    s.reserve(static_cast<size_t>(n));
    bool afterSeven = false;
    for (int i = 0; i < n; ++i) {
        const long double sevenWeight = weights[static_cast<size_t>(std::min(n - 1 - i, kSevenWeights - 1))];
        const long double total = (afterSeven ? 12.0L : 15.0L) + sevenWeight;
        long double u = static_cast<long double>(std::rand()) / (static_cast<long double>(RAND_MAX) + 1.0L) * total;
        int digit = 0;
        for (; digit < 16; ++digit) {
            if (afterSeven && ForbiddenAfterSeven(digit)) continue;
            const long double w = digit == 7 ? sevenWeight : 1.0L;
            if (u < w) break;
            u -= w;
        }
        if (digit == 16) digit = 15 - (afterSeven ? 3 : 0);  // rounding at the very top
        s += kDigits[digit];
        afterSeven = digit == 7;
    }
    return s;
}

// The longest text the class library's string can hold.
constexpr long long kMaxTextLength = INT_MAX;

// The class library's integer conversion restricted to decimal digits: leading blanks and a
// sign, then digits only (no '$' or 0x of a hexadecimal number).
bool TryDecimalToInt(const AnsiString& text, int& value) {
    const std::string& s = text.str();
    size_t i = s.find_first_not_of(' ');
    if (i != std::string::npos && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == std::string::npos || i >= s.size()) return false;
    if (s.find_first_not_of("0123456789", i) != std::string::npos) return false;
    return TryStrToInt(text, value);
}

}  // namespace

extern "C" {

// An empty fill adds nothing however often it is joined; a result longer than any text
// can be (or than the memory holds) leaves the text as it is, as a width within it does.
AnsiString FillStr(AnsiString text, AnsiString fill, int width, int mode) {
    const long long k = static_cast<long long>(width) - text.Length();
    if (k <= 0 || fill.IsEmpty()) return text;
    const long long length = text.Length() + k * fill.Length();
    if (length > kMaxTextLength) return text;
    try {
        std::string joined;
        joined.reserve(static_cast<size_t>(length));
        if (mode == 1) {
            for (long long i = 0; i < k; ++i) joined += fill.str();
            joined += text.str();
        } else {
            joined = text.str();
            for (long long i = 0; i < k; ++i) joined += fill.str();
        }
        return AnsiString(std::move(joined));
    } catch (const std::bad_alloc&) {
        return text;
    }
}

AnsiString Dec2SingleHex(int n) {
    if (n >= 10 && n <= 15) return AnsiString(static_cast<char>('A' + n - 10));
    return IntToStr(n);
}

// A negative n follows the same steps: its digits are the decimal texts of the negative
// remainders (-1 gives 0-1).
AnsiString Deciml2Hex(int n) {
    AnsiString s;
    int q;
    do {
        q = n / 16;
        const int r = n - 16 * q;
        s = Dec2SingleHex(r) + s;
        n = q;
    } while (!(q < 16));
    return Dec2SingleHex(q) + s;
}

int SingleHex2Dec(AnsiString digit) {
    static const char* const kLetters[] = {"F", "E", "D", "C", "B", "A"};
    const AnsiString upper = digit.UpperCase();
    for (int i = 0; i < 6; ++i) {
        if (upper == kLetters[i]) return 15 - i;
    }
    return StrToIntDef(digit, 0);
}

AnsiString FormatFloat(AnsiString text, int intDigits, int fracDigits) {
    if (text.IsEmpty()) return text;
    if (const int p = text.Pos("."); p > 0) {
        AnsiString rest = text.SubString(p + 1, text.Length() - p);
        AnsiString kept;
        for (char c : rest.str()) {
            if (c != '.') kept += c;
        }
        text = text.SubString(1, p) + kept;
    }
    const double value = StrToFloat(text);
    const double v = std::trunc(value);
    if (v < std::pow(10.0, intDigits - 1.0)) text = FloatToStr(value * 10);
    else if (v >= std::pow(10.0, static_cast<double>(intDigits))) text = FloatToStr(value * 0.1);
    const long long keep = static_cast<long long>(intDigits) + fracDigits + 1;
    if (keep < text.Length()) text = text.SubString(1, static_cast<int>(keep < 0 ? 0 : keep));
    if (text.Pos(".") == 0) text += "." + AnsiString::StringOfChar('0', fracDigits);
    return text;
}

long filesize(FILE* stream) {
    if (!stream) return -1;
    const long position = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    const long length = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return length;
}

int H4L4TurnOver(int byte) {
    const int b = byte & 0xFF;
    return ((b & 0x0F) << 4) | (b >> 4);
}

int int2BCD(int n) {
    if (n < 0 || n > 99) return -1;
    return ((n / 10) << 4) | (n % 10);
}

int BCD2int(int byte) {
    const int high = (byte >> 4) & 0x0F;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9) return -1;
    return high * 10 + low;
}

// A text the memory cannot hold is the empty text, as for a count of 0 or less.
AnsiString HexRandom(int n) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (n <= 0) return AnsiString();
    try {
        std::string s = DrawHexWithoutSevenBeforeDEF(n);
        ReplaceChar(s.data(), '7', '6');
        return AnsiString(std::move(s));
    } catch (const std::bad_alloc&) {
        return AnsiString();
    }
}

long double S2Double(AnsiString text) {
    if (text.IsEmpty()) return 0;
    const int p = text.Pos(".");
    if (p == 0) return StrToInt(text);
    const int decimals = text.Length() - p;
    int n;
    if (!TryDecimalToInt(text.SubString(1, p - 1) + text.SubString(p + 1, decimals), n)) n = 0;
    double d = 1;
    for (int i = 0; i < decimals; ++i) d *= 10;
    return static_cast<long double>(n) / static_cast<long double>(d);
}

}  // extern "C"
