#pragma once
// A pseudo-terminal pair for tests: the far end (master) is driven directly, the device
// (slave) path is what the port under test opens.
#include <chrono>
#include <string>
#include <vector>

class PtyPair {
public:
    PtyPair();  // throws std::runtime_error
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& DevicePath() const { return path_; }
    void Write(const std::vector<unsigned char>& bytes);
    // Reads until count bytes have come or the time is up; returns what came.
    std::vector<unsigned char> Read(std::size_t count, std::chrono::milliseconds timeout);
    void CloseMaster();

private:
    int master_ = -1;
    std::string path_;
};
