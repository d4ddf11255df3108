#pragma once
// The serial component's conversions between bytes and hexadecimal text, apart from the
// component, for code that converts without a port: TComm's Hex2Char, Hex2Bytes and
// Char2Hex are these.
#include "vcl/core/AnsiString.h"

namespace commhex {

constexpr unsigned long kMaxBytes = 1024;

// Hexadecimal text to bytes (at most kMaxBytes, out[0] = 0 first); the number of bytes
// written, 0 for a text refused with its message box.
unsigned long HexToBytes(const AnsiString& hex, unsigned char* out);
// Bytes to upper-case hexadecimal text, two digits per byte.
AnsiString BytesToHex(const unsigned char* data, unsigned long len);

}  // namespace commhex
