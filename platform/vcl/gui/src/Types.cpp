/*
 * Resolves toolkit colours to RGB and converts keyboard shortcuts between a packed value and text
 * such as "Ctrl+F5". A shortcut holds the key code in its low byte and the modifiers as separate
 * bits above it. Both text directions take their key names from KeyText, so what ShortCutToText
 * writes can be read back by TextToShortCut.
 */
#include "vcl/gui/Types.h"

#include <array>
#include <cctype>

#include "vcl/core/SysUtils.h"

// A high byte of 0xFF marks a system colour whose low byte indexes the table, with black for an
// index past its end; otherwise the high byte is dropped. For example, 0xFF000002 finds 0x6A240A
// and returns 0x0A246A, with red and blue swapped.
std::uint32_t ColorToRGB(TColor color) {
    const std::uint32_t value = static_cast<std::uint32_t>(color);
    std::uint32_t bgr = value & 0xFFFFFF;
    if ((value & 0xFF000000u) == 0xFF000000u) {
        // System colours: the classic Windows scheme.
        static constexpr std::array<std::uint32_t, 25> system = {
            0xC8C8C8, 0x000000, 0x6A240A, 0x808080, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000,
            0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
            0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x404040, 0xE0E0E0, 0x000000,
            0xE1FFFF};
        const std::uint32_t index = value & 0xFF;
        bgr = index < system.size() ? system[index] : 0;
    }
    // 0x00BBGGRR -> 0x00RRGGBB
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

TShortCut ShortCut(WORD key, TShiftState shift) {
    TShortCut result = key & 0xFF;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

namespace {
struct KeyName {
    WORD key;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
    {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// Letters and digits have key codes equal to their ASCII codes. An empty result means the key has
// no name, which both callers test for.
AnsiString KeyText(WORD key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return AnsiString(static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F12) return "F" + IntToStr(key - VK_F1 + 1);
    for (const KeyName& k : kKeyNames) {
        if (k.key == key) return k.name;
    }
    return "";
}
}  // namespace

// A key without a name gives an empty text even when modifiers are set.
AnsiString ShortCutToText(TShortCut shortCut) {
    AnsiString name = KeyText(shortCut & 0xFF);
    if (name.IsEmpty()) return "";
    AnsiString prefix;
    if (shortCut & scShift) prefix += "Shift+";
    if (shortCut & scCtrl) prefix += "Ctrl+";
    if (shortCut & scAlt) prefix += "Alt+";
    return prefix + name;
}

TShortCut TextToShortCut(const AnsiString& text) {
    std::string rest = text.str();
    TShortCut mods = 0;
    const struct {
        const char* prefix;
        TShortCut bit;
    } prefixes[] = {{"SHIFT+", scShift}, {"CTRL+", scCtrl}, {"ALT+", scAlt}};
    // Passes repeat until one finds no prefix, so the order does not matter: "alt+shift+f5" loses
    // "alt+" in the first pass and "shift+" in the second.
    for (bool found = true; found;) {
        found = false;
        for (const auto& p : prefixes) {
            const std::string upper = UpperCase(AnsiString(rest)).str();
            const std::size_t n = std::char_traits<char>::length(p.prefix);
            if (upper.compare(0, n, p.prefix) == 0) {
                mods |= p.bit;
                rest.erase(0, n);
                found = true;
            }
        }
    }
    // Searching through KeyText avoids a second name table. An unknown name returns 0, and
    // modifiers already read are dropped.
    for (WORD key = 1; key < 256; ++key) {
        const AnsiString name = KeyText(key);
        if (!name.IsEmpty() && SameText(name, AnsiString(rest))) return static_cast<TShortCut>(key | mods);
    }
    return 0;
}
