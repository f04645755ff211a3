/*
 * Builds the serial-line bytes of the host frames as std::string. Host gives the "E" plus letter
 * prefix, and PutLe appends little-endian fields. The data frame adds a checksum from DataChecksum
 * over the same clamped length.
 */
#include "loader/frames/SerialFrames.h"

#include "loader/frames/FrameType.h"

#include <algorithm>

namespace FramesNamespace {
namespace {

std::string Host(std::uint8_t letter)
{
    return std::string{static_cast<char>(kHostStart), static_cast<char>(letter)};
}

// Appends the least significant byte first: 0x0102 in two bytes gives 0x02, then 0x01.
void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string SerialEchoFrame()
{
    return Host(kCmdEcho) + static_cast<char>(kFrameEnd);
}

std::string SerialSpeedFrame(std::uint8_t speedCode)
{
    return Host(kCmdSpeed) + static_cast<char>(speedCode) + static_cast<char>(kFrameEnd);
}

std::string SerialEndFrame()
{
    return Host(kCmdEnd) + static_cast<char>(kFrameEnd);
}

std::string SerialJoinFrame(std::uint16_t pid)
{
    return Host(kCmdJoin) + static_cast<char>(pid >> 8) + static_cast<char>(pid & 0xFF) + static_cast<char>(kFrameEnd);
}

std::uint32_t DataChecksum(int length, std::uint32_t address, const std::uint8_t* data)
{
    // The clamp matches SerialDataFrame, so the sum covers exactly the bytes sent; a negative
    // length counts as 0. Length 2, address 0x10 and data {1, 2} give 2 + 0x10 + 1 + 2 = 0x15.
    length = std::clamp(length, 0, kMaxDataLength);
    std::uint32_t sum = (length & 0xFF) + ((length >> 8) & 0xFF);
    for (int i = 0; i < 4; ++i)
        sum += (address >> (8 * i)) & 0xFF;
    for (int i = 0; i < length; ++i)
        sum += data[i];
    return sum;
}

std::string SerialDataFrame(std::uint32_t address, const std::uint8_t* data, int length)
{
    // Clamping before the reserve keeps the frame at length + 13 bytes, and the checksum below
    // gets the same length.
    length = std::clamp(length, 0, kMaxDataLength);
    std::string frame = Host(kCmdData);
    frame.reserve(static_cast<std::size_t>(length) + 13);
    PutLe(frame, static_cast<std::uint32_t>(length), 2);
    PutLe(frame, address, 4);
    frame.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    PutLe(frame, DataChecksum(length, address, data), 4);
    frame += static_cast<char>(kFrameEnd);
    return frame;
}

std::string DeviceAnswer(std::uint8_t code)
{
    return std::string{static_cast<char>(kDeviceStart), static_cast<char>(code), static_cast<char>(kFrameEnd)};
}

} // namespace FramesNamespace
