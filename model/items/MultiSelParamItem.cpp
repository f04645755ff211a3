/*
 * Holds a multiple-choice parameter as one flag per label in the current, device and default lists
 * of CMultiParamItem. Texts carry the labels of the set flags, commands carry the codes of the set
 * rows, and a multiple-selection list box shows each label as a row. RowCount bounds every read
 * from the box, and the single-index setters turn an index into a list with one flag set.
 */
#include "model/items/MultiSelParamItem.h"

#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"
#include "ui/DialogControls.h"

#include <algorithm>

void CMultiSelParamItem::FormatValue(std::string& out, int which) const
{
    out.clear();
    const std::vector<int>& flags = ListOf(which);
    // Extra flags beyond the labels, or labels beyond the flags, are skipped.
    const std::size_t n = std::min(flags.size(), m_labels.size());
    for (std::size_t i = 0; i < n; ++i)
        if (flags[i])
            paramtext::AppendBracketed(out, m_labels[i]);
}

void CMultiSelParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    if (changedOnly && IsDefault())
        return;
    // The list is not passed through AcceptsList here; each set flag sends its own code, and a
    // flag with no code or an empty code sends nothing.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i] && i < m_codes.size() && !m_codes[i].empty())
            sender.Send(m_codes[i]);
}

void CMultiSelParamItem::SetFromText(const std::string& text)
{
    std::vector<int> flags(m_labels.size(), 0);
    // Tokens are matched to labels exactly; an unknown token is ignored, and duplicate labels are
    // all set. Labels {"A", "B", "C"} with tokens A and C give {1, 0, 1}.
    for (const std::string& token : paramtext::ScanBracketTokens(text, kMaxElements))
        for (std::size_t i = 0; i < m_labels.size(); ++i)
            if (m_labels[i] == token)
                flags[i] = 1;
    LoadValues(static_cast<int>(flags.size()), flags.data());
}

int CMultiSelParamItem::RowCount(const ui::IDialogControls& dialog) const
{
    // The box, kMaxRows and the labels all limit the rows read, so no row beyond any of them is
    // indexed.
    return std::min({dialog.GetCount(m_controlId), kMaxRows, static_cast<int>(m_labels.size())});
}

int CMultiSelParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    (void)notify; // a store always notifies
    const int id = m_controlId;
    if (!dialog.Has(id))
        return 1;
    if (!save) {
        dialog.ResetContent(id);
        // An item with no flags leaves the box empty, without even its labels.
        if (m_values.empty())
            return 1;
        // Every label becomes a row, but only rows with a flag get their selection set.
        for (const std::string& label : m_labels)
            dialog.AddString(id, label);
        for (std::size_t i = 0; i < m_values.size() && i < m_labels.size(); ++i)
            dialog.SetSel(id, static_cast<int>(i), m_values[i] != 0);
        return 1;
    }
    const int rows = RowCount(dialog);
    // The new list has one flag per row read, so its length can be shorter than the labels.
    std::vector<int> flags(rows, 0);
    for (int row = 0; row < rows; ++row)
        flags[row] = dialog.GetSel(id, row) ? 1 : 0;
    SetValues(1, rows, flags.data());
    return 1;
}

void CMultiSelParamItem::TransferSelection(ui::IDialogControls& dialog, int allowNone, int onlyNew)
{
    const int id = m_controlId;
    if (!dialog.Has(id))
        return;
    const int rows = RowCount(dialog);
    auto current = [this](int row) { return row < static_cast<int>(m_values.size()) ? m_values[row] : 0; };
    std::vector<int> flags(rows, 0);
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        const bool selected = dialog.GetSel(id, row);
        // With onlyNew, a row counts only if it was clear before: current {1, 0, 0} with rows 0
        // and 1 selected gives {0, 1, 0}.
        flags[row] = selected && (!onlyNew || current(row) == 0) ? 1 : 0;
        any = any || flags[row];
    }
    // When nothing counts and none is not allowed, the previous flags come back: row 0 alone with
    // onlyNew would give nothing and so restore {1, 0, 0}.
    if (!allowNone && !any)
        for (int row = 0; row < rows; ++row)
            flags[row] = current(row) ? 1 : 0;
    // The box is set to the resulting flags so it shows what is stored.
    for (int row = 0; row < rows; ++row)
        dialog.SetSel(id, row, flags[row] != 0);
    // Stored without notification, unlike the save path of Transfer.
    SetValues(0, rows, flags.data());
}

int CMultiSelParamItem::GetFirstSelected() const
{
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i])
            return static_cast<int>(i);
    // -1 when no flag is set, including an empty list.
    return -1;
}

std::vector<int> CMultiSelParamItem::SingleFlag(int index) const
{
    std::vector<int> flags(m_labels.size(), 0);
    // An index outside the labels yields all flags clear.
    if (index >= 0 && index < static_cast<int>(flags.size()))
        flags[index] = 1;
    return flags;
}

// The three single-index setters differ only in which lists they set: current only, current and
// device, or all three.
void CMultiSelParamItem::SetValue(int index, int notify)
{
    const std::vector<int> flags = SingleFlag(index);
    SetValues(notify, static_cast<int>(flags.size()), flags.data());
}

void CMultiSelParamItem::LoadValue(int index)
{
    const std::vector<int> flags = SingleFlag(index);
    LoadValues(static_cast<int>(flags.size()), flags.data());
}

void CMultiSelParamItem::InitValue(int index)
{
    const std::vector<int> flags = SingleFlag(index);
    InitValues(static_cast<int>(flags.size()), flags.data());
}

void CMultiSelParamItem::Clear()
{
    CMultiParamItem::Clear();
    // Row data is cleared along with the device and default lists.
    m_rowData.clear();
}

void CMultiSelParamItem::CopyFrom(const CMultiSelParamItem& other)
{
    if (&other == this)
        return;
    // The device and default lists and the row data are copied after the base, so these lists
    // always match the other item.
    CParamItem::CopyFrom(other);
    m_deviceList = other.m_deviceList;
    m_defaultList = other.m_defaultList;
    m_rowData = other.m_rowData;
}
