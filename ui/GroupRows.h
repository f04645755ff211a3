#pragma once

#include "ui/ListRows.h"

#include <string>

namespace ui {

// What a reader model needs of the settings-list item it fills: rows to add, row states to
// set, and which entry, slot, format or field of the group the item selected. The settings
// items of the shell implement it, so the models never reach up to them.
class IGroupRows {
public:
    virtual ~IGroupRows() = default;

    // Inserts a row at position row with name in column 0, then sets column 1 of row number
    // row (the number given, not where the list put it) to value. Without a list: nothing.
    virtual void AddRow(int row, const std::string& name, const std::string& value) = 0;
    // The same into the given list, whatever list is stored.
    virtual void AddRowTo(int row, const std::string& name, const std::string& value, IListRows* list) = 0;
    // Stores state as the item data of row (the list colours the row by it). Without a list:
    // nothing.
    virtual void SetRowState(int row, int state) = 0;
    // The list last shown; null before the first Show.
    virtual IListRows* GetList() const = 0;
    // Deletes every row of the stored list.
    void DeleteAllRows()
    {
        if (IListRows* list = GetList())
            list->DeleteAll();
    }

    // Which entry, slot, format or field of a group the model fills or marks; the items copy
    // their own selection here before they call the model.
    int m_index = 0;
    int m_subIndex = 0;

protected:
    IGroupRows() = default;
    IGroupRows(const IGroupRows&) = default;
    IGroupRows& operator=(const IGroupRows&) = default;
};

} // namespace ui
