#pragma once

#include "ui/qt/ColorRef.h"
#include "ui/qt/TreeView.h"

#include <QFont>
#include <QStringList>

#include <cstdint>

class CTVCConfigView;

// The group tree: the current reader model's groups, each node with its group code as item
// data (an attached gun's nodes carry the code minus 0x10000). Selecting a node shows its group
// in the parameter list; Return and Properties open the group's editor. The current node keeps
// the highlight colours while the focus is in the list. Each node shows the picture of its image
// index from the view's list of 22 (16 x 16), filled when the view is made.
class CLeftView : public ui::qt::TreeView {
    Q_OBJECT
public:
    explicit CLeftView(QWidget* parent = nullptr);

    void SetListView(CTVCConfigView* list) { m_list = list; }

    // All nodes again from the current reader model; nothing without a configuration.
    void RebuildTree();
    // Shows the selected node's group in the list again.
    void RefreshSelection();
    // Selects the first node of a group code (the low 16 bits below the root).
    void SelectGroupNode(std::uint32_t code);

    // The node drawn as the highlighted one; TreeNone when none.
    ui::TreeHandle CurrentItem() const { return m_currentItem; }
    int HasFocus() const { return m_hasFocus; }

    void SetItemBold(ui::TreeHandle item, bool bold);
    bool IsItemBold(ui::TreeHandle item) const;
    void SetItemColor(ui::TreeHandle item, ui::qt::ColorRef colour);
    // -1 when the node has no colour of its own.
    long GetItemColor(ui::TreeHandle item) const;
    void SetItemBackColor(ui::TreeHandle item, ui::qt::ColorRef colour);
    long GetItemBackColor(ui::TreeHandle item) const;
    void SetItemFont(ui::TreeHandle item, const QFont& font);
    bool GetItemFont(ui::TreeHandle item, QFont& font) const;

    // The context menu's entries for the selected node: "Expand" or "Collapse" (nodes with
    // children), then "Properties"; empty without a selected node.
    QStringList ContextMenuEntries() const;
    // Context menu commands.
    void OnExpandCollapse();
    void OnProperties();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnSelChanged(ui::TreeHandle node);
    bool FindGroupNode(ui::TreeHandle parent, std::uint32_t code);
    void Highlight(ui::TreeHandle node, bool on);

    CTVCConfigView* m_list = nullptr;
    ui::TreeHandle m_currentItem = ui::TreeNone;
    int m_hasFocus = 1;
};
