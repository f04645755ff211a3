/*
 * Builds the HID output reports of the host frames and turns device input reports into frame
 * objects. Each host encoder fills a field buffer and hands it to EncodeHost, which checks the
 * report length, zeroes the report and lays out report ID 0, "E", the command letter, the fields
 * and CR. ParseInputReport checks the report ID and start byte, picks the frame class by the
 * answer code in byte 2, and checks for CR where that code's fields end. Malformed reports throw
 * FrameException; an unknown code gives null.
 */
#include "loader/frames/OVBFrame.h"

#include "loader/frames/FrameException.h"

#include <algorithm>
#include <cstring>

namespace FramesNamespace {
namespace {

// Writes report ID 0, "E", the letter and fields, CR and zero padding.
bool EncodeHost(std::uint8_t* report, std::uint16_t reportLength, std::uint8_t letter, const std::uint8_t* fields,
                int fieldCount, const char* tooShort)
{
    // The count is report ID, "E" and letter, the fields, then CR. A join frame needs 1 + 2 + 2 +
    // 1 = 6 bytes, so it just fits a 6-byte feature report.
    const int needed = 1 + 2 + fieldCount + 1;
    if (reportLength < needed)
        throw FrameException(tooShort);
    // Zeroing the whole report first makes every byte after CR padding, so a reused buffer carries
    // nothing over from an earlier frame.
    std::memset(report, 0, reportLength);
    report[1] = kHostStart;
    report[2] = letter;
    if (fieldCount > 0)
        std::memcpy(report + 3, fields, static_cast<std::size_t>(fieldCount));
    report[3 + fieldCount] = kFrameEnd;
    return true;
}

// Chooses the too-short message at compile time from the letter. Any letter other than echo and
// end gets the reject text.
template <std::uint8_t Letter>
const char* TooShortText()
{
    if constexpr (Letter == kCmdEcho)
        return "Output Report Too Short for Echo Frame";
    else if constexpr (Letter == kCmdEnd)
        return "Output Report Too Short for End Frame";
    else
        return "Output Report Too Short for Reject Frame";
}

void RequireEnd(const std::uint8_t* report, int at)
{
    if (report[at] != kFrameEnd)
        throw FrameException("Not correct End Character");
}

} // namespace

// The template is defined only in this file, so the three instantiations below are the only plain
// host frames other files can link against.
template <int Type, std::uint8_t Letter>
bool OVBHostPlainFrame<Type, Letter>::encode(std::uint8_t* report, std::uint16_t reportLength) const
{
    return EncodeHost(report, reportLength, Letter, nullptr, 0, TooShortText<Letter>());
}

template class OVBHostPlainFrame<HostEcho, kCmdEcho>;
template class OVBHostPlainFrame<HostEnd, kCmdEnd>;
template class OVBHostPlainFrame<HostReject, kCmdReject>;

// The length is clamped before the copy, so data_ (2048 bytes) cannot overflow. A null data
// pointer or zero length leaves the block all zero.
OVBHostDataFrame::OVBHostDataFrame(std::uint32_t address, std::uint16_t length, const std::uint8_t* data)
    : length_(std::min<std::uint16_t>(length, kMaxDataLength)), address_(address)
{
    if (data && length_ > 0)
        std::memcpy(data_.data(), data, length_);
}

bool OVBHostDataFrame::encode(std::uint8_t* report, std::uint16_t reportLength) const
{
    // The fields are the length LE16, the address LE32, then the data: 6 + length bytes. Length
    // 0x0102 gives fields[0] = 0x02 and fields[1] = 0x01. A full 2048-byte block needs 1 + 2 + 6 +
    // 2048 + 1 = 2058 bytes, which is kDataReportLength.
    std::uint8_t fields[6 + kMaxDataLength];
    fields[0] = static_cast<std::uint8_t>(length_ & 0xFF);
    fields[1] = static_cast<std::uint8_t>(length_ >> 8);
    for (int i = 0; i < 4; ++i)
        fields[2 + i] = static_cast<std::uint8_t>((address_ >> (8 * i)) & 0xFF);
    std::memcpy(fields + 6, data_.data(), length_);
    return EncodeHost(report, reportLength, kCmdData, fields, 6 + length_, "Output Report Too Short for Data Frame");
}

bool OVBHostJoinFrame::encode(std::uint8_t* report, std::uint16_t reportLength) const
{
    // The PID goes high byte first, unlike the little-endian fields of the data frame.
    const std::uint8_t fields[] = {static_cast<std::uint8_t>(pid_ >> 8), static_cast<std::uint8_t>(pid_ & 0xFF)};
    return EncodeHost(report, reportLength, kCmdJoin, fields, 2, "Output Report Too Short for Join Frame");
}

bool OVBHostInfoFrame::encode(std::uint8_t* report, std::uint16_t reportLength) const
{
    // Only the low byte of value_ is sent.
    const std::uint8_t fields[] = {static_cast<std::uint8_t>(value_ & 0xFF)};
    return EncodeHost(report, reportLength, kCmdInfo, fields, 1, "Output Report Too Short for Info Frame");
}

OVBDeviceInfoFrame::OVBDeviceInfoFrame(const std::uint8_t* text, std::uint16_t length)
{
    // A length up to 61, the size of text_, is stored. A longer one, or a null text, leaves
    // length_ at 0 and the text zeroed.
    if (length < kInfoTextSize + 1 && text) {
        length_ = length;
        std::memcpy(text_.data(), text, length);
    }
}

std::unique_ptr<OVBDeviceFrame> ParseInputReport(const std::uint8_t* report, int length)
{
    // Reports must have at least 6 bytes, more than the 4 that the shortest frame uses.
    if (length <= 5)
        throw FrameException("Input Report Too Short");
    if (report[0] != 0)
        throw FrameException("Not correct Report ID (only 0 supported)");
    if (report[1] != kDeviceStart)
        throw FrameException("Not correct Start Character");
    // Codes without fields need CR right after the code, at byte 3.
    switch (report[2]) {
    case kAnsEtx: RequireEnd(report, 3); return std::make_unique<OVBDeviceEtxFrame>();
    case kAnsAck: RequireEnd(report, 3); return std::make_unique<OVBDeviceAckFrame>();
    case kAnsRejAck: RequireEnd(report, 3); return std::make_unique<OVBDeviceRejectAckFrame>();
    case kAnsNack: RequireEnd(report, 3); return std::make_unique<OVBDeviceNackFrame>();
    case kAnsSgn1: RequireEnd(report, 3); return std::make_unique<OVBDeviceSgn1Frame>();
    case kAnsSgn2: RequireEnd(report, 3); return std::make_unique<OVBDeviceSgn2Frame>();
    case kAnsLowBatt: RequireEnd(report, 3); return std::make_unique<OVBDeviceLowBattFrame>();
    case kAnsEcho: RequireEnd(report, 3); return std::make_unique<OVBDeviceEchoFrame>();
    // The PID is big-endian in bytes 3 and 4, with CR at byte 5. Bytes 0x12 0x34 give PID 0x1234.
    case kAnsNewEcho:
        RequireEnd(report, 5);
        return std::make_unique<OVBDeviceNewEchoFrame>(static_cast<std::uint16_t>(report[3] * 256 + report[4]));
    case kAnsInfo: {
        // The text and its NUL lie in bytes 3 to 63, CR right after the NUL.
        const int scan = std::min(kInfoTextSize, length - 4);
        // The NUL is searched within at most 61 bytes and never past the report's end. With length
        // 65, scan is min(61, 61) = 61; if no NUL is found, the frame is malformed.
        int i = 0;
        while (i < scan && report[3 + i] != 0)
            ++i;
        if (i >= scan)
            throw FrameException("Not correct Info Frame");
        // The stored length includes the NUL. For text "AB", the NUL is at byte 5, CR is checked
        // at byte 6 and the length is 3.
        RequireEnd(report, 4 + i);
        return std::make_unique<OVBDeviceInfoFrame>(report + 3, static_cast<std::uint16_t>(i + 1));
    }
    // An unknown code is not an error here, so callers must test for null.
    default: return nullptr;
    }
}

} // namespace FramesNamespace
