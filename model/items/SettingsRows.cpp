/*
 * Turns parameter items into settings-list rows and drives items or controls in bulk. NumberedRows
 * assigns the row numbers once, so AddRows and MarkRows called with the same rows write each name,
 * value and change state to the same row.
 */
#include "model/items/SettingsRows.h"

#include "model/items/ParamItem.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

namespace settingsrows {

std::string CurrentText(const CParamItem& item)
{
    std::string text;
    item.FormatCurrent(text);
    return text;
}

std::vector<ItemRow> NumberedRows(std::span<CParamItem* const> items, int first)
{
    std::vector<ItemRow> rows;
    for (CParamItem* item : items)
        rows.push_back({first + static_cast<int>(rows.size()), item});
    return rows;
}

void AddRows(ui::IGroupRows& settings, std::span<const ItemRow> rows)
{
    for (const ItemRow& r : rows)
        settings.AddRow(r.row, r.item->GetName(), CurrentText(*r.item));
}

void MarkRows(ui::IGroupRows& settings, std::span<const ItemRow> rows, int mode)
{
    for (const ItemRow& r : rows)
        settings.SetRowState(r.row, r.item->GetChangeState(mode));
}

int TransferAll(ui::IDialogControls& dialog, int save, std::span<CParamItem* const> items)
{
    int accepted = 1;
    for (CParamItem* item : items)
        if (!item->Transfer(dialog, save, 1))
            accepted = 0;
    return accepted;
}

void EnableAll(ui::IDialogControls& dialog, std::span<const int> ids, bool enable)
{
    for (int id : ids)
        dialog.Enable(id, enable);
}

} // namespace settingsrows
