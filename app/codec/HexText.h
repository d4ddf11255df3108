#pragma once
// Bytes to hexadecimal text and back, with the serial component's rules: two upper-case
// digits per byte; a text of one digit gets a '0' in front, a last odd digit is dropped,
// a text with any other character or of 2048 characters or more converts to nothing after
// its message box ("Invalid char exist!", "Too long Hex String!").
#include <vector>

#include "vcl/core/AnsiString.h"

namespace codec {

AnsiString Char2Hex(const unsigned char* data, unsigned long length);
std::vector<unsigned char> Hex2Char(const AnsiString& hex);

}  // namespace codec
