#pragma once

// One fuzz input for the firmware image readers, shared by the libFuzzer target and the
// tests that replay its findings. The first byte picks the reader: even, the HEX reader
// on the rest; odd, the part reader on up to three parts cut from the rest.
#include "loader/engine/PageClass.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

// False when an invariant broke (the fuzzer aborts on it, a test fails).
inline bool ImageFuzzInput(PageClass& image, const std::uint8_t* data, std::size_t size)
{
    image.Reset();
    if (size == 0)
        return true;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        if (!image.LoadHexText(rest, "fuzz.hex"))
            return true;
        if (image.UsedPages() <= 0 || image.GetBootAreaKb() * 1024 > static_cast<int>(PageClass::kSegmentSize) * 2)
            return false;
    } else {
        const std::size_t cut1 = rest.size() / 3, cut2 = 2 * rest.size() / 3;
        const std::string_view parts[] = {rest.substr(0, cut1), rest.substr(cut1, cut2 - cut1), rest.substr(cut2)};
        for (int slot = 0; slot < PageClass::kSlotCount; ++slot)
            if ((data[0] >> (slot + 1)) & 1)
                image.StorePart(slot, parts[slot]);
        image.FinishParts();
    }
    image.ClearBootArea();
    // Walking the units stays inside the image and ends.
    PageClass::Frame frame;
    int units = 0;
    image.RewindFrames();
    while (image.GetNextFrame(data[0] >> 4, frame)) {
        if (frame.length <= 0 || frame.length > static_cast<int>(PageClass::kLinearSize) || ++units > 5000)
            return false;
        volatile std::uint8_t last = frame.data[frame.length - 1];
        (void)last;
        (void)image.GetPagesDone(frame.length);
    }
    return image.GetTotalPages() >= 0;
}

} // namespace fuzzing
