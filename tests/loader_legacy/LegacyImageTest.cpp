// The older loader's image: the 256 KB window, its HEX rules, PID place and product table.
#include "loader/engine/PageClass.h"
#include "loader/legacy/LegacyProducts.h"
#include "tests/support/HexRecord.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace test {
namespace {

// An image: one data record at address, and the PID at FC014h.
std::string Image(std::uint32_t address, std::uint16_t pid, const std::string& extra = {})
{
    std::string text = HexSegment(address & 0xF0000) + HexRecord(0, address & 0xFFFF, std::vector<std::uint8_t>(16, 0x5A));
    text += HexSegment(0xF0000) + HexRecord(0, 0xC014, {static_cast<std::uint8_t>(pid >> 8), static_cast<std::uint8_t>(pid)});
    return text + extra + HexRecord(1, 0, {});
}

class WindowImage : public ::testing::Test {
protected:
    WindowImage() { image.SetRules(PageClass::Window(Brenvik::LegacyProducts())); }
    PageClass image;
};

TEST_F(WindowImage, HexRulesOfTheWindow)
{
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {"data at C0000h", Image(0xC0000, 0x4431), true},
        {"data below the window", Image(0xBFFF0, 0x4431), false},
        {"extended linear address", HexRecord(4, 0, {0x00, 0x0C}) + Image(0xC0000, 0x4431), false},
        {"start linear address", Image(0xC0000, 0x4431, HexRecord(5, 0, {0, 0, 0, 0})), false},
        {"start segment address", Image(0xC0000, 0x4431, HexRecord(3, 0, {0, 0, 0, 0})), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.LoadHexText(c.text, "x.hex"), c.loads);
    }
    // Bytes at 100000h and above are dropped, the record taken.
    const std::string past = HexSegment(0xFFFF0) + HexRecord(0, 0x0010, std::vector<std::uint8_t>(16, 1));
    ASSERT_TRUE(image.LoadHexText(past + Image(0xC0000, 0x4431), "x.hex"));
    EXPECT_EQ(image.GetTotalPages(), 2); // C0000h and the PID's page
}

// The window's identity is the PID at FC014h alone: a name and version before it, which
// the loader reads as an older image's block, are no part of it.
TEST_F(WindowImage, TheIdentityIsThePidAlone)
{
    std::vector<std::uint8_t> older(20, 0); // FC000h: name, then versions 3 and 4
    std::copy_n("OLD NAME", 8, older.begin());
    older[18] = 3;
    older[19] = 4;
    const std::string block = HexSegment(0xF0000) + HexRecord(0, 0xC000, older);
    const std::string text = Image(0xC0000, 0x4431, block);
    ASSERT_TRUE(image.LoadHexText(text, "x.hex"));
    EXPECT_EQ(image.GetPid(), 0x4431);
    EXPECT_EQ(image.GetImageName(), "");
    EXPECT_EQ(image.GetVersionMajor(), 0);
    EXPECT_EQ(image.GetVersionMinor(), 0);
    EXPECT_EQ(image.GetBootAreaKb(), 16);

    PageClass loader;
    ASSERT_TRUE(loader.LoadHexText(text, "x.hex"));
    EXPECT_EQ(loader.GetPid(), 0x4431);
    EXPECT_EQ(loader.GetImageName(), "OLD NAME");
    EXPECT_EQ(loader.GetVersionMajor(), 3);
    EXPECT_EQ(loader.GetVersionMinor(), 4);
}

TEST_F(WindowImage, ProductTableAndBootArea)
{
    struct Case {
        std::uint16_t pid;
        std::uint16_t keptPid;
        const char* name;
        int deviceClass;
    };
    const Case cases[] = {
        {0x4431, 0x4431, "Talvor H30", 1},  {0x4F31, 0x4F31, "SIMPLOR USB", 1}, {0x5510, 0x5510, "OVL3940", 1},
        {0x7075, 0x7075, "OVL5820/2", 1},   {0x4F11, 0x4F11, "Vorsk K207", 2},  {0x4D01, 0x4D01, "OVL8753 R", 3},
        // Known to the loader, not to the older one.
        {0x4231, 0, "Unknown", 1},          {0x5060, 0, "Unknown", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(image.LoadHexText(Image(0xC0000, c.pid), "x.hex"));
        EXPECT_EQ(image.GetPid(), c.keptPid);
        EXPECT_EQ(image.GetProductName(), c.name);
        EXPECT_EQ(image.GetDeviceClass(), c.deviceClass);
    }

    // Class 2: the boot area's pages go, and "dmy" at FBFFAh becomes the date.
    const std::string date = HexSegment(0xF0000) + HexRecord(0, 0xBFF0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'd', 'm', 'y', 0, 0, 0});
    ASSERT_TRUE(image.LoadHexText(Image(0xC0000, 0x4F11, date), "x.hex"));
    EXPECT_EQ(image.GetTotalPages(), 3);
    std::tm today {};
    today.tm_mday = 14;
    today.tm_mon = 11;
    today.tm_year = 126;
    ASSERT_TRUE(image.ClearBootArea(&today));
    EXPECT_EQ(image.GetTotalPages(), 2);
    PageClass::Frame frame;
    image.RewindFrames();
    std::vector<std::uint32_t> addresses;
    while (image.GetNextFrame(4, frame))
        addresses.push_back(frame.address);
    EXPECT_EQ(addresses, (std::vector<std::uint32_t> {0xC0000, 0xFBF00}));
    const std::uint8_t* stamp = image.SegmentBytes() + (0xFBFFA - PageClass::kSegmentBase);
    EXPECT_EQ(stamp[0], 14);
    EXPECT_EQ(stamp[1], 12);
    EXPECT_EQ(stamp[2], 26);
}

TEST_F(WindowImage, PartsShareTheWindowStore)
{
    const std::string full(131071, '\x0D');
    ASSERT_TRUE(image.StorePart(PageClass::kSlotFC, full));
    ASSERT_TRUE(image.StorePart(PageClass::kSlotF, full));
    EXPECT_FALSE(image.StorePart(PageClass::kSlotPIC, std::string(10, '\x1A')));
    // The fixture files load as they do in the loader.
    EXPECT_EQ(image.InitializeFile({Fixture("loader/ZRF.BIN"), Fixture("loader/ZRFC.BIN"), Fixture("loader/ZRPIC.BIN")}),
              0);
    EXPECT_EQ(image.GetDeviceClass(), 3);
    EXPECT_EQ(image.InitializeFile({Fixture("loader/legacy-h30.hex")}), 0);
    EXPECT_EQ(image.GetProductName(), "Talvor H30");
    // The loader's images start below the window.
    EXPECT_EQ(image.InitializeFile({Fixture("loader/h30.hex")}), PageClass::kFileFormat);
}

TEST(LegacyErrors, TextsOfTheOlderLoader)
{
    EXPECT_EQ(Brenvik::LegacyErrorText(5), "Error code: #5\r\nCan't open COM port");
    EXPECT_EQ(Brenvik::LegacyErrorText(6), "Error code: #6\r\nThe software that you are trying to load is not "
                                           "compatible with the device actually connected.");
    EXPECT_EQ(Brenvik::LegacyErrorText(12), "");
    EXPECT_EQ(Brenvik::LegacyErrorText(17), "");
    EXPECT_EQ(Brenvik::LegacyErrorText(0), "");
}

} // namespace
} // namespace test
