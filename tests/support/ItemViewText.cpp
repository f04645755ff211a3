/*
 * Finds item texts that a Qt item view would paint cut off. It walks every row of the view's
 * model, recursing into expanded tree rows, and skips columns or items the view hides. For each
 * item it builds the same style option the view and its delegate would paint with. It then lays
 * the text out in the style's text rectangle and records one entry when the text is too wide for a
 * single line, or when wrapped lines are too tall.
 */
#include "tests/support/ItemViewText.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeView>

#include <cmath>

namespace test {

namespace {

// The option a view and its delegate paint an item with are set up by protected members;
// a pointer to member formed through a derived class reaches them without a subclass
// instance.
struct ViewAccess : QAbstractItemView {
    static constexpr auto Init = &ViewAccess::initViewItemOption;
    static constexpr auto Hidden = &ViewAccess::isIndexHidden;
};
struct DelegateAccess : QStyledItemDelegate {
    static constexpr auto Init = &DelegateAccess::initStyleOption;
};

// A tree view can hide single columns; a list view shows only its model column; any other view is
// taken to show every column.
bool ColumnShown(const QAbstractItemView& view, int column)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return !tree->isColumnHidden(column);
    if (const auto* list = qobject_cast<const QListView*>(&view))
        return column == list->modelColumn();
    return true;
}

bool Expanded(const QAbstractItemView& view, const QModelIndex& index)
{
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    // Only a tree view has expanded rows, so any other view is never recursed into.
    return tree && tree->isExpanded(index);
}

// Lays the text out as the common style does for an item (a line per paragraph, word-wrapped
// at the width when the item wraps) and tells what does not fit the text's rectangle.
void Measure(const QAbstractItemView& view, const QStyleOptionViewItem& option, const QModelIndex& index,
             std::vector<CutText>& cuts)
{
    // An empty text cannot be cut, so it adds nothing.
    if (option.text.isEmpty())
        return;
    const QStyle* style = view.style();
    // Shrinks the text rectangle by this margin on each side to get the width the text is drawn
    // in.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect rect =
        style->subElementRect(QStyle::SE_ItemViewItemText, &option, &view).adjusted(margin, 0, -margin, 0);
    QString text = option.text;
    // Turns each newline into a line separator so the layout breaks a line there, as in a painted
    // item.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption textOption;
    textOption.setWrapMode((option.features & QStyleOptionViewItem::WrapText) ? QTextOption::WordWrap
                                                                               : QTextOption::ManualWrap);
    QTextLayout layout(text, option.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the full width; without word wrap a line is not broken, so its natural
        // width can exceed the rectangle.
        line.setLineWidth(rect.width());
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    const CutText cut{index.row(), index.column(), option.text.toStdString(), 0, 0};
    const int needWidth = static_cast<int>(std::ceil(widest));
    // Width is checked first, and height only for text on several lines: a widest line of 213.4 px
    // gives 214 needed against a room of 180.
    if (needWidth > rect.width())
        cuts.push_back({cut.row, cut.column, cut.text, needWidth, rect.width()});
    else if (lines > 1 && static_cast<int>(std::ceil(height)) > rect.height())
        cuts.push_back({cut.row, cut.column, cut.text, static_cast<int>(std::ceil(height)), rect.height()});
}

void Visit(const QAbstractItemView& view, const QModelIndex& parent, std::vector<CutText>& cuts)
{
    const QAbstractItemModel* model = view.model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            // Calls the view's protected hidden-index test through the member pointer above.
            if (!ColumnShown(view, column) || (view.*ViewAccess::Hidden)(index))
                continue;
            QStyleOptionViewItem option;
            (view.*ViewAccess::Init)(&option);
            option.rect = view.visualRect(index);
            if (auto* delegate = qobject_cast<QStyledItemDelegate*>(view.itemDelegateForIndex(index)))
                (delegate->*DelegateAccess::Init)(&option, index);
            Measure(view, option, index, cuts);
        }
        // Children hang under the column-0 index, so only that index is tested for expansion.
        const QModelIndex first = model->index(row, 0, parent);
        if (Expanded(view, first))
            Visit(view, first, cuts);
    }
}

} // namespace

std::vector<CutText> CutTexts(const QAbstractItemView& view)
{
    std::vector<CutText> cuts;
    // A view with no model has nothing to measure and yields an empty list.
    if (view.model())
        Visit(view, view.rootIndex(), cuts);
    return cuts;
}

std::string Describe(const CutText& cut)
{
    return "row " + std::to_string(cut.row) + " column " + std::to_string(cut.column) + " \"" + cut.text + "\" needs "
           + std::to_string(cut.needed) + " px, has " + std::to_string(cut.room);
}

} // namespace test
