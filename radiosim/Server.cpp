/*
 * One thread drives the radio from a poll loop that ends when the stop descriptor reports an
 * event. Each round first lets the parser expire a frame whose time has run out, then writes the
 * bytes that are due, then sleeps until input, stop or the next deadline. Input passes from the
 * parser through the radio and the fault plan into the pacer, so an answer is written only by a
 * later transmit.
 */
#include "Server.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace radiosim {

namespace {

std::runtime_error lineError(const char* what) {
    return std::runtime_error(std::string("line ") + what + ": " + std::strerror(errno));
}

std::string_view answerName(AnswerKind kind) {
    switch (kind) {
    case AnswerKind::Ack: return "ACK";
    case AnswerKind::Identification: return "IDENT";
    case AnswerKind::Record: return "RECORD";
    case AnswerKind::None: break;
    }
    return "NONE";
}

// Without a peer the master may report a hang-up on every poll; this pause keeps such a
// loop from spinning.
constexpr int kHangupPauseMs = 20;

}  // namespace

void Server::handle(const std::vector<Frame>& frames, Clock::time_point now) {
    for (const Frame& frame : frames) {
        if (frame.kind == FrameKind::Garbage) {
            parts_.log.garbage(now, frame.bytes);
            continue;
        }
        // Garbage takes no number, so the numbers given to the fault plan and the log count parsed
        // frames only.
        const unsigned long number = ++frames_;
        parts_.log.in(now, number, frame);
        Answer answer = parts_.radio.handle(frame);
        if (answer.memoryWritten && parts_.memoryWritten) parts_.memoryWritten();
        // Kept before answer is moved from, so the log names what the radio answered even when a
        // fault alters the bytes.
        const AnswerKind kind = answer.kind;
        auto [sent, fault] = parts_.faults.apply(number, frame.bytes, std::move(answer));
        // A fault is logged even if it leaves no bytes to send.
        if (fault) {
            parts_.log.out(now, number, std::string(answerName(kind)) + " fault=" + std::string(faultKindName(*fault)),
                           sent.bytes);
        } else if (!sent.bytes.empty()) {
            parts_.log.out(now, number, answerName(kind), sent.bytes);
        }
        parts_.pacer.send(sent.bytes, now);
    }
}

void Server::receive(Clock::time_point now) {
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(line_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // EIO: no peer has the device open; that only happens while nobody holds the slave.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO)) return;
        if (n < 0) throw lineError("read");
        if (n == 0) return;
        parts_.pacer.received(std::size_t(n), now);
        handle(parts_.parser.feed(std::span(buffer, std::size_t(n)), now), now);
    }
}

bool Server::transmit(Clock::time_point now) {
    const Bytes due = parts_.pacer.due(now);
    std::size_t done = 0;
    while (done < due.size()) {
        const ssize_t n = ::write(line_, due.data() + done, due.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO)) break;
        if (n < 0) throw lineError("write");
        done += std::size_t(n);
    }
    // Only written bytes are consumed: if 5 of 8 go out before EAGAIN, 3 stay queued and the
    // result is false.
    parts_.pacer.consume(done);
    return done == due.size();
}

// The earlier of parser deadline and pacer due time wins: 5 ms and 1.2 ms give 2. With neither, -1
// lets poll wait without limit.
int Server::timeoutMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next = parts_.parser.deadline();
    if (const auto due = parts_.pacer.nextDue(); due && (!next || *due < *next)) next = due;
    if (!next) return -1;
    if (*next <= now) return 0;
    // Rounded up: waking early would only mean another round.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
    return int(wait.count());
}

void Server::run() {
    bool lineFull = false;
    for (;;) {
        const Clock::time_point now = Clock::now();
        handle(parts_.parser.expire(now), now);
        lineFull = !transmit(now);

        // POLLOUT is asked for only when bytes are left over, since a writable line would
        // otherwise end every poll at once.
        pollfd fds[2] = {{stop_, POLLIN, 0}, {line_, short(POLLIN | (lineFull ? POLLOUT : 0)), 0}};
        // Leftover bytes are already due, so timeoutMs would give 0 and the loop would spin.
        const int timeout = lineFull ? kHangupPauseMs : timeoutMs(Clock::now());
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw lineError("poll");
        if (fds[0].revents) return;
        if (fds[1].revents & POLLIN) {
            receive(Clock::now());
        } else if (fds[1].revents & (POLLHUP | POLLERR)) {
            ::poll(nullptr, 0, kHangupPauseMs);
        }
    }
}

}  // namespace radiosim
