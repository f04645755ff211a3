#pragma once

#include <cstdint>
#include <string>

namespace ui {

// The per-row (or per-entry) value a list keeps for the program.
using ItemData = std::intptr_t;

// Row states of the settings list, kept as the row's item data.
inline constexpr int RowUnchanged = 0;
inline constexpr int RowChanged = 1;    // differs from the device
inline constexpr int RowNotDefault = 2; // differs from the factory default

// A report-style list: rows of text columns, each row with item data.
// Rows that do not exist are ignored by setters and read as empty / 0.
// Text is Windows-1252 bytes.
class IListRows {
public:
    virtual ~IListRows() = default;

    // Adds a column at col (at the end when beyond); returns its index.
    virtual int InsertColumn(int col, const std::string& title, int width) = 0;
    // Inserts a row at index (at the end when index is beyond the last row
    // or negative) with text in column 0; returns the index it got.
    virtual int InsertRow(int row, const std::string& text) = 0;
    virtual void SetText(int row, int col, const std::string& text) = 0;
    virtual std::string Text(int row, int col) const = 0;
    virtual void SetItemData(int row, ItemData data) = 0;
    virtual ItemData GetItemData(int row) const = 0;
    virtual void DeleteRow(int row) = 0;
    virtual void DeleteAll() = 0;
    virtual int Count() const = 0;
    // Selected row, -1 when none; Select(-1) clears the selection.
    virtual int Selected() const = 0;
    virtual void Select(int row) = 0;

    // The settings list keeps a row's state (RowUnchanged, RowChanged,
    // RowNotDefault) as its item data and colours the row by it.
    void SetRowState(int row, int state) { SetItemData(row, state); }
    int RowState(int row) const { return static_cast<int>(GetItemData(row)); }
};

} // namespace ui
