#pragma once
// The shared session of the program, able to stand as after a read, and the stand-in radio
// on its COM1 entered with the test mode's command; frames as the radio's log shows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "RadioFrames.h"
#include "RadioLink.h"
#include "UserInput.h"
#include "vcl/core/AnsiString.h"

// The sessions' own access codes and their settings, made with the hash's minimum limits so
// that every check is quick (the limits are part of each setting).
constexpr const char* kLevel1Code = "tuner1";
constexpr const char* kLevel2Code = "ALIGNER22";
constexpr const char* kLevel1Setting =
    "$argon2id$v=19$m=8,t=1,p=1$wzKWa5OsvueTTyVk5TUvEw$dVGSTSc//Hl+Qv4OntEffPy0gYmOlp5942l6/mrDGVY";
constexpr const char* kLevel2Setting =
    "$argon2id$v=19$m=8,t=1,p=1$SfKlwXNpPb7fEWKEPbAZSw$SMV0edOwvEL4Q9CrI1uQUP0U2H5sbR7S6g08cNt7UTo";


// A session of the program (language 0, the send pause above, the access codes above) that
// can stand as after a read.
class TSession : public TAppSession {
public:
    TSession();
    // As after a read from the radio, at the access level given.
    void Unlock(int accessLevel);
};

using TMemoryImage = TRadioImage;

class TRadio {
public:
    // radiosim on COM1 of the session, no pacing, entry command TESTMOD, plus the arguments.
    explicit TRadio(const TSession& session, const std::vector<std::string>& extra = {});

    std::vector<TFrameIn> Frames() const;
    // The frames received after the first `skip`.
    std::vector<TFrameIn> FramesFrom(std::size_t skip) const;
    TMemoryImage Memory() const { return link_.Memory(); }
    bool Stop() { return link_.Stop(); }

private:
    TRadioLink link_;
};

