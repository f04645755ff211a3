#pragma once

#include <algorithm>
#include <vector>

// An ordered list of element pointers, each entry numbered with an id.
// Positions run from 1 to Count(). Ids are never reused, so an id lookup
// always finds the entry that was given that id. The list does not own the
// elements: removing an entry leaves the element to its owner.
template <class T>
class CIdList {
public:
    // Appends; answers the new entry's id (1 for the first entry of a new list).
    int Add(T* element)
    {
        m_nodes.push_back({m_nextId, element});
        return m_nextId++;
    }

    // Takes out the entry with that id; nothing when there is none.
    void RemoveById(int id)
    {
        const auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [id](const Node& n) { return n.id == id; });
        if (it != m_nodes.end())
            m_nodes.erase(it);
    }

    // Takes out the first entry holding that element; nothing when there is none.
    void RemoveByData(const T* element) { Detach(element); }

    // Takes out the first entry holding that element; answers the new count.
    int Detach(const T* element)
    {
        const auto it = std::find_if(m_nodes.begin(), m_nodes.end(),
                                     [element](const Node& n) { return n.element == element; });
        if (it != m_nodes.end())
            m_nodes.erase(it);
        return Count();
    }

    void RemoveAll() { m_nodes.clear(); }

    // Element of the entry with that id, null when none.
    T* GetById(int id) const
    {
        for (const Node& n : m_nodes) {
            if (n.id == id)
                return n.element;
        }
        return nullptr;
    }

    // Element at a 1-based position; null for an empty list; a position
    // outside 1 .. Count() answers the last element.
    T* GetAt(int position) const
    {
        if (m_nodes.empty())
            return nullptr;
        if (position < 1 || position > Count())
            return m_nodes.back().element;
        return m_nodes[static_cast<std::size_t>(position - 1)].element;
    }

    // 1-based position of the first entry holding that element, 0 when none.
    int PositionOf(const T* element) const
    {
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i].element == element)
                return static_cast<int>(i) + 1;
        }
        return 0;
    }

    int Count() const { return static_cast<int>(m_nodes.size()); }

private:
    struct Node {
        int id;
        T* element;
    };
    std::vector<Node> m_nodes;
    int m_nextId = 1;
};
