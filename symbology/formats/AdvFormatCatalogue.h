#pragma once

#include "model/items/ParamItem.h"

#include <span>

// The fixed part of an advanced data format's parameters: names, XML keys, labels with their
// commands, controls. "%d" in a field item's name or key stands for the field number 1 to 5.
// The spellings "Filed", "Seprator" and "Charcter" are the reader's and the files' own.
namespace advcatalogue {

// Dialog controls of the formatting wizard's pages.
inline constexpr int kMatchCodeTypeId = 2136;
inline constexpr int kCodeLengthId = 2137;
inline constexpr int kPositionId = 2138;
inline constexpr int kMatchCharsId = 2140;
inline constexpr int kMatchLengthId = 2141;
inline constexpr int kFieldCountId = 2143; // first of five radio buttons
inline constexpr int kFieldKindId = 2148;
inline constexpr int kIncludeId = 2149;
inline constexpr int kFieldLengthId = 2150;
inline constexpr int kSeparatorId = 2151;
inline constexpr int kTerminatorsId = 2152;
inline constexpr int kTerminatorCountId = 2153;
inline constexpr int kFixedLengthIds[2] = {1620, 1621};
inline constexpr int kFixedCharsIds[2] = {2154, 2156};
inline constexpr int kTransmitCountId = 1579;
inline constexpr int kOrderId = 2157;
inline constexpr int kStandardId = 1637;

// Longest character list each counted field carries.
inline constexpr int kMaxMatchChars = 4;
inline constexpr int kMaxTerminators = 2;
inline constexpr int kMaxFixedChars = 6;

inline constexpr int kFieldCount = 5;     // fields 1 to 5
inline constexpr int kOrderElements = 7;  // fields 1 to 5, fixed fields 1 and 2

// Field definition kinds.
inline constexpr int kKindSeparator = 0;
inline constexpr int kKindLength = 1;
inline constexpr int kKindLast = 2;
inline constexpr int kKindMatchChar = 3; // only with the extended-format flag

inline constexpr ParamChoice kAnyCodeType{"Any Code Type", "HB0"};
inline constexpr const char* kMatchCodePrefix = "Match Code ";
inline constexpr const char* kMatchCodeCommand = "HB";
// Rows of the program's code-name table offered before a code-identifier table is known.
inline constexpr int kCodeNameRows = 38;

inline constexpr ParamChoice kMatchLengths[] = {
    {"No Match", "HD0"},
    {"Match with 1 Character", "HD1"},
    {"Match with 2 Characters", "HD2"},
    {"Match with 3 Characters", "HD3"},
    {"Match with 4 Characters", "HD4"},
};

inline constexpr ParamChoice kFieldKinds[] = {
    {"Field Separator", "HG0"},
    {"Field Length", "HG1"},
    {"Last Field", "HG2"},
    {"Match Charcter", "HG3"},
};

inline constexpr ParamChoice kIncludeChoices[] = {
    {"Discard Separator", "0"},
    {"Include Separator", "1"},
};

inline constexpr ParamChoice kTerminatorCounts[] = {
    {"No Field Terminator", "HH0"},
    {"One Field Terminator", "HH1"},
    {"Two Field Terminators", "HH2"},
};

inline constexpr ParamChoice kFirstFixedLengths[] = {
    {"No First Fixed Field", "HI0"},
    {"1 Character First Fixed Field", "HI1"},
    {"2 Character First Fixed Field", "HI2"},
    {"3 Character First Fixed Field", "HI3"},
    {"4 Character First Fixed Field", "HI4"},
    {"5 Character First Fixed Field", "HI5"},
    {"6 Character First Fixed Field", "HI6"},
};

inline constexpr ParamChoice kSecondFixedLengths[] = {
    {"No Second Fixed Field", "HJ0"},
    {"1 Character Second Fixed Field", "HJ1"},
    {"2 Character Second Fixed Field", "HJ2"},
    {"3 Character Second Fixed Field", "HJ3"},
    {"4 Character Second Fixed Field", "HJ4"},
    {"5 Character Second Fixed Field", "HJ5"},
    {"6 Character Second Fixed Field", "HJ6"},
};

inline constexpr ParamChoice kTransmitCounts[] = {
    {"Transmit 1 field", "HK1"},  {"Transmit 2 fields", "HK2"}, {"Transmit 3 fields", "HK3"},
    {"Transmit 4 fields", "HK4"}, {"Transmit 5 fields", "HK5"}, {"Transmit 6 fields", "HK6"},
    {"Transmit 7 fields", "HK7"},
};

inline constexpr ParamChoice kStandardChoices[] = {
    {"Do not apply standard formatting", "HL0"},
    {"Apply standard formatting", "HL1"},
};

// Entries of the transmission order, values 1 to 7.
inline constexpr const char* kOrderChoices[kOrderElements] = {
    "Field 1", "Field 2", "Field 3", "Field 4", "Field 5", "Fixed Field 1", "Fixed Field 2",
};

// The format's own items and the fixed fields' items. Page 0: set by the format's page ids.
inline constexpr ParamItemDef kCodeLength{
    "MatchCodeLength", "Match Code Length", 0, ControlKind::Edit, kCodeLengthId,
    ValueKind::DecimalByte, 0, 0, nullptr, "HC", {}};
inline constexpr ParamItemDef kMatchLength{
    "MatchStringLength", "Match String Length", 0, ControlKind::Combo, kMatchLengthId,
    ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kMatchLengths};
inline constexpr ParamItemDef kMatchChars{
    "MatchCharacters", "Match Characters", 0, ControlKind::Edit, kMatchCharsId,
    ValueKind::Character, 0, 0, nullptr, nullptr, {}};
inline constexpr ParamItemDef kPosition{
    "PositionFirstCharacter", "Position of First Character", 0, ControlKind::Edit, kPositionId,
    ValueKind::DecimalByte, 0, 0, nullptr, "HE", {}};
// Stored 0 to 4 for 1 to 5 fields; the format writes its command itself (stored value + 1).
inline constexpr ParamItemDef kFieldCountDef{
    "DivideCodeIntoFields", "Divide code into Fields", -1, ControlKind::Radio, kFieldCountId,
    ValueKind::HexDigit, 0, 4, nullptr, nullptr, {}};
inline constexpr ParamItemDef kFixedLengths[2] = {
    {"FirstAdditionalFixedField", "First Additional Fixed Field", 0, ControlKind::Combo,
     kFixedLengthIds[0], ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kFirstFixedLengths},
    {"SecondAdditionalFixedField", "Second Additional Fixed Field", 0, ControlKind::Combo,
     kFixedLengthIds[1], ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kSecondFixedLengths},
};
inline constexpr ParamItemDef kFixedChars[2] = {
    {"FirstFixedFiledCharacters", "First Fixed Filed Characters", 0, ControlKind::Edit,
     kFixedCharsIds[0], ValueKind::Character, 0, 0, nullptr, nullptr, {}},
    {"SecondFixedFiledCharacters", "Second Fixed Filed Characters", 0, ControlKind::Edit,
     kFixedCharsIds[1], ValueKind::Character, 0, 0, nullptr, nullptr, {}},
};
inline constexpr ParamItemDef kTransmitCount{
    "NumberOfFieldsToTransmit", "Number of fields to transmit", 0, ControlKind::Combo,
    kTransmitCountId, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kTransmitCounts};
inline constexpr ParamItemDef kOrder{
    "FieldOrderTransmission", "Field Order Transmission", 0, ControlKind::ListBox, kOrderId,
    ValueKind::HexDigit, 0, 0, nullptr, nullptr, {}};
inline constexpr ParamItemDef kStandard{
    "StandardFormatting", "Standard Formatting", 0, ControlKind::Check, kStandardId,
    ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kStandardChoices};

// One item of a field: name and key with "%d" for the field number.
struct SFieldItemDef {
    const char* nameFormat;
    const char* keyFormat;
    int controlKind;
    int controlId;
    int valueKind;
    std::span<const ParamChoice> choices;
};

// The kind's choices are cut to three without the extended-format flag.
inline constexpr SFieldItemDef kFieldKind{
    "Define Field %d", "DefineField%d", ControlKind::Combo, kFieldKindId, ValueKind::DecimalByte,
    kFieldKinds};
inline constexpr SFieldItemDef kSeparator{
    "Field %d Separator Character", "FieldSeparatorCharacterFiled%d", ControlKind::Combo,
    kSeparatorId, ValueKind::Character, {}};
inline constexpr SFieldItemDef kInclude{
    "Field %d Include - Discard Seprator", "FieldIncludeDiscardSepratorField%d", ControlKind::Check,
    kIncludeId, ValueKind::DecimalByte, kIncludeChoices};
inline constexpr SFieldItemDef kFieldLength{
    "Field %d Length", "FieldLengthField%d", ControlKind::Edit, kFieldLengthId,
    ValueKind::DecimalByte, {}};
inline constexpr SFieldItemDef kTerminatorCount{
    "Field %d Terminator Length", "FieldTerminatorLengthField%d", ControlKind::Combo,
    kTerminatorCountId, ValueKind::DecimalByte, kTerminatorCounts};
inline constexpr SFieldItemDef kTerminators{
    "Field %d Terminator Characters", "FieldTerminatorCharactersField%d", ControlKind::Edit,
    kTerminatorsId, ValueKind::Character, {}};

} // namespace advcatalogue
