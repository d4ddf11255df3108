/*
 * Sends a message to the handler held in one program-wide seam, or to stderr when none is set.
 */
#include "vcl/core/MessageHook.h"

#include <cstdio>

win32::Seam<void(const AnsiString&)>& MessageSeam() {
    static win32::Seam<void(const AnsiString&)> seam;
    return seam;
}

void ShowMessage(const AnsiString& text) {
    if (const MessageHandler handler = MessageSeam().Get()) {
        handler(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}
