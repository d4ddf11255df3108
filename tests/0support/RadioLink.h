#pragma once
// The stand-in radio on COM1 of a session: radiosim with its memory file and frame log in
// the session's folder, and what it received and holds afterwards.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RadioProcess.h"

using TRadioImage = std::array<std::uint8_t, 1024>;

// One frame the radio received, as its log names it.
struct TRadioFrame {
    double seconds;    // when it came in, since the radio started
    std::string kind;  // STX, PROGRAM, ACK, READ, WRITE, END, SIGNAL, ...
    std::vector<std::uint8_t> bytes;
    unsigned Address() const { return bytes.size() >= 3 ? (unsigned(bytes[1]) << 8) | bytes[2] : 0; }
};

class TRadioLink {
public:
    // Starts radiosim --port COM1 with the extra arguments; memory, when given, is written
    // to its memory file first (else the radio makes its factory memory).
    TRadioLink(const std::filesystem::path& sessionDir, const std::filesystem::path& xdgDir,
               const std::vector<std::string>& extraArgs = {}, const std::optional<TRadioImage>& memory = {},
               bool paced = false);
    ~TRadioLink();
    TRadioLink(const TRadioLink&) = delete;
    TRadioLink& operator=(const TRadioLink&) = delete;

    // Ends the radio (its memory is saved); true when it ended cleanly.
    bool Stop();
    // The memory file as it is now (saved after every block write).
    TRadioImage Memory() const;
    // Every frame received so far, in order.
    std::vector<TRadioFrame> FramesIn() const;
    std::vector<std::string> FrameKinds() const;

    static TRadioImage Factory();  // the factory memory, from a radio that ran once

private:
    std::filesystem::path memory_;
    std::filesystem::path log_;
    std::unique_ptr<RadioProcess> process_;
};
