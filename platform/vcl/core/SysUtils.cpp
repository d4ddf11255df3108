/*
 * Converts numbers to and from text, and takes file names apart. The Try functions do the parsing
 * and report failure by their result; StrToInt and StrToFloat turn that failure into
 * EConvertError, and StrToIntDef into a default. The float functions share one decimal separator,
 * held in DecimalSeparatorSlot, so a change through SetDecimalSeparator affects both reading and
 * writing from then on. The file name functions rest on LastDelimiter, whose positions count from
 * 1, with 0 for no delimiter.
 */
#include "vcl/core/SysUtils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include <vector>

#include "win32/Locale.h"

namespace {

// The user's separator from the registry store, else the locale; '.' when neither knows one.
char LocaleDecimalSeparator() {
    const char c = win32::UserDecimalSeparator();
    return c ? c : '.';
}

char& DecimalSeparatorSlot() {
    // Initialized on the first call only, so a later change of the user's setting isn't picked up.
    // SetDecimalSeparator also passes through here, so its value replaces the initial one and
    // can't be overwritten by it.
    static char sep = LocaleDecimalSeparator();
    return sep;
}

}  // namespace

char GetDecimalSeparator() { return DecimalSeparatorSlot(); }
void SetDecimalSeparator(char c) { DecimalSeparatorSlot() = c; }

AnsiString IntToStr(long long value) { return AnsiString(std::to_string(value)); }

AnsiString IntToHex(long long value, int digits) {
    char buf[32];
    // digits is a minimum width: 10 with 4 digits gives "000A". A negative value is shown in its
    // 64-bit form, so -1 gives sixteen F's whatever smaller width is asked for.
    std::snprintf(buf, sizeof buf, "%0*llX", digits > 0 ? digits : 1, static_cast<unsigned long long>(value));
    return AnsiString(buf);
}

// The class library's integer conversion: leading blanks, a sign, decimal digits
// or a '$'/'0x' hexadecimal prefix; nothing may follow; 32-bit range.
bool TryStrToInt(const AnsiString& text, int& value) {
    const std::string& s = text.str();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) { negative = s[i] == '-'; ++i; }
    int base = 10;
    if (i < s.size() && s[i] == '$') { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; i += 2; }
    // Catches text that ends before its first digit, such as "", "-", "$" or "0x".
    if (i >= s.size()) return false;
    long long acc = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        acc = acc * base + d;
        // Stops long input before acc can overflow: acc is at most 2^32 when the next digit is
        // taken, and 16 times that fits easily in 64 bits. The exact range is tested after the
        // loop.
        if (acc > 0x100000000LL) return false;
    }
    if (base == 10) {
        // The sign is applied before the range test, so "-2147483648" is accepted while
        // "2147483648" is refused.
        long long v = negative ? -acc : acc;
        if (v < INT_MIN || v > INT_MAX) return false;
        value = static_cast<int>(v);
    } else {
        if (acc > 0xFFFFFFFFLL) return false;
        // Hexadecimal text names a 32-bit pattern, not a magnitude, so "$FFFFFFFF" gives -1.
        int v = static_cast<int>(static_cast<unsigned int>(acc));
        value = negative ? -v : v;
    }
    return true;
}

int StrToInt(const AnsiString& s) {
    int v;
    // v has no value until TryStrToInt succeeds, so the throw must come before it is read.
    if (!TryStrToInt(s, v)) throw EConvertError(Format("'%s' is not a valid integer value", s.c_str()));
    return v;
}

int StrToIntDef(const AnsiString& s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

// The class library's float conversion: blanks around, a sign, digits with the user's
// decimal separator as the point, an optional exponent.
bool TryStrToFloat(const AnsiString& text, double& value) {
    const std::string& s = text.str();
    const char sep = GetDecimalSeparator();
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    // c collects the number with '.' in place of the user's separator, the form handed to strtod.
    // With ',' as separator "1,5" becomes "1.5", while "1.5" stops the digit loop at '.' and is
    // refused as leftover text.
    std::string c;
    if (i < n && (s[i] == '+' || s[i] == '-')) c += s[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        char ch = s[i];
        if (ch >= '0' && ch <= '9') { c += ch; digits = true; }
        else if (ch == sep && !point) { c += '.'; point = true; }
        else break;
    }
    // One digit on either side of the separator is enough: with ',' as separator ",5" passes and a
    // lone "," doesn't.
    if (!digits) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) c += s[i++];
        bool expDigits = false;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) { c += s[i]; expDigits = true; }
        if (!expDigits) return false;
    }
    if (i != n) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(c.c_str(), &end);
    // Only overflow is refused. A number too small for a double also sets ERANGE, but its result
    // is finite and is kept.
    if (errno == ERANGE && std::isinf(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const AnsiString& s) {
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError(Format("'%s' is not a valid floating point value", s.c_str()));
    return v;
}

// General form with 15 significant digits; scientific below 0.00001 or past 15 whole digits.
AnsiString FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Also catches negative zero, which would otherwise come out with a minus sign.
    if (value == 0) return "0";
    const char sep = GetDecimalSeparator();
    char buf[64];
    // One digit before the point and 14 after make the 15 significant digits, and the exponent
    // then says where the separator goes. 1234.5 gives digits "12345" after the trailing zeros are
    // dropped and exponent 3, so four digits are whole.
    std::snprintf(buf, sizeof buf, "%.14e", value);  // d.dddddddddddddde±XX
    std::string m(buf);
    size_t e = m.find('e');
    int exponent = std::atoi(m.c_str() + e + 1);
    std::string mant = m.substr(0, e);
    bool negative = mant[0] == '-';
    if (negative) mant.erase(0, 1);
    std::string digits;
    for (char ch : mant) if (ch != '.') digits += ch;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (std::fabs(value) >= 0.00001 && exponent < 15) {
        if (exponent >= 0) {
            // The dropped zeros may belong to the whole part: 100 arrives as digits "1" with
            // exponent 2 and is padded back to three digits.
            std::string whole = digits.substr(0, std::min<size_t>(digits.size(), exponent + 1));
            while (static_cast<int>(whole.size()) < exponent + 1) whole += '0';
            std::string frac = digits.size() > static_cast<size_t>(exponent + 1) ? digits.substr(exponent + 1) : "";
            out = whole + (frac.empty() ? "" : std::string(1, sep) + frac);
        } else {
            // For 0.05 the exponent is -2, so one zero goes between the separator and "5".
            out = "0" + std::string(1, sep) + std::string(-exponent - 1, '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += std::string(1, sep) + digits.substr(1);
        out += "E" + std::to_string(exponent);
    }
    return AnsiString((negative ? "-" : "") + out);
}

// Pictures of '0' (a digit always shown), '#' (a digit when significant) and one '.'.
AnsiString FormatFloat(const AnsiString& format, double value) {
    const std::string& f = format.str();
    size_t dot = f.find('.');
    // Without a '.' dot is npos and substr returns the whole picture, leaving no decimals.
    std::string intPart = f.substr(0, dot);
    std::string fracPart = dot == std::string::npos ? "" : f.substr(dot + 1);
    int minInt = 0;
    for (char c : intPart) if (c == '0') ++minInt;
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPart) {
        if (c == '0') { ++minFrac; ++maxFrac; }
        else if (c == '#') ++maxFrac;
    }
    char buf[512];
    // Rounds to the most decimals the picture allows; the sign is left out here and decided after
    // rounding. With "0.0#", 2 becomes "2.00" and is then trimmed to the one required decimal,
    // "2.0".
    std::snprintf(buf, sizeof buf, "%.*f", maxFrac, std::fabs(value));
    std::string s(buf);
    std::string whole = s.substr(0, s.find('.'));
    std::string frac = s.find('.') == std::string::npos ? "" : s.substr(s.find('.') + 1);
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    // A picture without '0' before the point shows no zero there, so "#.##" turns 0.5 into a
    // separator followed by 5.
    if (whole == "0" && minInt == 0) whole.clear();
    while (static_cast<int>(whole.size()) < minInt) whole.insert(0, "0");
    // Tested on the rounded digits, so -0.001 in "0.00" shows as zero without a minus.
    bool allZero = whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !allZero ? "-" : "") + whole;
    if (!frac.empty()) out += std::string(1, GetDecimalSeparator()) + frac;
    if (out.empty()) out = "0";
    return AnsiString(out);
}

AnsiString Format(const char* format, ...) {
    AnsiString r;
    va_list args;
    va_start(args, format);
    r.vprintf(format, args);
    va_end(args);
    return r;
}

AnsiString UpperCase(const AnsiString& s) { return s.UpperCase(); }
AnsiString LowerCase(const AnsiString& s) { return s.LowerCase(); }
AnsiString Trim(const AnsiString& s) { return s.Trim(); }
int CompareText(const AnsiString& a, const AnsiString& b) { return strcasecmp(a.c_str(), b.c_str()); }
bool SameText(const AnsiString& a, const AnsiString& b) { return CompareText(a, b) == 0; }

AnsiString GetCurrentDir() {
    std::vector<char> buf(4096);
    if (!getcwd(buf.data(), buf.size())) return AnsiString();
    return AnsiString(buf.data());
}

bool SetCurrentDir(const AnsiString& dir) { return chdir(dir.c_str()) == 0; }

AnsiString ExtractFilePath(const AnsiString& fileName) {
    // In "C:\data\a.txt" p is 8, so the path is "C:\data\" and ExtractFileName returns "a.txt".
    // With no delimiter p is 0: the path is empty and the name is the whole text.
    int p = fileName.LastDelimiter("\\/:");
    return fileName.SubString(1, p);
}

AnsiString ExtractFileName(const AnsiString& fileName) {
    int p = fileName.LastDelimiter("\\/:");
    return fileName.SubString(p + 1, fileName.Length() - p);
}

AnsiString ExtractFileExt(const AnsiString& fileName) {
    // The folder delimiters are searched along with '.', so the dot in "old.dir\file" isn't taken
    // for the start of an extension.
    int p = fileName.LastDelimiter(".\\/:");
    if (p > 0 && fileName[p] == '.') return fileName.SubString(p, fileName.Length() - p + 1);
    return AnsiString();
}

AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& ext) {
    int p = fileName.LastDelimiter(".\\/:");
    // Without an extension p is set one past the end, so the whole name is kept and ext appended.
    // ext brings its own dot.
    if (p == 0 || fileName[p] != '.') p = fileName.Length() + 1;
    return fileName.SubString(1, p - 1) + ext;
}
