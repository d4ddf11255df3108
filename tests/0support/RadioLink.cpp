/*
 * Runs the simulated radio as a child process and reads back what it did from two files, its
 * memory and its log. The constructor prepares both files and returns only when the radio is
 * ready. Memory and FramesIn read the files afresh at each call, so they work while the radio runs
 * and after Stop.
 */
#include "RadioLink.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ParseHex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    // Two digits make one byte: "0612" gives 0x06 and 0x12. A single digit left at the end is
    // ignored, and text that does not start with a hex digit makes stoul throw.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(std::uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

TRadioLink::TRadioLink(const fs::path& sessionDir, const fs::path& xdgDir, const std::vector<std::string>& extraArgs,
                       const std::optional<TRadioImage>& memory, bool paced)
    : memory_(sessionDir / "radio.mem"), log_(sessionDir / "radio.log") {
    if (memory) {
        std::ofstream out(memory_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(memory->data()), std::streamsize(memory->size()));
    }
    // Removes the log of an earlier radio in the same folder, so FramesIn sees only this run.
    fs::remove(log_);
    std::vector<std::string> args = {"--port", "COM1", "--memory", memory_.string(), "--log", log_.string(),
                                     paced ? "--pace" : "--no-pace"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    process_ = std::make_unique<RadioProcess>(args, xdgDir);
    if (process_->waitReady().empty()) throw std::runtime_error("radiosim did not get ready");
}

TRadioLink::~TRadioLink() { Stop(); }

bool TRadioLink::Stop() {
    // A radio already stopped counts as a clean end, so the destructor may follow an explicit
    // Stop.
    if (!process_) return true;
    const auto status = process_->stop();
    process_.reset();
    // No exit status at all counts as a failure, just like a status other than 0.
    return status && *status == 0;
}

TRadioImage TRadioLink::Memory() const {
    TRadioImage image{};
    std::ifstream in(memory_, std::ios::binary);
    in.read(reinterpret_cast<char*>(image.data()), std::streamsize(image.size()));
    // A file shorter than the 1024 bytes of an image is an error, so a partly filled image is not
    // returned.
    if (in.gcount() != std::streamsize(image.size())) throw std::runtime_error("radio memory file short");
    return image;
}

// Log lines: seconds, "IN", "#n", kind, hex bytes.
std::vector<TRadioFrame> TRadioLink::FramesIn() const {
    std::vector<TRadioFrame> frames;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string seconds, direction, number, kind, hex;
        words >> seconds >> direction >> number >> kind >> hex;
        // Passes over lines of any other direction and those without a frame number, before stod
        // could fail on their first word.
        if (direction != "IN" || number.empty() || number[0] != '#') continue;
        frames.push_back({std::stod(seconds), kind, ParseHex(hex)});
    }
    return frames;
}

std::vector<std::string> TRadioLink::FrameKinds() const {
    std::vector<std::string> kinds;
    for (const TRadioFrame& frame : FramesIn()) kinds.push_back(frame.kind);
    return kinds;
}

TRadioImage TRadioLink::Factory() {
    char pattern[] = "/tmp/qx-factory-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    const fs::path dir = pattern;
    TRadioImage image{};
    {
        TRadioLink radio(dir, dir / "xdg");
        // The radio saves its memory when it ends, so it is stopped before the image is read.
        radio.Stop();
        image = radio.Memory();
    }
    // Outside the block above, so the radio object is gone before its folder is deleted.
    fs::remove_all(dir);
    return image;
}
