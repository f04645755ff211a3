#pragma once

#include "tests/model/image/ConfigImageTestSupport.h"

#include <array>
#include <cstdint>
#include <string>

namespace linktest {

// The configuration image an Advanced reader answers at 9600 8N1 without headers and
// terminators, with Kolvix on and the decoding safety at "Two Reads".
inline std::string KolvixTwoReadsImage()
{
    std::array<std::uint8_t, 512> image{};
    const std::uint8_t serial[] = {0x40, 0x00, 0x05, 0x00, 0x02, 50, 0, 0, 0x0D, 0x0A};
    std::copy(std::begin(serial), std::end(serial), image.begin() + 7);
    for (int i = 346; i < 362; ++i)
        image[static_cast<std::size_t>(i)] = 0xFF;
    image[43] = 0x40;
    image[49] = 0x20;
    return imagetest::Hex(image);
}

} // namespace linktest
