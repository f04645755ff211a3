/*
 * Implements a text parameter whose characters are held as ints: m_values is the current text,
 * with m_deviceText and m_defaultText as the device and default copies. Text arrives from a dialog
 * (EditTextToStore, then CheckText), from a file as bracketed decimal codes, or from the image as
 * m_maximum raw bytes. InitText sets all three lists, LoadText sets the current and device lists,
 * and SetText sets the current list only. AppendCommand sends the first code, then each character
 * in the value kind, padded with the fill character up to m_maximum. Change and default checks
 * compare whole lists.
 */
#include "model/items/TextParamItem.h"

#include "model/items/ConfigSender.h"
#include "model/items/EEPROMLocation.h"
#include "model/items/ParamItemText.h"
#include "model/items/QuendryxException.h"
#include "platform/HexDigits.h"

#include <string>

namespace {

bool IsPrintable(unsigned char c)
{
    return c >= 0x20 && c <= 0x7E;
}

// Sent unchanged, a character must not end the command (CR, any control character) nor
// open or close programming ("$").
bool IsRawSafe(unsigned char c)
{
    return IsPrintable(c) && c != '$';
}

} // namespace

CTextParamItem::CTextParamItem()
{
    m_controlKind = ControlKind::ClassHandled;
}

std::vector<int> CTextParamItem::ToChars(int length, const char* chars)
{
    std::vector<int> text;
    if (length <= 0 || !chars)
        return text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.push_back(static_cast<signed char>(chars[i]));
    return text;
}

std::string CTextParamItem::TextOf(int which) const
{
    std::string text;
    for (int c : ListOf(which))
        text += static_cast<char>(c);
    return text;
}

void CTextParamItem::FormatValue(std::string& out, int which) const
{
    // In XML text mode each code is written in brackets, so "AB" becomes "[65][66]", the form
    // SetFromText reads back.
    if (which == 0 && m_xmlTextMode) {
        out.clear();
        for (int c : m_values)
            paramtext::AppendBracketed(out, std::to_string(c));
        return;
    }
    out = TextOf(which);
}

bool CTextParamItem::CanSend(int c) const
{
    switch (m_valueKind) {
    // Only the low byte is tested because SendElement sends c & 0xFF. So -23 (0xE9, 233) is
    // refused, while 99 passes.
    case ValueKind::DecimalByte: return (c & 0xFF) <= 99;
    case ValueKind::RawChar: return IsRawSafe(static_cast<unsigned char>(c));
    default: return true;
    }
}

void CTextParamItem::SendChar(IConfigSender& sender, int c) const
{
    if (m_valueKind == ValueKind::RawChar)
        sender.Send(std::string(1, static_cast<char>(c)));
    else
        paramtext::SendElement(sender, m_valueKind, c);
}

void CTextParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    if (changedOnly && IsDefault())
        return;
    const int length = static_cast<int>(m_values.size());
    // Padding applies only to a non-empty text that is shorter than a positive maximum. For
    // example, with maximum 8 and 5 characters, 3 fill characters follow.
    const bool fill = !m_values.empty() && m_fillEnabled && m_maximum > 0 && length < m_maximum;
    // Every character, and the fill character, is checked before anything is sent, so a refused
    // text sends nothing, not even the prefix.
    for (int c : m_values)
        if (!CanSend(c))
            return;
    if (fill && !CanSend(static_cast<signed char>(m_fillChar)))
        return;
    if (!m_codes.empty())
        sender.Send(m_codes[0]);
    // An empty text sends the prefix alone.
    if (m_values.empty())
        return;
    for (int c : m_values)
        SendChar(sender, c);
    if (fill)
        for (int i = length; i < m_maximum; ++i)
            SendChar(sender, static_cast<signed char>(m_fillChar));
}

int CTextParamItem::CheckText(std::string_view text) const
{
    const int length = static_cast<int>(text.size());
    // For a fixed-length item, m_minimum holds the required length.
    if (m_fixedLength && length != m_minimum)
        return ParamError::FixedLength;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Character checks come before the length checks, so the first bad character's error wins
        // over TooShort or TooLong.
        if (m_charSet == Printable && !IsPrintable(c))
            return ParamError::InvalidChars;
        if (m_charSet == HexDigits && platform::HexDigitValue(ch) < 0)
            return ParamError::NotHex;
        if (m_valueKind == ValueKind::RawChar && !IsRawSafe(c))
            return ParamError::InvalidChars;
    }
    if (m_minimum != -1 && length < m_minimum)
        return ParamError::TooShort;
    if (m_maximum != -1 && length > m_maximum)
        return ParamError::TooLong;
    return ParamError::None;
}

void CTextParamItem::SetFromText(const std::string& text)
{
    std::string chars;
    // Each token is read as a decimal code and cut to one byte, for example "[65][300]" gives 'A'
    // and 300 & 0xFF = 44. At most kMaxFileChars tokens are taken. The result passes the same
    // CheckText as a dialog store.
    for (const std::string& token : paramtext::ScanBracketTokens(text, kMaxFileChars))
        chars += static_cast<char>(paramtext::ParseDecimal(token) & 0xFF);
    if (CheckText(chars) != ParamError::None)
        return;
    LoadText(static_cast<int>(chars.size()), chars.data());
}

int CTextParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    (void)notify; // a store always notifies
    std::string text;
    if (!EditTextToStore(dialog, save, text))
        return 1;
    const int error = CheckText(text);
    if (error != ParamError::None) {
        SetError(error);
        return 0;
    }
    // The store always notifies, whatever notify was passed.
    SetText(1, static_cast<int>(text.size()), text.data());
    return 1;
}

int CTextParamItem::IsChangedFromDevice() const
{
    return m_values != m_deviceText ? 1 : 0;
}

int CTextParamItem::IsDefault() const
{
    return m_values == m_defaultText ? 1 : 0;
}

void CTextParamItem::ResetToDefault()
{
    // Neither reset nor revert notifies the change list.
    m_values = m_defaultText;
}

void CTextParamItem::RevertToDevice()
{
    m_values = m_deviceText;
}

void CTextParamItem::Clear()
{
    CParamItem::Clear();
    m_deviceText.clear();
    m_defaultText.clear();
}

void CTextParamItem::ApplyImage(Image image)
{
    const CEEPROMLocation* location = GetLocation();
    if (!location || m_maximum <= 0)
        return;
    const int offset = location->GetAddress(0);
    // The offset and length are summed as size_t, so an offset near INT_MAX plus m_maximum cannot
    // wrap. Any read that would end past the image throws before a byte is copied.
    if (offset < 0 || static_cast<std::size_t>(offset) + m_maximum > image.size())
        throw CExtractionOutOfBounds();
    LoadText(m_maximum, reinterpret_cast<const char*>(image.data() + offset));
}

void CTextParamItem::InitText(int length, const char* chars)
{
    m_values = ToChars(length, chars);
    m_deviceText = m_values;
    m_defaultText = m_values;
}

void CTextParamItem::LoadText(int length, const char* chars)
{
    m_values = ToChars(length, chars);
    m_deviceText = m_values;
}

void CTextParamItem::SetText(int notify, int length, const char* chars)
{
    m_values = ToChars(length, chars);
    if (notify)
        NotifyChanged();
}

int CTextParamItem::IsCharChanged(int mode, int index) const
{
    // Modes other than 1 and 2 give 0. An index past either list counts as changed.
    if (mode != 1 && mode != 2)
        return 0;
    return paramtext::ElementDiffers(m_values, ListOf(mode), index) ? 1 : 0;
}
