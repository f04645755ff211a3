/*
 * Builds one command from other items' values: code 0, then one hexadecimal digit per sub-item, as
 * many as the count item's current value. Neither the sub-items nor the count item are owned, so
 * they must outlive the composite.
 */
#include "model/items/CompositeParamItem.h"

#include "model/items/ConfigSender.h"
#include "platform/HexDigits.h"

#include <algorithm>

CCompositeParamItem::CCompositeParamItem()
{
    m_hidden = 1;
}

void CCompositeParamItem::AddSubItem(CParamItem* item)
{
    if (!item)
        return;
    item->SetSubItem(1);
    m_subItems.push_back(item);
}

void CCompositeParamItem::SetCountItem(CParamItem* item)
{
    m_countItem = item;
}

int CCompositeParamItem::IsDefault() const
{
    if (m_countItem && !m_countItem->IsDefault())
        return 0;
    for (const CParamItem* item : m_subItems)
        if (!item->IsDefault())
            return 0;
    return 1;
}

void CCompositeParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    if (changedOnly && IsDefault())
        return;
    const int count = m_countItem ? m_countItem->GetCurrent() : 0;
    if (count <= 0 || m_codes.empty())
        return;
    sender.Send(m_codes[0]);
    // A count above the sub-item total is cut to it: count 5 with 3 sub-items sends three digits.
    const int n = std::min(count, static_cast<int>(m_subItems.size()));
    for (int i = 0; i < n; ++i)
        sender.Send(std::string(1, platform::HexDigit(m_subItems[i]->GetCurrent())));
}
