/*
 * Tests the termios serial device against a pseudo-terminal. The fixture writes a port map that
 * names the pty slave as COM7 and a path that does not exist as COM8, then points
 * QUENDRIX_PORT_MAP at that map, and each test plays the device on the master end. The tests cover
 * raw transfer, line settings including baud rates outside the usual list, input dropped on open,
 * how the read time-outs end a read, exclusive opening, missing ports, and a device that hangs up
 * partway through.
 */
#include "platform/PortMap.h"
#include "platform/SerialDevice.h"
#include "platform/TermiosSerialDevice.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;
using test::PtyPair;
using test::ScopedEnv;
using test::ScratchFolder;
using test::WriteText;

namespace {

std::int64_t Ms()
{
    using namespace std::chrono;
    // The steady clock is used so that changes to the wall clock cannot skew the timing checks.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A pseudo-terminal mapped to COM7 through a temporary port map.
class TermiosSerial : public ::testing::Test {
protected:
    ScratchFolder dir;
    PtyPair pty;
    // map is held by pointer so it can be created in SetUp once the map file exists. As the last
    // member, it is destroyed first.
    std::unique_ptr<ScopedEnv> map;

    void SetUp() override
    {
        WriteText(dir.File("map.ini"), "[Ports]\nCOM7=" + pty.SlavePath() + "\nCOM8=" + dir.File("nothing") + "\n");
        map = std::make_unique<ScopedEnv>("QUENDRIX_PORT_MAP", dir.File("map.ini"));
    }

    // EXPECT is used instead of ASSERT because gtest's ASSERT macros work only in functions that
    // return void. On a failed open, this returns nullptr and the caller's ASSERT_TRUE stops the
    // test.
    std::unique_ptr<ISerialDevice> OpenCom7(int timeoutMs = 50)
    {
        SerialOpenResult r = OpenSerialPort("COM7");
        EXPECT_EQ(r.status, SerialOpenStatus::Ok) << r.error;
        if (!r.device)
            return nullptr;
        EXPECT_TRUE(r.device->SetLineSettings({9600, 8, kParityNone, kStopOne}));
        EXPECT_TRUE(r.device->SetTimeouts(SerialTimeouts::Uniform(timeoutMs)));
        return std::move(r.device);
    }
};

} // namespace

TEST_F(TermiosSerial, WritesAndReadsThroughTheLine)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->Name(), "COM7");
    EXPECT_EQ(dev->Write("$!\r", 3), 3);
    EXPECT_EQ(pty.Receive(500), "$!\r");
    pty.Send("ABC\r\n");
    char buffer[16] = {};
    EXPECT_EQ(dev->Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "ABC\r\n");
    // Raw: no echo reached the other end, no CR/LF translation.
    EXPECT_EQ(pty.Receive(30), "");
    EXPECT_TRUE(dev->SetDtr(false));  // no modem lines on a pseudo-terminal: no failure
    EXPECT_TRUE(dev->SetRts(true));
    EXPECT_TRUE(dev->ClearError());
    EXPECT_TRUE(dev->Purge(kPurgeBoth));
}

TEST_F(TermiosSerial, AppliesAnyBaudAndKeepsTheLastSettings)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    // The list includes 250000 and 31250, which are not standard rates. After each one, the
    // settings read back must match.
    for (const LineSettings s : {LineSettings{110, 7, kParityEven, kStopOne}, LineSettings{115200, 8, kParityMark, kStopTwo},
                                 LineSettings{250000, 8, kParitySpace, kStopOne}, LineSettings{31250, 8, kParityOdd, kStopOne}}) {
        ASSERT_TRUE(dev->SetLineSettings(s)) << s.baud;
        LineSettings got;
        ASSERT_TRUE(dev->GetLineSettings(got));
        EXPECT_EQ(got, s);
    }
    int baud = 0;
    // Reading the rate from the descriptor itself shows that 31250, the last rate set, reached the
    // terminal and was not only remembered by the object.
    ASSERT_TRUE(GetTermiosBaud(static_cast<TermiosSerialDevice&>(*dev).Fd(), baud));
    EXPECT_EQ(baud, 31250);
    // A rate of 0 and a parity code of 5 are both rejected.
    EXPECT_FALSE(dev->SetLineSettings({0, 8, 0, 0}));
    EXPECT_FALSE(dev->SetLineSettings({9600, 8, 5, 0}));
    EXPECT_FALSE(dev->SetLineSettings({9600, 8, 0, kStopOneAndHalf})); // 1.5 only with 5 bits
    EXPECT_TRUE(dev->SetLineSettings({9600, 5, 0, kStopOneAndHalf}));
}

TEST_F(TermiosSerial, OpeningDropsWhatCameWhileClosed)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    dev.reset();
    // Bytes sent while no one has the port open wait in the pty. The 10 ms sleep lets them arrive,
    // and the reopened device must drop them, so its read times out with 0.
    pty.Send("stale");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dev = OpenCom7();
    ASSERT_TRUE(dev);
    char buffer[8];
    EXPECT_EQ(dev->Read(buffer, sizeof buffer), 0);
}

TEST_F(TermiosSerial, SingleByteReadEndsAtTheFirstByteOrTheTimeOut)
{
    auto dev = OpenCom7(50);
    ASSERT_TRUE(dev);
    char c = 0;
    auto start = Ms();
    EXPECT_EQ(dev->Read(&c, 1), 0);
    const auto waited = Ms() - start;
    // The lower bound of 45 ms leaves room for timer slack against the 50 ms time-out.
    EXPECT_GE(waited, 45);
    EXPECT_LT(waited, 1000);

    // A long time-out, so that a late sender on a busy machine still shows the
    // read ending at the byte, far before the time-out.
    ASSERT_TRUE(dev->SetTimeouts(SerialTimeouts::Uniform(10000)));
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty.Send("X");
    });
    start = Ms();
    EXPECT_EQ(dev->Read(&c, 1), 1);
    EXPECT_EQ(c, 'X');
    EXPECT_LT(Ms() - start, 5000);
    late.join();
}

TEST_F(TermiosSerial, MultiByteReadEndsAnIntervalAfterTheLastByte)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    // The gaps between the parts stay far below the interval even on a busy machine.
    SerialTimeouts t;
    // A multi-byte read ends when 250 ms pass with no new byte. The parts come about 25 ms apart,
    // so the read lasts from the first byte until at least 250 ms after the last one.
    t.readIntervalMs = 250;
    t.readTotalConstantMs = 10000;
    ASSERT_TRUE(dev->SetTimeouts(t));
    std::thread sender([&] {
        for (const char* part : {"12", "34", "56"}) {
            pty.Send(part);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });
    char buffer[64] = {};
    const auto start = Ms();
    const int n = dev->Read(buffer, sizeof buffer);
    const auto took = Ms() - start;
    sender.join();
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "123456");
    EXPECT_GE(took, 250);   // waited through the gaps, then one interval
    EXPECT_LT(took, 5000);  // and stopped long before the total limit

    // The total limit ends a read that gets nothing.
    t.readIntervalMs = 500;
    // The interval only starts counting once a byte arrives, so with nothing sent the 40 ms total
    // ends the read, well under the 400 ms bound.
    t.readTotalConstantMs = 40;
    ASSERT_TRUE(dev->SetTimeouts(t));
    const auto again = Ms();
    EXPECT_EQ(dev->Read(buffer, sizeof buffer), 0);
    EXPECT_LT(Ms() - again, 400);

    // All n bytes end it at once.
    pty.Send("abcd");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Once the 4 requested bytes are there, the read returns without waiting out the interval.
    EXPECT_EQ(dev->Read(buffer, 4), 4);
}

TEST_F(TermiosSerial, ReturnImmediatelyReadsWhatIsBuffered)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    SerialTimeouts t;
    // In this mode Read returns whatever is already buffered; with nothing buffered, it returns 0
    // at once.
    t.readIntervalMs = SerialTimeouts::kReadReturnImmediately;
    ASSERT_TRUE(dev->SetTimeouts(t));
    char buffer[8];
    const auto start = Ms();
    EXPECT_EQ(dev->Read(buffer, sizeof buffer), 0);
    EXPECT_LT(Ms() - start, 1000); // without limits any wait would be endless
}

TEST_F(TermiosSerial, SecondOpenIsBusyUntilTheFirstCloses)
{
    auto first = OpenCom7();
    ASSERT_TRUE(first);
    // Port names ignore case, so "com7" names the port already held open and is reported Busy with
    // no device.
    SerialOpenResult second = OpenSerialPort("com7");
    EXPECT_EQ(second.status, SerialOpenStatus::Busy);
    EXPECT_FALSE(second.device);
    first.reset();
    EXPECT_EQ(OpenSerialPort("COM7").status, SerialOpenStatus::Ok);
}

TEST_F(TermiosSerial, MissingPortsAreNotPresent)
{
    // COM8 is mapped to a path that does not exist, and COM21 and LPT1 are not in the map.
    EXPECT_EQ(OpenSerialPort("COM8").status, SerialOpenStatus::NotPresent); // mapped to nothing
    EXPECT_EQ(OpenSerialPort("COM21").status, SerialOpenStatus::NotPresent);
    EXPECT_EQ(OpenSerialPort("LPT1").status, SerialOpenStatus::NotPresent);
    WriteText(dir.File("plain"), "not a terminal");
    // The map is rewritten in the middle of the test and read again at the next open. A plain file
    // is there but is not a terminal, so opening it fails, while an empty entry counts as not
    // present.
    WriteText(dir.File("map.ini"), "[Ports]\nCOM9=" + dir.File("plain") + "\nCOM10=\n");
    EXPECT_EQ(OpenSerialPort("COM9").status, SerialOpenStatus::Failure);
    EXPECT_EQ(OpenSerialPort("COM10").status, SerialOpenStatus::NotPresent);
}

TEST_F(TermiosSerial, VanishingDeviceFailsTheReadInsteadOfHanging)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    SerialTimeouts t; // no limits at all: only the failure can end this read
    ASSERT_TRUE(dev->SetTimeouts(t));
    std::thread unplug([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Closing the master hangs up the line, and the blocked read must then fail with EIO.
        pty.CloseMaster();
    });
    char buffer[8];
    const auto start = Ms();
    EXPECT_EQ(dev->Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(dev->LastError(), EIO);
    EXPECT_LT(Ms() - start, 2000);
    unplug.join();
    // After the failure, writes fail as well.
    EXPECT_EQ(dev->Write("x", 1), -1);
}

TEST_F(TermiosSerial, DeviceVanishingAfterSomeBytesDeliversThemThenFails)
{
    auto dev = OpenCom7();
    ASSERT_TRUE(dev);
    // With default time-outs, the read waits for all 8 bytes. The 2 bytes that came before the
    // hang-up are returned first, and only the next read fails.
    ASSERT_TRUE(dev->SetTimeouts(SerialTimeouts{})); // waits for all 8 bytes
    std::thread unplug([&] {
        pty.Send("ab");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.CloseMaster();
    });
    char buffer[8];
    const auto start = Ms();
    EXPECT_EQ(dev->Read(buffer, sizeof buffer), 2);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(dev->Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(dev->LastError(), EIO);
    EXPECT_LT(Ms() - start, 5000);
    unplug.join();
}
