// Exports on caller-owned byte buffers: searches, checks, filters and in-place edits.
// Every one stays inside the lengths it is given; lengths and positions outside the
// documented limits leave the buffers untouched.
#include <cstring>
#include <utility>

#include "utillib/Ostrel.h"

namespace {

// The scrambler mask of EnCode and DeCode.
constexpr unsigned char kScramblerMask = 0xA5;

// Plain range tests accept a char of either sign and do not depend on the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

extern "C" {

int TakeLineFromBuf(const char* source, int sourceLength, char* pattern, int patternLength, int count) {
    if (!source || !pattern || patternLength < 0 || count < 0) return 1;
    // Widened before subtracting so that extreme lengths cannot wrap. A match must leave count
    // bytes after it: with 10 source bytes, a pattern of 3 and a count of 2, the highest start is
    // 5. A negative result skips the loop and gives 1.
    const long long last = static_cast<long long>(sourceLength) - patternLength - count;  // highest match position
    for (long long i = 0; i <= last; ++i) {
        if (std::memcmp(source + i, pattern, static_cast<size_t>(patternLength)) == 0) {
            // The bytes after the match go straight behind the pattern in the caller's buffer,
            // with no terminating zero, so that buffer needs room for patternLength + count bytes.
            std::memcpy(pattern + patternLength, source + i + patternLength, static_cast<size_t>(count));
            return 0;
        }
    }
    return 1;
}

char* ReplaceChar(char* text, char from, char to) {
    if (!text || from == to) return text;
    const size_t n = std::strlen(text);  // once: a zero put in stops nothing
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == from) text[i] = to;
    }
    return text;
}

int CharRange(const char* text, int length, char low, char high) {
    for (int i = 0; text && i < length; ++i) {
        // Compared as signed whatever the platform's char is: byte 0xB0 counts as -80 and falls
        // below '0'. The first zero or out-of-range byte decides the result; a null or empty text
        // gives 0.
        const signed char c = static_cast<signed char>(text[i]);
        if (c == 0) return 2;
        if (c < static_cast<signed char>(low) || c > static_cast<signed char>(high)) return 1;
    }
    return 0;
}

int ISHEX(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (!IsHexDigit(*p)) return 1;
    }
    return 0;
}

void DQTFormat(const char* text, int textLength, char* key) {
    if (!key) return;
    const char k = *key;
    const bool known = IsDigit(k) || k == 8 || k == '.' || k == 'D' || k == 'I' || k == 'N';
    // Refusing other keys here is what lets the branch for long D texts below accept whatever is
    // left.
    if (!known) {
        *key = 0;
        return;
    }
    if (k == 8) return;
    // The text is looked at only within its length.
    const int length = textLength > 0 ? textLength : 0;
    bool accept;
    if (text && length > 0 && text[0] == 'D') {
        if (k == '.') accept = false;
        else if (length <= 3) accept = k >= '0' && k <= '7';
        else if (length == 4) accept = k == 'I' || k == 'N';
        else accept = true;
    } else {
        switch (length) {
            case 0: accept = IsDigit(k) || k == 'D'; break;
            case 1: accept = IsDigit(k); break;
            case 2:
            case 3: accept = IsDigit(k) || k == '.'; break;
            case 4: accept = IsDigit(k); break;
            default: accept = false; break;
        }
    }
    if (!accept) *key = 0;
}

int OddEvenDigitTurnover(char* buffer, int length) {
    if (length % 2 != 0) return -1;
    for (int i = 0; buffer && i + 1 < length; i += 2) std::swap(buffer[i], buffer[i + 1]);
    return 0;
}

int IsFloat(const char* text, int length) {
    // Here 1 means yes, the reverse of ISHEX, and an empty text passes.
    if (!text || length <= 0) return 1;
    int points = 0;
    for (int i = (text[0] == '+' || text[0] == '-') ? 1 : 0; i < length; ++i) {
        if (text[i] == '.') ++points;
        else if (!IsDigit(text[i])) return 0;
    }
    return points <= 1 ? 1 : 0;
}

void StrInsert(char* destination, int destLength, const char* source, int sourceLength, int position, int mode) {
    if (!destination || !source || destLength < 0 || sourceLength < 0 || position < 1 || position > destLength + 1) return;
    const size_t n = static_cast<size_t>(sourceLength);
    if (mode == 1) {
        // The tail moves before the source is written over its old place: "xy" at position 2 of
        // "ABCD" gives "AxyBCD". The caller's buffer must hold destLength + sourceLength bytes.
        std::memmove(destination + position - 1 + sourceLength, destination + position - 1,
                     static_cast<size_t>(destLength - position + 1));
        std::memmove(destination + position - 1, source, n);
    } else {
        // A longer source would make the next line read from before the buffer.
        if (sourceLength > destLength) return;
        std::memmove(destination + destLength, destination + destLength - sourceLength, n);
        // The position counts from the end here: "xy" at 3 in "ABCDEF" lands at offset 4 and gives
        // "ABCDxyEF".
        std::memmove(destination + destLength - position + 1, source, n);
    }
}

void TurnOverStr(char* buffer, int length, int start) {
    if (!buffer || start < 0) return;
    for (int i = 0; i < length / 2; ++i) std::swap(buffer[start + i], buffer[start + length - 1 - i]);
}

void EnCode(char* buffer, int length) {
    for (int i = 0; buffer && i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(buffer[i]);
        // The inner cast drops the bit shifted out, so only bytes below 0x80 come back from
        // DeCode: 0x41 becomes 0x82, then 0x27.
        buffer[i] = static_cast<char>(static_cast<unsigned char>(b << 1) ^ kScramblerMask);
    }
}

void DeCode(char* buffer, int length) {
    for (int i = 0; buffer && i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(buffer[i]);
        // Takes the steps of EnCode in reverse order: 0x27 becomes 0x82, then 0x41.
        buffer[i] = static_cast<char>(static_cast<unsigned char>(b ^ kScramblerMask) >> 1);
    }
}

}  // extern "C"
