/*
 * Makes and checks access codes as Argon2id hash texts through libsodium. Each function first
 * makes sure the library is initialised, and the checks then copy the setting into a fixed buffer,
 * where unsuitable text is refused before any hashing. Failures come back as an empty text, false
 * or level 0, not as exceptions.
 */
#include "test/AccessCodes.h"

#include <sodium.h>

#include <cstring>
#include <string>

namespace testmode {

namespace {

constexpr char kArgon2idPrefix[] = "$argon2id$";

// sodium_init gives 1 when it has already run, so repeated calls pass.
bool SodiumReady() { return sodium_init() >= 0; }

// The setting as the hash functions take it: a zero-ended text within their fixed size.
bool CopySetting(const AnsiString& setting, char (&text)[crypto_pwhash_STRBYTES]) {
    const std::string& s = setting.str();
    // The size test leaves room for the closing zero. An embedded zero would end the text early
    // for the C functions, hiding whatever follows it.
    if (s.size() >= sizeof text || s.find('\0') != std::string::npos) return false;
    if (s.compare(0, sizeof kArgon2idPrefix - 1, kArgon2idPrefix) != 0) return false;
    std::memset(text, 0, sizeof text);
    std::memcpy(text, s.data(), s.size());
    return true;
}

}  // namespace

AnsiString AccessCodeSetting(const AnsiString& code) {
    return AccessCodeSetting(code, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

AnsiString AccessCodeSetting(const AnsiString& code, unsigned long long opsLimit, std::size_t memLimit) {
    char text[crypto_pwhash_STRBYTES];
    if (!SodiumReady() ||
        crypto_pwhash_str(text, code.str().data(), code.str().size(), opsLimit, memLimit) != 0) {
        return AnsiString();
    }
    return AnsiString(text);
}

bool IsAccessCodeSetting(const AnsiString& setting) {
    char text[crypto_pwhash_STRBYTES];
    // A hash made with other limits gives 1 here and still counts as usable.
    if (!SodiumReady() || !CopySetting(setting, text)) return false;
    // Only a text that the hash's own parser takes gets an answer other than -1.
    return crypto_pwhash_str_needs_rehash(text, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool MatchesAccessCode(const AnsiString& setting, const AnsiString& typed) {
    char text[crypto_pwhash_STRBYTES];
    if (!SodiumReady() || !CopySetting(setting, text)) return false;
    return crypto_pwhash_str_verify(text, typed.str().data(), typed.str().size()) == 0;
}

int AccessLevelFor(const AnsiString& typed, const AnsiString& level1Setting, const AnsiString& level2Setting) {
    // Level 1 is tried first, so a code that fits both settings gives 1.
    if (MatchesAccessCode(level1Setting, typed)) return 1;
    if (MatchesAccessCode(level2Setting, typed)) return 2;
    return 0;
}

}  // namespace testmode
