// The sixteen layouts: which operation each calls with which image areas, in which order.
#include "model/image/ConfigImageAdv.h"
#include "model/image/ConfigImageModem.h"
#include "model/image/ConfigImageRadioGun.h"
#include "model/image/ConfigImageTalvor.h"
#include "model/image/ConfigImageTalvorBase.h"
#include "model/image/ConfigImageTalvorBt.h"
#include "model/image/ConfigImageTalvorOld.h"
#include "model/image/ConfigImageTalvorOther.h"
#include "model/image/ConfigImageTalvorSerial.h"
#include "model/image/ConfigImageUss.h"
#include "model/image/ConfigImageVorskBase.h"
#include "tests/model/image/ConfigImageTestSupport.h"

#include <functional>

namespace {

using namespace imagetest;

// An image whose every byte tells its own offset (modulo 256), so that a value passed on
// shows where it was read.
ImageBuilder CountingImage()
{
    ImageBuilder image;
    for (std::size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<std::uint8_t>(i & 0xFF);
    return image;
}

struct LayoutCase {
    const char* name;
    // A factory, so every use builds a fresh decoder with no image or flag left over from an
    // earlier case.
    std::function<std::unique_ptr<CConfigImageDecoder>()> make;
    std::size_t byteCount;
    std::vector<std::string> calls;
};

template <class T>
std::function<std::unique_ptr<CConfigImageDecoder>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

// Written out from the layout descriptions, independently of the tables in the model.
const std::vector<LayoutCase>& Cases()
{
    // Built once on the first call and shared by reference by every test that uses it. TalvorOld
    // selects the wedge before the interface kind, while Talvor, MultiIf and Netrin reverse that;
    // the order test in the choice tests depends on it.
    static const std::vector<LayoutCase> cases = {
        {"Adv200", Make<CConfigImageAdv200>(), 512,
         {"ApplyReadingImage 0", "ApplySerialImage 7", "ApplyWedgeImage 42", "ApplyBeeperImage 45",
          "ApplyCodeSelectionImage 15", "ApplyCodeSelectionFamiliesImage 40", "ApplyDecodingImage 41",
          "ApplyPenImage 44", "ApplyCodeIdentifierImage 47", "ApplyFieldIdentifiersImage 48 +68",
          "ApplyAdvancedFormatsImage 69,253", "ApplyCodeSelectionImage2 255", "ApplyCustomCodeIdImage 261",
          "ApplyReplacementImage 500", "ApplyHeadersTerminatorsImage 346", "ApplyInterfaceKindImage 362"}},
        {"Adv201", Make<CConfigImageAdv201>(), 512,
         {"ApplyReadingImage 0", "ApplySerialImage 7", "ApplyWedgeImage 42", "ApplyBeeperImage 45",
          "ApplyCodeSelectionImage 15", "ApplyCodeSelectionFamiliesImage 40", "ApplyDecodingImage 41",
          "ApplyPenImage 44", "ApplyCodeIdentifierImage 47", "ApplyFieldIdentifiersImage 48 +68",
          "ApplyAdvancedFormatsImage 69,253", "ApplyCodeSelectionImage2 255", "ApplyCustomCodeIdImage 261",
          "ApplyReplacementImage 501", "ApplyHeadersTerminatorsImage 348", "ApplyInterfaceKindImage 364",
          "ApplyNationalityImage 343,366"}},
        {"Adv206", Make<CConfigImageAdv206>(), 512,
         {"ApplyReadingImage 0", "ApplySerialImage2 7", "ApplyWedgeImage 44", "ApplyBeeperImage 47",
          "ApplyCodeSelectionImage 17", "ApplyCodeSelectionFamiliesImage 42", "ApplyDecodingImage 43",
          "ApplyPenImage 46", "ApplyCodeIdentifierImage 49", "ApplyFieldIdentifiersImage 50 +70",
          "ApplyAdvancedFormatsImage 71,255", "ApplyCodeSelectionImage2 257", "ApplyCustomCodeIdImage 263",
          "ApplyAimingImage 345", "ApplyReplacementImage 498", "ApplyHeadersTerminatorsImage 346",
          "ApplyInterfaceKindImage2 362"}},
        {"RadioGun", Make<CConfigImageRadioGun>(), 512,
         {"ApplyGunDisplayImage 49", "ApplyGunAddressImage 373", "ApplyGunReadingImage 0",
          "ApplyFieldIdentifiersImage 69 +89", "ApplyReplacementImage 360", "ApplyGunDecodingImage 42",
          "ApplyGunOperatingImage 57", "ApplyGunRadioImage 64", "ApplyCodeSelectionImage 16",
          "ApplyCodeSelectionImage2 276", "ApplyAdvancedFormatsImage 90,274", "ApplyCodeSelectionFamiliesImage 41"}},
        {"TalvorOld", Make<CConfigImageTalvorOld>(), 504,
         {"ApplyCodeSelectionImage 14", "ApplyCodeSelectionFamiliesImage 39", "ApplyDecodingImage 40",
          "ApplyPenImage 43", "ApplyCodeIdentifierImage 46", "ApplyFieldIdentifiersImage 47 +67",
          "ApplyAdvancedFormatsImage 68,252", "ApplyCodeSelectionImage2 254", "ApplyCustomCodeIdImage 260",
          "ApplyReplacementImage 338", "ApplyHeadersTerminatorsImage 351", "ApplyPackedSerialImage2 8",
          "ApplyReadingImage2 0", "ApplyWedgeSelectionImage 41,368", "ApplyBeeperImage2 45",
          "ApplyInterfaceKindImage4 367"}},
        {"Talvor", Make<CConfigImageTalvor>(), 504,
         {"ApplyCodeSelectionImage 14", "ApplyCodeSelectionFamiliesImage 39", "ApplyDecodingImage 40",
          "ApplyPenImage 43", "ApplyCodeIdentifierImage 46", "ApplyFieldIdentifiersImage 47 +67",
          "ApplyAdvancedFormatsImage 68,252", "ApplyCodeSelectionImage2 254", "ApplyCustomCodeIdImage 260",
          "ApplyReplacementImage 342", "ApplyHeadersTerminatorsImage 355", "ApplyPackedSerialImage2 8",
          "ApplyReadingImage2 0", "ApplyInterfaceKindImage4 371", "ApplyWedgeSelectionImage2 41,372",
          "ApplyBeeperImage2 45"}},
        {"MultiIf", Make<CConfigImageMultiIf>(), 504,
         {"ApplyCodeSelectionImage 14", "ApplyCodeSelectionFamiliesImage 39", "ApplyDecodingImage 40",
          "ApplyPenImage 43", "ApplyCodeIdentifierImage 47", "ApplyFieldIdentifiersImage 48 +68",
          "ApplyAdvancedFormatsImage 69,253", "ApplyCodeSelectionImage2 255", "ApplyCustomCodeIdImage 261",
          "ApplyReplacementImage 339", "ApplyHeadersTerminatorsImage 353", "ApplyPackedSerialImage2 8",
          "ApplyReadingImage2 0", "ApplyInterfaceKindImage4 369", "ApplyWedgeSelectionImage2 41,370",
          "ApplyBeeperImage2 46"}},
        {"Netrin", Make<CConfigImageNetrin>(), 504,
         {"ApplyCodeSelectionImage 17", "ApplyCodeSelectionFamiliesImage 42", "ApplyExtraOptionsImage 43",
          "ApplyPenImage 48", "ApplyCodeIdentifierImage 52", "ApplyFieldIdentifiersImage 53 +73",
          "ApplyAdvancedFormatsImage 74,258", "ApplyCodeSelectionImage2 260", "ApplyCustomCodeIdImage 266",
          "ApplyReplacementImage 344", "ApplyHeadersTerminatorsImage 358", "ApplySerialExtrasImage2 9",
          "ApplyReadingImage3 0,8", "ApplyInterfaceKindImage4 374", "ApplyWedgeSelectionImage2 46,375",
          "ApplyBeeperImage2 51"}},
        {"TalvorSerial", Make<CConfigImageTalvorSerial>(), 504,
         {"ApplyCodeSelectionImage 14", "ApplyCodeSelectionFamiliesImage 39", "ApplyDecodingImage 40",
          "ApplyCodeIdentifierImage 46", "ApplyFieldIdentifiersImage 47 +67", "ApplyAdvancedFormatsImage 68,252",
          "ApplyCodeSelectionImage2 254", "ApplyCustomCodeIdImage 260", "ApplyReplacementImage 338",
          "ApplyHeadersTerminatorsImage 352", "ApplyPackedSerialImage2 8", "ApplyReadingImage2 0",
          "ApplyWedgeSelectionImage 41,369", "ApplyBeeperImage2 45", "ApplyInterfaceKindImage4 368",
          "ApplyInterfaceByteImage 351", "ApplyIbmFormattingImage 43"}},
        {"TalvorBt", Make<CConfigImageTalvorBt>(), 504,
         {"ApplyCodeSelectionImage 19", "ApplyCodeSelectionFamiliesImage 44", "ApplyDecodingImage 45",
          "ApplyCodeIdentifierImage 51", "ApplyFieldIdentifiersImage 61 +81", "ApplyAdvancedFormatsImage 82,266",
          "ApplyCodeSelectionImage2 268", "ApplyCustomCodeIdImage 274", "ApplyReplacementImage 356",
          "ApplyReadingImage2 0", "ApplyBeeperImage2 50", "ApplyInterfaceKindImage4 418",
          "ApplyHeadersTerminatorsImage 402"}},
        {"TalvorOther", Make<CConfigImageTalvorOther>(), 504,
         {"ApplyCodeSelectionImage 14", "ApplyCodeSelectionFamiliesImage 39", "ApplyDecodingImage 40",
          "ApplyCodeIdentifierImage 46", "ApplySerialExtrasImage 47", "ApplyWordFieldsImage 356",
          "ApplyFieldIdentifiersImage 52 +72", "ApplyAdvancedFormatsImage 73,257", "ApplyCodeSelectionImage2 259",
          "ApplyCustomCodeIdImage 265", "ApplyReplacementImage 343", "ApplyReadingImage2 0", "ApplyBeeperImage2 45",
          "ApplyInterfaceKindImage4 380"}},
        {"Uss", Make<CConfigImageUss>(), 504,
         {"ApplyFullSerialImage 8", "ApplyCodeSelectionImage 12", "ApplyCodeSelectionFamiliesImage 37",
          "ApplyDecodingImage 38", "ApplyPenImage 41", "ApplyCodeIdentifierImage 44",
          "ApplyFieldIdentifiersImage 45 +65", "ApplyAdvancedFormatsImage 66,250", "ApplyCodeSelectionImage2 252",
          "ApplyCustomCodeIdImage 258", "ApplyReplacementImage 336", "ApplyHeadersTerminatorsImage 349",
          "ApplyReadingImage2 0", "ApplyWedgeSelectionImage 39,366", "ApplyBeeperImage2 43",
          "ApplyInterfaceKindImage4 365"}},
        {"TalvorBase", Make<CConfigImageTalvorBase>(), 504,
         {"ApplyPackedSerialImage 0", "ApplyWedgeSelectionImage 4,108", "ApplyWordImage 88",
          "ApplyInterfaceKindImage4 107", "ApplyPenImage 6", "ApplyDataFormatFlagsImage2 8",
          "ApplyCustomCodeIdImage 10", "ApplyHeadersTerminatorsImage 91"}},
        {"VorskBase", Make<CConfigImageVorskBase>(), 504,
         {"ApplyCradleSerialImage 0", "ApplyStationIdentityImage 115", "ApplyDataFormatFlagsImage 32",
          "ApplyHeadersTerminatorsImage 119", "ApplyCustomCodeIdImage 37", "ApplyCradleKeyboardImage 4,136",
          "ApplyPenImage 6", "ApplyInterfaceKindImage4 135"}},
        {"VorskBase2", Make<CConfigImageVorskBase2>(), 504,
         {"ApplyCradleSerialImage 0", "ApplyNetworkImage 116", "ApplyCradleFormatImage 32",
          "ApplyCradleHeadersImage 124", "ApplyCustomCodeIdImage 38", "ApplyCradleKeyboardImage 4,157",
          "ApplyPenImage 6", "ApplyInterfaceKindImage4 156"}},
        {"Modem", Make<CConfigImageModem>(), 504,
         {"ApplyModemSerialImage 0", "ApplyWedgeSelectionImage 5,117", "ApplyPenImage 7", "ApplyModemRadioImage 8",
          "ApplyModemAddressImage 92", "ApplyInterfaceKindImage3 115", "ApplyCustomCodeIdImage 14",
          "ApplyHeadersTerminatorsImage 99"}},
    };
    return cases;
}

TEST(ConfigImageLayoutTest, EveryLayoutCallsItsOperationsInOrderWithTheirAreas)
{
    // Sixteen layouts, each checked against its name, its byte count and its ordered calls.
    ASSERT_EQ(Cases().size(), 16u);
    // One counting image serves every layout; the 504-byte layouts read only their first 504 bytes
    // of it.
    const std::string text = CountingImage().Hex();
    for (const LayoutCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto decoder = c.make();
        ASSERT_NE(decoder->GetLayout(), nullptr);
        EXPECT_STREQ(decoder->GetLayout()->name, c.name);
        EXPECT_EQ(decoder->GetLayout()->byteCount, c.byteCount);
        int result = 0;
        EXPECT_EQ(Texts(RecordDecode(*decoder, text, &result)), c.calls);
        EXPECT_EQ(result, 1);
        // After a successful decode, the image view points into the decoder's own image buffer.
        EXPECT_EQ(decoder->GetImageView(), decoder->GetImage().data());
    }
}

TEST(ConfigImageLayoutTest, UssLoadsTheNoReadCharacterLast)
{
    CConfigImageUss decoder;
    RecordingModel model;
    // Byte 502 is not among the Uss table's areas listed above, yet its 0x2C reaches both the
    // current and the device value of noRead.
    ASSERT_EQ(decoder.Decode(ImageBuilder().Set(502, {0x2C}).Hex(504), model), 1);
    EXPECT_EQ(model.noRead.GetCurrent(), 0x2C);
    EXPECT_EQ(model.noRead.GetDevice(), 0x2C);
}

TEST(ConfigImageLayoutTest, AdvancedLayoutsTakeTheFieldIdentifierFlagFromBit7OfTheCodeIdentifier)
{
    CConfigImageAdv200 decoder;
    // 131 is 0x83, with bit 7 set, written at Adv200's code identifier offset 47.
    const auto calls = RecordDecode(decoder, ImageBuilder().Set(47, {131}).Hex());
    const auto code = std::find_if(calls.begin(), calls.end(),
                                   [](const Call& c) { return c.op == "ApplyCodeIdentifierImage"; });
    const auto fields = std::find_if(calls.begin(), calls.end(),
                                     [](const Call& c) { return c.op == "ApplyFieldIdentifiersImage"; });
    ASSERT_NE(code, calls.end());
    ASSERT_NE(fields, calls.end());
    EXPECT_EQ(code->value, 131); // the whole byte still reaches the model
    EXPECT_EQ(fields->flag, 1);
    EXPECT_EQ(decoder.GetFieldIdentifierFlag(), 1);

    // Adv206 keeps its code identifier at 49; 0x7F has bit 7 clear, so the flag passed on is 0.
    CConfigImageAdv206 clear;
    const auto cleared = RecordDecode(clear, ImageBuilder().Set(49, {0x7F}).Hex());
    for (const Call& call : cleared) {
        if (call.op == "ApplyFieldIdentifiersImage") {
            EXPECT_EQ(call.flag, 0);
        }
    }
}

TEST(ConfigImageLayoutTest, TalvorLineAndGunLayoutsPassFlagZeroWhateverTheCodeIdentifierSays)
{
    for (const LayoutCase& c : Cases()) {
        // Keeps the 504-byte layouts and RadioGun and skips the three 512-byte Advanced layouts.
        if (c.byteCount != 504 && std::string(c.name) != "RadioGun")
            continue;
        SCOPED_TRACE(c.name);
        auto decoder = c.make();
        // A negative area means the layout has no code identifier step, as with TalvorBase; the
        // image is then left all 0xFF.
        const int codeAt = ImageBuilder::AreaOf(*decoder->GetLayout(), imagelayout::ImageOp::CodeIdentifier);
        ImageBuilder image(0xFF);
        if (codeAt >= 0)
            image.Set(static_cast<std::size_t>(codeAt), {0x83});
        for (const Call& call : RecordDecode(*decoder, image.Hex())) {
            if (call.op == "ApplyFieldIdentifiersImage") {
                EXPECT_EQ(call.flag, 0);
            }
        }
    }
}

TEST(ConfigImageLayoutTest, ShortLayoutsReadOnly504BytesAndLeaveTheRestZero)
{
    // A 1024-character answer: its last 16 characters are ignored.
    CConfigImageTalvor decoder;
    RecordingModel model;
    // 1024 characters hold 512 bytes; Talvor keeps the first 504, and bytes 504 to 511 of its
    // buffer stay zero.
    ASSERT_EQ(decoder.Decode(ImageBuilder(0xAB).Hex(512), model), 1);
    for (std::size_t i = 0; i < 512; ++i)
        ASSERT_EQ(decoder.GetImage()[i], i < 504 ? 0xAB : 0x00) << i;

    // Exactly 1008 characters are enough; the 512-byte layouts need 1024.
    CConfigImageTalvorSerial exact;
    EXPECT_EQ(exact.Decode(ImageBuilder().Hex(504), model), 1);
    CConfigImageAdv201 reader;
    model.calls.clear();
    // Adv201 needs 1024 characters, so 1008 are refused before any call.
    EXPECT_EQ(reader.Decode(ImageBuilder().Hex(504), model), 0);
    EXPECT_TRUE(model.calls.empty());
}

// A model of no family: records two of the root's appliers.
class RootOnlyModel : public CReaderModel {
public:
    RootOnlyModel() : CReaderModel(0, 600, 1) {}
    void ApplyReplacementImage(Bytes b) override { seen.push_back("ApplyReplacementImage " + At(b)); }
    // Not an override, so a layout's full-serial step cannot reach it; the Uss expectation below
    // shows it is never recorded.
    void ApplyFullSerialImage(Bytes) { seen.push_back("never: no family interface"); }
    void ApplyCodeSelectionImage(Bytes b) override { seen.push_back("ApplyCodeSelectionImage " + At(b)); }
    // The offset of b from the decoder's image. image must be set to that decoder's buffer before
    // each decode, as the test does.
    std::string At(Bytes b) const { return std::to_string(b - image); }

    const std::uint8_t* image = nullptr;
    std::vector<std::string> seen;
};

TEST(ConfigImageLayoutTest, FamilyOperationsAreSkippedOnAModelWithoutTheFamily)
{
    RootOnlyModel model;
    CConfigImageRadioGun gun;
    model.image = gun.GetImage().data();
    EXPECT_EQ(gun.Decode(ImageBuilder(0xFF).Hex(), model), 1);
    // Only the two root appliers are called, in RadioGun's table order (replacement 360, then code
    // selection 16). The family steps are skipped, and Decode still returns 1.
    EXPECT_EQ(model.seen, (std::vector<std::string>{"ApplyReplacementImage 360", "ApplyCodeSelectionImage 16"}));

    model.seen.clear();
    CConfigImageUss uss;
    model.image = uss.GetImage().data();
    EXPECT_EQ(uss.Decode(ImageBuilder(0xFF).Hex(504), model), 1);
    // Uss's table puts code selection at 12 before replacement at 336, so the recorded order is
    // reversed compared with RadioGun.
    EXPECT_EQ(model.seen, (std::vector<std::string>{"ApplyCodeSelectionImage 12", "ApplyReplacementImage 336"}));
}

TEST(ConfigImageLayoutTest, TalvorLoadImageReadsTheVirtualConnectionBitWithoutApplying)
{
    struct Case {
        std::function<std::unique_ptr<CConfigImageTalvor>()> make;
        std::size_t byte;
    };
    // Talvor reads the flag from byte 373; MultiIf and Netrin read it from 371.
    const Case cases[] = {
        {[] { return std::make_unique<CConfigImageTalvor>(); }, 373},
        {[] { return std::make_unique<CConfigImageMultiIf>(); }, 371},
        {[] { return std::make_unique<CConfigImageNetrin>(); }, 371},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        auto decoder = c.make();
        EXPECT_EQ(decoder->GetVirtualConnectionFlag(), 0);
        // 128 sets only bit 7, and that alone sets the flag.
        ASSERT_EQ(decoder->LoadImage(ImageBuilder().Set(c.byte, {128}).Hex(504)), 1);
        EXPECT_EQ(decoder->GetVirtualConnectionFlag(), 1);

        auto clear = c.make();
        // With every other byte at 0xFF, 127 clears only bit 7, and the flag stays 0, so only that
        // bit counts.
        ASSERT_EQ(clear->LoadImage(ImageBuilder(0xFF).Set(c.byte, {127}).Hex(504)), 1);
        EXPECT_EQ(clear->GetVirtualConnectionFlag(), 0);

        auto refused = c.make();
        // 1007 characters are one short of 504 bytes, so the text is refused: no image view is
        // kept and the flag stays 0.
        EXPECT_EQ(refused->LoadImage(std::string(1007, '8')), 0);
        EXPECT_EQ(refused->GetImageView(), nullptr);
        EXPECT_EQ(refused->GetVirtualConnectionFlag(), 0);
    }
}

TEST(ConfigImageLayoutTest, TheBaseDecoderHasNoLayoutAndAppliesNothing)
{
    // The base decoder has no table, so Decode records no call and keeps no image view.
    CConfigImageDecoder decoder;
    EXPECT_EQ(decoder.GetLayout(), nullptr);
    EXPECT_EQ(RecordDecode(decoder, ImageBuilder().Hex()).size(), 0u);
    EXPECT_EQ(decoder.GetImageView(), nullptr);
}

TEST(ConfigImageLayoutTest, EveryTableStepLiesInsideItsLayout)
{
    // Each layout in kAllLayouts must pass IsWellFormed, and every step's operation must have a
    // non-empty name.
    for (const imagelayout::ImageLayout* layout : imagelayout::kAllLayouts) {
        SCOPED_TRACE(layout->name);
        EXPECT_TRUE(imagelayout::IsWellFormed(*layout));
        for (const imagelayout::ImageStep& step : layout->steps)
            EXPECT_STRNE(imagelayout::ImageOpName(step.op), "");
    }
}

} // namespace

namespace {

// The second step starts at 504, the first offset past a 504-byte layout.
constexpr imagelayout::ImageStep kPastTheBytes[] = {{imagelayout::ImageOp::Pen, 6}, {imagelayout::ImageOp::Pen, 504}};
constexpr imagelayout::ImageStep kNoValueByte[] = {{imagelayout::ImageOp::FieldIdentifiers, 6}};
// The third layout claims 600 bytes but has no steps.
constexpr imagelayout::ImageLayout kBadLayouts[] = {
    {"past the bytes", 504, kPastTheBytes},
    {"no value byte", 504, kNoValueByte},
    {"longer than the image", 600, {}},
};

TEST(ConfigImageLayoutTest, ATableThatReachesPastItsBytesIsRefusedWhole)
{
    for (const imagelayout::ImageLayout& layout : kBadLayouts) {
        SCOPED_TRACE(layout.name);
        TableDecoder decoder(layout);
        int result = -1;
        // Two default texts joined, so the answer is long enough that its length alone does not
        // cause the refusal. No step is called, not even the valid first Pen step at 6, and the
        // result is 0.
        EXPECT_TRUE(RecordDecode(decoder, ImageBuilder().Hex() + ImageBuilder().Hex(), &result).empty());
        EXPECT_EQ(result, 0);
    }
}

} // namespace
