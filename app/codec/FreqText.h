#pragma once
// Frequency texts ("460.01250": MHz, a point, five decimals) and their BCD form in the
// radio (the frequency in 10 Hz units as eight BCD digits, least significant byte first).
#include "codec/OstrelEntries.h"
#include "codec/TextControl.h"
#include "vcl/core/AnsiString.h"

namespace codec {

// Four bytes, least significant first, to the 9-character text; bytes that are no BCD
// show as hex digits (FF FF FF FF gives FFF.FFFFF).
AnsiString FormatFreq(const unsigned char* bytes);

// 1 when every character is a digit, except that the fourth may be '.'; the empty text
// passes.
int IsFreqText(const AnsiString& text);

// Every from replaced by to; the text unchanged when both are equal.
AnsiString ReplaceTextChar(const AnsiString& text, char from, char to);

// The record bytes of a frequency text: the first '.' removed, the digits read in pairs as
// hex, the first count pairs stored last first. Pairs the text does not give are 00 (so a
// short text reads as its digits followed by zeros); a text with a character that is no
// hex digit gives all zeros after the converter's message.
void FreqTextToBcd(const AnsiString& text, int count, unsigned char* out);

// 1 when the digits of a frequency text, read as a number of 10 Hz units, are a whole
// multiple of 6.25 kHz.
int IsOn6250Raster(const AnsiString& text);

// Tidies a typed frequency in the edit and puts it on the 5 kHz or 6.25 kHz raster,
// leaving its shortest decimal form (460, 460.0125) with '.' as the point. Refreshes
// decimalChar from the library. A text that is no number stops it with the library's
// conversion error, the edit keeping the text it had then.
void NormalizeFreq(ITextControl& edit, const TOstrelEntries& library, char& decimalChar);

// The text NormalizeFreq leaves, written in full as a frequency text: three digits, the
// point, five digits ("50" gives 050.00000, "6.3" 006.30000, "460.0125" 460.01250). The
// empty text stays empty; a text that is no such decimal (a longer one, a sign, letters)
// comes back unchanged.
AnsiString FullFreqText(const AnsiString& normalized);

// The raster step on its own, in Hz: a point of either raster stays; a remainder of whole
// kHz after 5 kHz goes down to the 5 kHz point; anything else goes to the nearest point
// of either raster.
long long SnapToChannelRaster(long long hz);

}  // namespace codec
