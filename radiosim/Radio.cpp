/*
 * Answers frames according to a mode that the frames themselves change. handle() passes each to
 * the idle or the programming handler; PROGRAM leaves idle, the test command opens test mode, and
 * END returns to idle. Block reads and writes go straight to the RadioMemory it refers to, and the
 * answer is returned, not sent.
 */
#include "Radio.h"

namespace radiosim {

namespace {

Answer ack() { return {AnswerKind::Ack, {kAck}, false}; }

}  // namespace

Bytes Radio::identification() const {
    const auto record = memory_.block(kModelBlock);
    // Built from memory each time, so a write to the model block shows at once. After
    // setModel(0xF4) the answer is 'P8264' F4 00 00.
    return Bytes(record.rbegin(), record.rend());
}

bool Radio::isTestFrame(FrameKind kind) {
    switch (kind) {
    case FrameKind::Channel:
    case FrameKind::Signalling:
    case FrameKind::Key:
    case FrameKind::Narrow:
    case FrameKind::ItemValue: return true;
    default: return false;
    }
}

Answer Radio::handle(const Frame& frame) {
    return mode_ == RadioMode::Idle ? handleIdle(frame) : handleProgramming(frame);
}

Answer Radio::handleIdle(const Frame& frame) {
    // Before the handshake the wake byte and everything else go unanswered.
    if (frame.kind != FrameKind::Program) return {};
    mode_ = RadioMode::Programming;
    return ack();
}

Answer Radio::handleProgramming(const Frame& frame) {
    switch (frame.kind) {
    case FrameKind::Program:
        mode_ = RadioMode::Programming;
        return ack();
    case FrameKind::Stx: return {AnswerKind::Identification, identification(), false};
    case FrameKind::Ack: return ack();
    case FrameKind::End: mode_ = RadioMode::Idle; return {};
    case FrameKind::BlockRead: {
        const unsigned address = frame.address();
        // The request's four bytes become the record's header: only the letter changes, and the
        // block's data follows.
        Bytes record(frame.bytes.begin(), frame.bytes.end());
        record[0] = kRecordLetter;
        const auto data = memory_.block(address);
        record.insert(record.end(), data.begin(), data.end());
        return {AnswerKind::Record, std::move(record), false};
    }
    case FrameKind::BlockWrite: {
        memory_.writeBlock(frame.address(), std::span(frame.bytes).subspan<4, kBlockLength>());
        return {AnswerKind::Ack, {kAck}, true};
    }
    case FrameKind::TestCommand:
        mode_ = RadioMode::Test;
        return ack();
    // Test frames that come before the test command land here too and get no answer.
    default:
        if (mode_ == RadioMode::Test && isTestFrame(frame.kind)) return ack();
        return {};
    }
}

}  // namespace radiosim
