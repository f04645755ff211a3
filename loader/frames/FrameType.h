#pragma once

#include <cstdint>

// Bytes and identifiers of the boot protocol, shared by every loader that speaks it.
namespace FramesNamespace {

// Host frames: "E", command letter, fields, CR. Device frames: "L", code, fields, CR.
inline constexpr std::uint8_t kHostStart = 'E';
inline constexpr std::uint8_t kDeviceStart = 'L';
inline constexpr std::uint8_t kFrameEnd = 0x0D;

// Host command letters.
inline constexpr std::uint8_t kCmdEcho = 'i';
inline constexpr std::uint8_t kCmdSpeed = 'j';
inline constexpr std::uint8_t kCmdData = 'k';
inline constexpr std::uint8_t kCmdEnd = 'l';
inline constexpr std::uint8_t kCmdJoin = 'm';
inline constexpr std::uint8_t kCmdReject = 'n';
inline constexpr std::uint8_t kCmdInfo = 'o';

// Device answer codes.
inline constexpr std::uint8_t kAnsEtx = 0x03;
inline constexpr std::uint8_t kAnsAck = 0x06;
inline constexpr std::uint8_t kAnsRejAck = 0x07;
inline constexpr std::uint8_t kAnsNack = 0x15;
inline constexpr std::uint8_t kAnsSgn1 = 0x21;
inline constexpr std::uint8_t kAnsSgn2 = 0x22;
inline constexpr std::uint8_t kAnsLowBatt = 0x23;
inline constexpr std::uint8_t kAnsInfo = 0x33;
inline constexpr std::uint8_t kAnsEcho = 0x41;
inline constexpr std::uint8_t kAnsNewEcho = 0x42;

// Largest data block of one DATA frame.
inline constexpr int kMaxDataLength = 2048;

enum FrameType : int {
    HostEcho = 1,
    HostData = 3,
    HostEnd = 4,
    HostJoin = 5,
    HostReject = 6,
    HostInfo = 7,
    DeviceEcho = 8,
    DeviceNewEcho = 9,
    DeviceEtx = 10,
    DeviceAck = 11,
    DeviceNack = 12,
    DeviceSgn1 = 13,
    DeviceSgn2 = 14,
    DeviceLowBatt = 15,
    DeviceRejectAck = 16,
    DeviceInfo = 17,
};

} // namespace FramesNamespace
