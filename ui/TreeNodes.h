#pragma once

#include <cstdint>
#include <string>

namespace ui {

// A node of a tree; 0 is "no node" (and, as a parent, the top level).
using TreeHandle = std::uintptr_t;
inline constexpr TreeHandle TreeNone = 0;

// A tree of text nodes, each with an image index and 32-bit item data.
// Text is Windows-1252 bytes. Operations on TreeNone (other than as parent)
// do nothing and read as empty / 0.
class ITreeNodes {
public:
    virtual ~ITreeNodes() = default;

    // Appends a node after the last child of parent (TreeNone: top level).
    virtual TreeHandle InsertNode(TreeHandle parent, const std::string& text, int image,
                                  std::uint32_t data) = 0;
    virtual void DeleteAll() = 0;

    virtual std::string NodeText(TreeHandle node) const = 0;
    virtual int NodeImage(TreeHandle node) const = 0;
    virtual std::uint32_t NodeData(TreeHandle node) const = 0;

    // Navigation; FirstChild(TreeNone) is the first top-level node.
    virtual TreeHandle FirstChild(TreeHandle parent) const = 0;
    virtual TreeHandle NextSibling(TreeHandle node) const = 0;
    virtual TreeHandle Parent(TreeHandle node) const = 0;

    // Expands the node's ancestors and scrolls it into view.
    virtual void EnsureVisible(TreeHandle node) = 0;
    virtual void Select(TreeHandle node) = 0;
    virtual TreeHandle Selected() const = 0;

    // First node in depth-first order whose data equals data; TreeNone if none.
    TreeHandle FindByData(std::uint32_t data) const;
};

} // namespace ui
