#pragma once
// The text of a profile (INI) file as the platform's profile functions see it: section
// headers in square brackets, key=value lines below them, everything else kept as it
// stands. Names compare without regard to ASCII case; the first section and the first
// key of a name win. Edits change single lines, so comments, blank lines and lines the
// parser does not understand survive every write.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProfileFile {
public:
    explicit ProfileFile(std::string_view text = {});

    std::string Text() const;

    std::vector<std::string> SectionNames() const;  // file order, each name once
    std::vector<std::string> KeyNames(std::string_view section) const;  // file order
    // The value trimmed of blanks, one pair of enclosing quotes (' or ") removed;
    // nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Edits the key's line in place, or adds the key after the last key of its section,
    // or adds the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Both give false when there was nothing to remove.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

    // Whether a header line holds the section, and a key line the key, so that each reads
    // back as it is: no line break, no ']' in a section, no '=' in a key, no blanks around
    // either, no key that would read as a comment or a header.
    static bool HoldsSection(std::string_view section);
    static bool HoldsKey(std::string_view key);
    // What a key line holds so that Value gives the value back: the value itself, or the
    // value in double quotes where blanks around it or a pair of enclosing quotes would be
    // taken off; nothing for a value with a line break.
    static std::optional<std::string> StoredValue(std::string_view value);

private:
    struct Line {
        std::string text;
        std::string section;  // the header's name for a header line
        std::string key;      // the key's name for a key line
        bool header = false;
        bool isKey = false;
    };

    static Line Parse(const std::string& text);
    // [first line of the section's body, end of the body), or nothing when absent.
    std::optional<std::pair<size_t, size_t>> Body(std::string_view section) const;
    std::optional<size_t> KeyLine(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    std::string bom_;
    std::string newline_ = "\n";
    bool endsWithNewline_ = true;
};
