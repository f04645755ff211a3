// A write to the simulated reader program over a pseudo-terminal, reached through the port
// map as a user would set it up: the bytes the reader logged are the bytes of the write.
#include "link/ConfigTransfer.h"
#include "link/SerialPort.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/AtomicFile.h"
#include "tests/model/readers/TestReaderModel.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// The file's content once it holds at least size bytes, waiting up to two seconds.
std::string WaitForFile(const std::string& path, std::size_t size)
{
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text = platform::ReadFileBytes(path).value_or("");
        if (text.size() >= size)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

} // namespace

TEST(EndToEndPty, TheReaderProgramHearsTheWholeWrite)
{
    if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the reader program is not built";
    test::PrivateDataFolders folders("ptywrite");
    ASSERT_TRUE(folders.Ok());
    const std::string logPath = folders.Root() + "received";
    test::ReaderProcess reader({"--log", logPath});
    ASSERT_TRUE(reader.Ok());
    test::ScopedPortMap map("COM1=" + reader.Path() + "\n");

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    CTVCConfigDoc doc;
    auto model = std::make_unique<rmtest::TestReaderModel>();
    model->beeperTone.SetValue(2, 0);
    model->standby.SetValue(30, 0);
    doc.SetMainModel(std::move(model));
    ASSERT_EQ(doc.serialPort.Open(1, 19200, 0, 8, 0, 2000), 0);

    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    transfer.SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer.Write(), 1);

    const std::string expected = "\r$+$*\r$+CP0$-\r$+BH2$-\r$+PA30$-\r";
    EXPECT_EQ(WaitForFile(logPath, expected.size()), expected);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(boxes.Count(), 0);
    doc.serialPort.Close();
}
