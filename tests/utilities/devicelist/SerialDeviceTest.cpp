/*
 * Checks the serial port wrapper against a fake backend that offers only COM2 and COM5. The tests
 * cover opening with the given line settings and one timeout, the result codes for busy, absent,
 * out-of-range and unsettable ports, probing one port or every port, and the error boxes shown
 * when a write or read fails. The fixture gives each test a fresh backend, fresh ports and a fresh
 * box recorder, so no state passes between tests.
 */
#include "platform/FakeSerialDevice.h"
#include "tests/support/MessageBoxRecorder.h"
#include "utilities/devicelist/SerialDevice.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

class SerialDeviceTest : public ::testing::Test {
protected:
    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com2 = backend.AddPort("COM2");
    std::shared_ptr<platform::FakeSerialPort> com5 = backend.AddPort("COM5");
    test::MessageBoxRecorder boxes;
    // Declared last, so it is destroyed first, while the fake ports it may still hold are alive.
    CSerialDevice port;
};

} // namespace

TEST_F(SerialDeviceTest, OpensAtTheFourSettingsWithOneTimeOut)
{
    // Open takes the port number, baud rate, two line values in swapped order, a third line value
    // and the timeout; the fake records them as LineSettings.
    ASSERT_EQ(port.Open(2, 9600, 0, 8, 0, 2000), CSerialDevice::kOpened);
    EXPECT_EQ(com2->Settings(), (platform::LineSettings{9600, 8, 0, 0}));
    // The single timeout argument is applied to every timeout field alike.
    EXPECT_EQ(com2->Timeouts(), platform::SerialTimeouts::Uniform(2000));
    EXPECT_EQ(port.IsOpen(), 1);
    EXPECT_EQ(port.GetSettings(), (CSerialDevice::Settings{2, 9600, 0, 8, 0, 2000}));
    // The next open closes the port first.
    ASSERT_EQ(port.Open(5, 19200, 2, 7, 2, 500), CSerialDevice::kOpened);
    EXPECT_FALSE(com2->IsOpen());
    EXPECT_EQ(com5->Settings(), (platform::LineSettings{19200, 7, 2, 2}));
}

TEST_F(SerialDeviceTest, OpenOutcomes)
{
    com5->SetBusy(true);
    // Port numbers 0 and 156 fall outside the accepted range and give kOtherFailure, while 155
    // lies inside it and gives kNotPresent because no such port exists.
    EXPECT_EQ(port.Open(0, 9600, 0, 8, 0, 2000), CSerialDevice::kOtherFailure);
    EXPECT_EQ(port.Open(156, 9600, 0, 8, 0, 2000), CSerialDevice::kOtherFailure);
    EXPECT_EQ(port.Open(5, 9600, 0, 8, 0, 2000), CSerialDevice::kBusy);
    EXPECT_EQ(port.Open(7, 9600, 0, 8, 0, 2000), CSerialDevice::kNotPresent);
    EXPECT_EQ(port.Open(155, 9600, 0, 8, 0, 2000), CSerialDevice::kNotPresent) << "no COM155 on this system";
    com2->FailLineSettings(true);
    EXPECT_EQ(port.Open(2, 9600, 0, 8, 0, 2000), CSerialDevice::kOtherFailure);
    // A port whose settings fail is closed again, and the wrapper reports itself closed.
    EXPECT_FALSE(com2->IsOpen()) << "a port that cannot be set is closed again";
    EXPECT_EQ(port.IsOpen(), 0);
    EXPECT_EQ(com2->OpenCount() + com5->OpenCount(), 1);
    // Open failures are reported only by their result code, never by a box.
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialDeviceTest, ProbeTellsTheTruthAndHoldsNoPort)
{
    com5->SetBusy(true);
    backend.AddPort("COM9")->FailOpen(EACCES);
    ASSERT_EQ(port.Open(2, 9600, 0, 8, 0, 2000), CSerialDevice::kOpened);
    // Probing the port the wrapper holds reports it as openable, closes it, and leaves the wrapper
    // closed.
    EXPECT_EQ(port.ProbePort(2), CSerialDevice::kOpened);
    EXPECT_FALSE(com2->IsOpen()) << "the probe closed what it opened";
    EXPECT_EQ(port.IsOpen(), 0);
    EXPECT_EQ(port.ProbePort(5), CSerialDevice::kBusy);
    // A port that exists but refuses this user counts as busy, not absent.
    EXPECT_EQ(port.ProbePort(9), CSerialDevice::kBusy) << "there, but refused to this user";
    EXPECT_EQ(port.ProbePort(3), CSerialDevice::kNotPresent);
}

TEST_F(SerialDeviceTest, ProbeAllCoversEveryPortAndReopensTheOpenOne)
{
    com5->SetBusy(true);
    ASSERT_EQ(port.Open(2, 4800, 1, 7, 2, 300), CSerialDevice::kOpened);
    // Entries are indexed by port number minus one, so states[1] is COM2 and states[154] is
    // COM155. Filling with 99 first shows that each checked entry was written.
    std::array<std::uint8_t, CSerialDevice::kPortCount> states{};
    states.fill(99);
    port.ProbeAll(states);
    EXPECT_EQ(states[1], CSerialDevice::kOpened);
    EXPECT_EQ(states[4], CSerialDevice::kBusy);
    EXPECT_EQ(states[0], CSerialDevice::kNotPresent);
    EXPECT_EQ(states[154], CSerialDevice::kNotPresent);
    EXPECT_EQ(port.IsOpen(), 1);
    EXPECT_TRUE(com2->IsOpen());
    // Reopened with the same values: Open(2, 4800, 1, 7, 2, 300) gives LineSettings{4800, 7, 1,
    // 2}, with the third and fourth arguments swapped.
    EXPECT_EQ(com2->Settings(), (platform::LineSettings{4800, 7, 1, 2}));
    EXPECT_EQ(port.GetSettings(), (CSerialDevice::Settings{2, 4800, 1, 7, 2, 300}));
}

TEST_F(SerialDeviceTest, WriteAndReadFailuresShowTheirBoxes)
{
    // Writing while closed returns false and raises no box; an empty write also fails without a
    // box.
    EXPECT_FALSE(port.Write("$!")) << "closed: nothing, silently";
    EXPECT_EQ(boxes.Count(), 0);
    ASSERT_EQ(port.Open(2, 9600, 0, 8, 0, 2000), CSerialDevice::kOpened);
    EXPECT_FALSE(port.Write(""));
    // Only 3 bytes of the 6-byte string get through, and the box gives that count; -1 lifts the
    // limit again.
    com2->LimitWrites(3);
    EXPECT_FALSE(port.Write("\r$+$!\r"));
    com2->LimitWrites(-1);
    EXPECT_TRUE(port.Write("\r$+$!\r"));
    // After the port vanishes, the read returns kNoByte with a box, and the next write fails with
    // EIO, which its box shows as both the number and the system's text.
    com2->Vanish();
    EXPECT_EQ(port.ReadByte(), CSerialDevice::kNoByte);
    EXPECT_FALSE(port.Write("x"));
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Boxes()[0].text, "Error Writing data on Seial Device, Num Byte 3");
    EXPECT_EQ(boxes.Boxes()[1].text, "Error reading from serial port");
    EXPECT_EQ(boxes.Boxes()[2].text,
              "Error Writing data on Seial Device, Error: " + std::to_string(EIO) + " (Input/output error)");
    for (const ui::MessageRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.icon, ui::MsgIcon::Error);
    }
}
