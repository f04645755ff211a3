#pragma once

#include "model/document/TVCConfigDoc.h"
#include "platform/FakeSerialDevice.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

// The windows that scan for a reader: a document over a device database of a reader, a
// cradle and its gun, twenty fake ports COM1..COM20, the test clock and recorded boxes.
class ScanWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<platform::FakeSerialPort> Com(int n) { return ports[static_cast<std::size_t>(n - 1)]; }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    platform::FakeSerialBackend backend;
    std::array<std::shared_ptr<platform::FakeSerialPort>, 20> ports;
    std::unique_ptr<CTVCConfigDoc> doc;

private:
    std::optional<test::PrivateDataFolders> folders;
};
