// radiosim: the stand-in radio at the other end of the serial line.
#include "DeviceLink.h"
#include "FrameLog.h"
#include "Options.h"
#include "Pty.h"
#include "Radio.h"
#include "RadioMemory.h"
#include "Server.h"
#include "StopSignal.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

using namespace radiosim;

namespace {

// The order of the locals matters: they are destroyed in reverse, so the server goes before the
// parts it refers to, and the link goes before the terminal it points at.
int serve(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    RadioMemory memory = RadioMemory::openFile(options.memoryFile);
    if (options.model) {
        memory.setModel(*options.model);
        // Saved at once, so the file carries the new model even if no block is ever written.
        memory.save(options.memoryFile);
    }
    FrameLog log(options.logFile.value_or(""), start);
    StopSignal stop;
    Pty pty;
    std::optional<DeviceLink> link;
    if (options.port) link.emplace(deviceMapDir(), *options.port, pty.slavePath());
    log.note(start, "radio on " + pty.slavePath() + (link ? " as " + link->path().string() : ""));

    Radio radio(memory);
    FrameParser parser(options.testCommand);
    FaultPlan faults = options.faultPlan();
    LinePacer pacer(options.pace);
    // Called from inside the server loop; catching here keeps a failed save from ending run.
    const auto save = [&] {
        try {
            memory.save(options.memoryFile);
        } catch (const std::exception& e) {
            // The radio keeps the block; only the file lags behind.
            std::cerr << "radiosim: " << e.what() << '\n';
            log.note(std::chrono::steady_clock::now(), e.what());
        }
    };
    Server server(pty.master(), stop.fd(), {parser, radio, faults, pacer, log, save});

    if (options.printPath) std::cout << pty.slavePath() << '\n';
    // std::endl flushes the path line too, so a program reading through a pipe gets both before
    // the loop starts.
    std::cout << "ready" << std::endl;
    server.run();
    log.note(std::chrono::steady_clock::now(), "stopped after " + std::to_string(server.framesReceived()) + " frames");
    // Unlike the save during the run, a failure here reaches main and makes the exit status 1.
    memory.save(options.memoryFile);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a closed pipe then returns an error instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "radiosim: " << e.what() << "\ntry 'radiosim --help'\n";
        // Status 2 marks a wrong command line, 1 a failure while serving.
        return 2;
    }
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    try {
        return serve(options);
    } catch (const std::exception& e) {
        std::cerr << "radiosim: " << e.what() << '\n';
        return 1;
    }
}
