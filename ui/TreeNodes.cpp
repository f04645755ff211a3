/*
 * Searches the whole tree depth first for a node's item data: each node is tested before its own
 * subtree and then its later siblings, so the first match in preorder wins.
 */
#include "ui/TreeNodes.h"

namespace ui {

namespace {

TreeHandle FindUnder(const ITreeNodes& tree, TreeHandle parent, std::uint32_t data)
{
    for (TreeHandle node = tree.FirstChild(parent); node != TreeNone; node = tree.NextSibling(node)) {
        if (tree.NodeData(node) == data)
            return node;
        if (TreeHandle found = FindUnder(tree, node, data); found != TreeNone)
            return found;
    }
    return TreeNone;
}

} // namespace

TreeHandle ITreeNodes::FindByData(std::uint32_t data) const
{
    return FindUnder(*this, TreeNone, data);
}

} // namespace ui
