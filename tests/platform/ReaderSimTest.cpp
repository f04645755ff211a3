/*
 * Runs the reader simulator as a child process, maps COM2 to the terminal device it exposes, and
 * talks to it through the real serial backend. The identity query must get the identity line back
 * and an unknown command must get silence. Once the port and the child's input are closed, the
 * child must exit with status 0, having logged both commands byte for byte and in order.
 */
#include "platform/SerialDevice.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace platform;
using test::ReadText;
using test::ScratchFolder;

TEST(ReaderSim, AnswersTheIdentityQueryThroughTheTerminalDevice)
{
    ScratchFolder dir;
    const std::string log = dir.File("reader.log");
    test::ReaderProcess reader({"--identity", "QX READER 2.05", "--log", log});
    const std::string path = reader.Path();
    // The port map needs a device path: rfind with position 0 matches only at the start, so this
    // checks the path begins with "/dev/".
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;

    test::ScopedPortMap map("COM2=" + path + "\n");
    SetSerialBackend(nullptr); // the real terminal backend
    auto r = OpenSerialPort("COM2");
    ASSERT_EQ(r.status, SerialOpenStatus::Ok) << r.error;
    ASSERT_TRUE(r.device->SetLineSettings({9600, 8, kParityNone, kStopOne}));
    // The answer may be slow to start on a busy machine; it ends 100 ms after its last byte.
    SerialTimeouts answerTimeouts;
    answerTimeouts.readIntervalMs = 100;
    answerTimeouts.readTotalConstantMs = 5000;
    ASSERT_TRUE(r.device->SetTimeouts(answerTimeouts));

    // Write returns the count of bytes written, and 5 is the length of "$+$!\r".
    ASSERT_EQ(r.device->Write("$+$!\r", 5), 5);
    char buffer[64];
    const int n = r.device->Read(buffer, sizeof buffer);
    // A failed Read returns a negative count, so n is clamped to 0 before it is used as a string
    // length.
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "QX READER 2.05\r\n");

    // Unknown commands get no answer.
    ASSERT_TRUE(r.device->SetTimeouts(SerialTimeouts::Uniform(100)));
    ASSERT_EQ(r.device->Write("ZZ9\r", 4), 4);
    // With a uniform 100 ms time-out, a read that gets no byte returns 0 instead of waiting.
    EXPECT_EQ(r.device->Read(buffer, sizeof buffer), 0);

    // The device is released and the child's input closed before Wait, so the child can finish and
    // report its exit status.
    r.device.reset();
    reader.CloseInput();
    const int status = reader.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The log records the unanswered command too, so the silence comes from the simulator and not
    // from a lost write.
    EXPECT_EQ(ReadText(log), "$+$!\rZZ9\r");
}
