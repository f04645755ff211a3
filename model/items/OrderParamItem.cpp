/*
 * Holds an ordered list of label indexes for a list-box control. SetChoices builds the labels
 * behind a placeholder at index 0; SetFromText and the store half of Transfer turn bracket tokens
 * or list rows into indexes, skipping anything that names no real choice, while FormatValue and
 * the load half of Transfer turn indexes back into labels. AppendFirst sends the indexes
 * themselves in the value kind.
 */
#include "model/items/OrderParamItem.h"

#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"
#include "ui/DialogControls.h"

#include <algorithm>

COrderParamItem::COrderParamItem()
{
    m_controlKind = ControlKind::ListBox;
}

void COrderParamItem::SetChoices(int count, const char* const* texts)
{
    // Index 0 is taken by the placeholder, so real choices start at 1; a null texts array leaves
    // only the placeholder, and a null entry becomes an empty label.
    m_labels.assign(1, "Dummy");
    for (int i = 0; i < count && texts; ++i)
        m_labels.emplace_back(texts[i] ? texts[i] : "");
}

void COrderParamItem::FormatValue(std::string& out, int which) const
{
    out.clear();
    for (int element : ListOf(which))
        if (element >= 0 && element < static_cast<int>(m_labels.size()))
            paramtext::AppendBracketed(out, m_labels[element]);
}

void COrderParamItem::AppendFirst(IConfigSender& sender, int count, int changedOnly)
{
    if (count < 0 || static_cast<int>(m_values.size()) < count)
        return;
    if (changedOnly && IsDefault())
        return;
    // Every element is checked before any is sent, so one unfit element sends nothing rather than
    // part of the list.
    for (int i = 0; i < count; ++i)
        if (!paramtext::ElementFits(m_valueKind, m_values[i]))
            return;
    for (int i = 0; i < count; ++i)
        paramtext::SendElement(sender, m_valueKind, m_values[i]);
}

void COrderParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    AppendFirst(sender, static_cast<int>(m_values.size()), changedOnly);
}

void COrderParamItem::SetFromText(const std::string& text)
{
    // With no labels the limit is -1, so the first token breaks the loop and an empty list is
    // loaded.
    const int limit = std::min(kMaxElements, static_cast<int>(m_labels.size()) - 1);
    std::vector<int> list;
    for (const std::string& token : paramtext::ScanBracketTokens(text, kMaxElements)) {
        if (static_cast<int>(list.size()) >= limit)
            break;
        // The search skips the placeholder; with duplicate labels the first one is taken.
        const auto found = std::find(m_labels.begin() + (m_labels.empty() ? 0 : 1), m_labels.end(), token);
        if (found != m_labels.end())
            list.push_back(static_cast<int>(found - m_labels.begin()));
    }
    LoadValues(static_cast<int>(list.size()), list.data());
}

int COrderParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    (void)notify; // a store always notifies
    const int id = m_controlId;
    if (!dialog.Has(id))
        return 1;
    if (!save) {
        dialog.ResetContent(id);
        for (int element : m_values) {
            if (!IsChoice(element))
                continue;
            const int row = dialog.AddString(id, m_labels[element]);
            if (row >= 0)
                dialog.SetItemData(id, row, element);
        }
        return 1;
    }
    const int rows = std::min(dialog.GetCount(id), kMaxEntries);
    std::vector<int> list;
    for (int row = 0; row < rows; ++row) {
        const ui::ItemData data = dialog.GetItemData(id, row);
        if (data >= 1 && data < static_cast<ui::ItemData>(m_labels.size()))
            list.push_back(static_cast<int>(data));
    }
    SetValues(1, static_cast<int>(list.size()), list.data());
    return 1;
}
