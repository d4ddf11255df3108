#include "ChannelCodeText.h"

#include <cstring>

namespace channel_code {

namespace {

bool Contains(const AnsiString& text, const char* part) { return text.Pos(part) > 0; }

bool IsCodeCharacter(char c) { return (c >= '0' && c <= '9') || (c != 0 && std::strchr(".DIN", c) != nullptr); }

bool OnlyCodeCharacters(const AnsiString& text) {
    for (int i = 1; i <= text.Length(); ++i) {
        if (!IsCodeCharacter(text[i])) return false;
    }
    return true;
}

// 67. and 67..5 give 67.0, 100. gives 100.0, 88.55 gives 88.5.
AnsiString RepairPoint(AnsiString text) {
    int point = text.Pos(".");
    if (point == 3 && (text.Length() == 3 || text[4] == '.')) text = text.SubString(1, 3) + "0";
    point = text.Pos(".");
    if (point == 4 && text.Length() == 4) text += "0";
    point = text.Pos(".");
    if (text.Length() == 5 && point == 3) text = text.SubString(1, 4);
    return text;
}

// A tone within 67.0 .. 254.1 with one decimal.
AnsiString ToneText(AnsiString text, const codec::TOstrelEntries& library) {
    const int pair = text.Pos("..");
    if (pair > 0) text = text.SubString(1, pair - 1) + text.SubString(pair + 1, 2);
    if (Contains(text, "I")) text = "67";
    const long double tone = library.S2Double(text);
    if (tone > 254.1) return "254.1";
    if (tone < 67) return "67.0";
    if (!Contains(text, ".")) text += ".0";
    return text;
}

// 'D', three digits, then the N or I of a code whose letter is in fifth place.
AnsiString DigitalText(AnsiString text) {
    const int d = text.Pos("D");
    if (d > 0 && Contains(text, "N") && text.Pos("N") != d + 4) text = "D000N";
    if (text.Pos("D") > 0 && Contains(text, "I") && text.Pos("I") != text.Pos("D") + 4) text = "D000I";
    static const char* const kEndings[] = {"D000N", "000N", "00N", "0N", "N"};
    if (text.Length() == 0) return kEndings[0];
    if (text.Length() < 5) text += kEndings[text.Length()];
    return text;
}

// Digits '0' to '9' after the D (the list may hold codes the key filter would not let
// through); any other text with a code letter becomes the lowest tone.
AnsiString FinalCheck(const AnsiString& text, const codec::TOstrelEntries& library) {
    if (!text.IsEmpty() && text[1] == 'D') {
        // The text is zero-terminated, so a short code stops the check at its end (answer 2).
        if (library.CharRange(text.c_str() + 1, 3, '0', '9') == 1) return "D000" + text.SubString(5, 1);
        return text;
    }
    if ((Contains(text, "D") || Contains(text, "N") || Contains(text, "I")) && !Contains(text, "NONE")) return "67.0";
    return text;
}

}  // namespace

char FilterCodeKey(char key, char decimalChar, const AnsiString& text, bool textSelected, DQTFormatFn dqtFormat) {
    if (key != 0 && key == decimalChar) key = '.';
    if (key == 'd') key = 'D';
    if (key == 'i') key = 'I';
    if (key == 'n') key = 'N';
    if (key != 8 && !IsCodeCharacter(key)) return 0;
    if (textSelected) return key;
    dqtFormat(text.c_str(), text.Length(), &key);
    return key;
}

TCodeText NormalizeCode(const AnsiString& text, bool typed, const AnsiString& firstEntry,
                        const codec::TOstrelEntries& library) {
    AnsiString code = text;
    if (typed && !OnlyCodeCharacters(code)) code = "";
    if (code.IsEmpty()) return TCodeText{FinalCheck(firstEntry, library), true};
    code = RepairPoint(code);
    if (!Contains(code, "D") && !Contains(code, "N") && !Contains(code, "无")) {
        code = ToneText(code, library);
    } else if (!Contains(code.UpperCase(), "NONE") && !Contains(code, "无")) {
        code = DigitalText(code);
    }
    return TCodeText{FinalCheck(code, library), false};
}

}  // namespace channel_code
