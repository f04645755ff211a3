#include "model/items/KeyedArray.h"

#include <cstddef>

// Linear search from the front, so with duplicate keys the first added one wins.
int CKeyedArray::IndexOfKey(int key) const
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i]->GetKey() == key)
            return static_cast<int>(i);
    }
    return -1;
}

IKeyed* CKeyedArray::GetAt(int index) const
{
    // Bounds are checked here, so callers can pass -1 straight from IndexOfKey.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)];
}

IKeyed* CKeyedArray::FindByKey(int key) const
{
    return GetAt(IndexOfKey(key));
}

int CKeyedArray::Add(IKeyed* element)
{
    // Duplicates are not checked; a second element with the same key stays hidden behind the first
    // from every key lookup.
    m_elements.push_back(element);
    return Count() - 1;
}

int CKeyedArray::RemoveByKey(int key)
{
    const int index = IndexOfKey(key);
    if (index >= 0)
        RemoveAt(index);
    return index;
}

void CKeyedArray::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Only the pointer is erased; the object is not deleted, and later elements move down one
    // index.
    m_elements.erase(m_elements.begin() + index);
}
