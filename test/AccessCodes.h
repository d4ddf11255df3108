#pragma once
// The two access codes of the test mode. They are settings, kept in config.ini [default] as
// salted digests, never as the codes: "AccessCode1" (level 1) and "AccessCode2" (level 2),
// each "<salt>:<SHA-256 of the salt's text followed by the code, 64 hex digits>". A typed
// text matches when its digest with that salt is the stored one: the same bytes, letter
// case significant, nothing trimmed. A missing or malformed setting matches nothing.
#include "vcl/core/AnsiString.h"

namespace testmode {

constexpr const char* kAccessCodeKeys[2] = {"AccessCode1", "AccessCode2"};

// The setting's text for a code and a salt (how the shipped settings were made).
AnsiString AccessCodeSetting(const AnsiString& salt, const AnsiString& code);

bool MatchesAccessCode(const AnsiString& setting, const AnsiString& typed);

// 1 when typed is the level-1 code, else 2 when it is the level-2 code, else 0.
int AccessLevelFor(const AnsiString& typed, const AnsiString& level1Setting, const AnsiString& level2Setting);

}  // namespace testmode
