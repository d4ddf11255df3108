#pragma once
// The bytes of the test frames: the letters that start them, the radio keys they press and
// release, and the check of the radio's test-mode entry command.
#include "vcl/core/AnsiString.h"

namespace testmode {

constexpr unsigned char kChannelFrame = 'C';     // 'C', test channel 1..16
constexpr unsigned char kSignallingFrame = 'S';  // 'S', code byte 1, code byte 2
constexpr unsigned char kKeyFrame = 'K';         // 'K', key code, action
constexpr unsigned char kNarrowFrame = 'n';      // the next item is the narrow-band variant
constexpr unsigned char kPress = 1;
constexpr unsigned char kRelease = 2;
constexpr unsigned char kNoSignalling = 0xFF;    // both code bytes of "no signalling"

constexpr unsigned char kTransmitKey = 0x11;     // pressed: transmit, released: receive
constexpr unsigned char kItemMenuKeyA = 0x13;    // 0x13 and 0x17 together: open or store an item
constexpr unsigned char kItemMenuKeyB = 0x17;
constexpr unsigned char kTestStartKey = 0x16;    // pressed once after the entry command

constexpr int kTestCommandLength = 7;

// The config.ini [default] key that holds the radio's test-mode entry command.
constexpr const char* kTestCommandKey = "TestModeCommand";

// Whether text is an entry command the radio can know: exactly seven ASCII capitals.
bool IsTestModeCommand(const AnsiString& text);

// One frame's bytes.
struct TTestFrame {
    unsigned char bytes[kTestCommandLength] = {};
    int length = 0;
};

TTestFrame ChannelFrame(int channel);
TTestFrame SignallingFrame(unsigned char code1, unsigned char code2);
TTestFrame KeyFrame(unsigned char key, unsigned char action);
TTestFrame NarrowFrame();
TTestFrame ValueFrame(unsigned char letter, unsigned char value);
TTestFrame AckFrame();
TTestFrame BlockReadFrame(int address);
// The entry command's seven letters (check it with IsTestModeCommand first).
TTestFrame EntryFrame(const AnsiString& command);

}  // namespace testmode
