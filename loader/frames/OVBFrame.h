#pragma once

#include "loader/frames/FrameType.h"

#include <array>
#include <cstdint>
#include <memory>

// The boot frames as objects, for the HID transport: host frames encode themselves into
// a report, device frames come out of the input-report parser.
namespace FramesNamespace {

// HID report sizes (report ID 0 in every direction).
inline constexpr int kDataReportLength = 2058;   // 1 + 2 + 2 + 4 + 2048 + 1
inline constexpr int kFeatureReportLength = 6;
inline constexpr int kInputReportLength = 65;
inline constexpr int kInfoTextSize = 61;

class OVBFrame {
public:
    virtual int frameType() const = 0;
    virtual ~OVBFrame() = default;
};

class OVBHostFrame : public OVBFrame {
public:
    // Writes byte 0 = 0, the frame, CR and zeros up to reportLength. Throws
    // FrameException when the report is too short for the frame.
    virtual bool encode(std::uint8_t* report, std::uint16_t reportLength) const = 0;
};

class OVBDeviceFrame : public OVBFrame {};

// A host frame whose only content is its letter.
template <int Type, std::uint8_t Letter>
class OVBHostPlainFrame : public OVBHostFrame {
public:
    int frameType() const override { return Type; }
    bool encode(std::uint8_t* report, std::uint16_t reportLength) const override;
};

using OVBHostEchoFrame = OVBHostPlainFrame<HostEcho, kCmdEcho>;
using OVBHostEndFrame = OVBHostPlainFrame<HostEnd, kCmdEnd>;
using OVBHostRejectFrame = OVBHostPlainFrame<HostReject, kCmdReject>;

class OVBHostDataFrame : public OVBHostFrame {
public:
    // Lengths above 2048 are cut to 2048.
    OVBHostDataFrame(std::uint32_t address, std::uint16_t length, const std::uint8_t* data);
    int frameType() const override { return HostData; }
    bool encode(std::uint8_t* report, std::uint16_t reportLength) const override;

    std::uint16_t length() const { return length_; }
    std::uint32_t address() const { return address_; }
    const std::uint8_t* data() const { return data_.data(); }

private:
    std::uint16_t length_;
    std::uint32_t address_;
    std::array<std::uint8_t, kMaxDataLength> data_ {};
};

class OVBHostJoinFrame : public OVBHostFrame {
public:
    explicit OVBHostJoinFrame(std::uint16_t pid) : pid_(pid) {}
    int frameType() const override { return HostJoin; }
    bool encode(std::uint8_t* report, std::uint16_t reportLength) const override;
    std::uint16_t pid() const { return pid_; }

private:
    std::uint16_t pid_;
};

class OVBHostInfoFrame : public OVBHostFrame {
public:
    explicit OVBHostInfoFrame(std::uint16_t value) : value_(value) {}
    int frameType() const override { return HostInfo; }
    bool encode(std::uint8_t* report, std::uint16_t reportLength) const override;
    std::uint16_t value() const { return value_; }

private:
    std::uint16_t value_;
};

// A device frame without fields.
template <int Type>
class OVBDevicePlainFrame : public OVBDeviceFrame {
public:
    int frameType() const override { return Type; }
};

using OVBDeviceEchoFrame = OVBDevicePlainFrame<DeviceEcho>;
using OVBDeviceEtxFrame = OVBDevicePlainFrame<DeviceEtx>;
using OVBDeviceAckFrame = OVBDevicePlainFrame<DeviceAck>;
using OVBDeviceNackFrame = OVBDevicePlainFrame<DeviceNack>;
using OVBDeviceSgn1Frame = OVBDevicePlainFrame<DeviceSgn1>;
using OVBDeviceSgn2Frame = OVBDevicePlainFrame<DeviceSgn2>;
using OVBDeviceLowBattFrame = OVBDevicePlainFrame<DeviceLowBatt>;
using OVBDeviceRejectAckFrame = OVBDevicePlainFrame<DeviceRejectAck>;

class OVBDeviceNewEchoFrame : public OVBDeviceFrame {
public:
    explicit OVBDeviceNewEchoFrame(std::uint16_t pid) : pid_(pid) {}
    int frameType() const override { return DeviceNewEcho; }
    std::uint16_t pid() const { return pid_; }

private:
    std::uint16_t pid_;
};

class OVBDeviceInfoFrame : public OVBDeviceFrame {
public:
    // A length above 61 stores length 0.
    OVBDeviceInfoFrame(const std::uint8_t* text, std::uint16_t length);
    int frameType() const override { return DeviceInfo; }
    std::uint16_t length() const { return length_; }
    const std::uint8_t* text() const { return text_.data(); }

private:
    std::array<std::uint8_t, kInfoTextSize> text_ {};
    std::uint16_t length_ = 0;
};

// Parses a device input report (byte 0 report ID, byte 1 "L", byte 2 code, fields, CR).
// Null for a code no frame has; throws FrameException on a malformed report.
std::unique_ptr<OVBDeviceFrame> ParseInputReport(const std::uint8_t* report, int length);

} // namespace FramesNamespace
