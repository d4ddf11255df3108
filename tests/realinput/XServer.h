#pragma once
// An X server of the test's own (Xvfb on a display number it picks itself, since other
// suites run at the same time), which the toolkit then uses as a user's desktop would.
#include <sys/types.h>

#include <string>

class TXServer {
public:
    // Starts Xvfb with a 1280x1024 true colour screen; throws when it does not come up.
    TXServer();
    // Stops the server. Call only once no X client of this process needs it any more.
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    const std::string& Display() const { return display_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};
