/*
 * Converts through TComm, using a zeroed local buffer and keeping only as many bytes as
 * TComm::Hex2Bytes reports.
 */
#include "codec/HexText.h"

#include "serial/TComm.h"

namespace codec {

std::vector<unsigned char> Hex2Bytes(const AnsiString& hex) {
    unsigned char out[TComm::MaxHexBytes] = {};
    return std::vector<unsigned char>(out, out + TComm::Hex2Bytes(hex, out));
}

AnsiString ByteHex(unsigned char byte) { return TComm::Char2Hex(&byte, 1); }

}  // namespace codec
