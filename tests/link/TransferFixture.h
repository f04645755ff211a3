#pragma once

#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/FakeSerialDevice.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One document per test in private data and settings folders, its port open on the fake
// COM1, the test clock installed, message boxes recorded, and an engine with its own log
// and sheet.
class TransferFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CSerialPort& Port() { return doc->serialPort; }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com1 = backend.AddPort("COM1");
    std::unique_ptr<CTVCConfigDoc> doc;
    std::string log;
    std::vector<std::string> sheet;
    std::unique_ptr<CConfigTransfer> transfer;
    std::string folder;

private:
    std::optional<test::PrivateDataFolders> folders;
};
