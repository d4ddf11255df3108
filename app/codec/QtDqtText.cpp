/*
 * Converts between the radio's code word and its text, with the top hex digit of the word choosing
 * the form.
 */
#include "codec/QtDqtText.h"

#include <vector>

#include "codec/CodecWords.h"
#include "codec/HexText.h"

namespace codec {

AnsiString FormatQtDqt(const unsigned char* bytes, int language) {
    if (bytes[0] == 0xFF && bytes[1] == 0xFF) return kNoneWord.In(language);
    AnsiString h = ByteHex(bytes[1]), l = ByteHex(bytes[0]);
    // Bytes 85 08 give h "08" and l "85", hence "88.5"; bytes 23 80 give "D023N".
    switch (h[1]) {
    case '0': return AnsiString(h[2]) + l[1] + "." + l[2];
    case '8': return "D" + AnsiString(h[2]) + l + "N";
    case 'C': return "D" + AnsiString(h[2]) + l + "I";
    default: return h + l[1] + "." + l[2];
    }
}

AnsiString ParseQtDqt(const AnsiString& text, int language) {
    if (text.Pos(kNoneWord.In(language)) > 0) return "FFFF";
    if (text.Pos("D") > 0) return AnsiString(text.Pos("N") > 0 ? "8" : "C") + text.SubString(2, 3);
    // Pads to four digits: "88.5" becomes "088.5" and then "0885".
    AnsiString tone = text.Length() < 5 ? "0" + text : text;
    int point = tone.Pos(".");
    return tone.SubString(1, point - 1) + tone.SubString(point + 1, 1);
}

void EncodeQtDqtWord(const AnsiString& text, int language, unsigned char* out) {
    std::vector<unsigned char> word = Hex2Bytes(ParseQtDqt(text, language));
    if (word.size() < 2) {
        out[0] = out[1] = 0xFF;
        return;
    }
    // The text has the high byte first, the record the low byte first.
    out[0] = word[1];
    out[1] = word[0];
}

}  // namespace codec
