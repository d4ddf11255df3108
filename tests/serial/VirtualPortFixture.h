#pragma once
// A virtual device attached as COM7 for tests of the port driver and of TComm.
#include <gtest/gtest.h>

#include <memory>

#include "win32/Serial.h"
#include "win32/VirtualSerial.h"

class VirtualPortFixture : public ::testing::Test {
protected:
    static constexpr int kPort = 7;
    void SetUp() override { win32::AttachVirtualSerial(kPort, device); }
    void TearDown() override { win32::DetachVirtualSerial(kPort); }

    std::shared_ptr<win32::VirtualSerialDevice> device = std::make_shared<win32::VirtualSerialDevice>();
};
