// The serial line's timing: at 9600 baud with 10 bits a byte each byte takes 1.0417 ms on
// the wire. The pseudo-terminal moves bytes at once, so when pacing is on the radio
// reckons when a received frame would have finished arriving, starts its answer no
// earlier, and sends the answer one byte per byte time.
#pragma once

#include "Frame.h"

#include <chrono>
#include <deque>
#include <optional>
#include <utility>

namespace radiosim {

class LinePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);

    explicit LinePacer(bool pace) : pace_(pace) {}

    // n bytes were read from the line now.
    void received(std::size_t n, Clock::time_point now);
    // Queues an answer to a frame that has just been received.
    void send(const Bytes& bytes, Clock::time_point now);

    // The bytes due by now, at the front of the queue; consume() the ones written.
    Bytes due(Clock::time_point now) const;
    void consume(std::size_t n);

    // When the next byte falls due; empty while nothing is queued.
    std::optional<Clock::time_point> nextDue() const;
    std::size_t queued() const { return queue_.size(); }

private:
    bool pace_;
    Clock::time_point receiveDone_{};  // when the last received byte finished arriving
    Clock::time_point sendFree_{};     // when the line is free for the next byte out
    std::deque<std::pair<Clock::time_point, std::uint8_t>> queue_;
};

}  // namespace radiosim
