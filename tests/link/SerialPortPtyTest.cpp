/*
 * Runs CSerialPort on a real pseudo-terminal through a port map. Open results, exclusive use,
 * reads with real time-outs and ProbeAll are thereby checked against the operating system rather
 * than a fake. The map's other entries give one device that is no terminal and one path that does
 * not exist.
 */
#include "link/SerialPort.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ScopedPortMap.h"

#include <gtest/gtest.h>

namespace {

// COM3 is a pseudo-terminal, COM4 a device that is no terminal, COM6 a device path that does
// not exist, every other port missing.
class SerialPortPty : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pty.Ok()); }

    test::PtyPair pty;
    // The map is built from the pseudo-terminal's slave path, so pty must be declared, and thus
    // constructed, before it.
    test::ScopedPortMap map{"COM3=" + pty.SlavePath() + "\nCOM4=/dev/null\nCOM6=/dev/quendrix-no-such-device\n"};
    test::MessageBoxRecorder boxes;
    CSerialPort port;
};

constexpr int kShortTimeout = 30; // ms: the read time-outs of these tests really elapse

} // namespace

TEST_F(SerialPortPty, ResultCodesOfOpen)
{
    // COM5 has no map entry and COM6 maps to a missing path: both give 1.
    EXPECT_EQ(port.Open(5, 9600, 0, 8, 0, kShortTimeout), 1);
    EXPECT_EQ(port.Open(6, 9600, 0, 8, 0, kShortTimeout), 1) << "the map names a missing device";
    // /dev/null opens but is no terminal, so the result is 255.
    EXPECT_EQ(port.Open(4, 9600, 0, 8, 0, kShortTimeout), 255);
    ASSERT_EQ(port.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    EXPECT_EQ(port.GetPortNumber(), 3);
    CSerialPort other;
    // A second port object on the same terminal is refused with 2 (busy) while the first holds it.
    EXPECT_EQ(other.Open(3, 9600, 0, 8, 0, kShortTimeout), 2);
    EXPECT_EQ(other.IsOpen(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialPortPty, PortNumbersOutsideTheRangeLeaveAnOpenPortOpen)
{
    ASSERT_EQ(port.Open(3, 19200, 0, 8, 0, kShortTimeout), 0);
    // Port numbers 0 and 21 are refused with 255, and the port already open is left untouched.
    EXPECT_EQ(port.Open(0, 9600, 0, 8, 0, kShortTimeout), 255);
    EXPECT_EQ(port.Open(21, 9600, 0, 8, 0, kShortTimeout), 255);
    EXPECT_EQ(port.IsOpen(), 1);
    EXPECT_EQ(port.GetSettings(), (SerialSettings{3, 19200, 0, 8, 0, kShortTimeout}));
    EXPECT_EQ(port.Write("$!"), 1);
    EXPECT_EQ(pty.Receive(200), "$!");
}

TEST_F(SerialPortPty, MissingPortClosesThePortOpenBefore)
{
    ASSERT_EQ(port.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    // An in-range port with no device gives 1 and closes the port opened before, which frees the
    // terminal.
    EXPECT_EQ(port.Open(9, 9600, 0, 8, 0, kShortTimeout), 1);
    EXPECT_EQ(port.IsOpen(), 0);
    CSerialPort other;
    EXPECT_EQ(other.Open(3, 9600, 0, 8, 0, kShortTimeout), 0) << "the pseudo-terminal was released";
}

TEST_F(SerialPortPty, WritesAndReadsWithTimeOut)
{
    ASSERT_EQ(port.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    EXPECT_EQ(port.Write("$+$!"), 1);
    EXPECT_EQ(port.WriteByte('\r'), 1);
    EXPECT_EQ(pty.Receive(200), "$+$!\r");

    pty.Send("OK");
    EXPECT_EQ(port.ReadByte(), 'O');
    EXPECT_EQ(port.ReadByte(), 'K');
    // ReadByte returns kNoByte once kShortTimeout passes with nothing received.
    EXPECT_EQ(port.ReadByte(), CSerialPort::kNoByte) << "time-out";

    pty.Send("HELLO");
    char buffer[16] = {};
    // Read returns the count received, up to the buffer size.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "HELLO");
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0) << "nothing came";
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialPortPty, EmptyTextAndClosedPortWriteNothingSilently)
{
    // On a closed port both writes return 0 without a box.
    EXPECT_EQ(port.Write("$!"), 0);
    EXPECT_EQ(port.WriteByte('\r'), 0);
    ASSERT_EQ(port.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    // Empty text writes nothing and returns 0.
    EXPECT_EQ(port.Write(""), 0);
    EXPECT_EQ(pty.Receive(50), "");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SerialPortPty, ReadingOnAClosedPortShowsTheError)
{
    // A single-byte read on a closed port returns 255 and shows a box.
    EXPECT_EQ(port.ReadByte(), 255);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].text, "Error reading from serial port");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[0].icon, ui::MsgIcon::Error);
    char buffer[4];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
    EXPECT_EQ(boxes.Count(), 1) << "the multi-byte read stays silent";
}

TEST_F(SerialPortPty, ProbeAllRestoresAnOpenPort)
{
    ASSERT_EQ(port.Open(3, 19200, 0, 8, 0, 150), 0);
    std::array<std::uint8_t, CSerialPort::kPortCount> states{};
    // ProbeAll fills one state per port and leaves the open port at its own settings afterwards.
    port.ProbeAll(states);
    for (int i = 0; i < CSerialPort::kPortCount; ++i) {
        // COM3 (index 2) reads 0 (free) although this object holds it; COM4 reads 255 (no
        // terminal); every unmapped port reads 1.
        const int expected = i == 2 ? 0 : i == 3 ? 255 : 1;
        EXPECT_EQ(states[static_cast<std::size_t>(i)], expected) << "COM" << i + 1;
    }
    EXPECT_EQ(port.IsOpen(), 1);
    EXPECT_EQ(port.GetSettings(), (SerialSettings{3, 19200, 0, 8, 0, 150}));
    EXPECT_EQ(port.Write("$!"), 1);
    EXPECT_EQ(pty.Receive(200), "$!");
}

TEST_F(SerialPortPty, ProbeAllLeavesAClosedPortClosed)
{
    std::array<std::uint8_t, CSerialPort::kPortCount> states{};
    port.ProbeAll(states);
    EXPECT_EQ(states[2], 0);
    EXPECT_EQ(port.IsOpen(), 0);
    CSerialPort holder;
    ASSERT_EQ(holder.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    // With another object holding COM3, its state reads 2, and this closed port stays closed.
    port.ProbeAll(states);
    EXPECT_EQ(states[2], 2) << "a port another user holds is busy";
    EXPECT_EQ(port.IsOpen(), 0);
}
