/*
 * Walks the short items of a HID report descriptor. It keeps the global items it needs in Globals,
 * with a stack for push and pop. The usage before the first collection is taken as the top-level
 * usage. For input, output and feature it sums the bits each main item adds per report ID, then
 * turns the largest sum of each kind into a byte length that includes one byte for the report ID.
 */
#include "platform/HidReportDescriptor.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

// Item tags (the byte with its size bits cleared).
constexpr std::uint8_t kInput = 0x80;
constexpr std::uint8_t kOutput = 0x90;
constexpr std::uint8_t kFeature = 0xB0;
constexpr std::uint8_t kCollection = 0xA0;
constexpr std::uint8_t kUsagePage = 0x04;
constexpr std::uint8_t kReportSize = 0x74;
constexpr std::uint8_t kReportId = 0x84;
constexpr std::uint8_t kReportCount = 0x94;
constexpr std::uint8_t kPush = 0xA4;
constexpr std::uint8_t kPop = 0xB4;
constexpr std::uint8_t kUsage = 0x08;

// Push copies all four fields and pop restores them together.
struct Globals {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

} // namespace

HidReportLayout ParseHidReportDescriptor(const std::vector<std::uint8_t>& d)
{
    HidReportLayout layout;
    Globals g;
    std::vector<Globals> stack;
    std::uint32_t usage = 0;
    bool haveUsage = false;
    bool topSeen = false;
    // Bits per report ID, for each kind.
    std::map<std::uint32_t, std::uint32_t> bits[3];
    std::size_t i = 0;
    while (i < d.size()) {
        const std::uint8_t prefix = d[i];
        if (prefix == 0xFE) { // long item: size byte, tag, data
            if (i + 1 >= d.size())
                break;
            // A long item skips its prefix, size byte, tag and data; a size byte of 2 skips 5
            // bytes.
            i += 3 + d[i + 1];
            continue;
        }
        // Size code 3 means four data bytes. Data is little-endian, so 0x95 0x40 is Report Count
        // 64.
        const int size = (prefix & 3) == 3 ? 4 : prefix & 3;
        if (i + 1 + size > d.size())
            break;
        std::uint32_t value = 0;
        for (int b = 0; b < size; ++b)
            value |= static_cast<std::uint32_t>(d[i + 1 + b]) << (8 * b);
        const std::uint8_t tag = prefix & 0xFC;
        switch (tag) {
        case kUsagePage: g.usagePage = value; break;
        case kReportSize: g.reportSize = value; break;
        case kReportCount: g.reportCount = value; break;
        case kReportId: g.reportId = value; break;
        case kPush: stack.push_back(g); break;
        case kPop:
            if (!stack.empty()) {
                g = stack.back();
                stack.pop_back();
            }
            break;
        case kUsage:
            // A four-byte usage carries its own page in the high half.
            usage = size == 4 ? value : (g.usagePage << 16) | value;
            haveUsage = true;
            break;
        case kCollection:
            // Only the first collection that follows a usage sets the layout; a usage is used up
            // by the next collection or main item.
            if (!topSeen && haveUsage) {
                layout.usagePage = static_cast<std::uint16_t>(usage >> 16);
                layout.usage = static_cast<std::uint16_t>(usage & 0xFFFF);
                topSeen = true;
            }
            haveUsage = false;
            break;
        case kInput:
        case kOutput:
        case kFeature: {
            const int kind = tag == kInput ? 0 : tag == kOutput ? 1 : 2;
            // Items under the same report ID add up: size 8 with count 6, then size 1 with count
            // 16, give 64 bits for that ID.
            bits[kind][g.reportId] += g.reportSize * g.reportCount;
            haveUsage = false;
            break;
        }
        default: break;
        }
        i += 1 + size;
    }
    int* lengths[3] = {&layout.inputLength, &layout.outputLength, &layout.featureLength};
    for (int kind = 0; kind < 3; ++kind) {
        std::uint32_t most = 0;
        for (const auto& [id, count] : bits[kind])
            most = std::max(most, count);
        if (!bits[kind].empty())
            *lengths[kind] = static_cast<int>(1 + (most + 7) / 8);
    }
    return layout;
}

} // namespace platform
