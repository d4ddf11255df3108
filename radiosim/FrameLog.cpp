/*
 * Writes one line of text per event to a log file: the seconds since the start, the direction, a
 * text and, where there are some, the bytes in hex. The public calls only put the text together;
 * they all go through line, which does nothing when no file is open.
 */
#include "FrameLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace radiosim {

std::string hex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        // High half first and always two digits, so 0x06 gives 06.
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

FrameLog::FrameLog(const std::filesystem::path& file, Clock::time_point start) : start_(start) {
    if (file.empty()) return;
    // Appending keeps the lines of earlier runs.
    file_ = std::fopen(file.c_str(), "a");
    if (!file_) throw std::runtime_error("cannot open log " + file.string() + ": " + std::strerror(errno));
}

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

void FrameLog::line(Clock::time_point at, std::string_view direction, std::string_view text, const Bytes* bytes) {
    if (!file_) return;
    const double seconds = std::chrono::duration<double>(at - start_).count();
    // The views need not end in a null, so their lengths are passed too. The temporary hex string
    // lives until fprintf returns.
    std::fprintf(file_, "%.6f %-3.*s %.*s%s%s\n", seconds, int(direction.size()), direction.data(),
                 int(text.size()), text.data(), bytes ? " " : "", bytes ? hex(*bytes).c_str() : "");
    // Flushed at once: tests and people read the log while the radio runs.
    std::fflush(file_);
}

void FrameLog::in(Clock::time_point at, unsigned long frame, const Frame& received) {
    line(at, "IN", "#" + std::to_string(frame) + " " + std::string(frameKindName(received.kind)), &received.bytes);
}

void FrameLog::garbage(Clock::time_point at, const Bytes& dropped) {
    line(at, "IN", "-- dropped", &dropped);
}

void FrameLog::out(Clock::time_point at, unsigned long frame, std::string_view what, const Bytes& sent) {
    line(at, "OUT", "#" + std::to_string(frame) + " " + std::string(what), &sent);
}

void FrameLog::note(Clock::time_point at, std::string_view text) { line(at, "--", text, nullptr); }

}  // namespace radiosim
