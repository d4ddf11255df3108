// SIGTERM and SIGINT turned into a readable descriptor, so the I/O loop ends cleanly.
#pragma once

namespace radiosim {

class StopSignal {
public:
    // Installs the handlers; one instance per process. Throws std::runtime_error.
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Readable once a stop signal has arrived.
    int fd() const;
};

}  // namespace radiosim
