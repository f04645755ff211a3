#pragma once

#include <span>
#include <vector>

// The symbology families a code-selection slot can offer, as constant data: family codes,
// display names, XML keys, fixed commands, the rows of every family list, and which families
// a reader offers in which order.

enum class EFamily : int {
    Empty,
    Code25,
    EanUpc,
    Code39,
    Codabar,
    Code128,
    Code128NoLength,
    Code93,
    Msi,
    Plessey,
    Code11,
    DeltaIbm,
    Code16K,
    Telepen,
    Code49,
    CodablockF,
    CodablockA,
    Pdf417,
    Pharmacode,
    Rss,
    Rss3,
    Count
};

struct SFamilyInfo {
    int code;            // family code (0..18), what defaults and the configuration image use
    const char* name;    // display name
    const char* key;     // content of the "CodeFamily" element
    const char* command; // the one command of a family without parameters; null: none
};

const SFamilyInfo& GetFamilyInfo(EFamily family);

// One row of a family list: label, command code and the family's mask (0 where unused).
struct SFamilyRow {
    const char* label;
    const char* code;
    int mask;
};

// A family list: display name, XML key and rows.
struct SFamilyList {
    const char* name;
    const char* key;
    std::span<const SFamilyRow> rows;
};

namespace familylists {
extern const SFamilyList kMsiOptions;
extern const SFamilyList kCode11Options;
extern const SFamilyList kDeltaIbmOptions;
extern const SFamilyList kPlesseyMembers;
extern const SFamilyList kPlesseyOptions;
extern const SFamilyList kTelepenMembers;
extern const SFamilyList kTelepenOptions;
extern const SFamilyList kCodablockFMembers;
extern const SFamilyList kRss5Members;
extern const SFamilyList kRss3Members;
extern const SFamilyList kPharmacodeOptions;
extern const SFamilyList kCode25Members;
extern const SFamilyList kCode25CheckDigit;
extern const SFamilyList kCode39Members;
extern const SFamilyList kCode39CheckDigit;
extern const SFamilyList kCodabarMembers;
extern const SFamilyList kCodabarOptions;
extern const SFamilyList kCode128Members;      // variant with lengths
extern const SFamilyList kCode128NoLenMembers; // variant without lengths
extern const SFamilyList kCode128Options;
extern const SFamilyList kEanUpcMembers;
extern const SFamilyList kEanUpcCheckDigit;
extern const SFamilyList kEanUpcConversion;
} // namespace familylists

// The radio gun systems and the standard reader: the short family lists and the shorter codes.
constexpr bool IsRadioGunOrStandard(int deviceType)
{
    return deviceType == 1 || deviceType == 3 || deviceType == 10;
}

// The families a reader of device type deviceType, software release release and PDF flag pdf
// (nonzero: decodes PDF417) offers in every slot, in list order.
std::vector<EFamily> OfferedFamilies(int deviceType, int release, int pdf);
