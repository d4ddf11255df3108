// Cuts the byte stream from the serial line into frames.
//
// The protocol has no framing: a frame is recognised by its first byte and the rules of
// its later bytes. Several frames may arrive in one read and one frame may be spread over
// several reads. When the buffered bytes are still the start of a longer frame the parser
// waits; when they fit no frame at all the first byte is dropped and parsing starts again
// on the next byte. Bytes left unfinished for longer than the inter-frame gap are settled
// as they stand: a complete frame at their start is taken (so a tuning value 'S' v, which
// could also begin a signalling frame, is answered once the line falls quiet), and the
// rest of a frame that never finished is dropped.
#pragma once

#include "Frame.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace radiosim {

class FrameParser {
public:
    using Clock = std::chrono::steady_clock;

    // Long enough for the bytes of one write to arrive together, well below the
    // program's pause after a frame.
    static constexpr Clock::duration kDefaultGap = std::chrono::milliseconds(15);

    explicit FrameParser(std::string testCommand, Clock::duration gap = kDefaultGap);

    // Adds received bytes and returns the frames (and dropped runs) now complete.
    std::vector<Frame> feed(std::span<const std::uint8_t> bytes, Clock::time_point now);

    // Settles bytes left unfinished for longer than the gap.
    std::vector<Frame> expire(Clock::time_point now);

    // When the unfinished bytes will be settled; empty while none are buffered.
    std::optional<Clock::time_point> deadline() const;

    std::size_t pendingBytes() const { return pending_.size(); }

private:
    using ByteRule = std::function<bool(std::uint8_t)>;
    struct Shape {
        FrameKind kind;
        std::vector<ByteRule> rules;  // one per byte of the frame
    };
    enum class Match { No, Partial, Complete };

    static Match match(const Shape& shape, const Bytes& bytes);
    void resolve(bool final, std::vector<Frame>& out);
    static void drop(std::uint8_t byte, std::vector<Frame>& out);

    std::vector<Shape> shapes_;
    Clock::duration gap_;
    Bytes pending_;
    Clock::time_point lastByte_{};
};

}  // namespace radiosim
