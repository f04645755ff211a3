/*
 * Holds a fixed count of decimal digits, one list element each: Slots right-aligns text into that
 * count, FormatValue shows the elements as concatenated decimals, and AppendCommand sends code 0
 * then one hexadecimal digit character per element.
 */
#include "model/items/BracketParamItem.h"

#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"
#include "platform/HexDigits.h"

#include <algorithm>
#include <string>

CBracketParamItem::CBracketParamItem()
{
    m_valueKind = ValueKind::RawChar;
    m_controlKind = ControlKind::Edit;
}

void CBracketParamItem::SetDigitCount(int count)
{
    // A negative count becomes 0 and one above 255 becomes 255, so Slots never sizes a negative
    // vector.
    m_digitCount = std::clamp(count, 0, kMaxDigits);
}

void CBracketParamItem::FormatValue(std::string& out, int which) const
{
    out.clear();
    for (int element : ListOf(which))
        out += std::to_string(element);
}

void CBracketParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    if ((changedOnly && IsDefault()) || m_values.empty())
        return;
    if (!m_codes.empty())
        sender.Send(m_codes[0]);
    for (int element : m_values)
        sender.Send(std::string(1, platform::HexDigit(element)));
}

std::vector<int> CBracketParamItem::Slots(const std::string& digits) const
{
    std::vector<int> slots(m_digitCount, 0);
    // Digit count 3 and text "7" give offset 2 and slots {0,0,7}; both callers keep the text
    // within the count, so the offset is never negative.
    const int offset = m_digitCount - static_cast<int>(digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i)
        slots[offset + i] = digits[i] - '0';
    return slots;
}

void CBracketParamItem::SetFromText(const std::string& text)
{
    if (!paramtext::IsDigitsOnly(text))
        return;
    // Cutting to the digit count keeps Slots in range: "12345" into 3 digits gives {1,2,3}.
    const std::vector<int> slots = Slots(text.substr(0, m_digitCount));
    LoadValues(static_cast<int>(slots.size()), slots.data());
}

int CBracketParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    (void)notify; // a store always notifies
    std::string text;
    if (!EditTextToStore(dialog, save, text))
        return 1;
    if (!paramtext::IsDigitsOnly(text)) {
        SetError(ParamError::NotANumber);
        return 0;
    }
    if (static_cast<int>(text.size()) > m_digitCount) {
        SetError(ParamError::TooLong);
        return 0;
    }
    const std::vector<int> slots = Slots(text);
    SetValues(1, static_cast<int>(slots.size()), slots.data());
    return 1;
}
