#pragma once
// SHA-256 (FIPS 180-4) of a byte string, for the access codes kept as salted digests.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace testmode {

using TSha256Digest = std::array<std::uint8_t, 32>;

TSha256Digest Sha256(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace testmode
