/*
 * Shared fixtures for the configuration-image tests: a reader model with header and terminator
 * lists, a recording model that logs every image operation a layout calls, a builder that writes
 * image bytes and turns them into the reader's hexadecimal text, and a decoder that runs any
 * layout table. A test fills an ImageBuilder, passes its Hex text to a decoder, and compares the
 * Call list from RecordDecode, whose offsets are counted from the start of the decoder's own image
 * buffer. RecordingModel.image must point into that buffer before Decode runs, or every offset
 * comes out as -1.
 */
#pragma once

#include "model/image/ConfigImageDecoder.h"
#include "model/image/ConfigImageLayouts.h"
#include "model/image/ConfigImageTargets.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"
#include "platform/HexDigits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace imagetest {

// A reader model as the image tests need it: the root with a trigger and an advanced reader's
// eight-character header and terminator lists.
class ImageTestModel : public CReaderModel {
public:
    explicit ImageTestModel(int classType = 1, int release = 600)
        : CReaderModel(0, release, classType, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0))
    {
        static const char* const headerCodes[] = {"EA05", "EA06", "EA07", "EA08"};
        static const char* const terminatorCodes[] = {"EA15", "EA16", "EA17", "EA18"};
        // Four choices per list, labelled "5 chars" to "8 chars" by n + 5, with the fixed codes of
        // the two tables above.
        for (int n = 0; n < 4; ++n) {
            headers.AddChoice(std::to_string(n + 5) + " chars", headerCodes[n]);
            terminators.AddChoice(std::to_string(n + 5) + " chars", terminatorCodes[n]);
        }
        // Both limits are set to the eight characters of the longest choice.
        headerLimit = 8;
        terminatorLimit = 8;
    }
};

// One call a layout made: the operation, the image offsets of its areas and the further value.
struct Call {
    std::string op;
    // Each area offset is -1 when the layout passed no pointer or no image was set, as At returns.
    int offset = -1;
    int second = -1;
    int value = -1;
    // Only ApplyFieldIdentifiersImage fills flag; every other call keeps -1 because Record builds
    // the Call from four values.
    int flag = -1;

    // The defaulted comparison checks all five fields, so value and flag must match even though
    // Text leaves them out.
    bool operator==(const Call&) const = default;
};

// "op offset[,second][ +value]": the value only for the field identifiers, whose further
// byte the layout passes by value.
inline std::string Text(const Call& call)
{
    // Example: {"ApplyNationalityImage", 5, 7} gives "ApplyNationalityImage 5,7"; a
    // field-identifier call with offset 30 and value 2 gives "ApplyFieldIdentifiersImage 30 +2".
    std::string text = call.op;
    text.append(" ").append(std::to_string(call.offset));
    if (call.second >= 0)
        text.append(",").append(std::to_string(call.second));
    // The code identifier call also records a value (its first byte), but the text omits it, so
    // only the comparison of whole Calls catches a difference there.
    if (call.op == "ApplyFieldIdentifiersImage")
        text.append(" +").append(std::to_string(call.value));
    return text;
}

inline std::vector<std::string> Texts(const std::vector<Call>& calls)
{
    std::vector<std::string> texts;
    for (const Call& call : calls)
        texts.push_back(Text(call));
    return texts;
}

// GoogleTest uses this to print a Call in failure messages, with the value and flag that Text
// omits.
inline std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << Text(call) << " value " << call.value << " flag " << call.flag;
}

// Records every image operation, of the root and of every model family, with the offsets of
// its areas in the image of the layout that called it. Nothing is applied.
class RecordingModel : public CReaderModel,
                       public imagetarget::IRadioGunImage,
                       public imagetarget::IVorskBaseImage,
                       public imagetarget::ITalvorSerialImage,
                       public imagetarget::IUssImage,
                       public imagetarget::IModemImage {
public:
    // noRead starts at 24 so a layout that writes the no-read character can be seen to change it
    // through GetNoReadCharacterItem.
    RecordingModel() : CReaderModel(0, 600, 1) { noRead.InitValue(24); }

    // The image whose offsets the calls are counted in; set before Decode.
    const std::uint8_t* image = nullptr;
    std::vector<Call> calls;
    CParamItem noRead; // a character item, 0 to 255

    // The offset is the pointer distance from the start of the image; a null area or an unset
    // image both give -1.
    int At(Bytes b) const { return b && image ? static_cast<int>(b - image) : -1; }
    void Record(const char* op, Bytes b, Bytes second = nullptr, int value = -1)
    {
        calls.push_back({op, At(b), At(second), value});
    }

    void ApplyExtraOptionsImage(Bytes b) override { Record("ApplyExtraOptionsImage", b); }
    void ApplyDecodingImage(Bytes b) override { Record("ApplyDecodingImage", b); }
    void ApplyPenImage(Bytes b) override { Record("ApplyPenImage", b); }
    void ApplyWedgeSelectionImage2(Bytes b, Bytes q) override { Record("ApplyWedgeSelectionImage2", b, q); }
    void ApplyWedgeSelectionImage(Bytes b, Bytes q) override { Record("ApplyWedgeSelectionImage", b, q); }
    void ApplyWedgeImage(Bytes b) override { Record("ApplyWedgeImage", b); }
    void ApplyDataFormatFlagsImage(Bytes b) override { Record("ApplyDataFormatFlagsImage", b); }
    void ApplySerialExtrasImage(Bytes b) override { Record("ApplySerialExtrasImage", b); }
    void ApplyDataFormatFlagsImage2(Bytes b) override { Record("ApplyDataFormatFlagsImage2", b); }
    // The first byte of the area is kept as the value, so a test can check what the layout read
    // there.
    void ApplyCodeIdentifierImage(Bytes b) override { Record("ApplyCodeIdentifierImage", b, nullptr, b[0]); }
    void ApplyFieldIdentifiersImage(Bytes b, int value, int flag) override
    {
        calls.push_back({"ApplyFieldIdentifiersImage", At(b), -1, value, flag});
    }
    void ApplyAdvancedFormatsImage(Bytes b, Bytes s) override { Record("ApplyAdvancedFormatsImage", b, s); }
    void ApplyCodeSelectionImage2(Bytes b) override { Record("ApplyCodeSelectionImage2", b); }
    void ApplyCustomCodeIdImage(Bytes b) override { Record("ApplyCustomCodeIdImage", b); }
    void ApplyReplacementImage(Bytes b) override { Record("ApplyReplacementImage", b); }
    void ApplyHeadersTerminatorsImage(Bytes b) override { Record("ApplyHeadersTerminatorsImage", b); }
    void ApplySerialExtrasImage2(Bytes b) override { Record("ApplySerialExtrasImage2", b); }
    void ApplySerialImage2(Bytes b) override { Record("ApplySerialImage2", b); }
    void ApplyPackedSerialImage(Bytes b) override { Record("ApplyPackedSerialImage", b); }
    void ApplySerialImage(Bytes b) override { Record("ApplySerialImage", b); }
    void ApplyPackedSerialImage2(Bytes b) override { Record("ApplyPackedSerialImage2", b); }
    void ApplyReadingImage3(Bytes b, Bytes x) override { Record("ApplyReadingImage3", b, x); }
    void ApplyReadingImage2(Bytes b) override { Record("ApplyReadingImage2", b); }
    void ApplyReadingImage(Bytes b) override { Record("ApplyReadingImage", b); }
    void ApplyBeeperImage(Bytes b) override { Record("ApplyBeeperImage", b); }
    void ApplyBeeperImage2(Bytes b) override { Record("ApplyBeeperImage2", b); }
    void ApplyInterfaceKindImage3(Bytes b) override { Record("ApplyInterfaceKindImage3", b); }
    void ApplyInterfaceKindImage2(Bytes b) override { Record("ApplyInterfaceKindImage2", b); }
    void ApplyInterfaceKindImage(Bytes b) override { Record("ApplyInterfaceKindImage", b); }
    void ApplyInterfaceKindImage4(Bytes b) override { Record("ApplyInterfaceKindImage4", b); }
    void ApplyNationalityImage(Bytes b, Bytes n) override { Record("ApplyNationalityImage", b, n); }
    void ApplyWordImage(Bytes b) override { Record("ApplyWordImage", b); }
    void ApplyWordFieldsImage(Bytes b) override { Record("ApplyWordFieldsImage", b); }
    void ApplyCodeSelectionImage(Bytes b) override { Record("ApplyCodeSelectionImage", b); }
    void ApplyAimingImage(Bytes b) override { Record("ApplyAimingImage", b); }
    void ApplyCodeSelectionFamiliesImage(Bytes b) override { Record("ApplyCodeSelectionFamiliesImage", b); }

    void ApplyGunDisplayImage(Bytes b) override { Record("ApplyGunDisplayImage", b); }
    void ApplyGunAddressImage(Bytes b) override { Record("ApplyGunAddressImage", b); }
    void ApplyGunReadingImage(Bytes b) override { Record("ApplyGunReadingImage", b); }
    void ApplyGunDecodingImage(Bytes b) override { Record("ApplyGunDecodingImage", b); }
    void ApplyGunOperatingImage(Bytes b) override { Record("ApplyGunOperatingImage", b); }
    void ApplyGunRadioImage(Bytes b) override { Record("ApplyGunRadioImage", b); }
    void ApplyCradleSerialImage(Bytes b) override { Record("ApplyCradleSerialImage", b); }
    void ApplyStationIdentityImage(Bytes b) override { Record("ApplyStationIdentityImage", b); }
    void ApplyNetworkImage(Bytes b) override { Record("ApplyNetworkImage", b); }
    void ApplyCradleFormatImage(Bytes b) override { Record("ApplyCradleFormatImage", b); }
    void ApplyCradleHeadersImage(Bytes b) override { Record("ApplyCradleHeadersImage", b); }
    void ApplyCradleKeyboardImage(Bytes b, Bytes q) override { Record("ApplyCradleKeyboardImage", b, q); }
    void ApplyInterfaceByteImage(Bytes b) override { Record("ApplyInterfaceByteImage", b); }
    void ApplyIbmFormattingImage(Bytes b) override { Record("ApplyIbmFormattingImage", b); }
    void ApplyFullSerialImage(Bytes b) override { Record("ApplyFullSerialImage", b); }
    // Returns the real item rather than recording, so the layout's write lands in noRead and a
    // test reads it back.
    CParamItem& GetNoReadCharacterItem() override { return noRead; }
    void ApplyModemSerialImage(Bytes b) override { Record("ApplyModemSerialImage", b); }
    void ApplyModemRadioImage(Bytes b) override { Record("ApplyModemRadioImage", b); }
    void ApplyModemAddressImage(Bytes b) override { Record("ApplyModemAddressImage", b); }
};

// Upper-case hexadecimal text of image bytes, as the reader sends its configuration image.
inline std::string Hex(std::span<const std::uint8_t> image)
{
    std::string text;
    for (std::uint8_t byte : image) {
        // Two digits per byte, high nibble first, so 504 bytes become 1008 characters.
        text += platform::HexDigit(byte >> 4);
        text += platform::HexDigit(byte);
    }
    return text;
}

// An image of imagelayout::kImageSize bytes, written as the reader sends it.
class ImageBuilder {
public:
    // Every byte starts at fill, so untouched areas hold a known value.
    explicit ImageBuilder(std::uint8_t fill = 0) { bytes.fill(fill); }

    ImageBuilder& Set(std::size_t offset, std::initializer_list<std::uint8_t> values)
    {
        // Writes the values at consecutive offsets from offset; returns the builder so calls
        // chain, as Set(10, ...).Set(20, ...).
        std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }

    // Writes values at the area of the layout's first step with op (its second area when
    // second is set).
    ImageBuilder& SetArea(const imagelayout::ImageLayout& layout, imagelayout::ImageOp op,
                          std::initializer_list<std::uint8_t> values, bool second = false)
    {
        // AreaOf uses the first step with op, so a later step with the same op is never targeted.
        const int offset = AreaOf(layout, op, second);
        EXPECT_GE(offset, 0) << imagelayout::ImageOpName(op) << " is no step of " << layout.name;
        // When the op is missing the test has already failed above, and the bytes are left
        // unchanged.
        if (offset >= 0)
            Set(static_cast<std::size_t>(offset), values);
        return *this;
    }

    // Upper-case hexadecimal text of the first count bytes.
    std::string Hex(std::size_t count = imagelayout::kImageSize) const
    {
        // count must not exceed kImageSize; the default writes the whole image.
        return imagetest::Hex(std::span<const std::uint8_t>(bytes.data(), count));
    }

    static int AreaOf(const imagelayout::ImageLayout& layout, imagelayout::ImageOp op, bool second = false)
    {
        for (const imagelayout::ImageStep& step : layout.steps)
            if (step.op == op)
                return second ? step.second : step.offset;
        // -1 marks an op the layout does not contain.
        return -1;
    }

    std::array<std::uint8_t, imagelayout::kImageSize> bytes{};
};

// A decoder of any layout table, well formed or not.
class TableDecoder : public CConfigImageDecoder {
public:
    explicit TableDecoder(const imagelayout::ImageLayout& layout) : m_layout(layout) {}
    int Decode(const std::string& text, CReaderModel& model) override { return DecodeLayout(text, model, m_layout); }

private:
    // Held by reference: the layout table must outlive the decoder.
    const imagelayout::ImageLayout& m_layout;
};

// Runs the decoder on the text with a recording model and answers the calls, with their
// offsets counted in the decoder's image.
inline std::vector<Call> RecordDecode(CConfigImageDecoder& decoder, const std::string& text, int* result = nullptr)
{
    // A fresh model per run, so calls from earlier decodes never mix in.
    RecordingModel model;
    model.image = decoder.GetImage().data();
    const int applied = decoder.Decode(text, model);
    // result is optional; the applied count is written only when a pointer is given.
    if (result)
        *result = applied;
    return model.calls;
}

} // namespace imagetest
