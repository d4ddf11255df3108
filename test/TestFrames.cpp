/*
 * Builds the byte sequences of the test mode as plain values; nothing is sent here. One local
 * helper copies a byte list into a frame and counts its length, and the builders hand it their
 * leading byte and arguments, while the entry command is copied from text and has its own check.
 */
#include "test/TestFrames.h"

#include <initializer_list>

namespace testmode {

bool IsTestModeCommand(const AnsiString& text) {
    if (text.Length() != kTestCommandLength) return false;
    for (char c : text.str()) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

namespace {

TTestFrame Frame(std::initializer_list<unsigned char> bytes) {
    TTestFrame frame;
    for (unsigned char b : bytes) frame.bytes[frame.length++] = b;
    return frame;
}

}  // namespace

TTestFrame ChannelFrame(int channel) { return Frame({kChannelFrame, static_cast<unsigned char>(channel)}); }

TTestFrame SignallingFrame(unsigned char code1, unsigned char code2) { return Frame({kSignallingFrame, code1, code2}); }

TTestFrame KeyFrame(unsigned char key, unsigned char action) { return Frame({kKeyFrame, key, action}); }

TTestFrame NarrowFrame() { return Frame({kNarrowFrame}); }

TTestFrame ValueFrame(unsigned char letter, unsigned char value) { return Frame({letter, value}); }

TTestFrame AckFrame() { return Frame({0x06}); }

TTestFrame BlockReadFrame(int address) {
    // The address goes out high byte first: 0x0123 gives 'R', 0x01, 0x23, 8.
    return Frame({'R', static_cast<unsigned char>((address >> 8) & 0xFF), static_cast<unsigned char>(address & 0xFF), 8});
}

TTestFrame EntryFrame(const AnsiString& command) {
    TTestFrame frame;
    // AnsiString counts from 1, and text beyond seven characters is cut so that it fits the frame.
    for (int i = 1; i <= command.Length() && frame.length < kTestCommandLength; ++i) {
        frame.bytes[frame.length++] = static_cast<unsigned char>(command[i]);
    }
    return frame;
}

}  // namespace testmode
