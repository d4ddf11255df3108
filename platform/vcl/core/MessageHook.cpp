#include "vcl/core/MessageHook.h"

#include <cstdio>
#include <utility>

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
}  // namespace

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void ShowMessage(const AnsiString& text) {
    if (Handler()) {
        Handler()(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}
