#pragma once

#include "ui/GroupRows.h"
#include "ui/ListRows.h"

#include <string>

// Base of the settings-list items: one per group of the settings tree. An item fills the
// parameter list with its group's rows through the current reader model, marks each row with
// its change state and opens the group's editor. The reader model calls back into the item to
// add rows and set row states, so the item is the model's handle on the list.
class CSettingsItem : public ui::IGroupRows {
public:
    CSettingsItem() = default;
    virtual ~CSettingsItem() = default;

    CSettingsItem(const CSettingsItem&) = delete;
    CSettingsItem& operator=(const CSettingsItem&) = delete;

    // Inserts a row at position row (at the end when the list is shorter) with name in column 0
    // and value in column 1 of that row. Without a list: nothing.
    void AddRow(int row, const std::string& name, const std::string& value) override;
    // The same into the given list, whatever list is stored.
    void AddRowTo(int row, const std::string& name, const std::string& value, ui::IListRows* list) override;
    // Remembers the list and deletes all its rows; derived items then fill it.
    virtual void Show(ui::IListRows* list);
    // Opens the group's editor and gives its modal result; the base has none (IDCANCEL).
    virtual int Edit(ui::IListRows* list);
    // Marks the rows with their change states for mode (1 against the device, 2 against the
    // defaults); the base marks nothing.
    virtual void Mark(ui::IListRows* list, int mode);
    // Stores state as the item data of row (the list colours the row by it). Without a list:
    // nothing.
    void SetRowState(int row, int state) override;

    // The list last shown; null before the first Show.
    ui::IListRows* GetList() const override { return m_list; }

protected:
    ui::IListRows* m_list = nullptr;
};
