/*
 * Checks every layout table at compile time and names each operation for diagnostics.
 * AllWellFormed runs IsWellFormed over kAllLayouts. The static_assert stops the build when a table
 * names an offset outside its bytes, or when a second offset is present or missing for the wrong
 * operation. ImageOpName maps each ImageOp to the name of the model method that RunStep calls for
 * it.
 */
#include "model/image/ConfigImageLayouts.h"

namespace imagelayout {

namespace {

// Only tables listed in kAllLayouts are checked, so a new layout must be added there to be
// covered.
constexpr bool AllWellFormed()
{
    for (const ImageLayout* layout : kAllLayouts)
        if (!IsWellFormed(*layout))
            return false;
    return true;
}

// For example, a step {Replacement, 504} in a 504-byte layout fails, because offsets must be below
// byteCount. DecodeLayout repeats the same check at run time.
static_assert(AllWellFormed(), "an image layout names an offset outside its bytes");

} // namespace

const char* ImageOpName(ImageOp op)
{
    // CodeIdentifier and CodeIdentifierWithFlag share a name because RunStep calls
    // ApplyCodeIdentifierImage for both. NoReadCharacter has no applier, since RunFamilyStep loads
    // that item directly.
    switch (op) {
    case ExtraOptions: return "ApplyExtraOptionsImage";
    case Decoding: return "ApplyDecodingImage";
    case Pen: return "ApplyPenImage";
    case Wedge: return "ApplyWedgeImage";
    case DataFormatFlags: return "ApplyDataFormatFlagsImage";
    case SerialExtras: return "ApplySerialExtrasImage";
    case DataFormatFlags2: return "ApplyDataFormatFlagsImage2";
    case CodeIdentifier:
    case CodeIdentifierWithFlag: return "ApplyCodeIdentifierImage";
    case CodeSelection2: return "ApplyCodeSelectionImage2";
    case CustomCodeId: return "ApplyCustomCodeIdImage";
    case Replacement: return "ApplyReplacementImage";
    case HeadersTerminators: return "ApplyHeadersTerminatorsImage";
    case SerialExtras2: return "ApplySerialExtrasImage2";
    case Serial2: return "ApplySerialImage2";
    case PackedSerial: return "ApplyPackedSerialImage";
    case Serial: return "ApplySerialImage";
    case PackedSerial2: return "ApplyPackedSerialImage2";
    case Reading2: return "ApplyReadingImage2";
    case Reading: return "ApplyReadingImage";
    case Beeper: return "ApplyBeeperImage";
    case Beeper2: return "ApplyBeeperImage2";
    case InterfaceKind3: return "ApplyInterfaceKindImage3";
    case InterfaceKind2: return "ApplyInterfaceKindImage2";
    case InterfaceKind: return "ApplyInterfaceKindImage";
    case InterfaceKind4: return "ApplyInterfaceKindImage4";
    case Word: return "ApplyWordImage";
    case WordFields: return "ApplyWordFieldsImage";
    case CodeSelection: return "ApplyCodeSelectionImage";
    case Aiming: return "ApplyAimingImage";
    case CodeSelectionFamilies: return "ApplyCodeSelectionFamiliesImage";
    case WedgeSelection2: return "ApplyWedgeSelectionImage2";
    case WedgeSelection: return "ApplyWedgeSelectionImage";
    case AdvancedFormats: return "ApplyAdvancedFormatsImage";
    case Nationality: return "ApplyNationalityImage";
    case FieldIdentifiers: return "ApplyFieldIdentifiersImage";
    case Reading3: return "ApplyReadingImage3";
    case GunDisplay: return "ApplyGunDisplayImage";
    case GunAddress: return "ApplyGunAddressImage";
    case GunReading: return "ApplyGunReadingImage";
    case GunDecoding: return "ApplyGunDecodingImage";
    case GunOperating: return "ApplyGunOperatingImage";
    case GunRadio: return "ApplyGunRadioImage";
    case CradleSerial: return "ApplyCradleSerialImage";
    case StationIdentity: return "ApplyStationIdentityImage";
    case Network: return "ApplyNetworkImage";
    case CradleFormat: return "ApplyCradleFormatImage";
    case CradleHeaders: return "ApplyCradleHeadersImage";
    case CradleKeyboard: return "ApplyCradleKeyboardImage";
    case InterfaceByte: return "ApplyInterfaceByteImage";
    case IbmFormatting: return "ApplyIbmFormattingImage";
    case FullSerial: return "ApplyFullSerialImage";
    case NoReadCharacter: return "NoReadCharacter";
    case ModemSerial: return "ApplyModemSerialImage";
    case ModemRadio: return "ApplyModemRadioImage";
    case ModemAddress: return "ApplyModemAddressImage";
    }
    // Reached only for a value outside the named enumerators.
    return "";
}

} // namespace imagelayout
