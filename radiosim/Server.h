// The radio's I/O loop: reads the line, hands the bytes to the parser, the frames to the
// radio, the answers through the fault plan to the line.
#pragma once

#include "FaultPlan.h"
#include "FrameLog.h"
#include "FrameParser.h"
#include "LinePacer.h"
#include "Radio.h"

#include <chrono>
#include <functional>
#include <vector>

namespace radiosim {

class Server {
public:
    using Clock = std::chrono::steady_clock;

    struct Parts {
        FrameParser& parser;
        Radio& radio;
        FaultPlan& faults;
        LinePacer& pacer;
        FrameLog& log;
        std::function<void()> memoryWritten;  // called after every block write
    };

    // line: the pseudo-terminal master (non-blocking); stop: readable once the radio is
    // to end.
    Server(int line, int stop, Parts parts) : line_(line), stop_(stop), parts_(std::move(parts)) {}

    // Serves until stop becomes readable. Throws std::runtime_error on a line error.
    void run();

    unsigned long framesReceived() const { return frames_; }

private:
    void receive(Clock::time_point now);
    void handle(const std::vector<Frame>& frames, Clock::time_point now);
    // Writes what is due; false when the line takes no more for now.
    bool transmit(Clock::time_point now);
    int timeoutMs(Clock::time_point now) const;

    int line_;
    int stop_;
    Parts parts_;
    unsigned long frames_ = 0;
};

}  // namespace radiosim
