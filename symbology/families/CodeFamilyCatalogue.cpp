/*
 * Static tables behind the families: per-family information indexed by the EFamily value, row
 * tables of label, command code and image mask wrapped into named lists with XML keys, and offer
 * rules that pick the families a reader lists for its type, release and PDF flag. GetFamilyInfo
 * reads the information table. Families pass the familylists constants to FillList in their
 * InitOptions. OfferedFamilies tests the kOffers rules in order.
 */
#include "symbology/families/CodeFamilyCatalogue.h"

#include <array>
#include <initializer_list>

namespace {

// Entries hold code, display name, XML key and the fixed command, which is null when a family
// sends its own commands. The array is indexed by the numeric EFamily value, so its order must
// follow the enum, and its size is EFamily::Count. Two adjacent pairs repeat the same code, name
// and key, so two enum values share one family code and XML key. A non-null command is what
// CCodeFamily::AppendCommands sends for a family without parameters.
constexpr std::array<SFamilyInfo, static_cast<int>(EFamily::Count)> kFamilies = {{
    {0, "Empty Family", "CODEEMPTYFamily", nullptr},
    {1, "Code 2/5 Family", "CODE25Family", nullptr},
    {2, "EAN/UPC Family", "EANUPCFamily", nullptr},
    {3, "Code 39 Family", "CODE39Family", nullptr},
    {4, "CODABAR Family", "CODECODABARFamily", nullptr},
    {5, "Code 128 Family", "CODE128Family", nullptr},
    {5, "Code 128 Family", "CODE128Family", nullptr},
    {6, "Code 93 Family", "CODE93Family", "AK1"},
    {7, "MSI Family", "CODEMSIFamily", nullptr},
    {8, "Code Plessey Family", "CODEPLESSEYFamily", nullptr},
    {9, "Code 11 Family", "CODE11Family", nullptr},
    {10, "Code Delta IBM  Family", "CODEDELTAIBMFamily", nullptr},
    {11, "Code 16K Family", "CODE16KFamily", "AJ1"},
    {12, "Code Telepen Family", "CODETELEPENFamily", nullptr},
    {13, "Code 49 Family", "CODE49Family", "AM1"},
    // Both Codablock families are saved under one key; a reader of that key takes the F
    // family, which stands first in every list.
    {14, "Code Codablock-F Family", "CODECODABLOCKAFamily", nullptr},
    {15, "Code Codablock-A Family", "CODECODABLOCKAFamily", "AO1"},
    {16, "Code PDF417 Family", "CODEPDF417Family", "AR1"},
    {17, "PHARMACODE Family", "CODEPHARMACODEFamily", nullptr},
    {18, "Code RSS Family", "CODERSSFamily", nullptr},
    {18, "Code RSS Family", "CODERSSFamily", nullptr},
}};

// Every mask here is 0, so FlagsByMask never flags a row, and RowByMask matches row 0 only for the
// value 0.
constexpr SFamilyRow kMsiOptionRows[] = {
    {"No check digit selection", "AE1", 0},
    {"MOD10 Check digit control-no tansmission", "AE2", 0},
    {"MOD10 Check digit control-trasnmission", "AE3", 0},
    {"MOD11 - MOD 10 Check digit control-no transmission ", "AE4", 0},
    {"MOD11 - MOD10 Check digit control-transmission ", "AE5", 0},
    {"MOD10 - MOD10 Check digit control-no transmission ", "AE6", 0},
    {"MOD10 - MOD10 Check digit control-transmission ", "AE7", 0},
};
// Same pattern as MSI: one row per check choice, each with its own code and mask 0.
constexpr SFamilyRow kCode11OptionRows[] = {
    {"No check", "AG1", 0},
    {"Type C Check - with TX", "AG21", 0},
    {"Type C Check - no TX", "AG22", 0},
    {"Type K Check - with TX", "AG31", 0},
    {"Type K Check - no TX", "AG32", 0},
    {"Type C and K Check - with TX", "AG41", 0},
    {"Type C and K Check - no TX", "AG42", 0},
};
// Three check choices, each with mask 0.
constexpr SFamilyRow kDeltaIbmOptionRows[] = {
    {"No check", "AH1", 0},
    {"Type 1 Check Control", "AH2", 0},
    {"Type 2 Check Control", "AH3", 0},
};
// Masks: the member's bit in the configuration image.
constexpr SFamilyRow kPlesseyMemberRows[] = {
    {"Standard", "AF1", 0x01},
    {"Anker", "AF2", 0x02},
};
// Plessey and Telepen share the check choice.
constexpr SFamilyRow kCheckRows[] = {
    {"No check", "1", 0},
    {"Check - with TX", "2", 0},
    {"Check - no TX", "3", 0},
};
// Telepen members have mask 0, so no image bit selects them.
constexpr SFamilyRow kTelepenMemberRows[] = {
    {"Numeric", "AL1", 0},
    {"Alphanumeric", "AL2", 0},
};
// Image bit 0x01 selects Standard and bit 0x02 selects EAN.
constexpr SFamilyRow kCodablockFMemberRows[] = {
    {"Standard", "AN1", 0x01},
    {"EAN", "AN2", 0x02},
};
// Masks: the member's bit in the configuration image.
constexpr SFamilyRow kRss5MemberRows[] = {
    {"Code RSS Expanded", "AQ11", 0x01},
    {"Code RSS Limited", "AQ21", 0x04},
    {"Code RSS 14", "AQ31", 0x02},
    {"Code RSS Expanded Stacked", "AQ41", 0x10},
    {"Code RSS 14 Stacked", "AQ51", 0x08},
};
// Same codes and masks as the first three five-member rows under other labels. Both RSS lists use
// the key "CodeRSSFamilyMembers", so a saved member text fits either.
constexpr SFamilyRow kRss3MemberRows[] = {
    {"Code RSS Expanded Linear and Stacked", "AQ11", 0x01},
    {"Code RSS Limited", "AQ21", 0x04},
    {"Code RSS 14 Linear and Stacked", "AQ31", 0x02},
};
// Image bit 0x01 selects Normal direction and 0x02 selects Reverse.
constexpr SFamilyRow kPharmacodeOptionRows[] = {
    {"Code TX Direction Normal", "AQ1", 0x01},
    {"Code TX Direction Reverse", "AQ2", 0x02},
};
// All masks are 0 and Code CIP/HR stands at row 0; the Code 2/5 family treats that row as having
// no check digit or lengths.
constexpr SFamilyRow kCode25MemberRows[] = {
    {"Code CIP/HR", "AC5", 0},
    {"Interleaved 2/5", "AC1", 0},
    {"Industrial 2/5 (IATA)", "AC3", 0},
    {"Normal 2/5 (5 Bars)", "AC2", 0},
    {"Matrix 2/5 (3 Bars)", "AC4", 0},
};
// Masks: the check-digit value of the configuration image.
constexpr SFamilyRow kCheckDigitRows[] = {
    {"No check digit control", "1", 0},
    {"Check Digit control and transmission", "2", 1},
    {"Check Digit control without transmission", "3", 3},
};
// Masks: the member's bit in the configuration image.
constexpr SFamilyRow kCode39MemberRows[] = {
    {"Standard Code 39", "AB1", 0x08},
    {"Full ASCII Code 39", "AB2", 0x04},
    {"French Pharmaceutical Code", "AB3", 0x01},
    {"Italian Pharmaceutical Code", "AB4", 0x02},
};
// Codabar members have mask 0.
constexpr SFamilyRow kCodabarMemberRows[] = {
    {"Standard (No start/stop control)", "AD11", 0},
    {"Standard (start/stop control)", "AD12", 0},
    {"ABC Codabar", "AD212", 0},
    {"ABC Codabar Forced Concatenation", "AD232", 0},
};
// Two start/stop transmission choices, both with mask 0.
constexpr SFamilyRow kCodabarOptionRows[] = {
    {"No transmission start/stop", "1", 0},
    {"Transmission start/stop", "2", 0},
};
// Used by both Code 128 member lists, which differ only in display name.
constexpr SFamilyRow kCode128MemberRows[] = {
    {"Code 128 Standard", "AI11", 0x01},
    {"EAN 128", "AI21", 0x02},
    {"ISBT 128", "AI31", 0x04},
};
// Disable and enable choices for GS, both with mask 0.
constexpr SFamilyRow kCode128OptionRows[] = {
    {"Disable GS Before Code", "EQ0", 0},
    {"Enable GS Before Code", "EQ1", 0},
};
// Masks: the symbologies a member covers (0x01 EAN 8, 0x02 EAN 13, 0x04 UPC A, 0x08 UPC E);
// the whole mask is also the member's value in the configuration image.
constexpr SFamilyRow kEanUpcMemberRows[] = {
    {"EAN/UPC without ADD-ON", "AA1", 15},
    {"EAN/UPC with ADD-ON 2 AND 5", "AA5", 127},
    {"EAN/UPC with and without ADD-ON", "AA8", 63},
    {"EAN8/EAN13 without ADD-ON", "AA3", 3},
    {"EAN8/EAN13 with ADD-ON 2", "AAK", 83},
    {"EAN8/EAN13 with ADD-ON 5", "AAL", 99},
    {"UPCA/UPCE without ADD-ON", "AA4", 12},
    {"UPCA/UPCE with ADD-ON 2", "AAM", 92},
    {"UPCA/UPCE with ADD-ON 5", "AAN", 108},
    {"UPCA/UPCE with ADD-ON", "AA7", 124},
};
// Masks: the symbology bit of the pair the row belongs to.
constexpr SFamilyRow kEanUpcCheckDigitRows[] = {
    {"EAN 8 - TX Check", "AAG1", 0x01},
    {"EAN 8 - NO TX Check", "AAG0", 0x01},
    {"EAN 13 - TX Check", "AAH1", 0x02},
    {"EAN 13 - NO TX Check", "AAH0", 0x02},
    {"UPC E - TX Check", "AAJ1", 0x08},
    {"UPC E - NO TX Check", "AAJ0", 0x08},
    {"UPC A - TX Check", "AAI1", 0x04},
    {"UPC A - NO TX Check", "AAI0", 0x04},
};
// Conversion choices, all with mask 0.
constexpr SFamilyRow kEanUpcConversionRows[] = {
    {"Convert UPC E to UPC A", "AAA", 0},
    {"Convert UPC E to EAN 13", "AAB", 0},
    {"Convert UPC A to EAN 13", "AAC", 0},
    {"Convert EAN 8 to EAN 13", "AAD", 0},
    {"Enable only ISBN Conversion", "AP1", 0},
    {"Enable only ISSN Conversion", "AP2", 0},
    {"Enable both ISBN and ISSN Conversion", "AP3", 0},
    {"Disable both ISBN and ISSN Conversion", "AP0", 0},
};

// Which families a reader offers, in list order.
struct SReader {
    // Device type, as passed to OfferedFamilies.
    int type;
    int release;
    // True for any nonzero pdf argument.
    bool pdf;
};

using Offered = bool (*)(const SReader&);

// Tests whether the reader's type is one of the listed values, for example IsType(r, {17, 18,
// 19}).
constexpr bool IsType(const SReader& r, std::initializer_list<int> types)
{
    for (int t : types)
        if (r.type == t)
            return true;
    return false;
}

// Their lists end after RSS.
constexpr bool ShortList(const SReader& r)
{
    return IsRadioGunOrStandard(r.type);
}

constexpr bool Type8New(const SReader& r)
{
    // Release 210 or later, or exactly 110: type 8 release 200 gives false.
    return r.type == 8 && (r.release >= 210 || r.release == 110);
}

// PDF readers that give up the older linear families.
constexpr bool PdfOnlyModern(const SReader& r)
{
    // Never true without the PDF flag. Type 2 counts only from release 310.
    return r.pdf && (r.type == 11 || r.type == 14 || (r.type == 2 && r.release >= 310));
}

constexpr bool Code128WithLengths(const SReader& r)
{
    const int t = r.type;
    const int v = r.release;
    // Type 15 qualifies at any release except 101, and type 6 release 207 does not. Because the
    // two Code 128 offers negate each other, each reader gets exactly one of them.
    return (t == 6 && v >= 208) || (t == 5 && v >= 300) || (t == 2 && v >= 204) || (t == 4 && v >= 204)
           || t == 11 || t == 14 || (t == 15 && v != 101) || (t == 16 && v != 102) || Type8New(r)
           || IsType(r, {17, 18, 19});
}

constexpr bool Rss5(const SReader& r)
{
    // Type 11 below release 310 and type 14 up to release 311.
    return (r.type == 11 && r.release < 310) || (r.type == 14 && r.release <= 311);
}

constexpr bool Rss3(const SReader& r)
{
    const int t = r.type;
    const int v = r.release;
    // For types 11 and 14 exactly one of Rss5 and Rss3 holds, since their release bounds meet at
    // 310 and 312. A reader matching neither, such as type 3, gets no RSS family.
    return (t == 11 && v >= 310) || (t == 2 && v >= 310) || t == 15 || (t == 14 && v >= 312)
           || IsType(r, {16, 17, 18, 19}) || ((t == 5 || t == 6) && v >= 300);
}

constexpr bool NoCodablock(const SReader& r)
{
    const int t = r.type;
    const int v = r.release;
    // Type 8 new releases drop Codablock only without PDF. Types 11, 14 and 15..19 always drop it.
    return (Type8New(r) && !r.pdf) || t == 11 || t == 14 || (t == 2 && v >= 310) || IsType(r, {15, 16, 17, 18, 19})
           || ((t == 5 || t == 6) && v >= 300);
}

// Pairs a family with the rule that decides whether a reader lists it.
struct SOffer {
    EFamily family;
    Offered offered;
};

// The order of this array is the order OfferedFamilies returns. Captureless lambdas convert to the
// Offered function pointer, which lets the array be constexpr. Empty, Code 2/5, EAN/UPC, Code 39,
// Codabar and Code 93 are always offered. Every entry after the RSS pair requires !ShortList.
constexpr SOffer kOffers[] = {
    {EFamily::Empty, [](const SReader&) { return true; }},
    {EFamily::Code25, [](const SReader&) { return true; }},
    {EFamily::EanUpc, [](const SReader&) { return true; }},
    {EFamily::Code39, [](const SReader&) { return true; }},
    {EFamily::Codabar, [](const SReader&) { return true; }},
    {EFamily::Code128, [](const SReader& r) { return Code128WithLengths(r); }},
    {EFamily::Code128NoLength, [](const SReader& r) { return !Code128WithLengths(r); }},
    {EFamily::Code93, [](const SReader&) { return true; }},
    {EFamily::Rss, [](const SReader& r) { return Rss5(r); }},
    {EFamily::Rss3, [](const SReader& r) { return Rss3(r); }},
    {EFamily::Plessey,
     [](const SReader& r) { return !ShortList(r) && !(Type8New(r) && r.pdf) && !PdfOnlyModern(r); }},
    {EFamily::Code16K, [](const SReader& r) { return !ShortList(r) && !PdfOnlyModern(r) && r.type != 19; }},
    {EFamily::DeltaIbm, [](const SReader& r) { return !ShortList(r) && !PdfOnlyModern(r) && r.type != 19; }},
    {EFamily::Code49, [](const SReader& r) { return !ShortList(r) && !PdfOnlyModern(r) && r.type != 19; }},
    {EFamily::Msi, [](const SReader& r) { return !ShortList(r) && !PdfOnlyModern(r); }},
    {EFamily::Code11, [](const SReader& r) { return !ShortList(r) && !Type8New(r) && !PdfOnlyModern(r) && r.type != 19; }},
    {EFamily::Telepen,
     [](const SReader& r) { return !ShortList(r) && !(Type8New(r) && r.pdf) && !PdfOnlyModern(r) && r.type != 19; }},
    {EFamily::CodablockF, [](const SReader& r) { return !ShortList(r) && !NoCodablock(r); }},
    {EFamily::CodablockA, [](const SReader& r) { return !ShortList(r) && !NoCodablock(r); }},
    {EFamily::Pdf417, [](const SReader& r) { return !ShortList(r) && r.pdf; }},
    {EFamily::Pharmacode,
     [](const SReader& r) { return !ShortList(r) && r.type == 8 && r.release >= 210 && !r.pdf; }},
};

} // namespace

const SFamilyInfo& GetFamilyInfo(EFamily family)
{
    const int i = static_cast<int>(family);
    // An out-of-range value reads entry 0, the empty family.
    return kFamilies[i >= 0 && i < static_cast<int>(kFamilies.size()) ? i : 0];
}

namespace familylists {
// Each list pairs a display name and XML key with its row table; FillList copies all three into a
// parameter item.
constexpr SFamilyList kMsiOptions{"Code MSI Check Digit Selections", "CodeMSIFamilyOptions", kMsiOptionRows};
constexpr SFamilyList kCode11Options{"Code 11 Check Digit ", "Code11FamilyOptions", kCode11OptionRows};
constexpr SFamilyList kDeltaIbmOptions{"Code delta IBM Check Digit ", "CodeDELTAIBMFamilyOptions",
                                       kDeltaIbmOptionRows};
constexpr SFamilyList kPlesseyMembers{"Code Plessey Family", "CodePLESSEYFamily", kPlesseyMemberRows};
constexpr SFamilyList kPlesseyOptions{"Code Plessey Family Options", "CodePLESSEYFamilyOptions", kCheckRows};
constexpr SFamilyList kTelepenMembers{"Code Telepen Family Members", "CodeTELEPENFamilyMembers",
                                      kTelepenMemberRows};
constexpr SFamilyList kTelepenOptions{"Code Telepen Family Options", "CodeTELEPENFamilyOptions", kCheckRows};
constexpr SFamilyList kCodablockFMembers{"Code Codablock-F Family Members", "CODECODABLOCKFFamilymembers",
                                         kCodablockFMemberRows};
constexpr SFamilyList kRss5Members{"Code RSS Family Code", "CodeRSSFamilyMembers", kRss5MemberRows};
// The RSS member lists differ only by the trailing "*" in the name and by their row table.
constexpr SFamilyList kRss3Members{"Code RSS Family Code*", "CodeRSSFamilyMembers", kRss3MemberRows};
constexpr SFamilyList kPharmacodeOptions{"PHARMACODE", "PHARMACODEFamilyOptions", kPharmacodeOptionRows};
constexpr SFamilyList kCode25Members{"Code 25 Family Code", "Code25FamilyMembers", kCode25MemberRows};
constexpr SFamilyList kCode25CheckDigit{"Code 25 Check Digit table", "Code25GeneralOptions", kCheckDigitRows};
constexpr SFamilyList kCode39Members{"Code 39 Family Code", "Code39FamilyMembers", kCode39MemberRows};
// This list and the Code 2/5 check-digit list share kCheckDigitRows but have different keys.
constexpr SFamilyList kCode39CheckDigit{"Code 39 Check Digit table", "Code39GeneralOptions", kCheckDigitRows};
constexpr SFamilyList kCodabarMembers{"Code CODABAR Family Code", "CodeCODABARFamilyMembers", kCodabarMemberRows};
constexpr SFamilyList kCodabarOptions{"Code CODABAR Family Options", "CodeCODABARFamilyOptions",
                                      kCodabarOptionRows};
// The two Code 128 member lists share the key and rows, and differ only by the "*" in the name.
constexpr SFamilyList kCode128Members{"Code 128 Family Code *", "Code128FamilyMembers", kCode128MemberRows};
constexpr SFamilyList kCode128NoLenMembers{"Code 128 Family Code", "Code128FamilyMembers", kCode128MemberRows};
constexpr SFamilyList kCode128Options{"Family Option", "Code128FamilyOptions", kCode128OptionRows};
constexpr SFamilyList kEanUpcMembers{"EAN/UPC Family Members", "EANUPCFamilyMembers", kEanUpcMemberRows};
constexpr SFamilyList kEanUpcCheckDigit{"EAN/UPC Check Digit TX Selections", "EANUPCGeneralOptions",
                                        kEanUpcCheckDigitRows};
constexpr SFamilyList kEanUpcConversion{"Code EAN/UPC Conversion Options", "EANUPCFamilyOptions",
                                        kEanUpcConversionRows};
} // namespace familylists

std::vector<EFamily> OfferedFamilies(int deviceType, int release, int pdf)
{
    // Any nonzero pdf counts as a PDF reader.
    const SReader reader{deviceType, release, pdf != 0};
    std::vector<EFamily> families;
    // Each rule sees the same reader, and families come out in kOffers order without duplicates.
    for (const SOffer& offer : kOffers)
        if (offer.offered(reader))
            families.push_back(offer.family);
    return families;
}
