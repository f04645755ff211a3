#pragma once

#include "ui/ListRows.h"
#include "ui/qt/ColorRef.h"

#include <QTreeWidget>

#include <optional>
#include <vector>

namespace ui::qt {

// A report list (columns, one item per row) with item data per row. When a
// highlight mode (1 or 2) is on, rows whose state (item data) is not 0 take
// that mode's colours; other rows take the plain colours.
class ListView : public QTreeWidget, public IListRows {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    int InsertColumn(int col, const std::string& title, int width) override;
    int InsertRow(int row, const std::string& text) override;
    void SetText(int row, int col, const std::string& text) override;
    std::string Text(int row, int col) const override;
    void SetItemData(int row, ItemData data) override;
    ItemData GetItemData(int row) const override;
    void DeleteRow(int row) override;
    void DeleteAll() override;
    int Count() const override;
    int Selected() const override;
    void Select(int row) override;
    // Gives the row the focus state alone (the row the keyboard is on), selecting nothing, and
    // scrolls it into view; -1 when no row has it.
    void SetFocusRow(int row);
    int FocusRow() const;

    // 0 none, 1 changes against the device, 2 values not at their default.
    void SetHighlightMode(int mode);
    int HighlightMode() const { return mode_; }
    void SetHighlightColours(int mode, ColorRef text, ColorRef back);
    // Colours of unmarked rows: text of the first column, text of the
    // others, background. Unset, the palette's colours are used.
    void SetPlainColours(ColorRef firstText, ColorRef otherText, ColorRef back);
    // The list's own colours: its background, empty space and rows alike, and the text of rows
    // without colours of their own.
    void SetListColours(ColorRef text, ColorRef back);

    // Sizes the columns as shares of the list's inside width (numerators over one denominator,
    // integer division, one per column from the first), now and whenever that width changes:
    // columns that add up to at most the whole never need a horizontal scroll bar. Once the user
    // has dragged a column's edge, the widths the user gave stand as they are and the last
    // column takes what the others leave of the width (so a drag of its own edge does not last).
    void KeepColumnShares(std::vector<int> numerators, int denominator);
    // The width the user gave a column by dragging its edge; 0 when none.
    int UserColumnWidth(int col) const;
    // A text wider than its column goes on over more lines of its row, which grows to hold
    // them: no text is cut short.
    void WrapTextsInColumns();

    // The colours a row is painted with (after the rules above).
    QColor RowTextColour(int row, int col) const;
    QColor RowBackColour(int row) const;

protected:
    // Called for the viewport's resizes too (a scroll bar showing or going).
    void resizeEvent(QResizeEvent* event) override;

signals:
    // The user changed the selected row (not the program).
    void userSelectionChanged();
    void rowDoubleClicked(int row);

private:
    struct Colours {
        ColorRef text;
        ColorRef back;
    };
    struct Plain {
        ColorRef first;
        ColorRef other;
        ColorRef back;
    };

    QTreeWidgetItem* Row(int row) const;
    void Paint(QTreeWidgetItem* item);
    void PaintAll();
    void ApplyColumnShares();
    void OnSectionResized(int col, int width);

    int mode_ = 0;
    Colours highlight_[2] = {{0x000000, 0xC0FFFF}, {0x000000, 0xFFE0C0}};
    std::optional<Plain> plain_;
    int quiet_ = 0;
    std::vector<int> shares_;
    int sharesOf_ = 0;
    // Per column with a share: the width the user gave it, 0 while it follows its share.
    std::vector<int> userWidths_;
    bool userSized_ = false;
    // While the list sets its columns' widths itself.
    int applying_ = 0;
};

} // namespace ui::qt
