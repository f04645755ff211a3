/*
 * Binds three configuration image classes to their own layout tables. Each one decodes text
 * through DecodeLayout, returns its layout and loads the layout's byte count. The Talvor and
 * MultiIf images also give the offset of their virtual-connection byte, and the Talvor flag reads
 * bit 7 of that byte from the loaded image.
 */
#include "model/ConfigImageTalvor.h"

namespace {

constexpr int kTalvorVirtualConnectionByte = 373;
constexpr int kMultiIfVirtualConnectionByte = 371;

} // namespace

int CConfigImageTalvor::Decode(const std::string& text, CReaderModel& model)
{
    return DecodeLayout(text, model, imagelayout::kTalvor);
}

const imagelayout::ImageLayout* CConfigImageTalvor::GetLayout() const
{
    return &imagelayout::kTalvor;
}

int CConfigImageTalvor::LoadImage(const std::string& text)
{
    return LoadBytes(text, imagelayout::kTalvor.byteCount);
}

int CConfigImageTalvor::GetVirtualConnectionFlag() const
{
    const std::uint8_t* view = GetImageView();
    // With no image loaded the flag is 0. Otherwise a byte of 0x85 gives 1 and a byte of 0x05
    // gives 0.
    return view && (view[VirtualConnectionOffset()] & 0x80) ? 1 : 0;
}

int CConfigImageTalvor::VirtualConnectionOffset() const
{
    return kTalvorVirtualConnectionByte;
}

int CConfigImageMultiIf::Decode(const std::string& text, CReaderModel& model)
{
    return DecodeLayout(text, model, imagelayout::kMultiIf);
}

const imagelayout::ImageLayout* CConfigImageMultiIf::GetLayout() const
{
    return &imagelayout::kMultiIf;
}

int CConfigImageMultiIf::LoadImage(const std::string& text)
{
    return LoadBytes(text, imagelayout::kMultiIf.byteCount);
}

int CConfigImageMultiIf::VirtualConnectionOffset() const
{
    return kMultiIfVirtualConnectionByte;
}

int CConfigImageNetrin::Decode(const std::string& text, CReaderModel& model)
{
    return DecodeLayout(text, model, imagelayout::kNetrin);
}

const imagelayout::ImageLayout* CConfigImageNetrin::GetLayout() const
{
    return &imagelayout::kNetrin;
}

int CConfigImageNetrin::LoadImage(const std::string& text)
{
    return LoadBytes(text, imagelayout::kNetrin.byteCount);
}
