#pragma once

#include <cstdint>
#include <string>

// The host frames as they go on the serial line, for every serial loader.
namespace FramesNamespace {

// "E" "i" CR.
std::string SerialEchoFrame();
// "E" "j" speed code CR.
std::string SerialSpeedFrame(std::uint8_t speedCode);
// "E" "l" CR.
std::string SerialEndFrame();
// "E" "m" PID high, PID low, CR.
std::string SerialJoinFrame(std::uint16_t pid);
// "E" "k" length LE16, address LE32, data, checksum LE32, CR: length + 13 bytes.
// Lengths above kMaxDataLength are cut to it.
std::string SerialDataFrame(std::uint32_t address, const std::uint8_t* data, int length);

// Sum modulo 2^32 of the two length bytes, the four address bytes and the data.
std::uint32_t DataChecksum(int length, std::uint32_t address, const std::uint8_t* data);

// A device answer of three bytes: "L" code CR.
std::string DeviceAnswer(std::uint8_t code);

} // namespace FramesNamespace
