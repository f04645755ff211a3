/*
 * Keeps a model's configuration groups in insertion order inside a CKeyedArray, which holds only
 * pointers, so this set creates each CConfigGroup and deletes it on removal. Lookups by code go
 * through IndexOfKey and then GetAt, so a missing code yields index -1 and a null entry.
 */
#include "model/items/ConfigGroupSet.h"

#include <memory>

CConfigGroupSet::~CConfigGroupSet()
{
    RemoveAll();
}

int CConfigGroupSet::Add(int code, int fullSend)
{
    auto group = std::make_unique<CConfigGroup>(code);
    group->SetState(fullSend);
    // Ownership leaves the unique_ptr here; from now on the entry is deleted only by RemoveAt.
    return m_groups.Add(group.release());
}

int CConfigGroupSet::AddNamed(int code, int fullSend, const char* name, const char* xmlKey)
{
    auto group = std::make_unique<CConfigGroup>(code, name, xmlKey);
    group->SetState(fullSend);
    return m_groups.Add(group.release());
}

CConfigGroup* CConfigGroupSet::FindByKey(int code) const
{
    // A missing code gives index -1, which GetAt turns into null.
    return GetAt(m_groups.IndexOfKey(code));
}

CConfigGroup* CConfigGroupSet::GetAt(int index) const
{
    // Only CConfigGroup entries are ever added.
    return static_cast<CConfigGroup*>(m_groups.GetAt(index));
}

int CConfigGroupSet::RemoveByKey(int code)
{
    const int index = m_groups.IndexOfKey(code);
    // An index of -1 is passed on as is; RemoveAt then finds no entry and does nothing.
    RemoveAt(index);
    return index;
}

void CConfigGroupSet::RemoveAt(int index)
{
    // Takes ownership of the entry so it is deleted when this scope ends, after the array has
    // dropped its pointer.
    const std::unique_ptr<CConfigGroup> entry(GetAt(index));
    if (entry)
        m_groups.RemoveAt(index);
}

void CConfigGroupSet::RemoveAll()
{
    while (m_groups.Count() > 0)
        RemoveAt(m_groups.Count() - 1);
}
