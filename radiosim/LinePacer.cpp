#include "LinePacer.h"

#include <algorithm>

namespace radiosim {

void LinePacer::received(std::size_t n, Clock::time_point now) {
    if (pace_) receiveDone_ = std::max(receiveDone_, now) + kByteTime * n;
}

void LinePacer::send(const Bytes& bytes, Clock::time_point now) {
    if (!pace_) {
        for (std::uint8_t b : bytes) queue_.emplace_back(now, b);
        return;
    }
    // A byte is on the wire for one byte time; it is handed to the line once it would
    // have arrived in full.
    Clock::time_point start = std::max({now, receiveDone_, sendFree_});
    for (std::uint8_t b : bytes) {
        start += kByteTime;
        queue_.emplace_back(start, b);
    }
    sendFree_ = start;
}

Bytes LinePacer::due(Clock::time_point now) const {
    Bytes bytes;
    for (const auto& [at, b] : queue_) {
        if (at > now) break;
        bytes.push_back(b);
    }
    return bytes;
}

void LinePacer::consume(std::size_t n) {
    queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(std::min(n, queue_.size())));
}

std::optional<LinePacer::Clock::time_point> LinePacer::nextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front().first;
}

}  // namespace radiosim
