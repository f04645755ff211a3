#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// What a HID report descriptor declares of a device's top-level collection and the
// longest report of each kind, as the Windows HID service reports its capabilities.
struct HidReportLayout {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    // In bytes, with the report ID byte (1 + the longest report's data); 0 when none.
    int inputLength = 0;
    int outputLength = 0;
    int featureLength = 0;
};

// Reads the short items of the descriptor (long items are skipped). A truncated
// descriptor gives what was read before its end.
HidReportLayout ParseHidReportDescriptor(const std::vector<std::uint8_t>& descriptor);

} // namespace platform
