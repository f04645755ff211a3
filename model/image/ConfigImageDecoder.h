#pragma once

#include "model/image/ConfigImageLayouts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CMultiParamItem;
class CParamItem;
class CReaderModel;
class IParamMember;

// Turns the first 2 * bytes.size() characters of a reader's hexadecimal text into bytes, high
// digit first; upper- and lower-case digits are accepted and characters after those are
// ignored. The text comes from a reader or a peer: a text shorter than that or with a
// character that is no hexadecimal digit is refused (false) and the bytes are left untouched.
bool DecodeHexImage(std::string_view text, std::span<std::uint8_t> bytes);

// Bit bit (0 = lowest) of an image byte, 0 or 1.
constexpr int ImageBit(std::uint8_t byte, int bit)
{
    return (byte >> bit) & 1;
}

// Loads a value read from an image as the item's current and device value -- only when the
// item can carry it (a label index of a labelled item, within what its value kind and range
// allow otherwise), so that no image value indexes past a label or code list. 1 loaded,
// 0 left unchanged.
int LoadImageValue(CParamItem& item, int value);
// The same for a list: loaded only when the item has a count code for its length.
int LoadImageList(CMultiParamItem& item, const std::vector<int>& values);

// The models without a layout whose items carry image locations: the text's 504 bytes into
// a zeroed image of the full size. False, with the image untouched, for a text that is no image.
bool DecodeLocationImage(const std::string& text, std::array<std::uint8_t, imagelayout::kImageSize>& image);
// Each member in turn loads its value from its image location (IParamMember::ApplyImage); a
// member whose location lies outside the image loads nothing.
void ApplyImageLocations(std::span<IParamMember* const> members, std::span<const std::uint8_t> image);

// Base of the configuration-image layouts. A layout object lives for one application of one
// image: the choosing model creates it, runs Decode with itself and destroys it; it keeps no
// reference to the model afterwards.
class CConfigImageDecoder {
public:
    using Image = std::array<std::uint8_t, imagelayout::kImageSize>;

    CConfigImageDecoder() = default;
    CConfigImageDecoder(const CConfigImageDecoder&) = delete;
    CConfigImageDecoder& operator=(const CConfigImageDecoder&) = delete;
    virtual ~CConfigImageDecoder();

    // Decodes the layout's bytes of the text into the image and calls the model's operations
    // of the layout's table in order. 1 applied; 0 the text is no image of this layout and no
    // operation was called. The base has no layout and does nothing (0).
    virtual int Decode(const std::string& text, CReaderModel& model);

    // The layout this decoder follows; null for the base.
    virtual const imagelayout::ImageLayout* GetLayout() const;

    // The decoded image once Decode (or a layout's LoadImage) succeeded; null before.
    const std::uint8_t* GetImageView() const { return m_view; }
    const Image& GetImage() const { return m_image; }
    // Bit 7 of the last code-identifier byte of the layouts that take it as the flag.
    int GetFieldIdentifierFlag() const { return m_fieldIdentifierFlag; }

protected:
    // Decode of a layout: hexadecimal text to image, then the table's calls.
    int DecodeLayout(const std::string& text, CReaderModel& model, const imagelayout::ImageLayout& layout);
    // Only the hexadecimal conversion of byteCount bytes; sets the view. 1 done, 0 refused.
    int LoadBytes(const std::string& text, std::size_t byteCount);

private:
    void RunStep(const imagelayout::ImageStep& step, CReaderModel& model);

    Image m_image{};
    int m_fieldIdentifierFlag = 0;
    const std::uint8_t* m_view = nullptr;
};

// A decoder for one fixed layout table.
template <const imagelayout::ImageLayout& L>
class CConfigImageTable : public CConfigImageDecoder {
public:
    int Decode(const std::string& text, CReaderModel& model) override { return DecodeLayout(text, model, L); }
    const imagelayout::ImageLayout* GetLayout() const override { return &L; }
};
