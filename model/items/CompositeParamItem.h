#pragma once

#include "model/items/ParamItem.h"

#include <vector>

// An item without a value of its own that sends one command from other items' values:
// the count item says how many sub-items take part, each with one hexadecimal digit.
// Hidden from rows, marks and files; its sub-items and count item appear there instead.
class CCompositeParamItem : public CParamItem {
public:
    CCompositeParamItem();

    // Code 0, then one hexadecimal digit per taking part sub-item; nothing for a count of 0.
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    // The count item and every sub-item at their defaults.
    int IsDefault() const override;

    // Marks the item as sent by the composite and appends it; not owned.
    virtual void AddSubItem(CParamItem* item);
    // Not owned.
    virtual void SetCountItem(CParamItem* item);

    const std::vector<CParamItem*>& GetSubItems() const { return m_subItems; }
    CParamItem* GetCountItem() const { return m_countItem; }

private:
    std::vector<CParamItem*> m_subItems;
    CParamItem* m_countItem = nullptr;
};
