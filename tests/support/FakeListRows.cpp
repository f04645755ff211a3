/*
 * Keeps an in-memory report list for tests behind the list interface: column titles in one vector,
 * rows with one text per column plus an item datum in another, and a selected row index. Inserts
 * and deletes move the selection so it keeps pointing at the same row, and -1 means nothing is
 * selected. Reads of rows or columns that do not exist give an empty text or 0, and writes to them
 * are dropped.
 */
#include "tests/support/FakeListRows.h"

namespace test {

FakeListRows::FakeListRows(std::initializer_list<std::string> columns) : columns_(columns) {}

int FakeListRows::InsertColumn(int col, const std::string& title, int)
{
    // An index below zero or past the end appends the column, and the width is ignored.
    if (col < 0 || col > ColumnCount())
        col = ColumnCount();
    columns_.insert(columns_.begin() + col, title);
    // Each existing row gets an empty text at the new position, so its texts stay lined up with
    // the titles.
    for (Row& row : rows_)
        row.texts.insert(row.texts.begin() + col, std::string());
    return col;
}

int FakeListRows::InsertRow(int row, const std::string& text)
{
    if (row < 0 || row > Count())
        row = Count();
    Row added;
    // A list with no columns still gives each row one text, so index 0 is always there for the
    // row's own text.
    added.texts.resize(columns_.empty() ? 1 : columns_.size());
    added.texts[0] = text;
    rows_.insert(rows_.begin() + row, std::move(added));
    // A selection at or after the insert point moves down one: with row 2 selected, inserting at 1
    // or at 2 leaves row 3 selected; -1 stays -1.
    if (selected_ >= row)
        ++selected_;
    return row;
}

void FakeListRows::SetText(int row, int col, const std::string& text)
{
    if (Valid(row) && col >= 0 && col < static_cast<int>(rows_[row].texts.size()))
        rows_[row].texts[col] = text;
}

std::string FakeListRows::Text(int row, int col) const
{
    if (Valid(row) && col >= 0 && col < static_cast<int>(rows_[row].texts.size()))
        return rows_[row].texts[col];
    return {};
}

void FakeListRows::SetItemData(int row, ui::ItemData data)
{
    if (Valid(row))
        rows_[row].data = data;
}

ui::ItemData FakeListRows::GetItemData(int row) const
{
    return Valid(row) ? rows_[row].data : 0;
}

void FakeListRows::DeleteRow(int row)
{
    if (!Valid(row))
        return;
    rows_.erase(rows_.begin() + row);
    // Deleting the selected row clears the selection; a selection after it moves up one to stay on
    // the same row.
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        --selected_;
}

void FakeListRows::DeleteAll()
{
    rows_.clear();
    selected_ = -1;
}

int FakeListRows::Count() const
{
    return static_cast<int>(rows_.size());
}

int FakeListRows::Selected() const
{
    return selected_;
}

void FakeListRows::Select(int row)
{
    selected_ = Valid(row) ? row : -1;
}

std::string FakeListRows::ColumnTitle(int col) const
{
    return col >= 0 && col < ColumnCount() ? columns_[col] : std::string();
}

std::string FakeListRows::RowText(int row) const
{
    if (!Valid(row))
        return {};
    std::string text;
    for (size_t i = 0; i < rows_[row].texts.size(); ++i)
        text += (i ? "|" : "") + rows_[row].texts[i];
    return text;
}

} // namespace test
