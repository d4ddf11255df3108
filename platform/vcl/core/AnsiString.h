/*
 * Wraps a single std::string in the interface of the class library's string. Text and numbers
 * convert to it implicitly, so they can be passed where a string is expected. Insert, Delete and
 * the sprintf family change the object and return it, so calls can be chained; SubString, the Trim
 * and the case methods leave it alone and return a new string. Lengths and positions count bytes,
 * so a non-ASCII character takes up more than one.
 */
#pragma once
// The class library's 8-bit string: a byte string (UTF-8 text), 1-based indexing,
// value semantics (copies share nothing, which is all the callers can observe).
#include <cstdarg>
#include <string>
#include <string_view>

class AnsiString {
public:
    AnsiString() = default;
    // A null pointer becomes the empty text, as std::string must not be built from null.
    AnsiString(const char* s) : data_(s ? s : "") {}
    // Takes exactly length bytes, zero bytes included, so s must have that many; a negative length
    // gives the empty text.
    AnsiString(const char* s, int length) : data_(s ? std::string(s, length > 0 ? length : 0) : std::string()) {}
    AnsiString(const std::string& s) : data_(s) {}
    AnsiString(std::string&& s) : data_(std::move(s)) {}
    AnsiString(std::string_view s) : data_(s) {}
    // AnsiString('7') is "7", but an implicit conversion passes over an explicit constructor and
    // takes the int one, which gives "55".
    explicit AnsiString(char c) : data_(1, c) {}
    AnsiString(int value);
    AnsiString(unsigned value);
    AnsiString(long value);
    AnsiString(unsigned long value);
    AnsiString(long long value);
    AnsiString(double value);  // shortest text, as FloatToStr

    // The pointer holds only until the string is next changed or destroyed.
    const char* c_str() const { return data_.c_str(); }
    const char* data() const { return data_.data(); }
    int Length() const { return static_cast<int>(data_.size()); }
    bool IsEmpty() const { return data_.empty(); }
    // Growing fills up with zero bytes, which then count in Length().
    void SetLength(int n) { data_.resize(n > 0 ? n : 0); }
    const std::string& str() const { return data_; }
    // Direct access to the bytes, 0-based and without the index check of operator[].
    std::string& str() { return data_; }

    // 1-based like the class library; out of range throws ERangeError-like Exception.
    char& operator[](int index);
    char operator[](int index) const;

    AnsiString SubString(int index, int count) const;
    int Pos(const AnsiString& sub) const;  // 1-based, 0 when absent
    AnsiString& Delete(int index, int count);
    AnsiString& Insert(const AnsiString& s, int index);
    int LastDelimiter(const AnsiString& delimiters) const;

    AnsiString Trim() const;
    AnsiString TrimLeft() const;
    AnsiString TrimRight() const;
    AnsiString UpperCase() const;
    AnsiString LowerCase() const;

    int ToInt() const;              // EConvertError "'%s' is not a valid integer value"
    int ToIntDef(int def) const;
    double ToDouble() const;        // EConvertError "'%s' is not a valid floating point value"

    // The object itself is argument 1, so the format is argument 2 and its values start at 3; the
    // compiler checks them against each other.
    AnsiString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    AnsiString& cat_sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Uses up args: the caller still has to call va_end and must not read from it again.
    AnsiString& vprintf(const char* format, va_list args);

    int AnsiCompare(const AnsiString& other) const;
    int AnsiCompareIC(const AnsiString& other) const;

    static AnsiString StringOfChar(char c, int count);

    AnsiString& operator+=(const AnsiString& o) { data_ += o.data_; return *this; }
    AnsiString& operator+=(const char* o) { data_ += (o ? o : ""); return *this; }
    // Without the char overloads here and below, a char would go through the int constructor:
    // adding 'x' would append "120".
    AnsiString& operator+=(char c) { data_ += c; return *this; }

    friend AnsiString operator+(const AnsiString& a, const AnsiString& b) { return AnsiString(a.data_ + b.data_); }
    friend AnsiString operator+(const AnsiString& a, const char* b) { return AnsiString(a.data_ + (b ? b : "")); }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString((a ? a : "") + b.data_); }
    friend AnsiString operator+(const AnsiString& a, char b) { return AnsiString(a.data_ + b); }
    friend AnsiString operator+(char a, const AnsiString& b) { return AnsiString(std::string(1, a) + b.data_); }

    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.data_ == b.data_; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.data_ == (b ? b : ""); }
    friend bool operator!=(const AnsiString& a, const AnsiString& b) { return a.data_ != b.data_; }
    friend bool operator!=(const AnsiString& a, const char* b) { return a.data_ != (b ? b : ""); }
    // Orders by byte value, not by the rules of a language: "Z" comes before "a".
    friend bool operator<(const AnsiString& a, const AnsiString& b) { return a.data_ < b.data_; }
    friend bool operator>(const AnsiString& a, const AnsiString& b) { return a.data_ > b.data_; }

private:
    std::string data_;
};

using String = AnsiString;
