// The radio's side of the clone protocol and of the test frames.
#pragma once

#include "Frame.h"
#include "RadioMemory.h"

namespace radiosim {

enum class RadioMode {
    Idle,         // listens for the programming handshake only
    Programming,  // after "PROGRAM": identification, block reads and writes
    Test,         // after the test-mode entry command: test frames as well
};

enum class AnswerKind { None, Ack, Identification, Record };

struct Answer {
    AnswerKind kind = AnswerKind::None;
    Bytes bytes;
    bool memoryWritten = false;  // a block write changed the memory
};

class Radio {
public:
    explicit Radio(RadioMemory& memory) : memory_(memory) {}

    // Carries the frame out and returns what the radio sends back. Frames that make no
    // sense in the current mode are ignored and get no answer.
    Answer handle(const Frame& frame);

    RadioMode mode() const { return mode_; }

    // 8 bytes: the model record read from its last byte down, so that 'P' comes first
    // and the model code five bytes after it.
    Bytes identification() const;

private:
    Answer handleIdle(const Frame& frame);
    Answer handleProgramming(const Frame& frame);
    static bool isTestFrame(FrameKind kind);

    RadioMemory& memory_;
    RadioMode mode_ = RadioMode::Idle;
};

}  // namespace radiosim
