// Models without a layout: their items read the image through their image locations.
#include "model/image/ConfigImageDecoder.h"
#include "model/items/EEPROMLocation.h"
#include "model/items/ParamItem.h"
#include "tests/model/image/ConfigImageTestSupport.h"

namespace {

using namespace imagetest;

// A labelled item of three choices.
void DefineChoices(CParamItem& item, const char* name)
{
    item.SetName(name);
    for (const char* label : {"Off", "Slow", "Fast"})
        item.AddChoice(label, "X0");
}

// Bytes 10-11 hold 0x34 then 0x12, and the two-byte location reads them as 0x1234, low byte first.
TEST(ConfigImageLocationsTest, ItemsLoadFromTheirLocationsInTheDecodedImage)
{
    ImageBuilder builder(0x11);
    builder.Set(10, {0x34, 0x12}).Set(20, {0b00101000}).Set(503, {0x77});
    std::array<std::uint8_t, imagelayout::kImageSize> image{};
    ASSERT_TRUE(DecodeLocationImage(builder.Hex(504) + "FFFFFFFF", image));
    EXPECT_EQ(image[503], 0x77);
    EXPECT_EQ(image[504], 0x00) << "bytes past the 504 read stay zero";

    CParamItem word;
    word.SetValueKind(ValueKind::Word);
    word.SetLocation(std::make_unique<CMULTIBYTELocation>(10, 2));
    CParamItem mode;
    DefineChoices(mode, "Mode");
    // The byte 0x28 at offset 20 must come out as index 2 of the three labels through this bit
    // field.
    mode.SetLocation(std::make_unique<CBitFieldLocation>(20, 2, 3));
    CParamItem tooFar; // a byte of 0x77 against three labels: not taken
    DefineChoices(tooFar, "Speed");
    tooFar.SetLocation(std::make_unique<CByteLocation>(503));
    CParamItem outside;
    outside.SetValueKind(ValueKind::Character);
    outside.SetLocation(std::make_unique<CMULTIBYTELocation>(511, 2));
    outside.InitValue(5);
    CParamItem noLocation;
    noLocation.InitValue(9);

    // A null entry and an item with no location are both skipped, and the order of members does
    // not matter.
    IParamMember* const members[] = {&word, &mode, &outside, &tooFar, nullptr, &noLocation};
    ApplyImageLocations(members, image);
    EXPECT_EQ(word.GetCurrent(), 0x1234);
    // Loading sets both the current and the device value, so the item does not count as changed.
    EXPECT_EQ(word.GetDevice(), 0x1234);
    EXPECT_EQ(mode.ValueText(0), "Fast");
    EXPECT_EQ(tooFar.GetCurrent(), 0);
    EXPECT_EQ(outside.GetCurrent(), 5);
    EXPECT_EQ(noLocation.GetCurrent(), 9);
}

TEST(ConfigImageLocationsTest, ATextThatIsNoImageLeavesTheImageAlone)
{
    std::array<std::uint8_t, imagelayout::kImageSize> image{};
    image.fill(0xEE);
    // Empty text, 1007 digits (one short of 504 bytes), 1008 non-hex characters and a bad digit at
    // the very end must all fail.
    for (const std::string& text : {std::string(), std::string(1007, '0'), std::string(1008, 'x'),
                                    ImageBuilder().Hex(503) + "0Z"}) {
        EXPECT_FALSE(DecodeLocationImage(text, image));
        // A failed decode writes nothing: the first and last bytes keep the 0xEE fill.
        EXPECT_EQ(image[0], 0xEE);
        EXPECT_EQ(image[511], 0xEE);
    }
}

} // namespace
