#pragma once
// What the codecs need of the main window besides the grid: the language, the resource
// folder, its text functions and its status bar.
#include "vcl/core/AnsiString.h"

namespace codec {

class ICodecHost {
public:
    virtual ~ICodecHost() = default;
    virtual int Language() const = 0;              // 0 English, 1 Chinese
    virtual AnsiString ResourceDir() const = 0;    // the folder of CurrentSet.ini, with its closing '\'
    virtual AnsiString PickText(const AnsiString& english, const AnsiString& chinese) const = 0;
    virtual void ShowMsg(const AnsiString& english, const AnsiString& chinese) = 0;
    virtual void ShowStatus(const AnsiString& text) = 0;  // status bar panel 0
};

}  // namespace codec
