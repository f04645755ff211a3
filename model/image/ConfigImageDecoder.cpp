/*
 * Turns a reader's hexadecimal text into image bytes and drives a layout table's steps against a
 * reader model. DecodeLayout checks the table, LoadBytes fills m_image through DecodeHexImage, and
 * then RunStep runs once per step in table order. Family operations go through RunFamilyStep,
 * which reaches the model by a dynamic_cast to the family's interface. m_fieldIdentifierFlag is
 * state shared across steps: a CodeIdentifierWithFlag step sets it, and later FieldIdentifiers
 * steps read it, so table order matters. The free helpers check item ranges before loading values
 * and serve models that carry image locations instead of a table.
 */
#include "model/image/ConfigImageDecoder.h"

#include "model/image/ConfigImageTargets.h"
#include "model/items/MultiParamItem.h"
#include "model/items/ParamItem.h"
#include "model/items/ParamMember.h"
#include "model/items/QuendryxException.h"
#include "model/readers/ReaderModel.h"
#include "platform/HexDigits.h"

using platform::HexDigitValue;

bool DecodeHexImage(std::string_view text, std::span<std::uint8_t> bytes)
{
    // Integer halving means a 9-character text passes for 4 bytes; only the first 8 characters are
    // used.
    if (text.size() / 2 < bytes.size())
        return false;
    const std::size_t digits = bytes.size() * 2;
    // Every digit is checked before any byte is written, so a bad digit anywhere leaves the bytes
    // untouched.
    for (std::size_t i = 0; i < digits; ++i)
        if (HexDigitValue(text[i]) < 0)
            return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(HexDigitValue(text[2 * i]) * 16 + HexDigitValue(text[2 * i + 1]));
    return true;
}

int LoadImageValue(CParamItem& item, int value)
{
    // A value outside the item's stored minimum and maximum is dropped and the item keeps its
    // value. With a range of 0 to 3, a value of 4 returns 0.
    if (value < item.GetStoreMin() || value > item.GetStoreMax())
        return 0;
    item.LoadValue(value);
    return 1;
}

int LoadImageList(CMultiParamItem& item, const std::vector<int>& values)
{
    // The length is compared with the item's stored maximum: with a maximum of 3, a list of four
    // values is refused.
    if (static_cast<int>(values.size()) > item.GetStoreMax())
        return 0;
    item.LoadValues(static_cast<int>(values.size()), values.data());
    return 1;
}

bool DecodeLocationImage(const std::string& text, std::array<std::uint8_t, imagelayout::kImageSize>& image)
{
    // The text is decoded into a zeroed local array first, so a refused text leaves image
    // unchanged. Bytes 504 to 511 stay zero.
    std::array<std::uint8_t, imagelayout::kImageSize> bytes{};
    if (!DecodeHexImage(text, std::span<std::uint8_t>(bytes.data(), imagelayout::kShortImageBytes)))
        return false;
    image = bytes;
    return true;
}

void ApplyImageLocations(std::span<IParamMember* const> members, std::span<const std::uint8_t> image)
{
    for (IParamMember* member : members) {
        // Null entries in members are skipped.
        if (!member)
            continue;
        try {
            // Only CExtractionOutOfBounds is caught, per member, so one member's bad location does
            // not stop the rest. Other exceptions propagate.
            member->ApplyImage(image);
        } catch (const CExtractionOutOfBounds&) {
            // A location past the image: the member keeps its value.
        }
    }
}

CConfigImageDecoder::~CConfigImageDecoder() = default;

int CConfigImageDecoder::Decode(const std::string&, CReaderModel&)
{
    return 0;
}

const imagelayout::ImageLayout* CConfigImageDecoder::GetLayout() const
{
    return nullptr;
}

int CConfigImageDecoder::LoadBytes(const std::string& text, std::size_t byteCount)
{
    // A byteCount larger than the image is refused before any decoding; on refusal m_view keeps
    // its previous value.
    if (byteCount > m_image.size()
        || !DecodeHexImage(text, std::span<std::uint8_t>(m_image.data(), byteCount)))
        return 0;
    m_view = m_image.data();
    return 1;
}

// If the table fails its check or the text is refused, no step runs and 0 is returned, so the
// model is not partly changed.
int CConfigImageDecoder::DecodeLayout(const std::string& text, CReaderModel& model,
                                      const imagelayout::ImageLayout& layout)
{
    // A table with an offset outside its bytes would send an applier past the image.
    if (!imagelayout::IsWellFormed(layout) || !LoadBytes(text, layout.byteCount))
        return 0;
    // Steps run in table order. In the advanced tables CodeIdentifierWithFlag comes before
    // FieldIdentifiers, so the flag is set before it is passed on.
    for (const imagelayout::ImageStep& step : layout.steps)
        RunStep(step, model);
    // Returns 1 whatever the appliers themselves did with their areas.
    return 1;
}

namespace {

// The family operations: only a model of the family has them.
void RunFamilyStep(const imagelayout::ImageStep& step, CReaderModel& model, const std::uint8_t* b,
                   const std::uint8_t* second)
{
    using namespace imagelayout;
    switch (step.op) {
    case GunDisplay:
    case GunAddress:
    case GunReading:
    case GunDecoding:
    case GunOperating:
    case GunRadio: {
        // When the model does not implement the interface, the cast gives null and the step does
        // nothing.
        auto* gun = dynamic_cast<imagetarget::IRadioGunImage*>(&model);
        if (!gun)
            return;
        switch (step.op) {
        case GunDisplay: gun->ApplyGunDisplayImage(b); break;
        case GunAddress: gun->ApplyGunAddressImage(b); break;
        case GunReading: gun->ApplyGunReadingImage(b); break;
        case GunDecoding: gun->ApplyGunDecodingImage(b); break;
        case GunOperating: gun->ApplyGunOperatingImage(b); break;
        default: gun->ApplyGunRadioImage(b); break;
        }
        return;
    }
    case CradleSerial:
    case StationIdentity:
    case Network:
    case CradleFormat:
    case CradleHeaders:
    case CradleKeyboard: {
        auto* station = dynamic_cast<imagetarget::IVorskBaseImage*>(&model);
        if (!station)
            return;
        switch (step.op) {
        case CradleSerial: station->ApplyCradleSerialImage(b); break;
        case StationIdentity: station->ApplyStationIdentityImage(b); break;
        case Network: station->ApplyNetworkImage(b); break;
        case CradleFormat: station->ApplyCradleFormatImage(b); break;
        case CradleHeaders: station->ApplyCradleHeadersImage(b); break;
        // CradleKeyboard is the only family operation given a second area.
        default: station->ApplyCradleKeyboardImage(b, second); break;
        }
        return;
    }
    case InterfaceByte:
    case IbmFormatting: {
        auto* serial = dynamic_cast<imagetarget::ITalvorSerialImage*>(&model);
        if (!serial)
            return;
        if (step.op == InterfaceByte)
            serial->ApplyInterfaceByteImage(b);
        else
            serial->ApplyIbmFormattingImage(b);
        return;
    }
    case FullSerial:
    case NoReadCharacter: {
        auto* uss = dynamic_cast<imagetarget::IUssImage*>(&model);
        if (!uss)
            return;
        if (step.op == FullSerial)
            uss->ApplyFullSerialImage(b);
        else
            LoadImageValue(uss->GetNoReadCharacterItem(), b[0]);
        return;
    }
    case ModemSerial:
    case ModemRadio:
    case ModemAddress: {
        auto* modem = dynamic_cast<imagetarget::IModemImage*>(&model);
        if (!modem)
            return;
        if (step.op == ModemSerial)
            modem->ApplyModemSerialImage(b);
        else if (step.op == ModemRadio)
            modem->ApplyModemRadioImage(b);
        else
            modem->ApplyModemAddressImage(b);
        return;
    }
    default: return;
    }
}

} // namespace

void CConfigImageDecoder::RunStep(const imagelayout::ImageStep& step, CReaderModel& model)
{
    using namespace imagelayout;
    // IsWellFormed has already held the offset below byteCount, which is at most the image size,
    // so b points into m_image.
    const std::uint8_t* b = m_image.data() + step.offset;
    // IsWellFormed gives every two-offset operation a second of 0 or more, so second is not null
    // for those operations.
    const std::uint8_t* second = step.second >= 0 ? m_image.data() + step.second : nullptr;

    switch (step.op) {
    case ExtraOptions: model.ApplyExtraOptionsImage(b); break;
    case Decoding: model.ApplyDecodingImage(b); break;
    case Pen: model.ApplyPenImage(b); break;
    case Wedge: model.ApplyWedgeImage(b); break;
    case DataFormatFlags: model.ApplyDataFormatFlagsImage(b); break;
    case SerialExtras: model.ApplySerialExtrasImage(b); break;
    case DataFormatFlags2: model.ApplyDataFormatFlagsImage2(b); break;
    case CodeIdentifierWithFlag:
        // A byte of 0x85 sets the flag to 1 and 0x05 sets it to 0. Layouts without this step leave
        // it at its initial 0.
        m_fieldIdentifierFlag = (b[0] & 0x80) ? 1 : 0;
        model.ApplyCodeIdentifierImage(b);
        break;
    case CodeIdentifier: model.ApplyCodeIdentifierImage(b); break;
    case CodeSelection2: model.ApplyCodeSelectionImage2(b); break;
    case CustomCodeId: model.ApplyCustomCodeIdImage(b); break;
    case Replacement: model.ApplyReplacementImage(b); break;
    case HeadersTerminators: model.ApplyHeadersTerminatorsImage(b); break;
    case SerialExtras2: model.ApplySerialExtrasImage2(b); break;
    case Serial2: model.ApplySerialImage2(b); break;
    case PackedSerial: model.ApplyPackedSerialImage(b); break;
    case Serial: model.ApplySerialImage(b); break;
    case PackedSerial2: model.ApplyPackedSerialImage2(b); break;
    case Reading2: model.ApplyReadingImage2(b); break;
    case Reading: model.ApplyReadingImage(b); break;
    case Beeper: model.ApplyBeeperImage(b); break;
    case Beeper2: model.ApplyBeeperImage2(b); break;
    case InterfaceKind3: model.ApplyInterfaceKindImage3(b); break;
    case InterfaceKind2: model.ApplyInterfaceKindImage2(b); break;
    case InterfaceKind: model.ApplyInterfaceKindImage(b); break;
    case InterfaceKind4: model.ApplyInterfaceKindImage4(b); break;
    case Word: model.ApplyWordImage(b); break;
    case WordFields: model.ApplyWordFieldsImage(b); break;
    case CodeSelection: model.ApplyCodeSelectionImage(b); break;
    case Aiming: model.ApplyAimingImage(b); break;
    case CodeSelectionFamilies: model.ApplyCodeSelectionFamiliesImage(b); break;
    case WedgeSelection2: model.ApplyWedgeSelectionImage2(b, second); break;
    case WedgeSelection: model.ApplyWedgeSelectionImage(b, second); break;
    case AdvancedFormats: model.ApplyAdvancedFormatsImage(b, second); break;
    case Nationality: model.ApplyNationalityImage(b, second); break;
    // Here the second offset's byte value is passed, while Reading3 below gets a pointer to that
    // byte.
    case FieldIdentifiers: model.ApplyFieldIdentifiersImage(b, second[0], m_fieldIdentifierFlag); break;
    case Reading3: model.ApplyReadingImage3(b, second); break;
    // Every operation not listed above is a family operation.
    default: RunFamilyStep(step, model, b, second); break;
    }
}
