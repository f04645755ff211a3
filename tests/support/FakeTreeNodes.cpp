/*
 * Keeps an in-memory tree for tests behind the tree interface. Nodes are stored in insertion
 * order, and a node's handle is its position plus one, so the first node is handle 1. Handles stay
 * valid until DeleteAll, because nodes are never removed one by one. Top-level handles are listed
 * in top_ and each node lists its children, so FirstChild, NextSibling and Dump walk these lists.
 * It also records a selection and which nodes were made visible.
 */
#include "tests/support/FakeTreeNodes.h"

namespace test {

const FakeTreeNodes::Node* FakeTreeNodes::Get(ui::TreeHandle node) const
{
    // Handles below 1 or past the last node, TreeNone among them, find no node.
    return node >= 1 && node <= nodes_.size() ? &nodes_[node - 1] : nullptr;
}

const std::vector<ui::TreeHandle>& FakeTreeNodes::ChildrenOf(ui::TreeHandle parent) const
{
    const Node* n = Get(parent);
    // An unknown parent falls back to the top-level list, which is why callers that must not treat
    // a bad handle as the root check it first.
    return n ? n->children : top_;
}

ui::TreeHandle FakeTreeNodes::InsertNode(ui::TreeHandle parent, const std::string& text, int image,
                                         std::uint32_t data)
{
    // An unknown non-none parent adds nothing; TreeNone adds the node at top level.
    if (parent != ui::TreeNone && !Get(parent))
        return ui::TreeNone;
    nodes_.push_back(Node{text, image, data, parent, {}});
    // The new node is at index size-1, so its handle is size: the third node inserted gets handle
    // 3.
    const ui::TreeHandle handle = nodes_.size();
    if (parent == ui::TreeNone)
        top_.push_back(handle);
    else
        nodes_[parent - 1].children.push_back(handle);
    return handle;
}

void FakeTreeNodes::DeleteAll()
{
    nodes_.clear();
    top_.clear();
    selected_ = ui::TreeNone;
}

std::string FakeTreeNodes::NodeText(ui::TreeHandle node) const
{
    const Node* n = Get(node);
    return n ? n->text : std::string();
}

int FakeTreeNodes::NodeImage(ui::TreeHandle node) const
{
    const Node* n = Get(node);
    return n ? n->image : 0;
}

std::uint32_t FakeTreeNodes::NodeData(ui::TreeHandle node) const
{
    const Node* n = Get(node);
    return n ? n->data : 0;
}

ui::TreeHandle FakeTreeNodes::FirstChild(ui::TreeHandle parent) const
{
    // Without this check an unknown handle would answer with the first top-level node.
    if (parent != ui::TreeNone && !Get(parent))
        return ui::TreeNone;
    const auto& children = ChildrenOf(parent);
    return children.empty() ? ui::TreeNone : children.front();
}

ui::TreeHandle FakeTreeNodes::NextSibling(ui::TreeHandle node) const
{
    const Node* n = Get(node);
    if (!n)
        return ui::TreeNone;
    const auto& siblings = ChildrenOf(n->parent);
    // Scans the parent's child list; the last child, or a node not found there, has no next
    // sibling.
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i] == node)
            return siblings[i + 1];
    return ui::TreeNone;
}

ui::TreeHandle FakeTreeNodes::Parent(ui::TreeHandle node) const
{
    const Node* n = Get(node);
    return n ? n->parent : ui::TreeNone;
}

void FakeTreeNodes::EnsureVisible(ui::TreeHandle node)
{
    if (Get(node))
        nodes_[node - 1].visible = true;
}

void FakeTreeNodes::Select(ui::TreeHandle node)
{
    // An unknown handle leaves the earlier selection in place.
    if (Get(node))
        selected_ = node;
}

bool FakeTreeNodes::WasMadeVisible(ui::TreeHandle node) const
{
    const Node* n = Get(node);
    return n && n->visible;
}

std::string FakeTreeNodes::Dump() const
{
    std::string out;
    DumpUnder(ui::TreeNone, 0, out);
    return out;
}

void FakeTreeNodes::DumpUnder(ui::TreeHandle parent, int depth, std::string& out) const
{
    for (ui::TreeHandle child : ChildrenOf(parent)) {
        const Node& n = nodes_[child - 1];
        // Two blanks per level: a top node "A" with image 1 and data 7 holding child "B" with 0
        // and 0 gives "A (1, 7)\n  B (0, 0)\n".
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + n.text + " (" + std::to_string(n.image) + ", " +
               std::to_string(n.data) + ")\n";
        // Recurses into each child before moving on, so the lines come out depth-first in
        // insertion order.
        DumpUnder(child, depth + 1, out);
    }
}

} // namespace test
