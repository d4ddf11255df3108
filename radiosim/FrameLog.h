// The log of every frame in and out.
#pragma once

#include "Frame.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace radiosim {

// One line per event: seconds since start, direction (IN, OUT or --), the frame number,
// a word for what it is, and the bytes in hex. For example
//   0.153021 IN  #2 PROGRAM 50524F4752414D
//   0.153040 OUT #2 ACK 06
class FrameLog {
public:
    using Clock = std::chrono::steady_clock;

    // An empty path gives a log that writes nothing. Throws std::runtime_error.
    FrameLog(const std::filesystem::path& file, Clock::time_point start);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void in(Clock::time_point at, unsigned long frame, const Frame& received);
    void garbage(Clock::time_point at, const Bytes& dropped);
    void out(Clock::time_point at, unsigned long frame, std::string_view what, const Bytes& sent);
    void note(Clock::time_point at, std::string_view text);

private:
    void line(Clock::time_point at, std::string_view direction, std::string_view text, const Bytes* bytes);

    std::FILE* file_ = nullptr;
    Clock::time_point start_;
};

std::string hex(const Bytes& bytes);

}  // namespace radiosim
