/*
 * Declares the in-memory tree that tests hand to code expecting the tree interface, plus test-only
 * reads: whether a node was made visible, how many nodes exist and an indented dump. Nodes sit in
 * a deque and are addressed by handle, which is position plus one. Each node keeps its parent
 * handle and an ordered list of its children, which the navigation calls walk.
 */
#pragma once

#include "ui/TreeNodes.h"

#include <deque>
#include <vector>

namespace test {

// An in-memory tree; remembers which nodes were made visible.
class FakeTreeNodes : public ui::ITreeNodes {
public:
    ui::TreeHandle InsertNode(ui::TreeHandle parent, const std::string& text, int image,
                              std::uint32_t data) override;
    void DeleteAll() override;
    std::string NodeText(ui::TreeHandle node) const override;
    int NodeImage(ui::TreeHandle node) const override;
    std::uint32_t NodeData(ui::TreeHandle node) const override;
    ui::TreeHandle FirstChild(ui::TreeHandle parent) const override;
    ui::TreeHandle NextSibling(ui::TreeHandle node) const override;
    ui::TreeHandle Parent(ui::TreeHandle node) const override;
    void EnsureVisible(ui::TreeHandle node) override;
    void Select(ui::TreeHandle node) override;
    ui::TreeHandle Selected() const override { return selected_; }

    bool WasMadeVisible(ui::TreeHandle node) const;
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    // The tree as indented lines "text (image, data)", two blanks per level.
    std::string Dump() const;

private:
    struct Node {
        std::string text;
        int image;
        std::uint32_t data;
        // TreeNone for a top-level node, which makes ChildrenOf pick top_ as its sibling list.
        ui::TreeHandle parent;
        std::vector<ui::TreeHandle> children;
        // Set by EnsureVisible and never cleared for the node; read by WasMadeVisible.
        bool visible = false;
    };
    // Null for any handle that does not name a stored node.
    const Node* Get(ui::TreeHandle node) const;
    const std::vector<ui::TreeHandle>& ChildrenOf(ui::TreeHandle parent) const;
    void DumpUnder(ui::TreeHandle parent, int depth, std::string& out) const;

    // Indexed by handle minus one; cleared only by DeleteAll.
    std::deque<Node> nodes_;
    // Top-level handles in insertion order, the child list of the root.
    std::vector<ui::TreeHandle> top_;
    ui::TreeHandle selected_ = ui::TreeNone;
};

} // namespace test
