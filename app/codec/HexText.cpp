/*
 * Wraps the serial component's hex conversion, with the count HexToBytes returns setting the
 * length of the vector.
 */
#include "codec/HexText.h"

#include "serial/CommHex.h"

namespace codec {

std::vector<unsigned char> Hex2Bytes(const AnsiString& hex) {
    unsigned char out[commhex::kMaxBytes] = {};
    return std::vector<unsigned char>(out, out + commhex::HexToBytes(hex, out));
}

AnsiString ByteHex(unsigned char byte) { return commhex::BytesToHex(&byte, 1); }

}  // namespace codec
