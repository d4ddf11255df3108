/*
 * Turns profile text into a list of parsed lines, answers lookups by scanning that list, and joins
 * the lines into text again. Parse sorts each line into header, key line or plain text, and Body
 * and KeyLine build on those marks to find a section's range and a key's index. Reads and edits
 * both go through these two, so they agree on which duplicate counts. An edit changes the stored
 * lines, and Text shows it on its next call.
 */
#include "vcl/core/ProfileFile.h"

#include <strings.h>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    // Views need not end in a null character, so the compare is bounded by the length; the size
    // test keeps "ab" from matching "abc".
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A value as a key line holds it after '=': trimmed of blanks, one pair of enclosing
// quotes (' or ") removed.
std::string_view ReadValue(std::string_view stored) {
    std::string_view value = TrimBlanks(stored);
    // The size test keeps a lone quote character from counting as both ends of a pair. Blanks
    // inside the quotes stay, since trimming came first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

ProfileFile::ProfileFile(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        bom_ = "\xEF\xBB\xBF";
        text.remove_prefix(3);
    }
    const size_t firstBreak = text.find('\n');
    // The first line break decides the style for the whole text: after "a\r\nb\n", Text writes CR
    // LF everywhere.
    if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') newline_ = "\r\n";
    endsWithNewline_ = text.empty() || text.back() == '\n';
    size_t start = 0;
    // A final line break adds no empty line: "a\nb\n" gives two lines, as "a\nb" does, and
    // endsWithNewline_ keeps the difference.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(Parse(line));
        start = end + 1;
    }
}

ProfileFile::Line ProfileFile::Parse(const std::string& text) {
    Line line;
    line.text = text;
    std::string_view t = TrimBlanks(text);
    if (t.empty() || t.front() == ';') return line;
    if (t.front() == '[') {
        t.remove_prefix(1);
        line.header = true;
        // Without a ']' the rest of the line is the name, so "[abc" opens section "abc"; text
        // after a ']' is ignored here but stays in line.text.
        line.section = std::string(TrimBlanks(t.substr(0, t.find(']'))));
        return line;
    }
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    std::string_view key = TrimBlanks(t.substr(0, eq));
    if (key.empty()) return line;
    line.isKey = true;
    line.key = std::string(key);
    return line;
}

std::string ProfileFile::Text() const {
    std::string out = bom_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        if (i + 1 < lines_.size() || endsWithNewline_) out += newline_;
    }
    return out;
}

std::optional<std::pair<size_t, size_t>> ProfileFile::Body(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].header || !SameName(lines_[i].section, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && !lines_[end].header) ++end;
        // The header sits at first - 1, which EraseSection relies on. Both numbers are equal for a
        // section without lines.
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<size_t> ProfileFile::KeyLine(std::string_view section, std::string_view key) const {
    auto body = Body(section);
    if (!body) return std::nullopt;
    for (size_t i = body->first; i < body->second; ++i) {
        if (lines_[i].isKey && SameName(lines_[i].key, key)) return i;
    }
    return std::nullopt;
}

std::vector<std::string> ProfileFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (!line.header) continue;
        bool seen = false;
        for (const std::string& name : names) seen = seen || SameName(name, line.section);
        if (!seen) names.push_back(line.section);
    }
    return names;
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (auto body = Body(section)) {
        for (size_t i = body->first; i < body->second; ++i) {
            if (lines_[i].isKey) names.push_back(lines_[i].key);
        }
    }
    return names;
}

std::optional<std::string> ProfileFile::Value(std::string_view section, std::string_view key) const {
    auto index = KeyLine(section, key);
    if (!index) return std::nullopt;
    // The value is cut from the line's text on every read, so SetValue has no second copy to
    // update. A key line has an '=' by Parse's rule.
    const std::string& text = lines_[*index].text;
    return std::string(ReadValue(std::string_view(text).substr(text.find('=') + 1)));
}

bool ProfileFile::HoldsSection(std::string_view section) {
    if (HasLineBreak(section)) return false;
    // Parsing a trial line applies the reader's own rules: "a]b" comes back as "a" and is refused.
    // Parse does not split lines, hence the earlier test for breaks.
    const Line line = Parse("[" + std::string(section) + "]");
    return line.header && line.section == section;
}

bool ProfileFile::HoldsKey(std::string_view key) {
    if (HasLineBreak(key)) return false;
    const Line line = Parse(std::string(key) + "=");
    return line.isKey && line.key == key;
}

std::optional<std::string> ProfileFile::StoredValue(std::string_view value) {
    if (HasLineBreak(value)) return std::nullopt;
    if (ReadValue(value) == value) return std::string(value);
    // A quoted value gets a second pair: "a" with its quotes is stored as ""a"", and ReadValue
    // takes off only the outer one.
    return "\"" + std::string(value) + "\"";
}

void ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (auto index = KeyLine(section, key)) {
        // Keep the key's own spelling and the blanks around '='.
        std::string& text = lines_[*index].text;
        size_t valueStart = text.find('=') + 1;
        while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
        // The value goes in as given, without added quotes; the old value's quotes and trailing
        // blanks go with it.
        text = text.substr(0, valueStart) + std::string(value);
        return;
    }
    Line added = Parse(std::string(key) + "=" + std::string(value));
    if (auto body = Body(section)) {
        size_t at = body->first;
        for (size_t i = body->first; i < body->second; ++i) {
            // Blank lines and comments after the last key stay below the new one; a section
            // without keys gets it right under its header.
            if (lines_[i].isKey) at = i + 1;
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
        return;
    }
    endsWithNewline_ = true;
    lines_.push_back(Parse("[" + std::string(section) + "]"));
    lines_.push_back(std::move(added));
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
    auto index = KeyLine(section, key);
    if (!index) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

bool ProfileFile::EraseSection(std::string_view section) {
    auto body = Body(section);
    if (!body) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(body->first - 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(body->second));
    return true;
}
