/*
 * Implements the tree-node interface on a single-column QTreeWidget. A node handle is the address
 * of its QTreeWidgetItem cast to the handle type, so it stays usable until DeleteAll clears the
 * items. Each item keeps its 32-bit data and image index under two user roles. The icon is copied
 * from the image list when the node is inserted, so a later SetImageList leaves existing nodes as
 * they are. FirstChild and NextSibling walk either the top-level items or one parent's children.
 */
#include "ui/qt/TreeView.h"

#include "ui/qt/TextCodec.h"

#include <QHeaderView>

namespace ui::qt {

namespace {
constexpr int DataRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
} // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // As a tree control: a node's text is never cut, the view scrolls sideways instead.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Fires for Select as well as for user clicks. When clear leaves no current item, nothing is
    // emitted.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (current)
            emit nodeSelected(Handle(current));
    });
}

void TreeView::SetImageList(QList<QIcon> images)
{
    images_ = std::move(images);
}

TreeHandle TreeView::InsertNode(TreeHandle parent, const std::string& text, int image, std::uint32_t data)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQString(text));
    item->setData(0, DataRole, QVariant::fromValue<uint>(data));
    // The index is stored even when it is out of range and no icon is set, so NodeImage returns
    // what was passed in.
    item->setData(0, ImageRole, image);
    if (image >= 0 && image < images_.size())
        item->setIcon(0, images_[image]);
    // TreeNone as the parent means a new top-level item.
    if (parent == TreeNone)
        addTopLevelItem(item);
    else
        Item(parent)->addChild(item);
    return Handle(item);
}

void TreeView::DeleteAll()
{
    clear();
}

std::string TreeView::NodeText(TreeHandle node) const
{
    return node == TreeNone ? std::string() : FromQString(Item(node)->text(0));
}

int TreeView::NodeImage(TreeHandle node) const
{
    return node == TreeNone ? 0 : Item(node)->data(0, ImageRole).toInt();
}

std::uint32_t TreeView::NodeData(TreeHandle node) const
{
    return node == TreeNone ? 0 : Item(node)->data(0, DataRole).toUInt();
}

TreeHandle TreeView::FirstChild(TreeHandle parent) const
{
    if (parent == TreeNone)
        return topLevelItemCount() > 0 ? Handle(topLevelItem(0)) : TreeNone;
    QTreeWidgetItem* item = Item(parent);
    return item->childCount() > 0 ? Handle(item->child(0)) : TreeNone;
}

TreeHandle TreeView::NextSibling(TreeHandle node) const
{
    if (node == TreeNone)
        return TreeNone;
    QTreeWidgetItem* item = Item(node);
    // Top-level items have no parent item, so their position comes from the widget's own top-level
    // list.
    if (QTreeWidgetItem* parent = item->parent()) {
        const int next = parent->indexOfChild(item) + 1;
        return next < parent->childCount() ? Handle(parent->child(next)) : TreeNone;
    }
    const int next = indexOfTopLevelItem(item) + 1;
    return next < topLevelItemCount() ? Handle(topLevelItem(next)) : TreeNone;
}

TreeHandle TreeView::Parent(TreeHandle node) const
{
    return node == TreeNone ? TreeNone : Handle(Item(node)->parent());
}

void TreeView::EnsureVisible(TreeHandle node)
{
    if (node == TreeNone)
        return;
    // Expands every ancestor first, because an item under a collapsed parent cannot be scrolled
    // into view.
    for (QTreeWidgetItem* p = Item(node)->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(Item(node));
}

void TreeView::Select(TreeHandle node)
{
    if (node != TreeNone)
        setCurrentItem(Item(node));
}

TreeHandle TreeView::Selected() const
{
    return Handle(currentItem());
}

} // namespace ui::qt
