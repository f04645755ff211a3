#pragma once

// One fuzz input for the firmware image readers, shared by the libFuzzer target and the
// tests that replay its findings. The first byte picks the reader: even, the HEX reader
// on the rest; odd, the part reader on up to three parts cut from the rest.
#include "loader/engine/PageClass.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

// After a load: clearing the boot area leaves a count of 0 or more; walking the units
// stays inside the image and ends; a HEX image's units are its pages left to send, as many
// as the total tells (parts stored without a name carry no PID, so they are left out).
inline bool BootAreaAndUnitsHold(PageClass& image, int maxPages, bool hex)
{
    image.ClearBootArea();
    if (image.UsedPages() < 0)
        return false;
    PageClass::Frame frame;
    int units = 0;
    int pages = 0;
    image.RewindFrames();
    while (image.GetNextFrame(maxPages, frame)) {
        if (frame.length <= 0 || frame.length > static_cast<int>(PageClass::kLinearSize) || ++units > 5000)
            return false;
        volatile std::uint8_t last = frame.data[frame.length - 1];
        (void)last;
        pages += frame.length / PageClass::kPageSize;
        if (image.GetPagesDone(0) < 0)
            return false;
    }
    return image.GetTotalPages() >= 0 && (!hex || image.GetTotalPages() == pages);
}

// False when an invariant broke (the fuzzer aborts on it, a test fails).
inline bool ImageFuzzInput(PageClass& image, const std::uint8_t* data, std::size_t size)
{
    image.Reset();
    if (size == 0)
        return true;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool hex = (data[0] & 1) == 0;
    if (hex) {
        if (!image.LoadHexText(rest, "fuzz.hex"))
            return true;
        // A loaded file placed a page; the count (of the image the PID selects) may be 0.
        bool placed = false;
        for (int page = 0; page < PageClass::kLinearPages && !placed; ++page)
            placed = image.IsLinear() ? image.IsLinearPageUsed(page)
                                      : page < PageClass::kSegmentPages && image.IsSegmentPageUsed(page);
        if (!placed || image.UsedPages() < 0
            || image.GetBootAreaKb() * 1024 > static_cast<int>(PageClass::kSegmentSize) * 2)
            return false;
    } else {
        const std::size_t cut1 = rest.size() / 3, cut2 = 2 * rest.size() / 3;
        const std::string_view parts[] = {rest.substr(0, cut1), rest.substr(cut1, cut2 - cut1), rest.substr(cut2)};
        for (int slot = 0; slot < PageClass::kSlotCount; ++slot)
            if ((data[0] >> (slot + 1)) & 1)
                image.StorePart(slot, parts[slot]);
        image.FinishParts();
    }
    return BootAreaAndUnitsHold(image, data[0] >> 4, hex);
}

} // namespace fuzzing
