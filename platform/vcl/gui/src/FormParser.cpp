// The class library's textual form format, parsed into objects and property values.
#include <cctype>
#include <cstdlib>

#include "vcl/core/SysUtils.h"
#include "vcl/gui/FormLoader.h"

namespace {

// Appends the UTF-8 form of a character code (form files write non-ASCII characters of
// strings as #nnn with the character's code).
void AppendUtf8(std::string& out, unsigned long code) {
    // The leading byte tells the length, and each following byte carries six bits. Code 233 ($E9)
    // needs two bytes: $C0 | 3 = $C3 and $80 | $29 = $A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A recursive descent parser that works directly on the characters, without a separate token step.
// Object, PropertyLine and Value call each other for nested parts, and the first error ends the
// parse with an exception. The position is never reset to the start, so one Parser reads one text.
class Parser {
public:
    Parser(const std::string& text, const AnsiString& fileName) : text_(text), fileName_(fileName) {}

    // Accepts exactly one top object; only blank space and comments may follow its end.
    TFormObject Parse() {
        SkipSpace();
        TFormObject object = Object();
        SkipSpace();
        if (!AtEnd()) Fail("text after the last 'end'");
        return object;
    }

private:
    [[noreturn]] void Fail(const AnsiString& what) const {
        throw EFormLoadError(fileName_ + "(" + IntToStr(line_) + "): " + what);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives a zero character at the end of the text, so comparisons with an expected character
    // simply fail there and need no check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    // Does not check for the end, so the caller must know that a character is left. Line breaks
    // are counted only here, which is why all reading forward goes through it and going back must
    // restore line_ along with pos_.
    char Next() {
        const char c = text_[pos_++];
        if (c == '\n') ++line_;
        return c;
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Next();
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (!AtEnd() && Peek() != '\n') Next();  // comment line
            } else {
                break;
            }
        }
    }

    static bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // With `dotted`, points become part of the name, so a property such as Font.Name or a
    // reference such as Form2.Edit1 comes back as one string. Object names, class names and set
    // elements are read without.
    AnsiString Identifier(bool dotted) {
        SkipSpace();
        if (!IdentStart(Peek())) Fail("a name was expected");
        std::string name;
        while (!AtEnd() && (IdentChar(Peek()) || (dotted && Peek() == '.'))) name += Next();
        return name;
    }

    void Expect(char c) {
        SkipSpace();
        if (Peek() != c) Fail(AnsiString("'") + c + "' was expected");
        Next();
    }

    // Consumes the word only on a full match; otherwise just the blank space before it is gone.
    // `word` must be given in lower case, because only the text is converted for the comparison.
    bool Keyword(const char* word) {
        SkipSpace();
        const std::size_t n = std::char_traits<char>::length(word);
        if (text_.size() - pos_ < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        }
        // The word must end here, so that a property called EndColor is not taken for "end".
        if (pos_ + n < text_.size() && IdentChar(text_[pos_ + n])) return false;
        for (std::size_t i = 0; i < n; ++i) Next();
        return true;
    }

    // Reads from the opening keyword to the matching "end". Properties and children go into
    // separate lists, so their order relative to each other is not kept.
    TFormObject Object() {
        TFormObject object;
        object.line = line_;
        if (Keyword("inherited")) {
            object.inherited = true;
        } else if (!Keyword("object") && !Keyword("inline")) {
            Fail("'object' was expected");
        }
        // The first name is the object's name only if a colon follows, as in "object Edit1:
        // TEdit". In "object TEdit" it is the class, and the name stays empty.
        AnsiString first = Identifier(false);
        SkipSpace();
        if (Peek() == ':') {
            Next();
            object.name = first;
            object.className = Identifier(false);
        } else {
            object.className = first;
        }
        SkipSpace();
        // The index in brackets is skipped and not stored.
        if (Peek() == '[') {  // inherited index
            while (!AtEnd() && Peek() != ']') Next();
            Expect(']');
        }
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail("'end' was expected for object " + object.name);
            if (Keyword("end")) break;
            // Keyword consumes what it matches, but the nested Object() call expects to read the
            // opening keyword itself. Position and line are therefore put back before the call.
            const std::size_t save = pos_;
            const int saveLine = line_;
            if (Keyword("object") || Keyword("inherited") || Keyword("inline")) {
                pos_ = save;
                line_ = saveLine;
                object.children.push_back(Object());
                continue;
            }
            object.properties.push_back(PropertyLine());
        }
        return object;
    }

    TFormValue::Property PropertyLine() {
        TFormValue::Property property;
        property.line = line_;
        property.name = Identifier(true);
        Expect('=');
        // The value is held by a shared pointer, so copies of a property refer to the same value.
        property.valuePtr = std::make_shared<TFormValue>(Value());
        return property;
    }

    // The first character decides the kind. Lists call back into this method for each element, and
    // collections do so through PropertyLine, so values may be nested.
    TFormValue Value() {
        SkipSpace();
        TFormValue value;
        value.line = line_;
        const char c = Peek();
        if (c == '\'' || c == '#') {
            value.kind = TFormValue::String;
            value.text = StringValue();
        } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            NumberValue(value);
        } else if (c == '[') {
            value.kind = TFormValue::Set;
            Next();
            SkipSpace();
            // Commas between the names are optional, and [] gives an empty set.
            while (Peek() != ']') {
                value.identifiers.push_back(Identifier(false));
                SkipSpace();
                if (Peek() == ',') Next();
                SkipSpace();
                if (AtEnd()) Fail("']' was expected");
            }
            Next();
        } else if (c == '(') {
            value.kind = TFormValue::List;
            Next();
            // Elements follow each other without a separator. Strings on separate lines become
            // separate elements unless a + joins them.
            for (;;) {
                SkipSpace();
                if (AtEnd()) Fail("')' was expected");
                if (Peek() == ')') {
                    Next();
                    break;
                }
                value.items.push_back(Value());
            }
        } else if (c == '<') {
            value.kind = TFormValue::Collection;
            Next();
            for (;;) {
                SkipSpace();
                if (AtEnd()) Fail("'>' was expected");
                if (Peek() == '>') {
                    Next();
                    break;
                }
                if (!Keyword("item")) Fail("'item' was expected");
                std::vector<TFormValue::Property> item;
                // Each item is a list of properties up to its own "end", read in the same way as
                // those of an object.
                for (;;) {
                    SkipSpace();
                    if (AtEnd()) Fail("'end' was expected for an item");
                    if (Keyword("end")) break;
                    item.push_back(PropertyLine());
                }
                value.collection.push_back(std::move(item));
            }
        } else if (c == '{') {
            value.kind = TFormValue::Binary;
            Next();
            std::string digits;
            // Reads raw characters instead of using SkipSpace: blanks and line breaks between
            // digits are dropped, but a // comment is an error here.
            for (;;) {
                if (AtEnd()) Fail("'}' was expected");
                const char d = Next();
                if (d == '}') break;
                if (std::isxdigit(static_cast<unsigned char>(d))) {
                    digits += d;
                } else if (!std::isspace(static_cast<unsigned char>(d))) {
                    Fail("binary data holds a character that is no hexadecimal digit");
                }
            }
            if (digits.size() % 2 != 0) Fail("binary data has an odd number of digits");
            value.bytes.reserve(digits.size() / 2);
            // Two digits make one byte, the high one first: 0AFF gives 10 and 255.
            for (std::size_t i = 0; i < digits.size(); i += 2) {
                value.bytes.push_back(static_cast<std::uint8_t>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
            }
        } else if (IdentStart(c)) {
            // True, enumeration names, handlers and component references all end up as Ident.
            // Which of them is meant is decided only when a property setter converts the value.
            value.kind = TFormValue::Ident;
            value.text = Identifier(true);
        } else {
            Fail("a value was expected");
        }
        return value;
    }

    // 'quoted' pieces (with '' for a quote) and #nnn codes, joined by + across lines.
    AnsiString StringValue() {
        std::string out;
        for (;;) {
            SkipSpace();
            const char c = Peek();
            if (c == '\'') {
                Next();
                for (;;) {
                    // A quoted piece must close on its own line, so a missing quote is reported
                    // there and does not swallow the lines that follow.
                    if (AtEnd() || Peek() == '\n') Fail("the string does not end on its line");
                    const char s = Next();
                    if (s == '\'') {
                        // Two quotes in a row stand for one: 'It''s' gives It's. A single quote
                        // ends the piece.
                        if (Peek() == '\'') {
                            out += Next();
                            continue;
                        }
                        break;
                    }
                    out += s;
                }
            } else if (c == '#') {
                Next();
                std::string digits;
                while (std::isdigit(static_cast<unsigned char>(Peek()))) digits += Next();
                if (digits.empty() || digits.size() > 7) Fail("a character code was expected after '#'");
                AppendUtf8(out, std::strtoul(digits.c_str(), nullptr, 10));
            } else {
                break;
            }
            // A + continues the string, also on the next line.
            const std::size_t save = pos_;
            const int saveLine = line_;
            SkipSpace();
            if (Peek() == '+') {
                Next();
                continue;
            }
            pos_ = save;
            line_ = saveLine;
            if (Peek() != '\'' && Peek() != '#') break;
        }
        return AnsiString(std::move(out));
    }

    // Reads $ and hexadecimal digits, or a decimal number, which becomes Float only if it has a
    // point or an exponent. The sign may stand before either form: -$10 gives -16.
    void NumberValue(TFormValue& value) {
        std::string number;
        if (Peek() == '-' || Peek() == '+') number += Next();
        if (Peek() == '$') {
            Next();
            std::string hex;
            while (std::isxdigit(static_cast<unsigned char>(Peek()))) hex += Next();
            if (hex.empty()) Fail("hexadecimal digits were expected");
            value.kind = TFormValue::Integer;
            // Read as unsigned, so a value that uses all 64 bits keeps its pattern: sixteen digits
            // F give -1.
            value.integer = static_cast<long long>(std::strtoull(hex.c_str(), nullptr, 16));
            if (number == "-") value.integer = -value.integer;
            return;
        }
        bool real = false;
        while (!AtEnd()) {
            const char c = Peek();
            if (std::isdigit(static_cast<unsigned char>(c))) {
                number += Next();
            } else if (c == '.' || c == 'e' || c == 'E') {
                real = true;
                number += Next();
                // A sign inside the number is accepted only right after the exponent letter, as in
                // 1.5e-3.
                if ((c == 'e' || c == 'E') && (Peek() == '-' || Peek() == '+')) number += Next();
            } else {
                break;
            }
        }
        if (number.empty() || number == "-" || number == "+") Fail("a number was expected");
        char* end = nullptr;
        if (real) {
            value.kind = TFormValue::Float;
            value.number = std::strtod(number.c_str(), &end);
        } else {
            value.kind = TFormValue::Integer;
            value.integer = std::strtoll(number.c_str(), &end, 10);
        }
        // The loop above takes any mix of digits, points and exponent letters, so the conversion
        // has to confirm that it used everything. For 1.2.3 it stops at the second point, and the
        // number is refused.
        if (!end || *end != '\0') Fail("'" + AnsiString(number) + "' is not a number");
    }

    // Only a reference, so the text must outlive the Parser.
    const std::string& text_;
    AnsiString fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

TFormObject ParseFormText(const std::string& text, const AnsiString& fileName) { return Parser(text, fileName).Parse(); }

// Parses the whole text to get the class of the top object, so an error anywhere in it gives an
// empty result. The empty file name does not matter, as the message is discarded.
AnsiString FormFileClassName(const std::string& text) {
    try {
        return ParseFormText(text, "").className;
    } catch (const Exception&) {
        return "";
    }
}
