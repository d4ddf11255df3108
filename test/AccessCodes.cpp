#include "test/AccessCodes.h"

#include "test/Sha256.h"

namespace testmode {

namespace {

constexpr int kDigestDigits = 64;

// Compares every character, so the time taken says nothing about where a guess goes wrong.
bool SameDigest(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= unsigned(a[i] ^ b[i]);
    return difference == 0;
}

std::string LowerHex(const std::string& text) {
    std::string lower;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool lowerLetter = c >= 'a' && c <= 'f';
        const bool upperLetter = c >= 'A' && c <= 'F';
        if (!digit && !lowerLetter && !upperLetter) return {};
        lower += upperLetter ? char(c - 'A' + 'a') : c;
    }
    return lower;
}

}  // namespace

AnsiString AccessCodeSetting(const AnsiString& salt, const AnsiString& code) {
    return salt + ":" + AnsiString(Sha256Hex(salt.str() + code.str()));
}

bool MatchesAccessCode(const AnsiString& setting, const AnsiString& typed) {
    const std::string& text = setting.str();
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string digest = LowerHex(text.substr(colon + 1));
    if (digest.size() != kDigestDigits) return false;
    return SameDigest(Sha256Hex(text.substr(0, colon) + typed.str()), digest);
}

int AccessLevelFor(const AnsiString& typed, const AnsiString& level1Setting, const AnsiString& level2Setting) {
    if (MatchesAccessCode(level1Setting, typed)) return 1;
    if (MatchesAccessCode(level2Setting, typed)) return 2;
    return 0;
}

}  // namespace testmode
