/*
 * Carries out the string's conversions, edits, searches and printf formatting on the std::string
 * it holds. Positions come in 1-based and are shifted by one at each access. Only operator[]
 * raises on a bad position: SubString and Insert move it into range, and Delete then leaves the
 * text alone. Both sprintf forms build their text through vprintf.
 */
#include "vcl/core/AnsiString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"

AnsiString::AnsiString(int value) : data_(std::to_string(value)) {}
AnsiString::AnsiString(unsigned value) : data_(std::to_string(value)) {}
AnsiString::AnsiString(long value) : data_(std::to_string(value)) {}
AnsiString::AnsiString(unsigned long value) : data_(std::to_string(value)) {}
AnsiString::AnsiString(long long value) : data_(std::to_string(value)) {}
AnsiString::AnsiString(double value) : data_(FloatToStr(value).str()) {}

static void CheckIndex(int index, int length) {
    // An empty string has no valid index, so even 1 raises.
    if (index < 1 || index > length) {
        AnsiString msg;
        msg.sprintf("String index out of range (%d).  Must be >= 1 and <= %d", index, length);
        throw ERangeError(msg);
    }
}

char& AnsiString::operator[](int index) {
    CheckIndex(index, Length());
    return data_[index - 1];
}

char AnsiString::operator[](int index) const {
    CheckIndex(index, Length());
    return data_[index - 1];
}

// Raising a low index to 1 does not shorten count: SubString(-2, 3) of "abcdef" is "abc". A count
// past the end stops at the end.
AnsiString AnsiString::SubString(int index, int count) const {
    if (index < 1) index = 1;
    if (count <= 0 || index > Length()) return AnsiString();
    return AnsiString(data_.substr(index - 1, count));
}

int AnsiString::Pos(const AnsiString& sub) const {
    // find would report an empty text at the start, giving 1; here it counts as absent.
    if (sub.IsEmpty()) return 0;
    auto p = data_.find(sub.data_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

AnsiString& AnsiString::Delete(int index, int count) {
    if (index >= 1 && index <= Length() && count > 0) data_.erase(index - 1, count);
    return *this;
}

AnsiString& AnsiString::Insert(const AnsiString& s, int index) {
    if (index < 1) index = 1;
    // Length() + 1 is the place after the last byte, so any larger index appends: 9 in "abc"
    // becomes 4.
    if (index > Length() + 1) index = Length() + 1;
    data_.insert(index - 1, s.data_);
    return *this;
}

// Looks for the last byte that equals any one byte of delimiters, not for the whole text: "/." in
// "a/b.c" gives 4.
int AnsiString::LastDelimiter(const AnsiString& delimiters) const {
    auto p = data_.find_last_of(delimiters.data_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// The class library trims every control character and blank (<= ' ').
AnsiString AnsiString::Trim() const { return TrimLeft().TrimRight(); }

// The unsigned cast keeps the bytes of non-ASCII UTF-8 text, from 0x80 up, from comparing as
// negative and being trimmed as blanks.
AnsiString AnsiString::TrimLeft() const {
    size_t i = 0;
    while (i < data_.size() && static_cast<unsigned char>(data_[i]) <= ' ') ++i;
    return AnsiString(data_.substr(i));
}

AnsiString AnsiString::TrimRight() const {
    size_t n = data_.size();
    while (n > 0 && static_cast<unsigned char>(data_[n - 1]) <= ' ') --n;
    return AnsiString(data_.substr(0, n));
}

AnsiString AnsiString::UpperCase() const {
    std::string r = data_;
    // Only a to z change, so the bytes of multi-byte characters and the length stay as they are.
    for (char& c : r) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return AnsiString(std::move(r));
}

AnsiString AnsiString::LowerCase() const {
    std::string r = data_;
    for (char& c : r) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return AnsiString(std::move(r));
}

int AnsiString::ToInt() const { return StrToInt(*this); }
int AnsiString::ToIntDef(int def) const { return StrToIntDef(*this, def); }
double AnsiString::ToDouble() const { return StrToFloat(*this); }

AnsiString& AnsiString::vprintf(const char* format, va_list args) {
    va_list copy;
    // A va_list can be walked only once: the copy serves to measure the text, args to write it.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) { data_.clear(); return *this; }
    // One byte more for the closing zero that vsnprintf writes, cut off again below. As data_ is
    // replaced last, an argument may point into this same string, as in s.sprintf("%s!",
    // s.c_str()).
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(buf.data(), buf.size(), format, args);
    buf.resize(static_cast<size_t>(n));
    data_ = std::move(buf);
    return *this;
}

AnsiString& AnsiString::sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    return *this;
}

AnsiString& AnsiString::cat_sprintf(const char* format, ...) {
    // Formatted apart, so a format error appends nothing and the old text stays.
    AnsiString tail;
    va_list args;
    va_start(args, format);
    tail.vprintf(format, args);
    va_end(args);
    data_ += tail.data_;
    return *this;
}

int AnsiString::AnsiCompare(const AnsiString& other) const { return data_.compare(other.data_); }

// Stops at the first zero byte, as strcasecmp does, whereas AnsiCompare goes through the full
// length.
int AnsiString::AnsiCompareIC(const AnsiString& other) const {
    return strcasecmp(data_.c_str(), other.data_.c_str());
}

AnsiString AnsiString::StringOfChar(char c, int count) {
    return AnsiString(std::string(count > 0 ? count : 0, c));
}
