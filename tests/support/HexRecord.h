#pragma once

// Intel HEX records as a tool writes them, checksum included, for tests and fuzz targets
// that build image files (header-only: the fuzz targets link no test library).
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace test {

// One record ":LLAAAATT<data>CC" and its line end.
inline std::string HexRecord(int type, unsigned offset, std::span<const std::uint8_t> data)
{
    char pair[3];
    std::string line = ":";
    unsigned sum = 0;
    const auto put = [&](unsigned byte) {
        byte &= 0xFF;
        sum += byte;
        std::snprintf(pair, sizeof pair, "%02X", byte);
        line += pair;
    };
    put(static_cast<unsigned>(data.size()));
    put(offset >> 8);
    put(offset);
    put(static_cast<unsigned>(type));
    for (const std::uint8_t b : data)
        put(b);
    put(0x100 - (sum & 0xFF));
    return line + "\n";
}

inline std::string HexRecord(int type, unsigned offset, std::initializer_list<std::uint8_t> data)
{
    return HexRecord(type, offset, std::span<const std::uint8_t>(data.begin(), data.size()));
}

// The extended segment address record whose base is base (a multiple of 16).
inline std::string HexSegment(std::uint32_t base)
{
    return HexRecord(2, 0, {static_cast<std::uint8_t>(base >> 12), static_cast<std::uint8_t>(base >> 4)});
}

// The extended linear address record whose base is base (a multiple of 10000h).
inline std::string HexLinear(std::uint32_t base)
{
    return HexRecord(4, 0, {static_cast<std::uint8_t>(base >> 24), static_cast<std::uint8_t>(base >> 16)});
}

inline std::string HexEnd()
{
    return HexRecord(1, 0, {});
}

} // namespace test
