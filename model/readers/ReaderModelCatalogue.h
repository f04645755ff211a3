/*
 * A constexpr parameter catalogue for the root reader model. Each row joins an item definition
 * (XML key, label, group page, control id, value kind, limits, and the choices with the device
 * command each one sends) to a factory default and a registry flag. Small builders fill in the
 * definition fields that every item of a kind shares. Release rules decide which device types get
 * the extra handshake choice, and IsRegistryGroup tells the model which groups it serves through
 * its member registry. The model lists its root items in this order, so a row added or moved here
 * must match the member order.
 */
#pragma once

#include "model/items/GroupCodes.h"
#include "model/items/ParamItem.h"

#include <cstddef>

// The root reader model's parameter catalogue: one row per root item, in the order the model
// embeds them, with the factory default and whether the member registry holds the item.
namespace readercat {

// For a combo, defaultValue is an index into its choices, so BaudRate's 6 picks "9600" (CD6). For
// an edit it is the number itself, so SafetyTime's 5 means 5 x100 ms. registered is 1 only for the
// items the member registry holds: the interface rows have 0, and every row from CodeIdentifier on
// has 1.
struct RootItemRow {
    ParamItemDef def;
    int defaultValue;
    int registered;
};

// A device type (class or reader type) from a software release on (-1: every release).
struct ReleaseRule {
    // Compared with whatever type the caller passes, a class type for OffersAlwaysOnHandshake.
    int type;
    // Any negative value accepts every release; otherwise the release must be at least this value.
    int minRelease;
};

// Whether one of the rules names the type at this release.
template <std::size_t N>
constexpr bool Matches(const ReleaseRule (&rules)[N], int type, int release)
{
    // A linear scan that returns on the first rule matching both type and release. With
    // kAlwaysOnRules, type 1 at release 599 fails and at 600 passes, and type 2 passes at any
    // release.
    for (const ReleaseRule& rule : rules)
        if (rule.type == type && (rule.minRelease < 0 || release >= rule.minRelease))
            return true;
    return false;
}

// A choice's position is the item's value and its second string is the command sent, so the order
// of the choices decides what a stored value means.
inline constexpr ParamChoice kInterfaceKinds[] = {{"Serial RS232", "CP0"}, {"PEN Emulation", "CP6"}};
inline constexpr ParamChoice kBaudRates[] = {{"150", "CD0"},  {"300", "CD1"},  {"600", "CD2"},
                                             {"1200", "CD3"}, {"2400", "CD4"}, {"4800", "CD5"},
                                             {"9600", "CD6"}, {"19200", "CD7"}};
inline constexpr ParamChoice kParities[] = {{"Disabled", "CC0"}, {"Even", "CC1"}, {"Odd", "CC2"}};
inline constexpr ParamChoice kDataBits[] = {{"7", "CA0"}, {"8", "CA1"}, {"9", "CA2"}};
inline constexpr ParamChoice kStopBits[] = {{"1", "CB0"}, {"2", "CB1"}};
inline constexpr ParamChoice kHandshakes[] = {{"Disabled", "CE0"}, {"RTS/CTS", "CE1"}, {"XON/XOFF", "CE2"}};
// Kept out of kHandshakes and offered only where OffersAlwaysOnHandshake holds; its command
// continues the CE sequence after CE2.
inline constexpr ParamChoice kAlwaysOn = {"Always ON", "CE3"};
inline constexpr ParamChoice kKeyboardTypes[] = {{"Typewriter", "FK0"}, {"Advanced", "FK1"}};
// The labels are padded with spaces to one width, and that padding is part of the text.
inline constexpr ParamChoice kNationalities[] = {{"USA    ", "FJ0"}, {"Italian", "FJ1"}, {"French ", "FJ2"},
                                                 {"German ", "FJ3"}, {"English", "FJ4"}, {"Swedish", "FJ5"},
                                                 {"Spanish", "FJ6"}, {"Belgian", "FJ7"}};
inline constexpr ParamChoice kCapsLock[] = {{"OFF", "FE0"}, {"ON ", "FE1"}};
// Here position and command digit differ: the default 1 picks "Unchanged", whose command is FL0.
inline constexpr ParamChoice kNumLock[] = {{"Toggle", "FL1"}, {"Unchanged", "FL0"}};
inline constexpr ParamChoice kControlEmulation[] = {{"Ctrl + Shift + key", "FO0"}, {"Ctrl + key", "FO1"}};
inline constexpr ParamChoice kCodeConversion[] = {{"Disabled", "DA0"}, {"Conversion To Code 39", "DA1"}};
inline constexpr ParamChoice kOutputLevel[] = {{"Normal", "DD0"}, {"Inverted", "DD1"}};
inline constexpr ParamChoice kIdleLevel[] = {{"Normal", "DE0"}, {"Inverted", "DE1"}};
// The default 2 selects "600 us" (DG2).
inline constexpr ParamChoice kOutputPulse[] = {{"200 us", "DG0"}, {"400 us", "DG1"}, {"600 us", "DG2"},
                                               {"800 us", "DG3"}, {"1.0 ms", "DG4"}, {"1.2 ms", "DG5"}};
inline constexpr ParamChoice kOverflow[] = {{"Narrow", "DH0"}, {"Medium", "DH1"}, {"Wide  ", "DH2"}};
inline constexpr ParamChoice kCodeIdentifiers[] = {{"Disable", "EB0"}, {"Orvane standard", "EB1"},
                                                   {"AIM standard", "EB2"}};
// The command carries the count of characters (EA00 to EA04), and the terminators use EA10 to EA14
// the same way.
inline constexpr ParamChoice kHeaderCounts[] = {{"No header", "EA00"}, {"1 char", "EA01"}, {"2 chars", "EA02"},
                                                {"3 chars", "EA03"},   {"4 chars", "EA04"}};
inline constexpr ParamChoice kTerminatorCounts[] = {{"No termin", "EA10"}, {"1 char", "EA11"}, {"2 chars", "EA12"},
                                                    {"3 chars", "EA13"},   {"4 chars", "EA14"}};
inline constexpr ParamChoice kTriggerSignals[] = {{"Level", "BA0"}, {"Pulse", "BA1"}};
inline constexpr ParamChoice kReadsPerCycle[] = {{"One Read", "BC0"}, {"Multiple Reads", "BC1"}};
// The default 3 is "High intensity" (BG3).
inline constexpr ParamChoice kBeeperIntensities[] = {{"Beeper Off", "BG0"}, {"Low intensity", "BG1"},
                                                     {"Medium intens.", "BG2"}, {"High intensity", "BG3"}};
inline constexpr ParamChoice kBeeperTones[] = {{"Tone 1", "BH0"}, {"Tone 2", "BH1"}, {"Tone 3", "BH2"},
                                               {"Tone 4", "BH3"}};
inline constexpr ParamChoice kInkSpread[] = {{"Disabled", "AX0"}, {"Enabled", "AX1"}};
// The device's codes run the other way from the labels.
inline constexpr ParamChoice kOverflowControl[] = {{"Disabled", "AW1"}, {"Enabled", "AW0"}};
inline constexpr ParamChoice kInterdigitControl[] = {{"Disabled", "AV0"}, {"Enabled", "AV1"}};

// The wedges with a keyboard type, by the command that selects them: the interface lists of the
// models put them at different places.
inline constexpr const char* kKeyboardTypeWedges[] = {"CP501", "CP502"};

// Used as the default of the Headers and Terminators rows, which selects their first count choice.
inline constexpr int kNone = 0;

// A combo's value is a decimal byte with no limits, unit or prefix; the command comes from the
// chosen ParamChoice.
constexpr ParamItemDef Combo(const char* key, const char* name, int page, int id, std::span<const ParamChoice> choices)
{
    return {key, name, page, ControlKind::Combo, id, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, choices};
}

// An edit builds its command from prefix and value; TriggerTimeOut passes 0 to 99 with "sec.", and
// the rows that pass no limits get 0 and 0.
constexpr ParamItemDef Edit(const char* key, const char* name, int page, int id, const char* prefix,
                            int minimum = 0, int maximum = 0, const char* unit = nullptr)
{
    return {key, name, page, ControlKind::Edit, id, ValueKind::DecimalByte, minimum, maximum, unit, prefix, {}};
}

// A character list is handled by its own class. Its value kind is Character, and the counts list
// supplies the command for how many characters are set.
constexpr ParamItemDef CharList(const char* key, const char* name, int page, int id,
                                std::span<const ParamChoice> counts)
{
    return {key, name, page, ControlKind::ClassHandled, id, ValueKind::Character, 0, 0, nullptr, nullptr, counts};
}

using namespace GroupCode;

// Control ids 2114 to 2116 appear twice, once on an Interface row and again on a Reading or
// Decoding row, so an id alone does not name a row across pages.
inline constexpr RootItemRow kRootItems[] = {
    {Combo("KindOfInterface", "Serial Interface", Interface, 1579, kInterfaceKinds), 0, 0},
    {Combo("BaudRate", "Baud Rate", Interface, 1878, kBaudRates), 6, 0},
    {Combo("Parity", "Parity", Interface, 1879, kParities), 0, 0},
    {Combo("DataBits", "Data Bits", Interface, 1880, kDataBits), 1, 0},
    {Combo("StopBits", "Stop Bits", Interface, 1881, kStopBits), 0, 0},
    {Combo("HandShaking", "HandShaking", Interface, 1882, kHandshakes), 0, 0},
    {Edit("CharacterDelay", "Inter-Character Delay", Interface, 1745, "CK"), 0, 0},
    {Edit("RXTimeout", "RX Timeout", Interface, 1066, "CL"), 50, 0},
    {Combo("KeyboardType", "Keyboard Type", Interface, 1896, kKeyboardTypes), 1, 0},
    {Combo("KeyboardNationality", "Keyboard Nationality", Interface, 1897, kNationalities), 0, 0},
    {Combo("CapsLock", "Caps Lock", Interface, 1898, kCapsLock), 0, 0},
    {Edit("CodeDelay", "Inter-Code Delay", Interface, 1900, "FG"), 0, 0},
    {Combo("NumLock", "Num Lock", Interface, 1899, kNumLock), 1, 0},
    {Combo("ControlCharacterEmulation", "Control Character Emulation", Interface, 1902, kControlEmulation), 0, 0},
    {Combo("ConversionToCode39", "Code Conversion", Interface, 2116, kCodeConversion), 0, 0},
    {Combo("OutputLevel", "Output Level", Interface, 2112, kOutputLevel), 0, 0},
    {Combo("IdleLevel", "Idle Level", Interface, 2113, kIdleLevel), 0, 0},
    {Combo("OutputPulse", "Output Pulse", Interface, 2114, kOutputPulse), 2, 0},
    {Combo("Overflow", "Overflow", Interface, 2115, kOverflow), 1, 0},
    {Combo("CodeIdentifier", "Code Identifier", DataFormat, 1996, kCodeIdentifiers), 0, 1},
    {CharList("Headers", "Headers", DataFormat, 1931, kHeaderCounts), kNone, 1},
    {CharList("Terminators", "Terminators", DataFormat, 1933, kTerminatorCounts), kNone, 1},
    {Combo("TriggerSignal", "Trigger Signal", Reading, 2114, kTriggerSignals), 0, 1},
    {Edit("TriggerTimeOut", "Trigger Time Out", Reading, 1966, "BD", 0, 99, "sec."), 0, 1},
    {Combo("ReadPerCycle", "Read per Cycle", Reading, 1995, kReadsPerCycle), 0, 1},
    {Edit("SafetyTime", "Safety Time", Reading, 1785, "BE", 0, 99, "x100 ms."), 5, 1},
    {Combo("BeeperIntensity", "Beeper Intensity", Reading, 1764, kBeeperIntensities), 3, 1},
    {Combo("BeeperTone", "Beeper Tone", Reading, 1768, kBeeperTones), 1, 1},
    {Combo("InkSpread", "Ink-Spread", Decoding, 2115, kInkSpread), 1, 1},
    {Combo("OverflowControl", "Overflow Control", Decoding, 2116, kOverflowControl), 1, 1},
    {Combo("InterdigitControl", "Interdigit Control", Decoding, 2117, kInterdigitControl), 1, 1},
};

// Derived from the table (31 rows). CReaderModel declares the same count as its own constant, and
// the two must agree.
inline constexpr std::size_t kRootItemCount = std::size(kRootItems);
// KindOfInterface to Overflow.
inline constexpr std::size_t kInterfaceItemCount = 19;

// Terminators default to CR LF.
inline constexpr int kDefaultTerminators[] = {13, 10};

// Device types (and releases) whose HandShaking offers "Always ON".
inline constexpr ReleaseRule kAlwaysOnRules[] = {
    {1, 600}, {3, 107}, {0, 206}, {6, 206}, {2, -1},  {4, -1},  {10, -1},
    {11, -1}, {15, -1}, {16, -1}, {17, -1}, {18, -1}, {19, -1},
};

// For example, class type 0 gets "Always ON" from release 206 on, and not at release 205.
constexpr bool OffersAlwaysOnHandshake(int classType, int release)
{
    return Matches(kAlwaysOnRules, classType, release);
}

// Groups whose items the model treats through its member registry.
constexpr bool IsRegistryGroup(int group)
{
    // Interface and DataFormat are absent, so their items go through the model's own writers and
    // never through the registry scan in WriteGroupCommands.
    switch (group) {
    case PowerSave:
    case Decoding:
    case Reading:
    case Radio:
    case Gate:
    case Network:
    case Charger:
    case Printer:
    case RadioBT: return true;
    default: return false;
    }
}

} // namespace readercat
