/*
 * Decides whether an answer leaves the radio altered, and how. Each call of apply() counts the
 * receipt, lets pick() choose a fault, has applies() confirm that it can change this answer, and
 * then inject() rewrites the bytes. Planned faults win over random ones, in the order frame
 * number, receipt, block. Everything random draws on one generator, so the same seed, plan and
 * sequence of calls give the same faults.
 */
#include "FaultPlan.h"

#include "ModelCodes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace radiosim {

namespace {

struct KindName {
    FaultKind kind;
    std::string_view name;
};
// Besides the lookups in both directions, pick() lists its random candidates in this order, so
// reordering the rows changes which kind a given seed yields.
constexpr std::array kKindNames = {
    KindName{FaultKind::None, "none"},       KindName{FaultKind::Short, "short"},
    KindName{FaultKind::NoAck, "noack"},     KindName{FaultKind::Garbage, "garbage"},
    KindName{FaultKind::Model, "model"},
};

// Bytes a garbage answer never contains, so that it cannot pass for an answer by chance:
// ACK, the identification's 'P' and a record's 'W'.
bool meaningful(std::uint8_t b) { return b == kAck || b == 'P' || b == kRecordLetter; }

// Where the identification carries the model code: five bytes after its 'P'.
std::optional<std::size_t> modelCodeOffset(const Bytes& identification) {
    const auto p = std::find(identification.begin(), identification.end(), std::uint8_t('P'));
    // With 'P' at index 1 the code sits at index 6, so an identification of fewer than seven bytes
    // yields nullopt.
    const auto at = std::size_t(p - identification.begin()) + 5;
    if (p == identification.end() || at >= identification.size()) return std::nullopt;
    return at;
}

}  // namespace

std::string_view faultKindName(FaultKind kind) {
    for (const auto& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    return "?";
}

std::optional<FaultKind> faultKindFromName(std::string_view name) {
    for (const auto& entry : kKindNames)
        if (entry.name == name) return entry.kind;
    return std::nullopt;
}

// A second fault for the same frame replaces the first, whereas addOnBlock() queues them.
void FaultPlan::addOnFrame(FaultKind kind, unsigned long frame) { onFrame_[frame] = kind; }

void FaultPlan::addOnBlock(FaultKind kind, unsigned address, std::optional<std::size_t> keep) {
    onBlock_[address].push_back({kind, keep});
}

void FaultPlan::addOnFrameTime(FaultKind kind, const Bytes& frame, unsigned long time) {
    onFrameTime_[frame][time] = kind;
}

void FaultPlan::addRandomKind(FaultKind kind) { randomKinds_.insert(kind); }

// The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a rate of 1
// hits every time.
double FaultPlan::uniform() { return double(random_() >> 11) * 0x1.0p-53; }

bool FaultPlan::applies(FaultKind kind, const Answer& answer) {
    switch (kind) {
    case FaultKind::None:
    case FaultKind::Short:
    case FaultKind::Garbage: return true;
    case FaultKind::NoAck:
        return std::find(answer.bytes.begin(), answer.bytes.end(), kAck) != answer.bytes.end();
    case FaultKind::Model:
        return answer.kind == AnswerKind::Identification && modelCodeOffset(answer.bytes).has_value();
    }
    return false;
}

std::optional<FaultKind> FaultPlan::countReceipt(const Bytes& frameBytes) {
    const auto plans = onFrameTime_.find(frameBytes);
    if (plans == onFrameTime_.end()) return std::nullopt;
    // Raised before the lookup, so the first receipt is time 1; a frame without a plan has
    // returned above and leaves no count.
    const auto planned = plans->second.find(++receipts_[frameBytes]);
    if (planned == plans->second.end()) return std::nullopt;
    return planned->second;
}

std::optional<FaultPlan::Planned> FaultPlan::pick(unsigned long frame, std::optional<FaultKind> timed,
                                                  const Answer& answer) {
    // Returning here or on the next line leaves the block's queue untouched, so its fault waits
    // for the next answer with that record.
    if (const auto planned = onFrame_.find(frame); planned != onFrame_.end()) return Planned{planned->second, {}};
    if (timed) return Planned{*timed, {}};
    // blockAddress() reads bytes 1 and 2 with at(), which throws on a shorter answer.
    if (answer.kind == AnswerKind::Record && answer.bytes.size() >= 3) {
        if (auto block = onBlock_.find(blockAddress(answer.bytes)); block != onBlock_.end() && !block->second.empty()) {
            const Planned planned = block->second.front();
            block->second.pop_front();
            return planned;
        }
    }
    if (rate_ <= 0.0 || uniform() >= rate_) return std::nullopt;
    std::vector<FaultKind> candidates;
    for (const auto& entry : kKindNames)
        if ((randomKinds_.empty() || randomKinds_.count(entry.kind)) && applies(entry.kind, answer))
            candidates.push_back(entry.kind);
    if (candidates.empty()) return std::nullopt;
    return Planned{candidates[random_() % candidates.size()], {}};
}

void FaultPlan::inject(const Planned& fault, Answer& answer) {
    Bytes& bytes = answer.bytes;
    switch (fault.kind) {
    case FaultKind::None: bytes.clear(); break;
    case FaultKind::Short:
        // At least one byte short; a one-byte answer becomes no answer.
        if (bytes.size() < 2) {
            bytes.clear();
        } else {
            // Without keep, a 12-byte record is cut to 1 + r % 11, that is 1 to 11 bytes; a keep
            // of 20 is held to 11.
            bytes.resize(fault.keep ? std::min(*fault.keep, bytes.size() - 1) : 1 + random_() % (bytes.size() - 1));
        }
        break;
    case FaultKind::NoAck: std::replace(bytes.begin(), bytes.end(), kAck, kNak); break;
    case FaultKind::Garbage:
        for (auto& b : bytes) {
            do b = std::uint8_t(random_());
            while (meaningful(b));
        }
        break;
    case FaultKind::Model: {
        // Relies on apply() having asked applies() first: without that check the optional could be
        // empty here.
        const std::size_t at = *modelCodeOffset(bytes);
        bytes[at] = otherModelCode(bytes[at], random_());
        break;
    }
    }
}

FaultPlan::Result FaultPlan::apply(unsigned long frame, const Bytes& frameBytes, Answer answer) {
    // Counted before anything else, so that an unanswered receipt counts as a time too.
    const std::optional<FaultKind> timed = countReceipt(frameBytes);
    // Leaving before pick() keeps block faults queued and draws no random number.
    if (answer.bytes.empty()) return {std::move(answer), std::nullopt};
    const auto fault = pick(frame, timed, answer);
    if (!fault || !applies(fault->kind, answer)) return {std::move(answer), std::nullopt};
    inject(*fault, answer);
    return {std::move(answer), fault->kind};
}

}  // namespace radiosim
