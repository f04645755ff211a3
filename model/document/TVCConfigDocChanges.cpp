/*
 * Keeps the document's list of pending parameter changes: undoing one returns its item to the
 * device value and removes it, and the others read an entry's texts or page. An out-of-range
 * position is ignored, or gives -1 for the page.
 */
#include "model/document/TVCConfigDoc.h"
#include "model/items/ParamItem.h"

void CTVCConfigDoc::UndoChange(int position)
{
    if (position < 0 || position >= GetChangeCount())
        return;
    CParamItem* item = changeList[position];
    item->RevertToDevice();
    changeList.erase(changeList.begin() + position);
    // The change flag is cleared only when the last entry is undone.
    if (changeList.empty())
        hasChanges = 0;
}

void CTVCConfigDoc::GetChangeText(int position, std::string& name, std::string& device,
                                  std::string& current) const
{
    if (position < 0 || position >= GetChangeCount())
        return;
    const CParamItem* item = changeList[position];
    name = item->GetName();
    item->FormatDevice(device);
    item->FormatCurrent(current);
}

int CTVCConfigDoc::GetChangePage(int position) const
{
    if (position < 0 || position >= GetChangeCount())
        return -1;
    return changeList[position]->GetPageId();
}
