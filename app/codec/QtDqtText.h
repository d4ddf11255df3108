#pragma once
// QT/DQT code texts ("NONE", a tone "88.5", a digital code "D023N"/"D023I") and the 16-bit
// word of the radio (FFFF none, a tone x 10 in BCD, 8xxx normal and Cxxx inverted codes).
#include "vcl/core/AnsiString.h"

namespace codec {

// bytes[0] the low byte of the word, bytes[1] the high byte.
AnsiString FormatQtDqt(const unsigned char* bytes, int language);

// The word as four hex digits, "FFFF" for the current language's none word; a text of
// none of the three forms gives fewer digits.
AnsiString ParseQtDqt(const AnsiString& text, int language);

// The word of a code cell as stored in a channel record, low byte first. A text whose
// digits do not make a whole word (none of the three forms) is stored as FFFF, no code.
void EncodeQtDqtWord(const AnsiString& text, int language, unsigned char* out);

}  // namespace codec
