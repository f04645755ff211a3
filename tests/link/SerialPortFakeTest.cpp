/*
 * Drives CSerialPort against the fake serial backend through its one port, COM4. It covers exact
 * line settings and time-outs reaching the device, Open's result codes and in-place
 * reconfiguration. It also covers write and read failures reported as message boxes, and saved
 * settings. Each test checks the fake device's state as well as the port object's own view.
 */
#include "link/SerialPort.h"
#include "platform/FakeSerialDevice.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cerrno>
#include <gtest/gtest.h>

using platform::FakeSerialBackend;
using platform::LineSettings;
using platform::SerialTimeouts;

namespace {

struct LineCase {
    // The fields are in the order Open takes them after the port number.
    int baud, parity, dataBits, stopBits, timeout;
};

class SerialPortFake : public ::testing::Test {
protected:
    FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com4 = backend.AddPort("COM4");
    test::MessageBoxRecorder boxes;
    CSerialPort port;
};

} // namespace

TEST_F(SerialPortFake, AppliesExactLineSettingsAndTimeOuts)
{
    const LineCase cases[] = {
        {9600, 0, 8, 0, 2000},   // the reader's usual line
        {1200, 3, 7, 2, 500},    // mark parity, 7 data bits, two stop bits
        {19200, 4, 7, 0, 5000},  // space parity
        {110, 1, 8, 2, 100},     // odd
        {115200, 2, 7, 0, 50},   // even
    };
    // Open is called again on the already open port for each case, with no Close between.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.baud);
        ASSERT_EQ(port.Open(4, c.baud, c.parity, c.dataBits, c.stopBits, c.timeout), 0);
        // LineSettings puts data bits before parity, unlike Open's arguments.
        EXPECT_EQ(com4->Settings(), (LineSettings{c.baud, c.dataBits, c.parity, c.stopBits}));
        // The single time-out value is applied uniformly.
        EXPECT_EQ(com4->Timeouts(), SerialTimeouts::Uniform(c.timeout));
        EXPECT_TRUE(com4->Dtr());
        EXPECT_TRUE(com4->Rts());
        EXPECT_EQ(port.GetSettings(), (SerialSettings{4, c.baud, c.parity, c.dataBits, c.stopBits, c.timeout}));
        EXPECT_EQ(port.IsOpen(), 1);
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialPortFake, ConfigureChangesTheOpenPortInPlace)
{
    ASSERT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 0);
    // Configure returns 1 on success where Open returns 0. The device is not reopened, so its open
    // count stays 1.
    EXPECT_EQ(port.Configure(38400, 2, 7, 2, 5000), 1);
    EXPECT_EQ(com4->Settings(), (LineSettings{38400, 7, 2, 2}));
    EXPECT_EQ(com4->OpenCount(), 1);
    EXPECT_EQ(port.GetSettings(), (SerialSettings{4, 38400, 2, 7, 2, 5000}));
}

TEST_F(SerialPortFake, OpenOutcomes)
{
    // Result codes are 1 for a port with no device, 2 for a busy one, and 255 for other failures.
    EXPECT_EQ(port.Open(7, 9600, 0, 8, 0, 2000), 1) << "no such port";
    com4->SetBusy(true);
    EXPECT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 2);
    com4->SetBusy(false);
    com4->FailOpen(EACCES);
    EXPECT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 255);
    com4->FailOpen(0);
    com4->FailLineSettings(true);
    // Rejected line settings also give 255, after the device was opened.
    EXPECT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 255);
    EXPECT_EQ(port.IsOpen(), 0);
    EXPECT_FALSE(com4->IsOpen()) << "a failed configuration closes the device";
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialPortFake, FailedConfigureClosesTheOpenPort)
{
    ASSERT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 0);
    com4->FailLineSettings(true);
    // Failure returns 0 and closes both the port object and the device.
    EXPECT_EQ(port.Configure(19200, 0, 8, 0, 2000), 0);
    EXPECT_EQ(port.IsOpen(), 0);
    EXPECT_FALSE(com4->IsOpen());
}

TEST_F(SerialPortFake, ShortWriteShowsTheCountAndKeepsThePortOpen)
{
    ASSERT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 0);
    // The device accepts only three bytes of each write.
    com4->LimitWrites(3);
    // A short write returns 0 and its box reports the count written. The port stays open, and the
    // bytes that got through remain written.
    EXPECT_EQ(port.Write("$+$*"), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].text, "Error Writing data on Seial Device, Num Byte 3");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[0].icon, ui::MsgIcon::Error);
    EXPECT_EQ(port.IsOpen(), 1);
    EXPECT_EQ(com4->Written(), "$+$");

    com4->LimitWrites(0);
    // With LimitWrites(0) the single byte is not written: the result is 0 and the box gives a
    // count of 0.
    EXPECT_EQ(port.WriteByte('\r'), 0);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Boxes()[1].text, "Error Writing data on Seial Device, Num Byte 0");
    EXPECT_EQ(boxes.Boxes()[1].caption, "Error");
}

TEST_F(SerialPortFake, FailedWriteAndReadOnAVanishedDevice)
{
    ASSERT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 0);
    com4->Vanish();
    // On a vanished device each write fails with EIO; the error's number and system text end the
    // box's message.
    EXPECT_EQ(port.Write("$!"), 0);
    EXPECT_EQ(port.WriteByte('\r'), 0);
    EXPECT_EQ(port.ReadByte(), 255);
    ASSERT_EQ(boxes.Count(), 3);
    const std::string writeError =
        "Error Writing data on Seial Device, Error: " + std::to_string(EIO) + " (Input/output error)";
    EXPECT_EQ(boxes.Boxes()[0].text, writeError);
    EXPECT_EQ(boxes.Boxes()[1].text, writeError);
    EXPECT_EQ(boxes.Boxes()[2].text, "Error reading from serial port");
    char buffer[8];
    // The multi-byte Read returns 0 on the vanished device.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
}

TEST_F(SerialPortFake, DataByteFFReadsLikeATimeOut)
{
    ASSERT_EQ(port.Open(4, 9600, 0, 8, 0, 2000), 0);
    com4->Feed("\x41\xFF");
    EXPECT_EQ(port.ReadByte(), 0x41);
    // A received 0xFF comes back as kNoByte, the same value a time-out gives, and no box is shown.
    EXPECT_EQ(port.ReadByte(), CSerialPort::kNoByte);
    EXPECT_EQ(port.ReadByte(), CSerialPort::kNoByte); // nothing left: time-out, no message
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialPortFake, SaveRestoreAndReopen)
{
    ASSERT_EQ(port.Open(4, 19200, 2, 7, 2, 300), 0);
    // Records the open settings; the next Open changes the port but not this record.
    port.SaveSettings();
    ASSERT_EQ(port.Open(4, 9600, 0, 8, 0, 5000), 0);
    // RestoreSettings copies the record back into the port object's settings only.
    port.RestoreSettings();
    EXPECT_EQ(port.GetSettings(), (SerialSettings{4, 19200, 2, 7, 2, 300}));
    EXPECT_EQ(com4->Settings().baud, 9600) << "restoring the record does not touch the device";
    // Reopen applies the saved settings, time-out included, to the device.
    EXPECT_EQ(port.Reopen(port.GetSavedSettings()), 0);
    EXPECT_EQ(com4->Settings(), (LineSettings{19200, 7, 2, 2}));
    EXPECT_EQ(com4->Timeouts(), SerialTimeouts::Uniform(300));
}

TEST_F(SerialPortFake, ClosingTwiceAndDestroyingAnOpenPort)
{
    {
        // Leaving the scope destroys the port object, which closes the device.
        CSerialPort scoped;
        ASSERT_EQ(scoped.Open(4, 9600, 0, 8, 0, 2000), 0);
        EXPECT_TRUE(com4->IsOpen());
    }
    EXPECT_FALSE(com4->IsOpen());
    port.Close();
    // A second Close on a closed port leaves it closed.
    port.Close();
    EXPECT_EQ(port.IsOpen(), 0);
}
