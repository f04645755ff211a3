/*
 * Builds, at compile time, a table of GroupCode::Count rows indexed by group code, each holding a
 * title, a display name and an XML key. kEntries lists only the codes that have content,
 * MakeCatalogue spreads them over a table whose other rows are the empty row, and the lookups read
 * that table. GetConfigGroupRow answers the empty row for any code outside the table, and
 * GetConfigGroupTitle reads its title from that answer.
 */
#include "model/items/ConfigGroupCatalogue.h"

#include "model/items/GroupCodes.h"

#include <array>
#include <cstddef>

namespace {

// Pairs a group code with its row, so the table lists only the codes that have texts, in any
// order.
struct CatalogueEntry {
    int code;
    ConfigGroupRow row;
};

// 0x99 is the trade-mark sign of the 8-bit text.
constexpr CatalogueEntry kEntries[] = {
    {GroupCode::None, {"EMPTY", "", ""}},
    {GroupCode::Display, {"DISPLAY", "Display Parameters", "RFGunDisplayParameters"}},
    {GroupCode::CodeSelection, {"CODE SELECTION", "Code Selection", "CodeSelection"}},
    {GroupCode::Interface, {"INTERFACE", "Interface", "Interface"}},
    {GroupCode::DataFormat, {"DATA FORMAT", "Data Format", "DataFormat"}},
    {GroupCode::FieldAdjustment, {"FIELD ADJUSTMENT", "Field Adjustment", "FieldAdjustment"}},
    {GroupCode::CharReplacement, {"REPLACEMENT", "Character Replacement", "CharacterReplacement"}},
    {GroupCode::PowerSave, {"POWER SAVE", "Power Save", "PowerSave"}},
    {GroupCode::Decoding, {"DECODING PARAMETERS", "Decoding Parameters", "DecodingParameters"}},
    {GroupCode::Reading, {"READING PARAMETERS", "Reading Parameters", "ReadingParameters"}},
    {GroupCode::AdvancedFormatting, {"ADVANCED FORMATTING", "Advanced Formatting", "AdvancedFormatting"}},
    {GroupCode::Concatenation, {"CONCATENATION", "Concatenation", "Concatenation"}},
    {GroupCode::Radio, {"RADIO PARAMETERS", "Radio Parameters", "RadioParameters"}},
    {GroupCode::Gate, {"VEYRAGATE\x99" " PARAMETERS", "VEYRAGate Parameters", "VEYRAGateParameters"}},
    {GroupCode::Network, {"NETWORK", "Network", "NetworkParameters"}},
    {GroupCode::AddressStamping, {"ADDRESS STAMPING", "Address Stamping", "AddressStamping"}},
    {GroupCode::Charger, {"CHARGER PROPERTIES", "Charger Properties", "ChargerProperties"}},
    {GroupCode::Printer, {"ZEBRA PRINTER", "Zebra Printer", "ZebraPrinter"}},
    {GroupCode::RadioBT, {"RADIO PARAMETERS BT", "Radio Parameters BT", "RadioParametersBT"}},
};

// Fills the unlisted codes and is the row handed back for codes out of range, so every row and
// every returned pointer is a real text, never null.
constexpr ConfigGroupRow kEmptyRow = {"", "", ""};

// The full table indexed by group code, built from the rows that have content.
constexpr std::array<ConfigGroupRow, GroupCode::Count> MakeCatalogue()
{
    // Value-initialising leaves null pointers in every row, so each row is first set to the empty
    // row.
    std::array<ConfigGroupRow, GroupCode::Count> rows{};
    for (ConfigGroupRow& row : rows)
        row = kEmptyRow;
    // Each entry overwrites the row of its code; a code listed twice keeps its later entry.
    for (const CatalogueEntry& entry : kEntries)
        rows[static_cast<std::size_t>(entry.code)] = entry.row;
    return rows;
}

// Evaluated once at compile time, so lookups cost only an index.
constexpr std::array<ConfigGroupRow, GroupCode::Count> kCatalogue = MakeCatalogue();

} // namespace

const ConfigGroupRow& GetConfigGroupRow(int code)
{
    // Code 89 lies inside the table and gets its filler row; -1 or 90 get kEmptyRow itself, so
    // both answers have the same three empty texts.
    if (code < 0 || code >= GroupCode::Count)
        return kEmptyRow;
    return kCatalogue[static_cast<std::size_t>(code)];
}

const char* GetConfigGroupTitle(int code)
{
    return GetConfigGroupRow(code).title;
}
