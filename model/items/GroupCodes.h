#pragma once

// Group codes: the integers that name a configuration group or a node of the
// group tree everywhere (item pages, registry selections, group-set entries,
// tree node data, the settings list's choice of rows and dialog).
namespace GroupCode {

inline constexpr int None = 0;
inline constexpr int ModelRoot = 1;          // root node: the model itself
inline constexpr int Configuration = 2;      // node
inline constexpr int Identity = 3;           // identity of cradle and gun
inline constexpr int CradleParameters = 4;   // radio cradle
inline constexpr int Display = 7;            // gun display
inline constexpr int GunParameters = 8;      // node
inline constexpr int Operating = 9;          // gun operating parameters, time stamping
inline constexpr int GunReading = 10;
inline constexpr int CodeSelection = 11;
inline constexpr int FirstSlot = 12;         // code-selection slots 1 to 5: 12 to 16
inline constexpr int LastSlot = 16;
inline constexpr int Interface = 17;
inline constexpr int DataFormat = 18;
inline constexpr int CustomCodeId = 19;
inline constexpr int FieldAdjustment = 20;
inline constexpr int FirstAdjustedField = 21; // adjusted fields 1 to 10: 21 to 30
inline constexpr int LastAdjustedField = 30;
inline constexpr int CharReplacement = 31;
inline constexpr int FirstReplacedChar = 32;  // replaced characters 1 to 3: 32 to 34
inline constexpr int LastReplacedChar = 34;
inline constexpr int PowerSave = 35;
inline constexpr int Decoding = 36;
inline constexpr int Reading = 37;
inline constexpr int AdvancedFormatting = 38;
inline constexpr int Formatting = 39;        // node
inline constexpr int FirstAdvFormat = 40;    // advanced formats 1 to 4: 40 to 43
inline constexpr int LastAdvFormat = 43;
inline constexpr int FirstAdvField = 44;     // seven field codes per format: 44 to 71
inline constexpr int LastAdvField = 71;
inline constexpr int AdvFieldsPerFormat = 7; // advanced fields 1 to 5, fixed fields 1 and 2
inline constexpr int Concatenation = 72;
inline constexpr int Radio = 73;
inline constexpr int ModemRadio = 74;        // node
inline constexpr int ModemAddresses = 75;
inline constexpr int ModemCodeFormatting = 76;
inline constexpr int ModemAdvanced = 77;
inline constexpr int StationGunRadio = 78;   // node
inline constexpr int Gate = 79;
inline constexpr int Network = 80;
inline constexpr int AddressStamping = 81;
inline constexpr int Properties = 82;        // node
inline constexpr int DeviceProperties = 83;
inline constexpr int DeviceProperties2 = 84; // same rows as 83, no tree node
inline constexpr int InterfaceSelection = 85;
inline constexpr int Charger = 86;
inline constexpr int Printer = 87;
inline constexpr int RadioBT = 88;

// Codes 0 to 89 exist; 5, 6 and 89 are unused.
inline constexpr int Count = 90;

// An attached gun's tree nodes carry the group code minus this.
inline constexpr int AttachedOffset = 0x10000;

// slot 1 to 5
constexpr int Slot(int slot) { return FirstSlot + slot - 1; }
// field 1 to 10
constexpr int AdjustedField(int field) { return FirstAdjustedField + field - 1; }
// character 1 to 3
constexpr int ReplacedChar(int character) { return FirstReplacedChar + character - 1; }
// format 1 to 4
constexpr int AdvFormat(int format) { return FirstAdvFormat + format - 1; }
// format 1 to 4; field 1 to 5 an advanced field, 6 and 7 the fixed fields
constexpr int AdvField(int format, int field)
{
    return FirstAdvField + (format - 1) * AdvFieldsPerFormat + field - 1;
}

constexpr int ToAttached(int code) { return code - AttachedOffset; }
constexpr bool IsAttached(int treeCode) { return treeCode < 0; }
constexpr int FromAttached(int treeCode) { return treeCode + AttachedOffset; }

} // namespace GroupCode
