/*
 * Implements the report list on a flat QTreeWidget. Rows are top-level items, and each row's item
 * data sits in column 0 under Qt::UserRole. Paint sets row colours item by item from the highlight
 * mode, the two highlight pairs and the optional plain colours. Column widths can follow shares of
 * the viewport width and are reapplied on resizes and column insertions. A custom header tells
 * user resizes apart, and those widths are kept in userWidths_. Two counters guard the signals:
 * quiet_ stops program-made selection changes from raising userSelectionChanged, and applying_
 * stops the list's own width changes from counting as the user's.
 */
#include "ui/qt/ListView.h"

#include "ui/qt/TextCodec.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace ui::qt {

namespace {

// Item data is stored as a qlonglong in column 0 under this role.
constexpr int DataRole = Qt::UserRole;

// Measures a wrapped item at its column's width: the tree view asks for size hints as if
// every column were endless, so its rows would never grow for wrapped text.
class ColumnWrapDelegate : public QStyledItemDelegate {
public:
    // Parented to the view, which deletes it.
    explicit ColumnWrapDelegate(QTreeView& view) : QStyledItemDelegate(&view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem sized(option);
        // The style wraps only within a valid rectangle; its height is not measured.
        sized.rect = QRect(0, 0, view_.columnWidth(index.column()), 1);
        return QStyledItemDelegate::sizeHint(sized, index);
    }

private:
    QTreeView& view_;
};

// Tells a resize the user makes by dragging or double-clicking a section's edge from one the
// program makes: only the user's widths stand through later resizes of the list.
class ColumnHeader : public QHeaderView {
public:
    explicit ColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the tree view's own header.
        setSectionsMovable(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // True only while a header mouse move or double click is being handled, so a sectionResized
    // emitted inside the base call sees it.
    bool UserResizing() const { return userEvent_ > 0; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        ++userEvent_;
        QHeaderView::mouseMoveEvent(event);
        --userEvent_;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        ++userEvent_;
        QHeaderView::mouseDoubleClickEvent(event);
        --userEvent_;
    }

private:
    int userEvent_ = 0;
};

} // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    auto* columns = new ColumnHeader(this);
    setHeader(columns);
    // The list starts with no columns; InsertColumn adds them.
    setColumnCount(0);
    // Without stretching, ApplyColumnShares alone decides the last column's width.
    header()->setStretchLastSection(false);
    // sectionResized also fires for setColumnWidth. ApplyColumnShares runs inside a user's drag
    // while UserResizing is still true, so applying_ is what stops its own widths from being
    // stored as the user's.
    connect(columns, &QHeaderView::sectionResized, this, [this, columns](int col, int, int width) {
        if (columns->UserResizing() && applying_ == 0)
            OnSectionResized(col, width);
    });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (quiet_ == 0)
            emit userSelectionChanged();
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { emit rowDoubleClicked(indexOfTopLevelItem(item)); });
}

QTreeWidgetItem* ListView::Row(int row) const
{
    // Out-of-range rows give nullptr, so the setters below do nothing for them, and DeleteRow
    // deletes nothing.
    return row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
}

int ListView::InsertColumn(int col, const std::string& title, int width)
{
    const int count = columnCount();
    // An out-of-range column is appended; for example, col 5 with 2 columns becomes 2.
    if (col < 0 || col > count)
        col = count;
    QStringList titles;
    for (int c = 0; c < count; ++c)
        titles << headerItem()->text(c);
    titles.insert(col, ToQString(title));
    setColumnCount(count + 1);
    setHeaderLabels(titles);
    // Existing rows move their texts one column right of the new one.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = topLevelItem(r);
        // Copies right to left, so no text is overwritten before it is moved. For example, with
        // count 3 and col 1: column 3 takes column 2's text, column 2 takes column 1's, and column
        // 1 is cleared.
        for (int c = count; c > col; --c)
            item->setText(c, item->text(c - 1));
        item->setText(col, QString());
    }
    setColumnWidth(col, width);
    // Shares, when set, override the width just given to any column they cover.
    ApplyColumnShares();
    PaintAll();
    return col;
}

int ListView::InsertRow(int row, const std::string& text)
{
    const int count = topLevelItemCount();
    if (row < 0 || row > count)
        row = count;
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQString(text));
    // New rows start with data 0, so Paint leaves them unmarked.
    item->setData(0, DataRole, QVariant::fromValue<qlonglong>(0));
    // Inserting can change the selection, which must not count as the user's change.
    ++quiet_;
    insertTopLevelItem(row, item);
    --quiet_;
    Paint(item);
    return row;
}

void ListView::SetText(int row, int col, const std::string& text)
{
    if (QTreeWidgetItem* item = Row(row); item && col >= 0 && col < columnCount())
        item->setText(col, ToQString(text));
}

std::string ListView::Text(int row, int col) const
{
    QTreeWidgetItem* item = Row(row);
    return item && col >= 0 ? FromQString(item->text(col)) : std::string();
}

void ListView::SetItemData(int row, ItemData data)
{
    if (QTreeWidgetItem* item = Row(row)) {
        item->setData(0, DataRole, QVariant::fromValue<qlonglong>(data));
        Paint(item);
    }
}

ItemData ListView::GetItemData(int row) const
{
    QTreeWidgetItem* item = Row(row);
    // A missing row reads as 0, the same as an unmarked one.
    return item ? static_cast<ItemData>(item->data(0, DataRole).toLongLong()) : 0;
}

void ListView::DeleteRow(int row)
{
    ++quiet_;
    delete Row(row);
    --quiet_;
}

void ListView::DeleteAll()
{
    ++quiet_;
    clear();
    --quiet_;
}

int ListView::Count() const
{
    return topLevelItemCount();
}

int ListView::Selected() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::Select(int row)
{
    ++quiet_;
    if (QTreeWidgetItem* item = Row(row)) {
        setCurrentItem(item);
        scrollToItem(item);
    } else {
        clearSelection();
    }
    --quiet_;
}

void ListView::SetFocusRow(int row)
{
    ++quiet_;
    if (QTreeWidgetItem* item = Row(row)) {
        // NoUpdate moves the current item without touching the selection.
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(item);
    }
    --quiet_;
}

int ListView::FocusRow() const
{
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

void ListView::KeepColumnShares(std::vector<int> numerators, int denominator)
{
    shares_ = std::move(numerators);
    sharesOf_ = denominator;
    ApplyColumnShares();
}

void ListView::WrapTextsInColumns()
{
    setWordWrap(true);
    setUniformRowHeights(false);
    setItemDelegate(new ColumnWrapDelegate(*this));
}

int ListView::UserColumnWidth(int col) const
{
    // 0 also for columns past the vector, which is empty until the first user drag.
    return col >= 0 && col < static_cast<int>(userWidths_.size()) ? userWidths_[static_cast<std::size_t>(col)] : 0;
}

void ListView::OnSectionResized(int col, int width)
{
    // Drags are ignored when no shares are kept, and for columns without a share.
    if (sharesOf_ <= 0 || col < 0 || col >= static_cast<int>(shares_.size()))
        return;
    // New entries start at 0, meaning they follow their share.
    userWidths_.resize(shares_.size(), 0);
    // The last column of the list fills what the others leave: its own width is not kept.
    if (col + 1 < columnCount())
        userWidths_[static_cast<std::size_t>(col)] = width;
    // From here on, the last column fills what the others leave.
    userSized_ = true;
    ApplyColumnShares();
    if (wordWrap())
        scheduleDelayedItemsLayout();
}

void ListView::ApplyColumnShares()
{
    if (sharesOf_ <= 0)
        return;
    // The viewport width excludes a shown vertical scroll bar, so columns never reach under it.
    const int inside = viewport()->width();
    // Columns beyond the shares keep whatever width they have.
    const int columns = std::min(columnCount(), static_cast<int>(shares_.size()));
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)));
    int others = 0;
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int user = UserColumnWidth(c);
        // For example, with a width of 320 and shares {5, 5, 6}/16, the widths are 100, 100 and
        // 120. After a drag of column 0 to 150, they become 150, 100 and max(320 - 250, minimum
        // section size) = 70.
        widths[i] = user > 0 ? user : inside * shares_[i] / sharesOf_;
        if (c + 1 < columns)
            others += widths[i];
    }
    // After the user's drag the list's last column takes the rest, so the list needs no
    // horizontal scroll bar while the user's widths leave room.
    if (userSized_ && columns > 0 && columns == columnCount())
        widths.back() = std::max(inside - others, header()->minimumSectionSize());
    bool changed = false;
    ++applying_;
    for (int c = 0; c < columns; ++c) {
        const int width = widths[static_cast<std::size_t>(c)];
        // Tracked so that wrapped rows are relaid only when a width really moved.
        changed = changed || columnWidth(c) != width;
        setColumnWidth(c, width);
    }
    --applying_;
    // Wrapped rows take their heights from the columns' widths.
    if (changed && wordWrap())
        scheduleDelayedItemsLayout();
}

void ListView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Reached for viewport resizes too, so the shares follow a scroll bar appearing.
    ApplyColumnShares();
}

void ListView::SetHighlightMode(int mode)
{
    mode_ = mode;
    PaintAll();
}

void ListView::SetHighlightColours(int mode, ColorRef text, ColorRef back)
{
    if (mode == 1 || mode == 2) {
        // Mode 1 uses slot 0 and mode 2 uses slot 1; other modes are ignored.
        highlight_[mode - 1] = {text, back};
        PaintAll();
    }
}

void ListView::SetPlainColours(ColorRef firstText, ColorRef otherText, ColorRef back)
{
    plain_ = Plain{firstText, otherText, back};
    PaintAll();
}

void ListView::SetListColours(ColorRef text, ColorRef back)
{
    QPalette colours = palette();
    // All three groups are set, so the colours do not change when the window loses focus or is
    // disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, FromColorRef(back));
        colours.setColor(group, QPalette::AlternateBase, FromColorRef(back));
        colours.setColor(group, QPalette::Text, FromColorRef(text));
    }
    setPalette(colours);
}

QColor ListView::RowTextColour(int row, int col) const
{
    QTreeWidgetItem* item = Row(row);
    if (!item)
        return {};
    const QVariant v = item->data(col, Qt::ForegroundRole);
    // Without a colour of its own, the row reports the palette's text colour.
    return v.isValid() ? v.value<QBrush>().color() : palette().color(QPalette::Text);
}

QColor ListView::RowBackColour(int row) const
{
    QTreeWidgetItem* item = Row(row);
    if (!item)
        return {};
    const QVariant v = item->data(0, Qt::BackgroundRole);
    return v.isValid() ? v.value<QBrush>().color() : palette().color(QPalette::Base);
}

void ListView::Paint(QTreeWidgetItem* item)
{
    // At least one pass, so a row is painted even before any column exists.
    const int columns = std::max(columnCount(), 1);
    const bool marked = mode_ != 0 && item->data(0, DataRole).toLongLong() != 0;
    for (int c = 0; c < columns; ++c) {
        if (marked) {
            // Any non-zero mode other than 2 uses the first pair.
            const Colours& colours = highlight_[mode_ == 2 ? 1 : 0];
            item->setForeground(c, FromColorRef(colours.text));
            item->setBackground(c, FromColorRef(colours.back));
        } else if (plain_) {
            item->setForeground(c, FromColorRef(c == 0 ? plain_->first : plain_->other));
            item->setBackground(c, FromColorRef(plain_->back));
        } else {
            // Clearing both roles returns the row to the palette's colours.
            item->setData(c, Qt::ForegroundRole, QVariant());
            item->setData(c, Qt::BackgroundRole, QVariant());
        }
    }
}

void ListView::PaintAll()
{
    for (int r = 0; r < topLevelItemCount(); ++r)
        Paint(topLevelItem(r));
}

} // namespace ui::qt
