// Stand-ins for the library's entry points while libOstrel.so is not built yet.
#include <cstring>
#include <string>

#include "codec/OstrelEntries.h"
#include "vcl/core/IniFiles.h"
#include "vcl/core/SysUtils.h"

namespace {

// Tries offset after offset for the first patternLength bytes of pattern and copies the count
// bytes that follow the match in behind them, so pattern needs room for both. A match too close to
// the end of source for count more bytes gives 1, as no match does.
int TakeLine(const char* source, int sourceLength, char* pattern, int patternLength, int count) {
    for (int i = 0; i + patternLength + count <= sourceLength; ++i) {
        if (std::memcmp(source + i, pattern, patternLength) == 0) {
            std::memcpy(pattern + patternLength, source + i + patternLength, count);
            return 0;
        }
    }
    return 1;
}

// Joins the digits around the dot and scales them back: "460.125" becomes 460125 / 1000. Text with
// a dot that is no number gives 0, while text without one throws from StrToInt.
long double ToDouble(AnsiString text) {
    if (text.IsEmpty()) return 0;
    int p = text.Pos(".");
    if (p == 0) return StrToInt(text);
    int n = StrToIntDef(text.SubString(1, p - 1) + text.SubString(p + 1, text.Length()), 0);
    double d = 1;
    for (int i = 0; i < text.Length() - p; ++i) d *= 10;
    return static_cast<long double>(n) / d;
}

// Mode 0 reads and mode 1 writes. A read keeps room for the closing zero, so a valueSize of 12
// returns at most 11 characters.
void ReadWrite(const char* fileName, const char* section, const char* key, char* value, int mode, int valueSize) {
    TIniFile ini(fileName);
    if (mode == 0) {
        std::string s = ini.ReadString(section, key, "").str();
        if (valueSize <= 0) return;
        size_t n = std::min(s.size(), static_cast<size_t>(valueSize - 1));
        std::memcpy(value, s.data(), n);
        value[n] = 0;
    } else if (mode == 1) {
        ini.WriteString(section, key, value);
    }
}

}  // namespace

codec::TOstrelEntries LocalOstrelEntries(GetDecimalFn getDecimal) {
    codec::TOstrelEntries e;
    e.TakeLineFromBuf = TakeLine;
    e.S2Double = ToDouble;
    e.R_WIniFile = ReadWrite;
    e.GetDecimal = getDecimal;
    return e;
}
