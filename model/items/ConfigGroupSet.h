#pragma once

#include "model/items/ConfigGroup.h"
#include "model/items/KeyedArray.h"

// The ordered configuration groups of a reader model. Every walk over a model's
// groups (write, XML save and load) follows this order. The set owns its entries.
class CConfigGroupSet {
public:
    CConfigGroupSet() = default;
    CConfigGroupSet(const CConfigGroupSet&) = delete;
    CConfigGroupSet& operator=(const CConfigGroupSet&) = delete;
    virtual ~CConfigGroupSet();

    virtual int Count() const { return m_groups.Count(); }
    // Appends the group of that code with its full-send flag; answers its index.
    virtual int Add(int code, int fullSend);
    // The same for a group whose catalogue row is empty, with the display name and XML key the
    // model gives it (string literals: the entry keeps the pointers).
    int AddNamed(int code, int fullSend, const char* name, const char* xmlKey);
    // Entry of that group code, null when none.
    virtual CConfigGroup* FindByKey(int code) const;
    // Entry at a 0-based index, null outside the range.
    virtual CConfigGroup* GetAt(int index) const;
    // Deletes the entry of that group code; answers its former index, -1 when none.
    virtual int RemoveByKey(int code);
    // Deletes the entry at index; nothing outside the range.
    virtual void RemoveAt(int index);
    virtual void RemoveAll();

private:
    CKeyedArray m_groups;
};
