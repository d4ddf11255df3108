// The radiosim program started for a test: stdout on a pipe, its own XDG config folder.
// Also for other suites that test the program against the stand-in radio: link
// radiosim_testkit.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class RadioProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the built radiosim with these arguments and XDG_CONFIG_HOME set to the
    // folder (its device map is <folder>/quendrilax/dosdevices). Throws std::runtime_error.
    RadioProcess(const std::vector<std::string>& args, const std::filesystem::path& xdgConfigHome);
    // Kills the radio if it still runs.
    ~RadioProcess();
    RadioProcess(const RadioProcess&) = delete;
    RadioProcess& operator=(const RadioProcess&) = delete;

    // The lines printed up to and including "ready" (with --print-path the device path
    // comes first); empty when "ready" does not come in time.
    std::vector<std::string> waitReady(Clock::duration timeout = std::chrono::seconds(10));

    // SIGTERM, then the exit status (128 + signal when killed); nullopt when it does not
    // end in time.
    std::optional<int> stop(Clock::duration timeout = std::chrono::seconds(10));

    static std::filesystem::path binary();

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};
