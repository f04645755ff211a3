/*
 * Declares the in-memory report list that tests hand to code expecting the list interface. It also
 * offers the column count, titles and a one-string form of a row, so tests can check what was
 * written. Rows and columns are addressed by zero-based index, and the selected index is -1 when
 * there is none.
 */
#pragma once

#include "ui/ListRows.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace test {

// An in-memory report list. Like the real one, text goes only into columns
// that exist.
class FakeListRows : public ui::IListRows {
public:
    FakeListRows(std::initializer_list<std::string> columns = {});

    int InsertColumn(int col, const std::string& title, int width) override;
    int InsertRow(int row, const std::string& text) override;
    void SetText(int row, int col, const std::string& text) override;
    std::string Text(int row, int col) const override;
    void SetItemData(int row, ui::ItemData data) override;
    ui::ItemData GetItemData(int row) const override;
    void DeleteRow(int row) override;
    void DeleteAll() override;
    int Count() const override;
    int Selected() const override;
    void Select(int row) override;

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    std::string ColumnTitle(int col) const;
    // "text0|text1|..." of a row, for compact assertions.
    std::string RowText(int row) const;

private:
    struct Row {
        // One text per column as it was when the row was added; InsertColumn widens it.
        std::vector<std::string> texts;
        ui::ItemData data = 0;
    };
    // Only indexes 0..Count()-1 are rows; every accessor checks this before touching rows_.
    bool Valid(int row) const { return row >= 0 && row < Count(); }

    std::vector<std::string> columns_;
    std::vector<Row> rows_;
    // -1 means no row is selected.
    int selected_ = -1;
};

} // namespace test
