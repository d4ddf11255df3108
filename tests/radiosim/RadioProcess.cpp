/*
 * Runs the radiosim binary as a child process with its stdout on a pipe and its own config folder.
 * The constructor spawns it, waitReady() reads the pipe until the ready line, and stop() ends it
 * and collects the status. pid_ is positive only while there is a child to reap, which stop() and
 * the destructor both rely on.
 */
#include "RadioProcess.h"

#include <csignal>
#include <cstring>
#include <stdexcept>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Never negative, because poll() takes a negative timeout as waiting forever.
int remainingMs(RadioProcess::Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - RadioProcess::Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// The pointers refer into the given strings, which must stay alive and unchanged during the spawn.
// The list ends with the null pointer that posix_spawn requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

std::filesystem::path RadioProcess::binary() { return RADIOSIM_BINARY; }

RadioProcess::RadioProcess(const std::vector<std::string>& args, const std::filesystem::path& xdgConfigHome) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> env;
    // The inherited setting is left out so that the child sees only the one added below.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + xdgConfigHome.string());
    std::vector<std::string> argv = {binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in this order: the pipe must become stdout before its original descriptors are
    // closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const int rc =
        ::posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers(argv).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

RadioProcess::~RadioProcess() {
    // The check matters because kill() with -1 would signal every process it may reach.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(stdout_);
}

std::vector<std::string> RadioProcess::waitReady(Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string text;
    std::vector<std::string> lines;
    while (Clock::now() < deadline) {
        pollfd p{stdout_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
        // Zero means the child closed its end, so "ready" can no longer come.
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
        std::size_t end;
        // One read may bring several lines or part of one; the unfinished rest stays in text for
        // the next read.
        while ((end = text.find('\n')) != std::string::npos) {
            lines.push_back(text.substr(0, end));
            text.erase(0, end + 1);
            if (lines.back() == "ready") return lines;
        }
    }
    return {};
}

std::optional<int> RadioProcess::stop(Clock::duration timeout) {
    if (pid_ <= 0) return std::nullopt;
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is reaped and its pid may be reused, so the destructor must not signal it.
            // After a timeout pid_ stays set and the destructor kills the child.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::poll(nullptr, 0, 10);
    }
    return std::nullopt;
}
