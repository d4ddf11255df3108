// The command line of radiosim.
#pragma once

#include "FaultPlan.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace radiosim {

inline constexpr const char* kDefaultTestCommand = "TESTMOD";
inline constexpr const char* kDefaultMemoryFile = "radiosim.mem";

// A fault on the answers with the record of one block: KIND@RADDR, short:N@RADDR.
struct BlockFault {
    FaultKind kind;
    unsigned address;
    std::optional<std::size_t> keep;  // bytes a short answer keeps
    bool operator==(const BlockFault&) const = default;
};

// A fault on one time a frame is received: KIND@=HEX#N, the N-th receipt of those bytes.
struct FrameTimeFault {
    FaultKind kind;
    Bytes frame;
    unsigned long time;
    bool operator==(const FrameTimeFault&) const = default;
};

struct Options {
    std::optional<int> port;  // N of comN, 1..9
    bool printPath = false;
    std::filesystem::path memoryFile = kDefaultMemoryFile;
    std::optional<std::uint8_t> model;  // stamped into the memory at start when given
    std::string testCommand = kDefaultTestCommand;
    bool pace = true;
    std::uint64_t seed = 1;
    std::optional<double> faultRate;
    std::vector<std::pair<FaultKind, unsigned long>> faultsOnFrame;
    std::vector<BlockFault> faultsOnBlock;  // in the order given
    std::vector<FrameTimeFault> faultsOnFrameTime;
    std::vector<FaultKind> randomFaults;
    std::optional<std::filesystem::path> logFile;
    bool help = false;

    // The rate of random faults: as given, else 1 when kinds were named without a frame
    // (every answer), else 0.
    double effectiveFaultRate() const;
    FaultPlan faultPlan() const;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UsageError for an unknown option, a missing or bad value.
Options parseOptions(const std::vector<std::string>& args);

std::string helpText();

// Seven capital letters A to Z, and not "PROGRAM" (that word is the handshake).
bool isValidTestCommand(const std::string& word);

}  // namespace radiosim
