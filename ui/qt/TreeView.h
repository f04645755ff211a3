#pragma once

#include "ui/TreeNodes.h"

#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace ui::qt {

// A tree of nodes with an image from the view's image list and 32-bit item
// data. Selecting a node, by the user or the program, emits nodeSelected,
// as the tree control notifies every selection change.
class TreeView : public QTreeWidget, public ITreeNodes {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // The pictures nodes inserted later show, by their image index.
    void SetImageList(QList<QIcon> images);
    const QList<QIcon>& ImageList() const { return images_; }

    TreeHandle InsertNode(TreeHandle parent, const std::string& text, int image, std::uint32_t data) override;
    void DeleteAll() override;
    std::string NodeText(TreeHandle node) const override;
    int NodeImage(TreeHandle node) const override;
    std::uint32_t NodeData(TreeHandle node) const override;
    TreeHandle FirstChild(TreeHandle parent) const override;
    TreeHandle NextSibling(TreeHandle node) const override;
    TreeHandle Parent(TreeHandle node) const override;
    void EnsureVisible(TreeHandle node) override;
    void Select(TreeHandle node) override;
    TreeHandle Selected() const override;

    static QTreeWidgetItem* Item(TreeHandle node) { return reinterpret_cast<QTreeWidgetItem*>(node); }
    static TreeHandle Handle(QTreeWidgetItem* item) { return reinterpret_cast<TreeHandle>(item); }

signals:
    void nodeSelected(ui::TreeHandle node);

private:
    QList<QIcon> images_;
};

} // namespace ui::qt
