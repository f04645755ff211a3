/*
 * Talvor, multi-interface and Netrin images share one decoder: Decode and LoadImage take their
 * table from the virtual GetLayout, so each subclass only swaps the table, and the multi-interface
 * class also moves the flag byte from 373 to 371, which Netrin inherits.
 */
#include "model/image/ConfigImageTalvor.h"

namespace {

constexpr int kTalvorVirtualConnectionByte = 373;
constexpr int kMultiIfVirtualConnectionByte = 371;

} // namespace

int CConfigImageTalvor::Decode(const std::string& text, CReaderModel& model)
{
    return DecodeLayout(text, model, *GetLayout());
}

const imagelayout::ImageLayout* CConfigImageTalvor::GetLayout() const
{
    return &imagelayout::kTalvor;
}

int CConfigImageTalvor::LoadImage(const std::string& text)
{
    return LoadBytes(text, GetLayout()->byteCount);
}

int CConfigImageTalvor::GetVirtualConnectionFlag() const
{
    const std::uint8_t* view = GetImageView();
    // No loaded image gives 0; otherwise bit 0x80 of the flag byte decides.
    return view && (view[VirtualConnectionOffset()] & 0x80) ? 1 : 0;
}

int CConfigImageTalvor::VirtualConnectionOffset() const
{
    return kTalvorVirtualConnectionByte;
}

const imagelayout::ImageLayout* CConfigImageMultiIf::GetLayout() const
{
    return &imagelayout::kMultiIf;
}

int CConfigImageMultiIf::VirtualConnectionOffset() const
{
    return kMultiIfVirtualConnectionByte;
}

const imagelayout::ImageLayout* CConfigImageNetrin::GetLayout() const
{
    return &imagelayout::kNetrin;
}
