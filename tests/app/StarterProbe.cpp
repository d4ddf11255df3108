/*
 * Swaps the process starter for one that appends each command line to a log and reports success.
 * The constructor empties the log and keeps the starter it replaced, which the destructor
 * registers again. Log and kept starter are shared by all probes, so only one may live at a time.
 */
#include "StarterProbe.h"

#include <unistd.h>

#include <climits>
#include <memory>

#include "win32/System.h"

namespace {

std::vector<std::vector<std::string>>& Log() {
    static std::vector<std::vector<std::string>> log;
    return log;
}

win32::ProcessStarter previous;

}  // namespace

StarterProbe::StarterProbe() {
    Log().clear();
    previous = win32::ProcessSeam().Register([](const std::vector<std::string>& argv) {
        Log().push_back(argv);
        return true;
    });
}

StarterProbe::~StarterProbe() { win32::ProcessSeam().Register(previous); }

const std::vector<std::vector<std::string>>& StarterProbe::Started() const { return Log(); }

std::string StarterProbe::SelfExecutable() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}
