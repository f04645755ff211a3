#include "symbology/formats/AdvCharsItem.h"

#include "model/items/ConfigSender.h"

#include <string>
#include <vector>

void CAdvCharsItem::SetMaxChars(int maxChars)
{
    m_maxChars = maxChars < 0 ? 0 : maxChars;
    // One empty count code per list length the item may hold: the list item then refuses a
    // longer list (store error "too long", file text ignored) and sends no code of its own.
    SetCodes(std::vector<std::string>(static_cast<std::size_t>(m_maxChars) + 1));
}

void CAdvCharsItem::AppendCounted(IConfigSender& sender, CParamItem& count)
{
    const int n = count.GetCurrent();
    const std::vector<int>& chars = GetValueList();
    const int choices = static_cast<int>(count.GetLabels().size());
    const bool complete = n > 0 && n < choices && n <= m_maxChars && static_cast<int>(chars.size()) >= n;
    if (!complete) {
        // No count, or one whose characters are missing: the field goes out empty.
        const std::vector<std::string>& codes = count.GetCodes();
        if (!codes.empty())
            sender.Send(codes[0]);
        return;
    }
    count.AppendCommand(sender, 0);
    for (int i = 0; i < n; ++i)
        sender.SendHex2(chars[static_cast<std::size_t>(i)]);
}
