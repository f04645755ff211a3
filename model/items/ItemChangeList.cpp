#include "model/items/ItemChangeList.h"

namespace {

IItemChangeList* g_changeList = nullptr;

} // namespace

// Hands back the pointer last given to SetItemChangeList; null while no change list is installed.
IItemChangeList* GetItemChangeList()
{
    return g_changeList;
}

void SetItemChangeList(IItemChangeList* list)
{
    g_changeList = list;
}
