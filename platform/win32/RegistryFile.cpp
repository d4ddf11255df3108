#include "win32/RegistryFile.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace win32 {
namespace {

constexpr DWORD kRegSz = 1;
constexpr DWORD kRegDword = 4;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Reads a quoted text at the start of s; the rest of s follows it.
bool Unquote(std::string_view& s, std::string& text) {
    if (s.empty() || s.front() != '"') return false;
    text.clear();
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            text += s[++i];
        } else if (c == '"') {
            s.remove_prefix(i + 1);
            return true;
        } else {
            text += c;
        }
    }
    return false;
}

// A string that a quoted form can carry: one terminating zero, nothing else below a blank.
bool Quotable(const RegistryValue& v) {
    if (v.type != kRegSz || v.data.empty() || v.data.back() != '\0') return false;
    for (size_t i = 0; i + 1 < v.data.size(); ++i) {
        if (static_cast<unsigned char>(v.data[i]) < ' ') return false;
    }
    return true;
}

std::string FormatData(const RegistryValue& v) {
    if (Quotable(v)) return Quote(std::string_view(v.data).substr(0, v.data.size() - 1));
    char buf[32];
    if (v.type == kRegDword && v.data.size() == 4) {
        DWORD d = 0;
        for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[static_cast<size_t>(i)]);
        std::snprintf(buf, sizeof buf, "dword:%08x", d);
        return buf;
    }
    std::string out;
    if (v.type == 3) out = "hex:";
    else {
        std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
        out = buf;
    }
    for (size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s%02x", i ? "," : "", static_cast<unsigned char>(v.data[i]));
        out += buf;
    }
    return out;
}

bool ParseHexBytes(std::string_view s, std::string& data) {
    data.clear();
    while (!s.empty()) {
        s = Trim(s);
        size_t comma = s.find(',');
        std::string_view item = Trim(s.substr(0, comma));
        if (item.empty() && comma == std::string_view::npos) break;
        if (item.size() != 2 || !std::isxdigit(static_cast<unsigned char>(item[0])) ||
            !std::isxdigit(static_cast<unsigned char>(item[1]))) {
            return false;
        }
        data += static_cast<char>(std::stoi(std::string(item), nullptr, 16));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

std::string RegistryFile::Normalize(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (!out.empty()) out += '\\';
            out += path.substr(start, end - start);
        }
        start = end + 1;
    }
    return out;
}

RegistryFile::RegistryFile(std::string_view text, std::string rootName) : rootName_(std::move(rootName)) {
    keys_.push_back(RegistryKey{});
    RegistryKey* current = nullptr;
    std::string logical;  // a hex list goes on over lines that end in a backslash
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        logical += Trim(text.substr(start, end - start));
        start = end + 1;
        if (!logical.empty() && logical.back() == '\\' && logical.find("=hex") != std::string::npos) {
            logical.pop_back();
            continue;
        }
        std::string line;
        line.swap(logical);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            ParseKeyLine(line, current);
            continue;
        }
        RegistryValue value;
        if (current && ParseValue(line, value)) {
            if (RegistryValue* old = FindValue(*current, value.name)) *old = std::move(value);
            else current->values.push_back(std::move(value));
        }
    }
}

void RegistryFile::ParseKeyLine(std::string_view line, RegistryKey*& current) {
    current = nullptr;
    size_t close = line.rfind(']');
    if (close == std::string_view::npos) return;
    std::string_view name = line.substr(1, close - 1);
    if (name.empty() || name.front() == '-') return;  // deletions are not kept in the store
    std::string_view root = name.substr(0, name.find('\\'));
    if (!SameName(root, rootName_)) return;
    name.remove_prefix(root.size());
    current = &Create(name);
}

bool RegistryFile::ParseValue(std::string_view line, RegistryValue& value) {
    if (line.front() == '@') {
        value.name.clear();
        line.remove_prefix(1);
    } else if (!Unquote(line, value.name)) {
        return false;
    }
    line = Trim(line);
    if (line.empty() || line.front() != '=') return false;
    line = Trim(line.substr(1));
    if (line.empty()) return false;
    if (line.front() == '"') {
        std::string text;
        if (!Unquote(line, text)) return false;
        value.type = kRegSz;
        value.data = text + '\0';
        return true;
    }
    if (line.substr(0, 6) == "dword:") {
        std::string digits(Trim(line.substr(6)));
        if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        DWORD d = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
        value.type = kRegDword;
        value.data.clear();
        for (int i = 0; i < 4; ++i) value.data += static_cast<char>((d >> (8 * i)) & 0xFF);
        return true;
    }
    if (line.substr(0, 4) != "hex:" && line.substr(0, 4) != "hex(") return false;
    value.type = 3;
    if (line[3] == '(') {
        size_t close = line.find(')');
        if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != ':') return false;
        std::string digits(line.substr(4, close - 4));
        if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        value.type = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
        line.remove_prefix(close + 2);
    } else {
        line.remove_prefix(4);
    }
    return ParseHexBytes(line, value.data);
}

std::string RegistryFile::Text() const {
    std::string out = "REGEDIT4\n";
    for (const RegistryKey& key : keys_) {
        out += "\n[" + rootName_ + (key.path.empty() ? "" : "\\" + key.path) + "]\n";
        for (const RegistryValue& v : key.values) {
            out += (v.name.empty() ? std::string("@") : Quote(v.name)) + "=" + FormatData(v) + "\n";
        }
    }
    return out;
}

const RegistryKey* RegistryFile::Find(std::string_view path) const {
    const std::string wanted = Normalize(path);
    for (const RegistryKey& key : keys_) {
        if (SameName(key.path, wanted)) return &key;
    }
    return nullptr;
}

RegistryKey* RegistryFile::Find(std::string_view path) {
    return const_cast<RegistryKey*>(static_cast<const RegistryFile*>(this)->Find(path));
}

RegistryKey& RegistryFile::Create(std::string_view path) {
    const std::string wanted = Normalize(path);
    if (RegistryKey* key = Find(wanted)) return *key;
    size_t slash = wanted.rfind('\\');
    std::string parent = slash == std::string::npos ? std::string() : wanted.substr(0, slash);
    const std::string parentPath = Create(parent).path;  // keeps the parent's own spelling
    std::string name = slash == std::string::npos ? wanted : wanted.substr(slash + 1);
    keys_.push_back(RegistryKey{parentPath.empty() ? name : parentPath + "\\" + name, {}});
    return keys_.back();
}

std::vector<std::string> RegistryFile::Subkeys(std::string_view path) const {
    const std::string parent = Normalize(path);
    std::vector<std::string> names;
    for (const RegistryKey& key : keys_) {
        if (key.path.empty()) continue;
        size_t slash = key.path.rfind('\\');
        std::string_view keyParent = slash == std::string::npos ? std::string_view() : std::string_view(key.path).substr(0, slash);
        if (SameName(keyParent, parent)) names.push_back(key.path.substr(slash == std::string::npos ? 0 : slash + 1));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

void RegistryFile::Remove(std::string_view path) {
    const std::string wanted = Normalize(path);
    if (wanted.empty()) return;  // the root stays
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [&](const RegistryKey& k) { return SameName(k.path, wanted); }),
                keys_.end());
}

RegistryValue* RegistryFile::FindValue(RegistryKey& key, std::string_view name) {
    return const_cast<RegistryValue*>(FindValue(static_cast<const RegistryKey&>(key), name));
}

const RegistryValue* RegistryFile::FindValue(const RegistryKey& key, std::string_view name) {
    for (const RegistryValue& v : key.values) {
        if (SameName(v.name, name)) return &v;
    }
    return nullptr;
}

}  // namespace win32
