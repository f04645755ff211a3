/*
 * Drives the fake serial backend. While a FakeSerialBackend is alive, GetSerialBackend returns it,
 * OpenSerialPort finds the ports added to it, and the handle AddPort returns lets the test inspect
 * and script each port. A port records line settings, timeouts, control lines and written bytes,
 * and answers complete lines through a responder. It can also act busy, fail to open, vanish,
 * limit writes or make reads wait for another thread. An empty read passes its timeout on the test
 * clock instead of sleeping.
 */
#include "platform/FakeSerialDevice.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>
#include <thread>

using namespace platform;

TEST(FakeSerial, SeesExactLineSettingsAndTimeOuts)
{
    FakeSerialBackend backend;
    auto port = backend.AddPort("COM3");
    // The port was added as "COM3" and is found as "com3", so the name matches regardless of
    // letter case.
    auto r = OpenSerialPort("com3");
    ASSERT_EQ(r.status, SerialOpenStatus::Ok);
    EXPECT_TRUE(port->IsOpen());
    ASSERT_TRUE(r.device->SetLineSettings({19200, 7, kParityEven, kStopTwo}));
    ASSERT_TRUE(r.device->SetLineSettings({9600, 8, kParityNone, kStopOne}));
    ASSERT_TRUE(r.device->SetTimeouts(SerialTimeouts::Uniform(2000)));
    EXPECT_EQ(port->SettingsHistory(),
              (std::vector<LineSettings>{{19200, 7, kParityEven, kStopTwo}, {9600, 8, kParityNone, kStopOne}}));
    // Uniform(2000) sets both the read interval and the total constant to 2000 ms.
    EXPECT_EQ(port->Timeouts().readIntervalMs, 2000u);
    EXPECT_EQ(port->Timeouts().readTotalConstantMs, 2000u);
    EXPECT_TRUE(port->Dtr());
    EXPECT_TRUE(port->Rts());
    // Nine data bits are refused with false.
    EXPECT_FALSE(r.device->SetLineSettings({9600, 9, 0, 0}));
    r.device.reset();
    // Destroying the device closes the port.
    EXPECT_FALSE(port->IsOpen());
}

TEST(FakeSerial, AnswersLinesAndRecordsWrites)
{
    FakeSerialBackend backend;
    auto port = backend.AddPort("COM1");
    port->SetLineResponder([](const std::string& line) { return line == "$+$!" ? std::string("READER\r\n") : ""; });
    auto dev = OpenSerialPort("COM1").device;
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->Write("$+$!", 4), 4);
    // The responder only sees a line once its CR is written, so no answer is pending yet.
    EXPECT_EQ(port->PendingInput(), 0u); // not before the CR
    EXPECT_EQ(dev->Write("\r", 1), 1);
    char buffer[32];
    const int n = dev->Read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), "READER\r\n");
    EXPECT_EQ(port->Written(), "$+$!\r");
}

TEST(FakeSerial, EmptyReadPassesItsTimeOutOnTheClockNotAsASleep)
{
    test::TestClock clock;
    FakeSerialBackend backend;
    backend.AddPort("COM2");
    auto dev = OpenSerialPort("COM2").device;
    dev->SetTimeouts(SerialTimeouts::Uniform(2000));
    const auto start = clock.NowMs();
    char c;
    // With no data, Read returns 0 only after the whole 2000 ms timeout has passed on the test
    // clock, and that time is not recorded as a sleep.
    EXPECT_EQ(dev->Read(&c, 1), 0);
    EXPECT_EQ(clock.NowMs() - start, 2000);
    EXPECT_TRUE(clock.Sleeps().empty());
}

TEST(FakeSerial, OpenOutcomesAndFaults)
{
    FakeSerialBackend backend;
    auto port = backend.AddPort("COM4");
    EXPECT_EQ(OpenSerialPort("COM5").status, SerialOpenStatus::NotPresent);
    port->SetBusy(true);
    EXPECT_EQ(OpenSerialPort("COM4").status, SerialOpenStatus::Busy);
    port->SetBusy(false);
    // FailOpen sets the errno the next open fails with, and 0 turns the failure off again.
    port->FailOpen(EACCES);
    auto failed = OpenSerialPort("COM4");
    EXPECT_EQ(failed.status, SerialOpenStatus::Failure);
    EXPECT_EQ(failed.error, EACCES);
    port->FailOpen(0);

    auto dev = OpenSerialPort("COM4").device;
    ASSERT_TRUE(dev);
    EXPECT_EQ(OpenSerialPort("COM4").status, SerialOpenStatus::Busy); // already open
    // Writes are capped at two bytes, so a four-byte write reports 2.
    port->LimitWrites(2);
    EXPECT_EQ(dev->Write("abcd", 4), 2);
    // Once the port vanishes, reads and writes give -1 with EIO. After the device is closed, the
    // port is no longer found.
    port->Vanish();
    char c;
    EXPECT_EQ(dev->Read(&c, 1), -1);
    EXPECT_EQ(dev->Write("x", 1), -1);
    EXPECT_EQ(dev->LastError(), EIO);
    dev.reset();
    EXPECT_EQ(OpenSerialPort("COM4").status, SerialOpenStatus::NotPresent);
}

TEST(FakeSerial, RealTimeReadsWaitForAnotherThread)
{
    FakeSerialBackend backend;
    auto port = backend.AddPort("COM6");
    // A read now waits for data fed from another thread, up to the 5000 ms timeout.
    port->SetRealTimeReads(true);
    auto dev = OpenSerialPort("COM6").device;
    dev->SetTimeouts(SerialTimeouts::Uniform(5000));
    // The feeder runs alongside the blocking Read below, and the join afterwards makes sure it has
    // finished before port and backend go away.
    std::thread feeder([&] { port->Feed("Z"); });
    char c = 0;
    EXPECT_EQ(dev->Read(&c, 1), 1);
    EXPECT_EQ(c, 'Z');
    feeder.join();
}

TEST(FakeSerial, BackendRestoresThePreviousOne)
{
    ISerialBackend* real = &GetSerialBackend();
    {
        FakeSerialBackend outer;
        {
            FakeSerialBackend inner;
            EXPECT_EQ(&GetSerialBackend(), &inner);
        }
        EXPECT_EQ(&GetSerialBackend(), &outer);
    }
    EXPECT_EQ(&GetSerialBackend(), real);
}
