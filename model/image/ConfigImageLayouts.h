#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The configuration-image layouts as data: for each layout the number of image bytes it
// decodes and the model operations it calls, in order, with the image offsets of their areas.
namespace imagelayout {

// The operations a layout step can call. Most are the root model's appliers; the family
// operations at the end reach the models that implement the family's target interface
// (model/image/ConfigImageTargets.h).
enum class ImageOp : std::uint8_t {
    // Root appliers, one area.
    ExtraOptions,
    Decoding,
    Pen,
    Wedge,
    DataFormatFlags,
    SerialExtras,
    DataFormatFlags2,
    CodeIdentifier,
    // The code-identifier applier, after taking bit 7 of its byte as the field-identifier flag
    // that later FieldIdentifiers steps pass on.
    CodeIdentifierWithFlag,
    CodeSelection2,
    CustomCodeId,
    Replacement,
    HeadersTerminators,
    SerialExtras2,
    Serial2,
    PackedSerial,
    Serial,
    PackedSerial2,
    Reading2,
    Reading,
    Beeper,
    Beeper2,
    InterfaceKind3,
    InterfaceKind2,
    InterfaceKind,
    InterfaceKind4,
    Word,
    WordFields,
    CodeSelection,
    Aiming,
    CodeSelectionFamilies,
    // Root appliers, two areas (offset, second).
    WedgeSelection2,
    WedgeSelection,
    AdvancedFormats,
    Nationality,
    // Root appliers given their area and one further byte (second is that byte's offset).
    FieldIdentifiers, // the byte's value and the field-identifier flag
    Reading3,         // a pointer to the byte
    // Radio gun.
    GunDisplay,
    GunAddress,
    GunReading,
    GunDecoding,
    GunOperating,
    GunRadio,
    // Vorsk base station.
    CradleSerial,
    StationIdentity,
    Network,
    CradleFormat,
    CradleHeaders,
    CradleKeyboard, // two areas
    // Talvor serial reader.
    InterfaceByte,
    IbmFormatting,
    // USS scanner.
    FullSerial,
    NoReadCharacter, // the byte's value, loaded into the scanner's no-read character
    // Radio modem and radio card.
    ModemSerial,
    ModemRadio,
    ModemAddress,
};

// One call of a layout: the operation, the offset of its area and, for two-area operations
// and those given a further byte, the second offset (-1 when the operation takes none).
struct ImageStep {
    ImageOp op;
    std::int16_t offset;
    std::int16_t second = -1;
};

struct ImageLayout {
    const char* name;
    std::size_t byteCount;
    std::span<const ImageStep> steps;
};

// Bytes of the decoded image every layout works on; the shorter layouts leave the rest zero.
inline constexpr std::size_t kImageSize = 512;
inline constexpr std::size_t kReaderImageBytes = 512;
inline constexpr std::size_t kShortImageBytes = 504;

using enum ImageOp;

// --- 512-byte reader layouts ---------------------------------------------------------------

inline constexpr ImageStep kAdv200Steps[] = {
    {Reading, 0},
    {Serial, 7},
    {Wedge, 42},
    {Beeper, 45},
    {CodeSelection, 15},
    {CodeSelectionFamilies, 40},
    {Decoding, 41},
    {Pen, 44},
    {CodeIdentifierWithFlag, 47},
    {FieldIdentifiers, 48, 68},
    {AdvancedFormats, 69, 253},
    {CodeSelection2, 255},
    {CustomCodeId, 261},
    {Replacement, 500},
    {HeadersTerminators, 346},
    {InterfaceKind, 362},
};

inline constexpr ImageStep kAdv201Steps[] = {
    {Reading, 0},
    {Serial, 7},
    {Wedge, 42},
    {Beeper, 45},
    {CodeSelection, 15},
    {CodeSelectionFamilies, 40},
    {Decoding, 41},
    {Pen, 44},
    {CodeIdentifierWithFlag, 47},
    {FieldIdentifiers, 48, 68},
    {AdvancedFormats, 69, 253},
    {CodeSelection2, 255},
    {CustomCodeId, 261},
    {Replacement, 501},
    {HeadersTerminators, 348},
    {InterfaceKind, 364},
    {Nationality, 343, 366},
};

inline constexpr ImageStep kAdv206Steps[] = {
    {Reading, 0},
    {Serial2, 7},
    {Wedge, 44},
    {Beeper, 47},
    {CodeSelection, 17},
    {CodeSelectionFamilies, 42},
    {Decoding, 43},
    {Pen, 46},
    {CodeIdentifierWithFlag, 49},
    {FieldIdentifiers, 50, 70},
    {AdvancedFormats, 71, 255},
    {CodeSelection2, 257},
    {CustomCodeId, 263},
    {Aiming, 345},
    {Replacement, 498},
    {HeadersTerminators, 346},
    {InterfaceKind2, 362},
};

// No code-identifier step: the flag passed with the field identifiers stays 0.
inline constexpr ImageStep kRadioGunSteps[] = {
    {GunDisplay, 49},
    {GunAddress, 373},
    {GunReading, 0},
    {FieldIdentifiers, 69, 89},
    {Replacement, 360},
    {GunDecoding, 42},
    {GunOperating, 57},
    {GunRadio, 64},
    {CodeSelection, 16},
    {CodeSelection2, 276},
    {AdvancedFormats, 90, 274},
    {CodeSelectionFamilies, 41},
};

// --- 504-byte Talvor-line layouts (the field-identifier flag is always 0) -------------------

inline constexpr ImageStep kTalvorOldSteps[] = {
    {CodeSelection, 14},
    {CodeSelectionFamilies, 39},
    {Decoding, 40},
    {Pen, 43},
    {CodeIdentifier, 46},
    {FieldIdentifiers, 47, 67},
    {AdvancedFormats, 68, 252},
    {CodeSelection2, 254},
    {CustomCodeId, 260},
    {Replacement, 338},
    {HeadersTerminators, 351},
    {PackedSerial2, 8},
    {Reading2, 0},
    {WedgeSelection, 41, 368},
    {Beeper2, 45},
    {InterfaceKind4, 367},
};

inline constexpr ImageStep kTalvorSteps[] = {
    {CodeSelection, 14},
    {CodeSelectionFamilies, 39},
    {Decoding, 40},
    {Pen, 43},
    {CodeIdentifier, 46},
    {FieldIdentifiers, 47, 67},
    {AdvancedFormats, 68, 252},
    {CodeSelection2, 254},
    {CustomCodeId, 260},
    {Replacement, 342},
    {HeadersTerminators, 355},
    {PackedSerial2, 8},
    {Reading2, 0},
    {InterfaceKind4, 371},
    {WedgeSelection2, 41, 372},
    {Beeper2, 45},
};

inline constexpr ImageStep kMultiIfSteps[] = {
    {CodeSelection, 14},
    {CodeSelectionFamilies, 39},
    {Decoding, 40},
    {Pen, 43},
    {CodeIdentifier, 47},
    {FieldIdentifiers, 48, 68},
    {AdvancedFormats, 69, 253},
    {CodeSelection2, 255},
    {CustomCodeId, 261},
    {Replacement, 339},
    {HeadersTerminators, 353},
    {PackedSerial2, 8},
    {Reading2, 0},
    {InterfaceKind4, 369},
    {WedgeSelection2, 41, 370},
    {Beeper2, 46},
};

inline constexpr ImageStep kNetrinSteps[] = {
    {CodeSelection, 17},
    {CodeSelectionFamilies, 42},
    {ExtraOptions, 43},
    {Pen, 48},
    {CodeIdentifier, 52},
    {FieldIdentifiers, 53, 73},
    {AdvancedFormats, 74, 258},
    {CodeSelection2, 260},
    {CustomCodeId, 266},
    {Replacement, 344},
    {HeadersTerminators, 358},
    {SerialExtras2, 9},
    {Reading3, 0, 8},
    {InterfaceKind4, 374},
    {WedgeSelection2, 46, 375},
    {Beeper2, 51},
};

inline constexpr ImageStep kTalvorSerialSteps[] = {
    {CodeSelection, 14},
    {CodeSelectionFamilies, 39},
    {Decoding, 40},
    {CodeIdentifier, 46},
    {FieldIdentifiers, 47, 67},
    {AdvancedFormats, 68, 252},
    {CodeSelection2, 254},
    {CustomCodeId, 260},
    {Replacement, 338},
    {HeadersTerminators, 352},
    {PackedSerial2, 8},
    {Reading2, 0},
    {WedgeSelection, 41, 369},
    {Beeper2, 45},
    {InterfaceKind4, 368},
    {InterfaceByte, 351},
    {IbmFormatting, 43},
};

inline constexpr ImageStep kTalvorBtSteps[] = {
    {CodeSelection, 19},
    {CodeSelectionFamilies, 44},
    {Decoding, 45},
    {CodeIdentifier, 51},
    {FieldIdentifiers, 61, 81},
    {AdvancedFormats, 82, 266},
    {CodeSelection2, 268},
    {CustomCodeId, 274},
    {Replacement, 356},
    {Reading2, 0},
    {Beeper2, 50},
    {InterfaceKind4, 418},
    {HeadersTerminators, 402},
};

inline constexpr ImageStep kTalvorOtherSteps[] = {
    {CodeSelection, 14},
    {CodeSelectionFamilies, 39},
    {Decoding, 40},
    {CodeIdentifier, 46},
    {SerialExtras, 47},
    {WordFields, 356},
    {FieldIdentifiers, 52, 72},
    {AdvancedFormats, 73, 257},
    {CodeSelection2, 259},
    {CustomCodeId, 265},
    {Replacement, 343},
    {Reading2, 0},
    {Beeper2, 45},
    {InterfaceKind4, 380},
};

inline constexpr ImageStep kUssSteps[] = {
    {FullSerial, 8},
    {CodeSelection, 12},
    {CodeSelectionFamilies, 37},
    {Decoding, 38},
    {Pen, 41},
    {CodeIdentifier, 44},
    {FieldIdentifiers, 45, 65},
    {AdvancedFormats, 66, 250},
    {CodeSelection2, 252},
    {CustomCodeId, 258},
    {Replacement, 336},
    {HeadersTerminators, 349},
    {Reading2, 0},
    {WedgeSelection, 39, 366},
    {Beeper2, 43},
    {InterfaceKind4, 365},
    {NoReadCharacter, 502},
};

// --- 504-byte base station and modem layouts ------------------------------------------------

inline constexpr ImageStep kTalvorBaseSteps[] = {
    {PackedSerial, 0},
    {WedgeSelection, 4, 108},
    {Word, 88},
    {InterfaceKind4, 107},
    {Pen, 6},
    {DataFormatFlags2, 8},
    {CustomCodeId, 10},
    {HeadersTerminators, 91},
};

inline constexpr ImageStep kVorskBaseSteps[] = {
    {CradleSerial, 0},
    {StationIdentity, 115},
    {DataFormatFlags, 32},
    {HeadersTerminators, 119},
    {CustomCodeId, 37},
    {CradleKeyboard, 4, 136},
    {Pen, 6},
    {InterfaceKind4, 135},
};

inline constexpr ImageStep kVorskBase2Steps[] = {
    {CradleSerial, 0},
    {Network, 116},
    {CradleFormat, 32},
    {CradleHeaders, 124},
    {CustomCodeId, 38},
    {CradleKeyboard, 4, 157},
    {Pen, 6},
    {InterfaceKind4, 156},
};

inline constexpr ImageStep kModemSteps[] = {
    {ModemSerial, 0},
    {WedgeSelection, 5, 117},
    {Pen, 7},
    {ModemRadio, 8},
    {ModemAddress, 92},
    {InterfaceKind3, 115},
    {CustomCodeId, 14},
    {HeadersTerminators, 99},
};

// --- The sixteen layouts --------------------------------------------------------------------

inline constexpr ImageLayout kAdv200{"Adv200", kReaderImageBytes, kAdv200Steps};
inline constexpr ImageLayout kAdv201{"Adv201", kReaderImageBytes, kAdv201Steps};
inline constexpr ImageLayout kAdv206{"Adv206", kReaderImageBytes, kAdv206Steps};
inline constexpr ImageLayout kRadioGun{"RadioGun", kReaderImageBytes, kRadioGunSteps};
inline constexpr ImageLayout kTalvorOld{"TalvorOld", kShortImageBytes, kTalvorOldSteps};
inline constexpr ImageLayout kTalvor{"Talvor", kShortImageBytes, kTalvorSteps};
inline constexpr ImageLayout kMultiIf{"MultiIf", kShortImageBytes, kMultiIfSteps};
inline constexpr ImageLayout kNetrin{"Netrin", kShortImageBytes, kNetrinSteps};
inline constexpr ImageLayout kTalvorBt{"TalvorBt", kShortImageBytes, kTalvorBtSteps};
inline constexpr ImageLayout kTalvorSerial{"TalvorSerial", kShortImageBytes, kTalvorSerialSteps};
inline constexpr ImageLayout kTalvorOther{"TalvorOther", kShortImageBytes, kTalvorOtherSteps};
inline constexpr ImageLayout kTalvorBase{"TalvorBase", kShortImageBytes, kTalvorBaseSteps};
inline constexpr ImageLayout kVorskBase{"VorskBase", kShortImageBytes, kVorskBaseSteps};
inline constexpr ImageLayout kVorskBase2{"VorskBase2", kShortImageBytes, kVorskBase2Steps};
inline constexpr ImageLayout kModem{"Modem", kShortImageBytes, kModemSteps};
inline constexpr ImageLayout kUss{"Uss", kShortImageBytes, kUssSteps};

inline constexpr const ImageLayout* kAllLayouts[] = {
    &kAdv200,  &kAdv201,      &kAdv206,      &kRadioGun,  &kTalvorOld, &kTalvor,     &kMultiIf, &kNetrin,
    &kTalvorBt, &kTalvorSerial, &kTalvorOther, &kTalvorBase, &kVorskBase, &kVorskBase2, &kModem,   &kUss,
};

// The operations that take a second offset: a second area or a further byte.
constexpr bool TakesSecond(ImageOp op)
{
    switch (op) {
    case WedgeSelection2:
    case WedgeSelection:
    case AdvancedFormats:
    case Nationality:
    case FieldIdentifiers:
    case Reading3:
    case CradleKeyboard: return true;
    default: return false;
    }
}

// Every offset a layout names lies inside the bytes it decodes, and exactly the operations
// that take a second offset have one.
constexpr bool IsWellFormed(const ImageLayout& layout)
{
    if (layout.byteCount > kImageSize)
        return false;
    for (const ImageStep& step : layout.steps) {
        if (step.offset < 0 || static_cast<std::size_t>(step.offset) >= layout.byteCount)
            return false;
        if (TakesSecond(step.op) != (step.second >= 0))
            return false;
        if (step.second >= 0 && static_cast<std::size_t>(step.second) >= layout.byteCount)
            return false;
    }
    return true;
}

// The operation's name as the model declares it, for diagnostics.
const char* ImageOpName(ImageOp op);

} // namespace imagelayout
