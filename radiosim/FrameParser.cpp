/*
 * Turns a byte stream without framing into frames by testing the buffered bytes against a table of
 * shapes, each a list of per-byte rules. feed() first settles overdue bytes through expire(), then
 * appends the new ones and calls resolve(), which cuts frames off the front of pending_ until it
 * is empty or could still grow into a longer frame. The caller has to call expire() once
 * deadline() passes, or an ambiguous tail stays unsettled until the next feed().
 */
#include "FrameParser.h"

#include <algorithm>
#include <string_view>

namespace radiosim {

namespace {

using Rule = std::function<bool(std::uint8_t)>;

Rule is(std::uint8_t value) { return [value](std::uint8_t b) { return b == value; }; }
Rule any() { return [](std::uint8_t) { return true; }; }
Rule between(std::uint8_t low, std::uint8_t high) {
    return [low, high](std::uint8_t b) { return b >= low && b <= high; };
}
// The view is captured, not the characters, so the set must outlive the rule; kItemLetters is a
// constant and does.
Rule oneOf(std::string_view set) {
    return [set](std::uint8_t b) { return set.find(char(b)) != std::string_view::npos; };
}
Rule blockAligned() { return [](std::uint8_t b) { return b % kBlockLength == 0; }; }

// Each character is copied into its own rule, so the text may go away afterwards, as the
// constructor's testCommand does.
std::vector<Rule> word(std::string_view text) {
    std::vector<Rule> rules;
    for (char c : text) rules.push_back(is(std::uint8_t(c)));
    return rules;
}

// Letters that introduce the value of a tuning item.
constexpr std::string_view kItemLetters = "fPRSprsBMmQD";
// Highest block address high byte: 0x3F8.
constexpr std::uint8_t kHighestAddressHigh = 0x03;

}  // namespace

std::string_view frameKindName(FrameKind kind) {
    switch (kind) {
    case FrameKind::Stx: return "STX";
    case FrameKind::Ack: return "ACK";
    case FrameKind::End: return "END";
    case FrameKind::Program: return "PROGRAM";
    case FrameKind::TestCommand: return "TESTCMD";
    case FrameKind::BlockRead: return "READ";
    case FrameKind::BlockWrite: return "WRITE";
    case FrameKind::Channel: return "CHANNEL";
    case FrameKind::Signalling: return "SIGNAL";
    case FrameKind::Key: return "KEY";
    case FrameKind::Narrow: return "NARROW";
    case FrameKind::ItemValue: return "VALUE";
    case FrameKind::Garbage: return "GARBAGE";
    }
    return "?";
}

FrameParser::FrameParser(std::string testCommand, Clock::duration gap) : gap_(gap) {
    std::vector<Rule> write = {is('W'), between(0, kHighestAddressHigh), blockAligned(), is(kBlockLength)};
    write.insert(write.end(), kBlockLength, any());
    shapes_ = {
        {FrameKind::Stx, {is(kStx)}},
        {FrameKind::Ack, {is(kAck)}},
        {FrameKind::End, {is('E')}},
        {FrameKind::Narrow, {is('n')}},
        {FrameKind::Program, word("PROGRAM")},
        {FrameKind::TestCommand, word(testCommand)},
        {FrameKind::BlockRead, {is('R'), between(0, kHighestAddressHigh), blockAligned(), is(kBlockLength)}},
        {FrameKind::BlockWrite, std::move(write)},
        {FrameKind::Channel, {is('C'), between(1, 16)}},
        {FrameKind::Signalling, {is('S'), any(), any()}},
        {FrameKind::Key, {is('K'), any(), between(1, 2)}},
        {FrameKind::ItemValue, {oneOf(kItemLetters), any()}},
    };
}

// Compares only as many bytes as both sides have: 'R' alone is Partial for a block read, and extra
// bytes after a full shape still count as Complete.
FrameParser::Match FrameParser::match(const Shape& shape, const Bytes& bytes) {
    const std::size_t n = std::min(shape.rules.size(), bytes.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!shape.rules[i](bytes[i])) return Match::No;
    return bytes.size() >= shape.rules.size() ? Match::Complete : Match::Partial;
}

void FrameParser::drop(std::uint8_t byte, std::vector<Frame>& out) {
    // Neighbouring dropped bytes join one Garbage frame; a real frame in between starts a new run.
    if (out.empty() || out.back().kind != FrameKind::Garbage) out.push_back({FrameKind::Garbage, {}});
    out.back().bytes.push_back(byte);
}

void FrameParser::resolve(bool final, std::vector<Frame>& out) {
    while (!pending_.empty()) {
        const Shape* longest = nullptr;
        bool waiting = false;
        for (const Shape& shape : shapes_) {
            switch (match(shape, pending_)) {
            case Match::Partial: waiting = true; break;
            case Match::Complete:
                // The longest complete shape wins, and of two equally long ones the first in
                // shapes_.
                if (!longest || shape.rules.size() > longest->rules.size()) longest = &shape;
                break;
            case Match::No: break;
            }
        }
        // A longer shape may still come true, so even a complete match waits: 'P' 'R' is a full
        // item value but also the start of PROGRAM.
        if (waiting && !final) return;
        if (longest) {
            const auto length = std::ptrdiff_t(longest->rules.size());
            out.push_back({longest->kind, Bytes(pending_.begin(), pending_.begin() + length)});
            pending_.erase(pending_.begin(), pending_.begin() + length);
        } else if (final) {
            // The rest of a frame that never finished: its bytes are no frames of their own.
            for (std::uint8_t b : pending_) drop(b, out);
            pending_.clear();
        } else {
            // Only one byte goes, since a frame may start at the next: 'C' 'C' 5 gives Garbage
            // with one 'C', then Channel 5.
            drop(pending_.front(), out);
            pending_.erase(pending_.begin());
        }
    }
}

std::vector<Frame> FrameParser::feed(std::span<const std::uint8_t> bytes, Clock::time_point now) {
    // Has to run before the new bytes are added and lastByte_ moves, or a stale start would be
    // joined to them.
    std::vector<Frame> out = expire(now);
    if (bytes.empty()) return out;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    lastByte_ = now;
    resolve(false, out);
    return out;
}

std::vector<Frame> FrameParser::expire(Clock::time_point now) {
    std::vector<Frame> out;
    // The >= matches deadline(), so a wake-up at exactly that time settles the bytes.
    if (!pending_.empty() && now - lastByte_ >= gap_) resolve(true, out);
    return out;
}

std::optional<FrameParser::Clock::time_point> FrameParser::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return lastByte_ + gap_;
}

}  // namespace radiosim
