#pragma once
// Records the programs the code under test would start, and starts none.
#include <string>
#include <vector>

class StarterProbe {
public:
    StarterProbe();   // installed until destroyed
    ~StarterProbe();
    StarterProbe(const StarterProbe&) = delete;
    StarterProbe& operator=(const StarterProbe&) = delete;
    const std::vector<std::vector<std::string>>& Started() const;
    // The running test program, as the restart command names it.
    static std::string SelfExecutable();
};
