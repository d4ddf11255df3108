// Faults the radio puts into its answers: on chosen frames, or at random from a seed.
#pragma once

#include "Radio.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace radiosim {

enum class FaultKind {
    None,     // no answer at all
    Short,    // the answer cut short
    NoAck,    // every ACK of the answer turned into NAK
    Garbage,  // the answer replaced by bytes of no meaning
    Model,    // the identification with another model's code
};

std::string_view faultKindName(FaultKind kind);
std::optional<FaultKind> faultKindFromName(std::string_view name);

class FaultPlan {
public:
    explicit FaultPlan(std::uint64_t seed = 1) : random_(seed) {}

    // The fault on frame number n (counted from 1, as in the log).
    void addOnFrame(FaultKind kind, unsigned long frame);
    // The fault on the next answer that carries the record of the block at address (the
    // answer to a block read), whatever its frame number; added again, on the answer after
    // that. keep: the bytes a short answer keeps (else chosen at random).
    void addOnBlock(FaultKind kind, unsigned address, std::optional<std::size_t> keep = {});
    // The fault on the time-th receipt (counted from 1) of the frame with exactly these bytes,
    // whatever its number: a frame repeated earlier in the exchange does not move it.
    void addOnFrameTime(FaultKind kind, const Bytes& frame, unsigned long time);
    // Restricts the random faults to the kinds added; without any, every kind may occur.
    void addRandomKind(FaultKind kind);
    // Probability (0..1) that an answer gets a random fault.
    void setRate(double rate) { rate_ = rate; }
    double rate() const { return rate_; }
    bool hasRandomKinds() const { return !randomKinds_.empty(); }

    struct Result {
        Answer answer;
        std::optional<FaultKind> fault;  // the fault that changed the answer
    };
    // Applies the fault planned for this frame, if any, to its answer. Unanswered frames
    // stay unanswered, and a fault that cannot change an answer (no ACK in it, or not an
    // identification) leaves it alone.
    // frameBytes: what was received, counted for the faults planned on a frame's time.
    Result apply(unsigned long frame, const Bytes& frameBytes, Answer answer);
    Result apply(unsigned long frame, Answer answer) { return apply(frame, {}, std::move(answer)); }

private:
    struct Planned {
        FaultKind kind;
        std::optional<std::size_t> keep;
    };
    static bool applies(FaultKind kind, const Answer& answer);
    std::optional<Planned> pick(unsigned long frame, std::optional<FaultKind> timed, const Answer& answer);
    std::optional<FaultKind> countReceipt(const Bytes& frameBytes);
    void inject(const Planned& fault, Answer& answer);
    double uniform();

    std::map<unsigned long, FaultKind> onFrame_;
    std::map<unsigned, std::deque<Planned>> onBlock_;
    std::map<Bytes, std::map<unsigned long, FaultKind>> onFrameTime_;
    std::map<Bytes, unsigned long> receipts_;  // of the frames that have a fault on a time
    std::set<FaultKind> randomKinds_;
    double rate_ = 0.0;
    std::mt19937_64 random_;
};

}  // namespace radiosim
