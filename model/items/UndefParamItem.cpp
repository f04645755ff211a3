/*
 * Turns the item's values into text and back, where a sentinel (2048 or 4096) shows as "UNDEFINED"
 * unless m_xmlTextMode is set, so that written XML keeps the number. Text from a file or a dialog
 * is first compared with "UNDEFINED", which stores the sentinel of the current choice only if the
 * value kind can encode it; any other text goes the numeric route.
 */
#include "model/items/UndefParamItem.h"

#include "model/items/ParamItemText.h"

#include <string>

void CUndefParamItem::FormatScalar(std::string& out, int value) const
{
    out = IsUndefined(value) && !m_xmlTextMode ? kUndefinedText : std::to_string(value);
}

void CUndefParamItem::FormatCurrent(std::string& out) const
{
    FormatScalar(out, m_current);
}

void CUndefParamItem::FormatDevice(std::string& out) const
{
    FormatScalar(out, m_device);
}

void CUndefParamItem::FormatDefault(std::string& out) const
{
    FormatScalar(out, m_default);
}

void CUndefParamItem::SetFromText(const std::string& text)
{
    if (text == kUndefinedText) {
        if (CanEncode(GetSentinel()))
            LoadValue(GetSentinel());
        return;
    }
    const int v = paramtext::ParseDecimal(text);
    // Either sentinel and the default are taken even outside the range. For example, with choice
    // 0, the text "4096" still loads 4096 because IsUndefined accepts both. A value that fails
    // these tests is dropped without any error.
    if ((IsUndefined(v) || IsWithinRange(v) || v == m_default) && CanEncode(v))
        LoadValue(v);
}

int CUndefParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    std::string text;
    if (!EditTextToStore(dialog, save, text))
        return 1;
    if (text == kUndefinedText) {
        if (!CanEncode(GetSentinel())) {
            SetError(ParamError::OutOfRange);
            return 0;
        }
        SetValue(GetSentinel(), notify);
        return 1;
    }
    return StoreNumber(text, notify);
}

void CUndefParamItem::CopyFrom(const CUndefParamItem& other)
{
    CParamItem::CopyFrom(other);
    m_sentinelChoice = other.m_sentinelChoice;
}
