// The image text: hexadecimal conversion, and texts that are no image.
#include "model/image/ConfigImageAdv.h"
#include "model/image/ConfigImageTalvor.h"
#include "tests/model/image/ConfigImageTestSupport.h"

namespace {

using namespace imagetest;

struct HexCase {
    const char* name;
    std::string text;
    // The size of the output buffer; the decoder reads exactly twice this many characters.
    std::size_t bytes;
    bool accepted;
    std::vector<std::uint8_t> expected; // when accepted
};

// Two characters per byte, high digit first, so "0A" is 10 and "1B" is 27. Letters of either case
// are accepted. Characters past the needed count are ignored, even if they are not hex. A text
// shorter than needed, or with a non-hex character in the needed part, is refused.
TEST(ConfigImageHexTest, DecodesHighDigitFirstAndRefusesShortOrNonHexText)
{
    const HexCase cases[] = {
        {"digits and letters", "0A1B", 2, true, {10, 27}},
        {"all ones", "FF", 1, true, {255}},
        {"lower case", "ff0a", 2, true, {255, 10}},
        {"mixed case", "aB", 1, true, {0xAB}},
        {"longer text: the rest is ignored", "0A1BFF", 2, true, {10, 27}},
        {"anything after the bytes is ignored", "0A1B\r\nzz", 2, true, {10, 27}},
        {"odd length with one character to spare", "0A1B7", 2, true, {10, 27}},
        {"nothing asked of an empty text", "", 0, true, {}},
        {"short by one character", "0A1", 2, false, {}},
        {"empty", "", 2, false, {}},
        {"letter past F", "0G", 1, false, {}},
        {"colon, just past the digits", ":0", 1, false, {}},
        {"blank", "0 ", 1, false, {}},
        {"sign", "-1", 1, false, {}},
        {"zero byte inside", std::string("0\0", 2), 1, false, {}},
        {"8-bit character", "\xC4" "0", 1, false, {}},
        {"non-hex in the last byte", "0A1Bx0", 3, false, {}},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Prefilled with 0x55, so a refusal can be shown to leave every byte untouched, not just
        // some of them.
        std::vector<std::uint8_t> out(c.bytes, 0x55);
        EXPECT_EQ(DecodeHexImage(c.text, out), c.accepted);
        if (c.accepted)
            EXPECT_EQ(out, c.expected);
        else
            EXPECT_EQ(out, std::vector<std::uint8_t>(c.bytes, 0x55)) << "a refused text leaves the bytes alone";
    }
}

TEST(ConfigImageHexTest, EveryByteValueRoundTrips)
{
    ImageBuilder image;
    // Bytes 0 to 255 each hold their own index, so all 256 values pass through Hex and back.
    for (std::size_t i = 0; i < 256; ++i)
        image.bytes[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> out(256);
    ASSERT_TRUE(DecodeHexImage(image.Hex(256), out));
    for (std::size_t i = 0; i < 256; ++i)
        ASSERT_EQ(out[i], i);
}

// Texts that are no image: a layout refuses them before it calls any operation.
std::vector<std::pair<std::string, std::string>> BadTexts(std::size_t bytes)
{
    const std::string good = ImageBuilder(0x12).Hex(bytes);
    std::string midJunk = good;
    // For a 512-byte image, the text has 1024 characters and the 'Q' lands at index 512.
    midJunk[good.size() / 2] = 'Q';
    std::string lastJunk = good;
    // A lowercase 'g' just past 'f', in the very last character.
    lastJunk.back() = 'g';
    return {
        {"empty", ""},
        {"one byte short", good.substr(0, good.size() - 2)},
        {"one character short", good.substr(0, good.size() - 1)},
        {"odd and short", good.substr(0, 101)},
        {"non-hex in the middle", midJunk},
        {"non-hex last digit", lastJunk},
        {"an error answer", "ERROR_GETTING_CONFIGURATION"},
        {"blanks", std::string(bytes * 2, ' ')},
    };
}

TEST(ConfigImageHexTest, ALayoutGivenNoImageCallsNothingAndAnswers0)
{
    // 512 bytes tests Adv200 and 504 bytes tests Talvor, so each text is judged against the length
    // its own layout needs.
    for (std::size_t bytes : {std::size_t{512}, std::size_t{504}}) {
        for (const auto& [name, text] : BadTexts(bytes)) {
            SCOPED_TRACE(name + " / " + std::to_string(bytes));
            std::unique_ptr<CConfigImageDecoder> decoder;
            if (bytes == 512)
                decoder = std::make_unique<CConfigImageAdv200>();
            else
                decoder = std::make_unique<CConfigImageTalvor>();
            int result = -1;
            // No operation is recorded, the result is 0, and no image view is kept after a
            // refusal.
            EXPECT_TRUE(RecordDecode(*decoder, text, &result).empty());
            EXPECT_EQ(result, 0);
            EXPECT_EQ(decoder->GetImageView(), nullptr);
        }
    }
}

TEST(ConfigImageHexTest, ALayoutGivenNoImageLoadsNoValue)
{
    ImageTestModel model;
    model.beeperTone.LoadValue(2);
    // The current value becomes 3 while the device value stays 6; a refusal must keep that
    // difference.
    model.baudRate.SetValue(3, 0); // changed against the device: stays so
    for (const auto& [name, text] : BadTexts(512)) {
        SCOPED_TRACE(name);
        CConfigImageAdv200 decoder;
        EXPECT_EQ(decoder.Decode(text, model), 0);
        EXPECT_EQ(model.beeperTone.GetCurrent(), 2);
        EXPECT_EQ(model.baudRate.GetCurrent(), 3);
        EXPECT_EQ(model.baudRate.GetDevice(), 6);
        // The terminators keep the model's starting list 13, 10.
        EXPECT_EQ(model.terminators.GetValueList(), (std::vector<int>{13, 10}));
    }
}

TEST(ConfigImageHexTest, ALongerAnswerIsAcceptedAndLowerCaseDecodesAsUpperCase)
{
    ImageBuilder image;
    image.SetArea(imagelayout::kAdv200, imagelayout::ImageOp::Beeper, {0x02, 0x0C});
    std::string lower = image.Hex();
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    // A text with trailing CR LF digits, and the same image in lower case; both decode to tone 2
    // and intensity 1.
    for (const std::string& text : {image.Hex() + "0D0A", lower}) {
        ImageTestModel model;
        CConfigImageAdv200 decoder;
        EXPECT_EQ(decoder.Decode(text, model), 1);
        EXPECT_EQ(model.beeperTone.GetCurrent(), 2);
        EXPECT_EQ(model.beeperIntensity.GetCurrent(), 1);
    }
}

} // namespace
