// The pseudo-terminal the radio sits on.
#pragma once

#include <string>

namespace radiosim {

class Pty {
public:
    // Opens a master with a raw 9600-baud line. Throws std::runtime_error.
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master() const { return master_; }
    // The device the program opens, e.g. /dev/pts/3.
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    // Held open for the radio's whole life, so that the program closing the port gives no
    // hang-up on the master and its settings stay until it opens the port again.
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace radiosim
