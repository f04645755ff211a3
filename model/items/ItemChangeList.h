#pragma once

#include "platform/Installed.h"

class CParamItem;

// Where items report that their value changed and that they die: the document's change list.
// The document installs itself while it lives; without one, items report to no one.
class IItemChangeList {
public:
    virtual ~IItemChangeList() = default;
    // Keeps the item's place in the list in step with its state.
    virtual void OnItemChanged(CParamItem* item) = 0;
    // Takes a dying item out of the list.
    virtual void RemoveChangedItem(CParamItem* item) = 0;
};

// The installed change list, or null.
inline IItemChangeList* GetItemChangeList() { return platform::Installed<IItemChangeList>::Get(); }
inline void SetItemChangeList(IItemChangeList* list) { platform::Installed<IItemChangeList>::Set(list); }
