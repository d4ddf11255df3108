#pragma once
// The serial component's conversion of hexadecimal text to bytes (its Hex2Char), as the
// bytes it gave.
#include <vector>

#include "vcl/core/AnsiString.h"

namespace codec {

std::vector<unsigned char> Hex2Bytes(const AnsiString& hex);

// The two upper-case hex digits of one byte.
AnsiString ByteHex(unsigned char byte);

}  // namespace codec
