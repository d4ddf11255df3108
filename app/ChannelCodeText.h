#pragma once
// The rules of the channel editor's QT/DQT code boxes, apart from the boxes: which typed
// keys can build a code, and the code text a box is left with.
#include "codec/OstrelEntries.h"
#include "vcl/core/AnsiString.h"

namespace channel_code {

// The key as the box takes it: the user's decimal separator becomes '.', d, i and n
// capitals; 0 rejects it. With text selected the key replaces the selection and is not
// judged against the text; otherwise the library's code filter judges it.
char FilterCodeKey(char key, char decimalChar, const AnsiString& text, bool textSelected, DQTFormatFn dqtFormat);

struct TCodeText {
    AnsiString text;
    bool firstEntry = false;  // the text is the list's first entry, to be selected
};

// The well-formed code for what a box holds when it is left: the no-code word, a tone of
// 67.0 to 254.1, or 'D', three digits and 'N' or 'I'. typed: no list entry is selected;
// firstEntry: the list's entry 0 ("" for an empty list). The library checks the digits of
// a digital code and reads tones.
TCodeText NormalizeCode(const AnsiString& text, bool typed, const AnsiString& firstEntry,
                        const codec::TOstrelEntries& library);

}  // namespace channel_code
