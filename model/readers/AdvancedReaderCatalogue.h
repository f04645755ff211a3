#pragma once

#include "model/items/GroupCodes.h"
#include "model/items/ParamItem.h"
#include "model/readers/ReaderModelCatalogue.h"

#include <cstddef>
#include <iterator>

// The advanced reader's parameter catalogue: the items it adds (field adjustment, character
// replacement, concatenation, the advanced formats' page), the choices it adds to the root's
// items, and the device rules that decide which choices and groups a reader has.
//
// A name with "%d" belongs to an array item and takes the field, entry or code number. Items
// whose choices follow the code-identifier table list here only their fixed first choices;
// the model adds one choice per table row.
namespace advreadercat {

inline constexpr int kFieldCount = 10;
inline constexpr int kReplacementCount = 3;
inline constexpr int kConcatCodeCount = 2;
inline constexpr int kFormatCount = 4;

// One row of the catalogue: the item's definition and the value SetDefaults gives it.
// keep 1: Restore Default leaves the item as it is (its construction value is 0).
struct ItemRow {
    ParamItemDef def;
    int defaultValue;
    int keep;
};

// Choices of one item per array member: the n-th member's choices are list[n - 1].
struct ChoiceSet {
    ParamChoice choices[2];
};

using readercat::Matches;
using readercat::ReleaseRule;

// A device type at exactly one software release.
struct ExactRelease {
    int type;
    int release;
};

// --- Choices -------------------------------------------------------------------------------

inline constexpr ParamChoice kDisabledCode[] = {{"Disabled", ""}};
inline constexpr ParamChoice kAdjustmentTypes[] = {
    {"Right Addition", "0"}, {"Left Addition", "1"}, {"Right Deletion", "2"}, {"Left Deletion", "3"}};
inline constexpr ParamChoice kCodeLengthTx[] = {{"Not transmitted", "EE0"}, {"Transmitted", "EE1"}};
inline constexpr ParamChoice kCodeLengthTxFixed = {"Transmitted in fixed 4-digit format", "EE2"};
inline constexpr ChoiceSet kReplacementStates[kReplacementCount] = {
    {{{"Disabled", ""}, {"Enabled", "EO1"}}},
    {{{"Disabled", ""}, {"Enabled", "EO2"}}},
    {{{"Disabled", ""}, {"Enabled", "EO3"}}},
};
inline constexpr ParamChoice kKolvix[] = {{"Disabled", "AU0"}, {"Enabled", "AU1"}};
inline constexpr ParamChoice kConcatenationStatus[] = {{"Disabled", "EI0"}, {"Enabled", "EI1"}};
inline constexpr ParamChoice kResultCodeId[] = {{"Use Code 1 ID", "EN0"}, {"Use Code 2 ID", "EN1"}};
inline constexpr ParamChoice kAfterTimeOut[] = {
    {"No Code transmission after timeout", "EM0"},
    {"Only Code 1 transmitted after timeout", "EM1"},
    {"Only Code 2 transmitted after timeout", "EM2"},
    {"Either Code 1 or Code 2 transmitted after timeout", "EM3"},
};
inline constexpr ParamChoice kNoMatchResult[] = {{"Clear data - No transmission", "HO0"},
                                                 {"Transmit data using standard format", "HO1"}};
inline constexpr ChoiceSet kStatuses[kFormatCount] = {
    {{{"Disabled", "HN10"}, {"Enabled", "HN11"}}},
    {{{"Disabled", "HN20"}, {"Enabled", "HN21"}}},
    {{{"Disabled", "HN30"}, {"Enabled", "HN31"}}},
    {{{"Disabled", "HN40"}, {"Enabled", "HN41"}}},
};

// Command prefixes of the code-dependent choices: the row's letter follows.
inline constexpr const char* kFieldCodePrefix = "EF";
inline constexpr const char* kConcatCodePrefixes[kConcatCodeCount] = {"EK0", "EK1"};

// Choices the advanced reader adds to the root's and the Standard reader's items.
inline constexpr ParamChoice kExtraBaudRates[] = {{"38400", "CD8"}};
// After the Standard reader's interface values 0 to 8, as values 9 to 16. CP514 comes before
// CP512 and CP513.
inline constexpr ParamChoice kExtraInterfaces[] = {
    {"WEDGE for IBM AT - ALT mode", "CP507"},
    {"WEDGE for IBM PC Notebook - ALT mode", "CP508"},
    {"WEDGE for Wyse Terminal - ANSI Keyboard", "CP509"},
    {"WEDGE for Wyse Terminal - PC Keyboard", "CP510"},
    {"WEDGE for Wyse Terminal - ASCII Keyboard", "CP511"},
    {"WEDGE for Wyse Terminal - VT220 style Keyboard", "CP514"},
    {"WEDGE for Digital Terminal VT2xx/VT3xx/VT4xx", "CP512"},
    {"WEDGE for Apple ADB Bus", "CP513"},
};
inline constexpr ParamChoice kExtraHeaderCounts[] = {
    {"5 chars", "EA05"}, {"6 chars", "EA06"}, {"7 chars", "EA07"}, {"8 chars", "EA08"}};
inline constexpr ParamChoice kExtraTerminatorCounts[] = {
    {"5 chars", "EA15"}, {"6 chars", "EA16"}, {"7 chars", "EA17"}, {"8 chars", "EA18"}};
inline constexpr int kCharacterLimit = 8; // headers and terminators

// --- Item rows -------------------------------------------------------------------------------

constexpr ParamItemDef Combo(const char* key, const char* name, int page, int id, std::span<const ParamChoice> choices,
                             int valueKind = ValueKind::DecimalByte)
{
    return {key, name, page, ControlKind::Combo, id, valueKind, 0, 0, nullptr, nullptr, choices};
}

constexpr ParamItemDef Check(const char* key, const char* name, int page, int id, std::span<const ParamChoice> choices)
{
    return {key, name, page, ControlKind::Check, id, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, choices};
}

constexpr ParamItemDef Edit(const char* key, const char* name, int page, int id, const char* prefix)
{
    return {key, name, page, ControlKind::Edit, id, ValueKind::DecimalByte, 0, 0, nullptr, prefix, {}};
}

// A character item whose combo lists the character names; prefix null: the value alone.
constexpr ParamItemDef CharCombo(const char* key, const char* name, int page, int id, const char* prefix)
{
    return {key, name, page, ControlKind::Combo, id, ValueKind::Character, 0, 0, nullptr, prefix, {}};
}

using namespace GroupCode;

// Field n (1 to 10): page FieldAdjustment + n.
inline constexpr ItemRow kFieldCodeIdentifier = {
    Combo("FieldCodeIdentifier", "Field %d Code Identifier", FieldAdjustment, 1996, kDisabledCode), 0, 0};
inline constexpr ItemRow kFieldNumberOfChars = {
    Edit("FieldNumberOfChars", "Field %d Number of Chars", FieldAdjustment, 2101, nullptr), 0, 0};
inline constexpr ItemRow kFieldAdjustmentType = {
    Combo("FieldAdjustmentType", "Field %d Adjustment Type", FieldAdjustment, 2022, kAdjustmentTypes), 0, 0};
inline constexpr ItemRow kFieldAdjustmentCharacter = {
    CharCombo("FieldAdjustmentCharacter", "Field Adjustment Character", FieldAdjustment, 1400, "EG"), 0, 0};
inline constexpr ItemRow kCodeLengthTxRow = {
    Combo("CodeLengthTX", "Code Length TX", FieldAdjustment, 2024, kCodeLengthTx), 0, 0};

// Entry k (1 to 3): page CharReplacement + k.
inline constexpr ItemRow kReplacementStateRows[kReplacementCount] = {
    {Check("CharacterReplacementState", "Character Replacement %d State", CharReplacement, 2121,
           kReplacementStates[0].choices),
     0, 0},
    {Check("CharacterReplacementState", "Character Replacement %d State", CharReplacement, 2121,
           kReplacementStates[1].choices),
     0, 0},
    {Check("CharacterReplacementState", "Character Replacement %d State", CharReplacement, 2121,
           kReplacementStates[2].choices),
     0, 0},
};
inline constexpr ItemRow kReplaceCode = {
    Combo("ReplaceCode", "Character Replacement %d Replace Code", CharReplacement, 2122, {}), 0, 0};
inline constexpr ItemRow kCharToBeReplace = {
    CharCombo("CharToBeReplace", "Character Replacement %d Char to be Replaced", CharReplacement, 2123, nullptr), 255,
    0};
inline constexpr ItemRow kCharToReplace = {
    CharCombo("CharToReplace", "Character Replacement %d Replacing Character", CharReplacement, 2124, nullptr), 255, 0};

inline constexpr ItemRow kKolvixRow = {Combo("Kolvix", "Kolvix", Decoding, 2118, kKolvix), 0, 0};

inline constexpr ItemRow kConcatenationStatusRow = {
    Check("ConcatenationStatus", "Concatenation Status", Concatenation, 2132, kConcatenationStatus), 0, 0};
inline constexpr ItemRow kConcatCodeIdentifiers[kConcatCodeCount] = {
    {Combo("CodeIdentifier", "Code Identifier 1", Concatenation, 2125, {}), 0, 1},
    {Combo("CodeIdentifier", "Code Identifier 2", Concatenation, 1580, {}), 0, 1},
};
inline constexpr ItemRow kConcatCodeLengths[kConcatCodeCount] = {
    {Edit("CodeLength", "Code 1 Length", Concatenation, 2126, "EL0"), 1, 0},
    {Edit("CodeLength", "Code 2 Length", Concatenation, 2127, "EL1"), 1, 0},
};
inline constexpr ItemRow kResultCodeIdRow = {
    {"ConcatenationResultCodeID", "Concatenation Result Code ID", Concatenation, ControlKind::Radio, 2130,
     ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kResultCodeId},
    0,
    0};
inline constexpr ItemRow kTimeOutRow = {
    Edit("ConcatenationTimeOut", "Concatenation TimeOut", Concatenation, 2128, "EJ"), 0, 1};
inline constexpr ItemRow kAfterTimeOutRow = {
    Combo("TransmissionAfterTimeOut", "Transmission After Time Out", Concatenation, 2129, kAfterTimeOut), 0, 0};

inline constexpr ItemRow kNoMatchResultRow = {
    Combo("NoMatchResult", "No Match Result", Formatting, 2135, kNoMatchResult), 0, 0};
// Format n (1 to 4); the choices are kStatuses[n - 1].
inline constexpr ItemRow kStatusRows[kFormatCount] = {
    {Check("Status", "Advanced Format 1", Formatting, 2133, kStatuses[0].choices), 0, 0},
    {Check("Status", "Advanced Format 2", Formatting, 2134, kStatuses[1].choices), 0, 0},
    {Check("Status", "Advanced Format 3", Formatting, 1606, kStatuses[2].choices), 0, 0},
    {Check("Status", "Advanced Format 4", Formatting, 1607, kStatuses[3].choices), 0, 0},
};

// --- Device rules ------------------------------------------------------------------------------

// Class types whose CodeLengthTX offers the fixed 4-digit format.
inline constexpr ReleaseRule kFixedLengthTxRules[] = {{0, 206}, {6, 206}};
// Class types whose advanced formats know the "Match Charcter" field kind and an order list
// with repeated fields.
inline constexpr ReleaseRule kExtendedFormattingRules[] = {{2, 310}, {11, 310}, {4, 310}, {19, -1}};
// Reader types and releases that have only formats 1 and 2.
inline constexpr ExactRelease kTwoFormatReaders[] = {{15, 101}, {16, 102}};
// Reader types (with the reader character, -1 any) that show no advanced-formatting nodes.
struct NoFormattingNodes {
    int readerType;
    int readerCharacter;
};
inline constexpr NoFormattingNodes kNoFormattingNodes[] = {{18, -1}, {17, 38}};
// The serial trigger lock: from this release, and never on this reader type.
inline constexpr int kSerialTriggerRelease = 206;
inline constexpr int kNoSerialTriggerReaderType = 8;
// The class type without Decoding Safety in the advanced reader's registry (the Standard
// reader registers it itself from release 600).
inline constexpr int kStandardClassType = 1;

constexpr bool OffersFixedLengthTx(int classType, int release)
{
    return Matches(kFixedLengthTxRules, classType, release);
}

constexpr int ExtendedFormattingFlag(int classType, int release)
{
    return Matches(kExtendedFormattingRules, classType, release) ? 1 : 0;
}

constexpr bool HasFormats3And4(int readerType, int release)
{
    for (const ExactRelease& rule : kTwoFormatReaders)
        if (rule.type == readerType && rule.release == release)
            return false;
    return true;
}

constexpr bool ShowsFormattingNodes(int readerType, int readerCharacter)
{
    for (const NoFormattingNodes& rule : kNoFormattingNodes)
        if (rule.readerType == readerType && (rule.readerCharacter < 0 || rule.readerCharacter == readerCharacter))
            return false;
    return true;
}

constexpr bool HasSerialTriggerLock(int readerType, int release)
{
    return readerType != kNoSerialTriggerReaderType && release >= kSerialTriggerRelease;
}

// --- Tree ---------------------------------------------------------------------------------------

inline constexpr int kImageFieldAdjustment = 13;
inline constexpr int kImagePlain = 2;
inline constexpr int kImageConcatenation = 14;
inline constexpr int kImageFormat = 8;

} // namespace advreadercat
