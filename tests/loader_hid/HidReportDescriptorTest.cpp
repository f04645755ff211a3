// Capabilities read from a report descriptor, as the HID seam gives them for a hidraw node.
#include "platform/HidReportDescriptor.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A vendor-defined boot device: usage page FE45h, usage 4B00h, a 64-byte input report,
// a 2057-byte output report and a 5-byte feature report, report ID 0.
const Bytes kBootDevice = {
    0x06, 0x45, 0xFE,       // usage page FE45h
    0x0A, 0x00, 0x4B,       // usage 4B00h
    0xA1, 0x01,             // collection (application)
    0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
    0x95, 0x40, 0x09, 0x01, 0x81, 0x02,       // 64 input bytes
    0x96, 0x09, 0x08, 0x09, 0x02, 0x91, 0x02, // 2057 output bytes
    0x95, 0x05, 0x09, 0x03, 0xB1, 0x02,       // 5 feature bytes
    0xC0,
};

TEST(HidReportDescriptor, CapabilitiesOfTheTopCollection)
{
    const platform::HidReportLayout boot = platform::ParseHidReportDescriptor(kBootDevice);
    EXPECT_EQ(boot.usagePage, 0xFE45);
    EXPECT_EQ(boot.usage, 0x4B00);
    EXPECT_EQ(boot.inputLength, 65);
    EXPECT_EQ(boot.outputLength, 2058);
    EXPECT_EQ(boot.featureLength, 6);

    // A keyboard: numbered reports count the longest one; no feature report at all.
    const Bytes keyboard = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x75, 0x01, 0x95, 0x08,
                            0x81, 0x02, 0x75, 0x08, 0x95, 0x06, 0x81, 0x00, 0x85, 0x02, 0x75, 0x08, 0x95, 0x02,
                            0x81, 0x00, 0xC0};
    const platform::HidReportLayout kb = platform::ParseHidReportDescriptor(keyboard);
    EXPECT_EQ(kb.usagePage, 0x0001);
    EXPECT_EQ(kb.usage, 0x0006);
    EXPECT_EQ(kb.inputLength, 1 + 7);
    EXPECT_EQ(kb.outputLength, 0);
    EXPECT_EQ(kb.featureLength, 0);
}

TEST(HidReportDescriptor, TruncatedOrEmptyDescriptorGivesWhatWasRead)
{
    EXPECT_EQ(platform::ParseHidReportDescriptor({}).inputLength, 0);
    for (std::size_t cut = 0; cut < kBootDevice.size(); ++cut) {
        const Bytes part(kBootDevice.begin(), kBootDevice.begin() + static_cast<long>(cut));
        const platform::HidReportLayout layout = platform::ParseHidReportDescriptor(part);
        EXPECT_LE(layout.inputLength, 65) << cut;
    }
    // A long item is stepped over whole.
    Bytes withLong = {0xFE, 0x02, 0x10, 0xAA, 0xBB};
    withLong.insert(withLong.end(), kBootDevice.begin(), kBootDevice.end());
    EXPECT_EQ(platform::ParseHidReportDescriptor(withLong).outputLength, 2058);
}

} // namespace
