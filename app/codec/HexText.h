#pragma once
// The serial component's conversion of hexadecimal text to bytes, with the number of
// bytes it gave: a text of one digit gets a '0' in front, a last odd digit is dropped, a
// text with any other character or of 2048 characters or more gives none after its
// message box.
#include <vector>

#include "vcl/core/AnsiString.h"

namespace codec {

std::vector<unsigned char> Hex2Bytes(const AnsiString& hex);

// The two upper-case hex digits of one byte.
AnsiString ByteHex(unsigned char byte);

}  // namespace codec
