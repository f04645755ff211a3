#include "shell/views/LeftView.h"

#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "shell/views/TVCConfigView.h"
#include "ui/qt/ThemeIcon.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>

#include <algorithm>

#include <iterator>

namespace {

constexpr int OwnFontRole = Qt::UserRole + 10;

// The tree's image list: the reader models pick a node's picture by its index here. The tree
// draws them at 16 pixels: where the theme has no colour picture of that size, its one-colour
// ("-symbolic") picture, drawn for 16 pixels, stands in (a theme without it answers with the
// plain name); a scaled-down larger picture comes out faint.
constexpr const char* kNodePictures[] = {
    "quendrix-reader",                   // 0  a device (unused, as 1)
    "quendrix-reader",                   // 1  the device node
    "folder",                            // 2  a group
    "edit-find-replace-symbolic",        // 3  character replacement (unused)
    "network-wired-symbolic",            // 4  interface selection and settings
    "battery-good-symbolic",             // 5  power save
    "quendrix-barcode",                  // 6  code selection
    "quendrix-reading",                  // 7  reading parameters
    "x-office-spreadsheet",              // 8  an advanced format
    "preferences-other-symbolic",        // 9  unused
    "document-properties-symbolic",      // 10 properties
    "preferences-system-symbolic",       // 11 configuration
    "dialog-information-symbolic",       // 12 device properties
    "format-justify-fill-symbolic",      // 13 field adjustment
    "insert-link-symbolic",              // 14 concatenation
    "network-transmit-receive-symbolic", // 15 radio gate
    "modem-symbolic",                    // 16 the radio modem's radio
    "user-info-symbolic",                // 17 identity
    "appointment-soon-symbolic",         // 18 time stamping
    "network-workgroup",                 // 19 network
    "network-wireless-symbolic",         // 20 the radio card's radio
    "quendrix-reader-station",           // 21 the device node of a device carrying another
};
static_assert(std::size(kNodePictures) == 22, "the models' indexes reach 21");
constexpr int kPictureSide = 16;

QList<QIcon> NodePictures()
{
    QList<QIcon> pictures;
    for (const char* name : kNodePictures)
        pictures << ui::qt::ThemeIcon(name);
    return pictures;
}

QTreeWidgetItem* ItemOf(ui::TreeHandle node)
{
    return ui::qt::TreeView::Item(node);
}

// Measures every node as if bold: the selected node is drawn bold, and the tree's sideways
// extent, which follows these sizes, must hold it whichever node it is.
class BoldSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        if (item.font.bold())
            return size;
        QFont bold = item.font;
        bold.setBold(true);
        const int extra = QFontMetrics(bold).horizontalAdvance(item.text)
                          - QFontMetrics(item.font).horizontalAdvance(item.text);
        size.rwidth() += std::max(extra, 0);
        return size;
    }
};

} // namespace

CLeftView::CLeftView(QWidget* parent) : TreeView(parent)
{
    setRootIsDecorated(true);
    setIconSize(QSize(kPictureSide, kPictureSide));
    SetImageList(NodePictures());
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    setFont(font);
    setItemDelegate(new BoldSizeDelegate(this));
    connect(this, &TreeView::nodeSelected, this, &CLeftView::OnSelChanged);
}

void CLeftView::RebuildTree()
{
    if (!g_pDocument || !g_pDocument->configurationPresent)
        return;
    // The nodes go now: the highlighted one with them, so the selection of the new root must
    // not touch it.
    m_currentItem = ui::TreeNone;
    DeleteAll();
    CReaderModel* model = g_pDocument->currentModel;
    if (!model)
        return;
    model->InsertTreeNodes(*this);
    const ui::TreeHandle root = FirstChild(ui::TreeNone);
    if (root == ui::TreeNone)
        return;
    Select(root);
    // Selecting the root that is already current notifies nothing: highlight it here too.
    if (m_currentItem != root) {
        Highlight(root, true);
        m_currentItem = root;
    }
}

void CLeftView::RefreshSelection()
{
    const ui::TreeHandle node = Selected();
    if (node != ui::TreeNone && m_list)
        m_list->SelectGroup(NodeData(node));
}

void CLeftView::OnSelChanged(ui::TreeHandle node)
{
    if (node == ui::TreeNone)
        return;
    if (m_list)
        m_list->SelectGroup(NodeData(node));
    if (m_currentItem != ui::TreeNone)
        Highlight(m_currentItem, false);
    Highlight(node, true);
    m_currentItem = node;
}

void CLeftView::Highlight(ui::TreeHandle node, bool on)
{
    SetItemBold(node, on);
    const QPalette& colours = palette();
    SetItemColor(node, on ? ui::qt::ToColorRef(colours.color(QPalette::HighlightedText)) : 0);
    SetItemBackColor(node, ui::qt::ToColorRef(colours.color(on ? QPalette::Highlight : QPalette::Base)));
}

void CLeftView::SelectGroupNode(std::uint32_t code)
{
    code &= 0xFFFF;
    const ui::TreeHandle root = FirstChild(ui::TreeNone);
    if (root == ui::TreeNone)
        return;
    if (NodeData(root) == code) {
        EnsureVisible(root);
        Select(root);
        return;
    }
    if (!FindGroupNode(root, code)) {
        if (const ui::TreeHandle next = NextSibling(root); next != ui::TreeNone)
            FindGroupNode(next, code);
    }
}

// Children first, then each later sibling and what lies under it, then one level down: the
// first match in this order is the node the frame's Show Target has always picked.
bool CLeftView::FindGroupNode(ui::TreeHandle parent, std::uint32_t code)
{
    for (ui::TreeHandle child = FirstChild(parent); child != ui::TreeNone; child = FirstChild(child)) {
        if ((NodeData(child) & 0xFFFF) == code) {
            EnsureVisible(child);
            Select(child);
            return true;
        }
        for (ui::TreeHandle s = NextSibling(child); s != ui::TreeNone; s = NextSibling(s)) {
            if ((NodeData(s) & 0xFFFF) == code) {
                EnsureVisible(s);
                Select(s);
                return true;
            }
            if (FindGroupNode(s, code))
                return true;
        }
    }
    return false;
}

void CLeftView::SetItemBold(ui::TreeHandle item, bool bold)
{
    if (item == ui::TreeNone)
        return;
    // A node without a font of its own is drawn in the tree's.
    QFont drawn = font();
    GetItemFont(item, drawn);
    drawn.setBold(bold);
    ItemOf(item)->setFont(0, drawn);
}

bool CLeftView::IsItemBold(ui::TreeHandle item) const
{
    return item != ui::TreeNone && ItemOf(item)->font(0).bold();
}

void CLeftView::SetItemColor(ui::TreeHandle item, ui::qt::ColorRef colour)
{
    if (item != ui::TreeNone)
        ItemOf(item)->setForeground(0, ui::qt::FromColorRef(colour));
}

long CLeftView::GetItemColor(ui::TreeHandle item) const
{
    if (item == ui::TreeNone)
        return -1;
    const QVariant v = ItemOf(item)->data(0, Qt::ForegroundRole);
    return v.isValid() ? static_cast<long>(ui::qt::ToColorRef(v.value<QBrush>().color())) : -1;
}

void CLeftView::SetItemBackColor(ui::TreeHandle item, ui::qt::ColorRef colour)
{
    if (item != ui::TreeNone)
        ItemOf(item)->setBackground(0, ui::qt::FromColorRef(colour));
}

long CLeftView::GetItemBackColor(ui::TreeHandle item) const
{
    if (item == ui::TreeNone)
        return -1;
    const QVariant v = ItemOf(item)->data(0, Qt::BackgroundRole);
    return v.isValid() ? static_cast<long>(ui::qt::ToColorRef(v.value<QBrush>().color())) : -1;
}

void CLeftView::SetItemFont(ui::TreeHandle item, const QFont& font)
{
    if (item == ui::TreeNone)
        return;
    QFont own = font;
    own.setBold(IsItemBold(item));
    ItemOf(item)->setFont(0, own);
    ItemOf(item)->setData(0, OwnFontRole, true);
}

bool CLeftView::GetItemFont(ui::TreeHandle item, QFont& font) const
{
    if (item == ui::TreeNone || !ItemOf(item)->data(0, OwnFontRole).toBool())
        return false;
    font = ItemOf(item)->font(0);
    return true;
}

QStringList CLeftView::ContextMenuEntries() const
{
    const ui::TreeHandle node = Selected();
    if (node == ui::TreeNone)
        return {};
    QStringList entries;
    if (ItemOf(node)->childCount() > 0)
        entries << (ItemOf(node)->isExpanded() ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
    entries << QStringLiteral("Properties");
    return entries;
}

void CLeftView::OnExpandCollapse()
{
    if (const ui::TreeHandle node = Selected(); node != ui::TreeNone)
        ItemOf(node)->setExpanded(!ItemOf(node)->isExpanded());
}

void CLeftView::OnProperties()
{
    if (m_list)
        m_list->EditCurrentGroup();
}

void CLeftView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnProperties();
        return;
    }
    TreeView::keyPressEvent(event);
}

void CLeftView::contextMenuEvent(QContextMenuEvent* event)
{
    const QStringList entries = ContextMenuEntries();
    if (entries.isEmpty())
        return;
    QMenu menu(this);
    for (const QString& entry : entries) {
        if (entry == QLatin1String("Properties")) {
            if (entries.size() > 1)
                menu.addSeparator();
            menu.addAction(entry, this, &CLeftView::OnProperties);
        } else {
            menu.addAction(entry, this, &CLeftView::OnExpandCollapse);
        }
    }
    menu.exec(event->globalPos());
}

void CLeftView::focusInEvent(QFocusEvent* event)
{
    m_hasFocus = 1;
    TreeView::focusInEvent(event);
    viewport()->update();
}

void CLeftView::focusOutEvent(QFocusEvent* event)
{
    m_hasFocus = 0;
    TreeView::focusOutEvent(event);
    viewport()->update();
}
