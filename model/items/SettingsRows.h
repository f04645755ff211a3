#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class CParamItem;
namespace ui {
class IGroupRows;
class IDialogControls;
}

// Small helpers the reader models share to list items as settings rows, mark those rows and
// exchange items with a dialog.
namespace settingsrows {

// One item shown at a row of a settings list.
struct ItemRow {
    int row;
    CParamItem* item;
};

// The item's current value as the list shows it.
std::string CurrentText(const CParamItem& item);

// Rows for the items in order, numbered from first on.
std::vector<ItemRow> NumberedRows(std::span<CParamItem* const> items, int first = 0);

// A row per entry: the item's display name and current value.
void AddRows(ui::IGroupRows& settings, std::span<const ItemRow> rows);
inline void AddRows(ui::IGroupRows& settings, std::initializer_list<ItemRow> rows)
{
    AddRows(settings, std::span<const ItemRow>(rows.begin(), rows.size()));
}

// Each entry's row gets its item's change state for mode.
void MarkRows(ui::IGroupRows& settings, std::span<const ItemRow> rows, int mode);
inline void MarkRows(ui::IGroupRows& settings, std::initializer_list<ItemRow> rows, int mode)
{
    MarkRows(settings, std::span<const ItemRow>(rows.begin(), rows.size()), mode);
}

// Exchanges every item, also after a refused store, so each control is served; 0 when any
// store was refused (the refused item keeps its error for the dialog's message).
int TransferAll(ui::IDialogControls& dialog, int save, std::span<CParamItem* const> items);
inline int TransferAll(ui::IDialogControls& dialog, int save, std::initializer_list<CParamItem*> items)
{
    return TransferAll(dialog, save, std::span<CParamItem* const>(items.begin(), items.size()));
}

// Enables or disables each control.
void EnableAll(ui::IDialogControls& dialog, std::span<const int> ids, bool enable);

} // namespace settingsrows
