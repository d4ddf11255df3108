#pragma once
// The two access codes of the test mode. They are settings, kept in config.ini [default] as
// password hashes, never as the codes: "AccessCode1" (level 1) and "AccessCode2" (level 2),
// each the text of libsodium's crypto_pwhash_str (Argon2id, "$argon2id$..."), which holds
// its own salt and limits. A typed text matches when the hash verifies it: the same bytes,
// letter case significant, nothing trimmed. A missing or malformed setting matches nothing.
#include <cstddef>

#include "vcl/core/AnsiString.h"

namespace testmode {

constexpr const char* kAccessCodeKeys[2] = {"AccessCode1", "AccessCode2"};

// The setting of a code with the hash's interactive limits; empty when it cannot be made.
AnsiString AccessCodeSetting(const AnsiString& code);
// The same with the limits given (operations, bytes of memory).
AnsiString AccessCodeSetting(const AnsiString& code, unsigned long long opsLimit, std::size_t memLimit);

// Whether setting is an Argon2id hash that the check can use.
bool IsAccessCodeSetting(const AnsiString& setting);

bool MatchesAccessCode(const AnsiString& setting, const AnsiString& typed);

// 1 when typed is the level-1 code, else 2 when it is the level-2 code, else 0.
int AccessLevelFor(const AnsiString& typed, const AnsiString& level1Setting, const AnsiString& level2Setting);

}  // namespace testmode
