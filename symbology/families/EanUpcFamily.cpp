/*
 * Models the EAN/UPC family with three lists. A single-choice members list carries masks that say
 * which symbologies are on, a check-digit list holds TX / NO TX row pairs, and a conversion list
 * has free rows 0 to 3, followed by an ISBN/ISSN choice in rows 4 to 7 on readers that have it.
 * The members limit which check rows may be set: a members change clears the rows outside the
 * mask, and picking a check row clears its partner. The image arrives in three calls:
 * LoadFromImage sets members and conversion, LoadImageExtraA sets check rows against those
 * members, and LoadImageExtraB sets the ISBN row.
 */
#include "symbology/families/EanUpcFamily.h"

#include "model/items/ConfigSender.h"
#include "symbology/families/CodeFamilyCatalogue.h"

#include <algorithm>

namespace {

// Conversion rows 0 to 3 are free; rows 4 to 7 are the ISBN/ISSN choice.
constexpr int kFirstIsbnRow = 4;
// Conversion list sizes: 4 rows without the ISBN choice and 8 with it. Row 7 is the ISBN row that
// top image bits 00 select, and FillList receives it when ISBN rows exist.
constexpr int kConversionRows = 4;
constexpr int kIsbnRows = 8;
constexpr int kIsbnDisabledRow = 7;

// The pair of check-digit rows of each symbology: its bit in a member's mask, its bit in the
// image's transmission byte (EAN 8, EAN 13, UPC E, UPC A), and the TX / NO TX rows.
struct SCheckPair {
    int memberBit;
    int imageBit;
    int txRow;
    int noTxRow;
};

// Example: the third pair has member bit 0x08 and image bit 0x04; if set, it checks row 4 (TX),
// otherwise row 5 (NO TX).
constexpr SCheckPair kPairs[] = {
    {0x01, 0x01, 0, 1},
    {0x02, 0x02, 2, 3},
    {0x08, 0x04, 4, 5},
    {0x04, 0x08, 6, 7},
};

// ISBN/ISSN row for the two top bits of the image byte.
constexpr int kIsbnRowOfImage[] = {7, 4, 5, 6};

// Conversion row bits of the image's high options bits.
constexpr int kConversionBits[kConversionRows] = {0x10, 0x20, 0x40, 0x80};

// Rows come in pairs 0/1, 2/3 and so on, so flipping the low bit gives the other row of the pair:
// 4 gives 5 and 5 gives 4.
int Partner(int row)
{
    return row ^ 1;
}

// Pads with zeros, or truncates, so that a stored value list shorter than the labels can still be
// indexed by row.
std::vector<int> Sized(std::vector<int> flags, std::size_t rows)
{
    flags.resize(rows, 0);
    return flags;
}

} // namespace

CEanUpcFamily::CEanUpcFamily() : CCodeFamily(EFamily::EanUpc)
{
    m_memberRule = ESelect::Single;
}

// True for every reader outside the radio-gun and standard types, and for type 1 from release 600.
// Type 3, for example, never has ISBN rows.
bool CEanUpcFamily::HasIsbnRows() const
{
    return !IsRadioGunOrStandard(m_deviceType) || (m_deviceType == 1 && m_release >= 600);
}

// Mask of the first selected member row. No selection gives 0, and that clears every check row.
int CEanUpcFamily::MemberMask() const
{
    const int row = m_members.GetFirstSelected();
    const std::vector<int>& masks = m_members.RowData();
    return row >= 0 && row < static_cast<int>(masks.size()) ? masks[row] : 0;
}

void CEanUpcFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, familylists::kEanUpcMembers, 0);
    FillList(m_generalOptions, familylists::kEanUpcCheckDigit, -1);
    std::vector<int> checks;
    for (int row = 0; row < static_cast<int>(m_generalOptions.GetLabels().size()); ++row) {
        // Readers of type 8 leave the check digit out by default.
        const bool noTx = row % 2 == 1;
        // Even rows are TX and odd rows NO TX. Type 8 starts with the NO TX rows checked,
        // {0,1,0,1,...}, while other types start with the TX rows, {1,0,1,0,...}.
        checks.push_back(noTx == (m_deviceType == 8) ? 1 : 0);
    }
    m_generalOptions.InitValues(static_cast<int>(checks.size()), checks.data());
    const bool isbn = HasIsbnRows();
    FillList(m_familyOptions, familylists::kEanUpcConversion, isbn ? kIsbnDisabledRow : -1,
             isbn ? kIsbnRows : kConversionRows);
}

int CEanUpcFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    UseList(dialog, m_generalOptions, save);
    UseList(dialog, m_familyOptions, save);
    // Reports success whatever the dialog holds.
    return 1;
}

void CEanUpcFamily::AppendCommands(IConfigSender& sender)
{
    m_members.AppendCommand(sender, 0);
    m_familyOptions.AppendCommand(sender, 0);
    m_generalOptions.AppendCommand(sender, 0);
}

void CEanUpcFamily::OnMembersChanged(ui::IDialogControls& dialog)
{
    // Check rows are only ever cleared here, never set. A row stays set only if its pair bit,
    // taken from the row data, is in the new mask.
    Select(dialog, m_members, ESelect::Single);
    const int mask = MemberMask();
    std::vector<int> flags = Sized(m_generalOptions.GetValueList(), m_generalOptions.GetLabels().size());
    const std::vector<int>& pairBits = m_generalOptions.RowData();
    for (std::size_t row = 0; row < flags.size() && row < pairBits.size(); ++row)
        if (!(pairBits[row] & mask))
            flags[row] = 0;
    m_generalOptions.SetValues(1, static_cast<int>(flags.size()), flags.data());
    m_generalOptions.Transfer(dialog, 0, 0);
}

void CEanUpcFamily::OnGeneralOptionsChanged(ui::IDialogControls& dialog)
{
    const std::size_t rows = m_generalOptions.GetLabels().size();
    const std::vector<int> previous = Sized(m_generalOptions.GetValueList(), rows);
    // The members are read too, so MemberMask reflects the dialog. The first row that went from
    // clear to set counts as the pick.
    m_generalOptions.Transfer(dialog, 1, 1);
    m_members.Transfer(dialog, 1, 1);
    const std::vector<int> now = Sized(m_generalOptions.GetValueList(), rows);
    int picked = -1;
    for (std::size_t row = 0; row < rows && picked < 0; ++row)
        if (!previous[row] && now[row])
            picked = static_cast<int>(row);
    if (picked < 0)
        return; // only a deselection: the list stays as the user left it
    // Starts again from the values before the click, so only the picked row and its partner
    // change. Example: with rows 2 and 3 previously set, picking 2 clears 3; row 2 stays set only
    // if its pair bit is in the member mask.
    std::vector<int> flags = previous;
    const int partner = Partner(picked);
    if (partner < static_cast<int>(rows))
        flags[partner] = 0;
    const std::vector<int>& pairBits = m_generalOptions.RowData();
    const int pairBit = picked < static_cast<int>(pairBits.size()) ? pairBits[picked] : 0;
    flags[picked] = (MemberMask() & pairBit) ? 1 : 0;
    m_generalOptions.SetValues(0, static_cast<int>(flags.size()), flags.data());
    m_generalOptions.Transfer(dialog, 0, 0);
}

void CEanUpcFamily::OnFamilyOptionsChanged(ui::IDialogControls& dialog)
{
    // Readers without ISBN rows do not read this list back from the dialog here.
    if (!HasIsbnRows())
        return;
    const std::size_t rows = m_familyOptions.GetLabels().size();
    const std::vector<int> previous = Sized(m_familyOptions.GetValueList(), rows);
    std::vector<int> flags = Sized(ReadSelection(dialog, m_familyOptions), rows);
    int picked = -1;
    // Rows 0 to 3 keep whatever the dialog shows. Among the ISBN rows, a newly set row becomes the
    // only one set; if none is new, the dialog's ISBN rows are kept as they are.
    for (std::size_t row = kFirstIsbnRow; row < rows && picked < 0; ++row)
        if (flags[row] && !previous[row])
            picked = static_cast<int>(row);
    if (picked >= 0)
        for (std::size_t row = kFirstIsbnRow; row < rows; ++row)
            flags[row] = static_cast<int>(row) == picked ? 1 : 0;
    m_familyOptions.SetValues(0, static_cast<int>(flags.size()), flags.data());
    m_familyOptions.Transfer(dialog, 0, 0);
}

void CEanUpcFamily::LoadFromImage(int members, int, int high, int, int)
{
    LoadRow(m_members, RowByMask(m_members, members));
    // The list starts all clear, so the ISBN rows stay empty until LoadImageExtraB runs. Example:
    // a high nibble of 0x50 sets conversion rows 0 and 2.
    std::vector<int> flags(m_familyOptions.GetLabels().size(), 0);
    for (int row = 0; row < kConversionRows && row < static_cast<int>(flags.size()); ++row)
        flags[row] = (high & kConversionBits[row]) ? 1 : 0;
    m_familyOptions.LoadValues(static_cast<int>(flags.size()), flags.data());
}

void CEanUpcFamily::LoadImageExtraA(int value)
{
    const int mask = MemberMask();
    std::vector<int> flags(m_generalOptions.GetLabels().size(), 0);
    for (const SCheckPair& pair : kPairs) {
        const int row = (value & pair.imageBit) ? pair.txRow : pair.noTxRow;
        // Only the pairs whose symbology is in the member mask get a row. Example: with mask 0x03
        // and value 0x01, rows 0 (TX) and 3 (NO TX) are set.
        if ((mask & pair.memberBit) && row < static_cast<int>(flags.size()))
            flags[row] = 1;
    }
    m_generalOptions.LoadValues(static_cast<int>(flags.size()), flags.data());
}

void CEanUpcFamily::LoadImageExtraB(int value)
{
    if (!HasIsbnRows())
        return;
    const std::size_t rows = m_familyOptions.GetLabels().size();
    std::vector<int> flags = Sized(m_familyOptions.GetValueList(), rows);
    for (std::size_t row = kFirstIsbnRow; row < rows; ++row)
        flags[row] = 0;
    // Example: for value 0x80 the top bits give 2, and that selects row 5. Rows 0 to 3 keep their
    // loaded values.
    const int row = kIsbnRowOfImage[(value >> 6) & 3];
    if (row < static_cast<int>(rows))
        flags[row] = 1;
    m_familyOptions.LoadValues(static_cast<int>(flags.size()), flags.data());
}

std::vector<const CParamItem*> CEanUpcFamily::SummaryRows() const
{
    // Members, conversion, then check digits: the same order that AppendCommands sends them in.
    return {&m_members, &m_familyOptions, &m_generalOptions};
}

std::vector<CParamItem*> CEanUpcFamily::XmlParams()
{
    return {&m_members, &m_familyOptions, &m_generalOptions};
}
