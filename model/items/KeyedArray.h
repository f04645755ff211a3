#pragma once

#include <vector>

// Root of every object that answers an integer key.
class IKeyed {
public:
    virtual ~IKeyed() = default;
    virtual int GetKey() const = 0;
};

// Keyed objects in insertion order. Holds pointers only: the objects belong to
// whoever added them.
class CKeyedArray {
public:
    // Index of the first element with that key, -1 when none.
    int IndexOfKey(int key) const;
    int Count() const { return static_cast<int>(m_elements.size()); }
    // Element at a 0-based index; null outside 0 .. Count() - 1.
    IKeyed* GetAt(int index) const;
    // First element with that key, null when none.
    IKeyed* FindByKey(int key) const;
    // Appends; answers the new element's index.
    int Add(IKeyed* element);
    // Takes out the first element with that key; answers its former index, -1 when none.
    int RemoveByKey(int key);
    // Takes out the element at index (later ones move down); nothing outside the range.
    void RemoveAt(int index);
    void RemoveAll() { m_elements.clear(); }

private:
    std::vector<IKeyed*> m_elements;
};
