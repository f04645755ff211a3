/*
 * Tests the frame builders and the frame parser. Serial command strings are compared byte for
 * byte, and HID frames are encoded into fixed-length report buffers. Device input reports are
 * parsed into typed frames, and malformed reports must throw a FrameException with a specific
 * message.
 */
#include "loader/frames/FrameException.h"
#include "loader/frames/OVBFrame.h"
#include "loader/frames/SerialFrames.h"

#include <gtest/gtest.h>

#include <vector>

using namespace FramesNamespace;

namespace {

// Each value becomes one char, so zero bytes and values of 80h and above survive inside the
// string.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// A zero-filled report of the given length with head at the front; head must not be longer than
// length.
std::vector<std::uint8_t> Report(std::initializer_list<int> head, int length = kInputReportLength)
{
    std::vector<std::uint8_t> r(static_cast<std::size_t>(length), 0);
    std::size_t i = 0;
    for (int v : head)
        r[i++] = static_cast<std::uint8_t>(v);
    return r;
}

// Returns the exception text, or "" if parsing succeeded; the parsed frame is discarded.
std::string ParseError(const std::vector<std::uint8_t>& report)
{
    try {
        ParseInputReport(report.data(), static_cast<int>(report.size()));
    } catch (const FrameException& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(SerialFrames, CommandsAndDataFrameLayout)
{
    EXPECT_EQ(SerialEchoFrame(), "Ei\r");
    EXPECT_EQ(SerialEndFrame(), "El\r");
    EXPECT_EQ(SerialSpeedFrame(0x19), Bytes({'E', 'j', 0x19, 0x0D}));
    EXPECT_EQ(SerialJoinFrame(0x4D31), Bytes({'E', 'm', 0x4D, 0x31, 0x0D}));

    const std::uint8_t data[] = {0x10, 0xFF, 0x2B};
    const std::string frame = SerialDataFrame(0x80100, data, 3);
    // Length and address little-endian; the checksum sums length, address and data.
    const std::uint32_t sum = 3 + 0x00 + 0x00 + 0x01 + 0x08 + 0x00 + 0x10 + 0xFF + 0x2B;
    // Layout: 'Ek', 2 length bytes, 4 address bytes, data, 4 checksum bytes, CR. Worked sum:
    // 3+1+8+10h+FFh+2Bh = 146h, giving checksum bytes 46h, 01h, 0, 0.
    EXPECT_EQ(frame, Bytes({'E', 'k', 3, 0, 0x00, 0x01, 0x08, 0x00, 0x10, 0xFF, 0x2B, static_cast<int>(sum & 0xFF),
                            static_cast<int>(sum >> 8), 0, 0, 0x0D}));
    EXPECT_EQ(DataChecksum(3, 0x80100, data), sum);

    std::vector<std::uint8_t> block(2048, 0xFF);
    // 13 bytes of overhead: 2 command, 2 length, 4 address, 4 checksum, 1 CR. A length of 2048
    // adds 08h to its checksum.
    EXPECT_EQ(SerialDataFrame(0xFF800, block.data(), 2048).size(), 2048u + 13);
    // The sum wraps modulo 2^32 only far beyond a block; 2048 bytes of FFh stay exact.
    EXPECT_EQ(DataChecksum(2048, 0, block.data()), 2048u * 255 + 8);
}

TEST(HidFrames, EncodeIntoReports)
{
    std::vector<std::uint8_t> feature(kFeatureReportLength, 0xAA);
    OVBHostJoinFrame(0x4D31).encode(feature.data(), kFeatureReportLength);
    // Report ID 0, then 'E','m', PID high byte, low byte, CR; every byte of the buffer is
    // overwritten.
    EXPECT_EQ(feature, (std::vector<std::uint8_t>{0, 'E', 'm', 0x4D, 0x31, 0x0D}));
    OVBHostInfoFrame(0x1207).encode(feature.data(), kFeatureReportLength);
    // Only the PID's low byte 07h goes in, and the byte after CR is zeroed.
    EXPECT_EQ(feature, (std::vector<std::uint8_t>{0, 'E', 'o', 0x07, 0x0D, 0}));

    std::vector<std::uint8_t> data(2048, 0x55);
    std::vector<std::uint8_t> out(kDataReportLength, 0xAA);
    OVBHostDataFrame(0x80000, 2048, data.data()).encode(out.data(), kDataReportLength);
    EXPECT_EQ(out.back(), 0x0D);
    EXPECT_EQ(out[3], 0x00);
    EXPECT_EQ(out[4], 0x08);
    // One byte less data leaves the last report byte zero and moves CR back by one.
    OVBHostDataFrame(0x80000, 2047, data.data()).encode(out.data(), kDataReportLength);
    EXPECT_EQ(out.back(), 0);
    EXPECT_EQ(out[kDataReportLength - 2], 0x0D);

    // A length past the buffer is cut, never copied past it.
    EXPECT_EQ(OVBHostDataFrame(0, 5000, data.data()).length(), 2048);
}

// Each frame type throws, naming itself, when the buffer is one byte short of what it needs.
TEST(HidFrames, ReportTooShortNamesTheFrame)
{
    std::uint8_t small[16] {};
    const struct {
        const OVBHostFrame* frame;
        int length;
        const char* text;
    } cases[] = {
        {new OVBHostEchoFrame, 3, "Output Report Too Short for Echo Frame"},
        {new OVBHostEndFrame, 3, "Output Report Too Short for End Frame"},
        {new OVBHostRejectFrame, 3, "Output Report Too Short for Reject Frame"},
        {new OVBHostInfoFrame(1), 4, "Output Report Too Short for Info Frame"},
        {new OVBHostJoinFrame(1), 5, "Output Report Too Short for Join Frame"},
        {new OVBHostDataFrame(0, 1, small), 10, "Output Report Too Short for Data Frame"},
    };
    for (const auto& c : cases) {
        // Owns the frame created in the table, so it is freed at the end of each iteration.
        std::unique_ptr<const OVBHostFrame> frame(c.frame);
        try {
            frame->encode(small, static_cast<std::uint16_t>(c.length));
            ADD_FAILURE() << c.text;
        } catch (const FrameException& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        // One byte more is enough, so the table's lengths sit exactly one below each frame's
        // minimum.
        EXPECT_TRUE(frame->encode(small, static_cast<std::uint16_t>(c.length + 1)));
    }
}

TEST(HidFrames, ParseInputReports)
{
    // Report ID 0, 'L', 'B', then PID 4DB1h high byte first and CR; the rest is zero padding.
    const auto echo = Report({0, 'L', 'B', 0x4D, 0xB1, 0x0D});
    auto frame = ParseInputReport(echo.data(), static_cast<int>(echo.size()));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->frameType(), DeviceNewEcho);
    EXPECT_EQ(static_cast<OVBDeviceNewEchoFrame&>(*frame).pid(), 0x4DB1);

    const struct {
        int code;
        int type;
    } plain[] = {{3, DeviceEtx},     {6, DeviceAck},     {7, DeviceRejectAck},     {0x15, DeviceNack},
                 {0x21, DeviceSgn1}, {0x22, DeviceSgn2}, {0x23, DeviceLowBatt}, {0x41, DeviceEcho}};
    for (const auto& p : plain) {
        const auto r = Report({0, 'L', p.code, 0x0D});
        EXPECT_EQ(ParseInputReport(r.data(), 65)->frameType(), p.type);
    }

    // 'L', '3', 60 'a' bytes, a zero at 63 and CR at 64.
    auto info = Report({0, 'L', '3'});
    for (int i = 0; i < 60; ++i)
        info[3 + static_cast<std::size_t>(i)] = 'a';
    info[63] = 0;
    info[64] = 0x0D;
    frame = ParseInputReport(info.data(), 65);
    ASSERT_EQ(frame->frameType(), DeviceInfo);
    // 61 is the 60 text bytes plus their zero terminator; replacing the zero with 'a' below makes
    // the frame invalid.
    EXPECT_EQ(static_cast<OVBDeviceInfoFrame&>(*frame).length(), 61);
    info[63] = 'a';
    EXPECT_EQ(ParseError(info), "Not correct Info Frame");

    EXPECT_EQ(ParseError(Report({0, 'L', 'A', 0})), "Not correct End Character");
    // A well-framed report with an unknown code yields nullptr rather than an exception.
    EXPECT_EQ(ParseInputReport(Report({0, 'L', 'Z', 0x0D}).data(), 65), nullptr);
    EXPECT_EQ(ParseError(Report({0, 'X'})), "Not correct Start Character");
    EXPECT_EQ(ParseError(Report({1, 'L', 6, 0x0D})), "Not correct Report ID (only 0 supported)");
    EXPECT_EQ(ParseError(Report({0, 'L', 6, 0x0D, 0}, 5)), "Input Report Too Short");
}
