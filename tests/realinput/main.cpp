// The real-input suite's entry: one X server for the test process, used by Qt's xcb platform.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "XServer.h"

namespace {

class XServerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<TXServer>();
        setenv("DISPLAY", server_->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("QT_IM_MODULE");
    }
    // The server is left running: Qt keeps its connection to the end of the process, and
    // the server ends with the process.
    void TearDown() override { server_.release(); }

private:
    std::unique_ptr<TXServer> server_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new XServerEnvironment);
    const int result = RUN_ALL_TESTS();
    std::fflush(nullptr);
    // Past this point Qt would notice the server going away and end the process with an error.
    _exit(result);
}
