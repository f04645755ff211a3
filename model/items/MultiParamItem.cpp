/*
 * Holds a list parameter as three integer lists: the current list, the list last read from the
 * device, and the default list. Text loading, the dialog's edit box and command sending all pass a
 * list through AcceptsList first, so an unacceptable list is neither stored nor sent. InitValues
 * sets all three lists, LoadValues sets the current and device lists, and SetValues sets only the
 * current list; the comparisons then measure the current list against the other two.
 */
#include "model/items/MultiParamItem.h"

#include "model/items/CharNames.h"
#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"

#include <string>

CMultiParamItem::CMultiParamItem()
{
    // Transfer, not the base, handles this item's control.
    m_controlKind = ControlKind::ClassHandled;
}

std::vector<int> CMultiParamItem::ToList(int count, const int* values)
{
    // A non-positive count or a null array yields an empty list.
    if (count <= 0 || !values)
        return {};
    return std::vector<int>(values, values + count);
}

void CMultiParamItem::FormatValue(std::string& out, int which) const
{
    out.clear();
    // Only the current list is written as decimal numbers in XML text mode; device and default
    // lists, and every other mode, use character names.
    const bool numeric = which == 0 && m_xmlTextMode;
    for (int element : ListOf(which))
        paramtext::AppendBracketed(out, numeric ? std::to_string(element) : CharListName(element));
}

bool CMultiParamItem::AcceptsList(const std::vector<int>& list) const
{
    if (list.size() > static_cast<std::size_t>(kMaxElements))
        return false;
    // m_codes[n] is the count code for n elements, so three codes allow lists of 0 to 2 elements.
    if (!m_codes.empty() && list.size() >= m_codes.size())
        return false;
    for (int element : list)
        if (!paramtext::ElementFits(m_valueKind, element))
            return false;
    return true;
}

int CMultiParamItem::GetStoreMax() const
{
    // With three codes the edit box may store 2 elements; with no codes, kMaxElements.
    return m_codes.empty() ? kMaxElements : static_cast<int>(m_codes.size()) - 1;
}

void CMultiParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    if (changedOnly && IsDefault())
        return;
    if (!AcceptsList(m_values))
        return;
    // The count code goes ahead of the elements; with a two-element list, m_codes[2].
    if (!m_codes.empty())
        sender.Send(m_codes[m_values.size()]);
    for (int element : m_values)
        paramtext::SendElement(sender, m_valueKind, element);
}

void CMultiParamItem::SetFromText(const std::string& text)
{
    std::vector<int> list;
    // Tokens are read as decimal numbers; a list that fails AcceptsList leaves all lists as they
    // were.
    for (const std::string& token : paramtext::ScanBracketTokens(text, kMaxElements))
        list.push_back(paramtext::ParseDecimal(token));
    if (AcceptsList(list))
        LoadValues(static_cast<int>(list.size()), list.data());
}

int CMultiParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    (void)notify; // a store always notifies
    std::string text;
    // When EditTextToStore returns false the list is left as it is and 1 is returned.
    if (!EditTextToStore(dialog, save, text, true))
        return 1;
    // Read as the dialogs write it, so every code the lists offer comes back as itself.
    const std::vector<int> list = ParseCharList(text, kMaxElements);
    // More elements than the item has count codes for would go out without their count.
    if (!m_codes.empty() && list.size() >= m_codes.size()) {
        SetError(ParamError::TooLong);
        return 0;
    }
    if (!AcceptsList(list)) {
        SetError(ParamError::OutOfRange);
        return 0;
    }
    SetValues(1, static_cast<int>(list.size()), list.data());
    return 1;
}

int CMultiParamItem::IsChangedFromDevice() const
{
    // Vector comparison, so a different length counts as changed even when the shared elements
    // match.
    return m_values != m_deviceList ? 1 : 0;
}

int CMultiParamItem::IsDefault() const
{
    // changedOnly sending skips the item exactly when this is 1.
    return m_values == m_defaultList ? 1 : 0;
}

void CMultiParamItem::ResetToDefault()
{
    m_values = m_defaultList;
}

void CMultiParamItem::RevertToDevice()
{
    m_values = m_deviceList;
}

void CMultiParamItem::Clear()
{
    CParamItem::Clear();
    m_deviceList.clear();
    // The default list is cleared too, so until a new InitValues only an empty list counts as
    // default.
    m_defaultList.clear();
}

void CMultiParamItem::InitValues(int count, const int* values)
{
    m_values = ToList(count, values);
    m_deviceList = m_values;
    m_defaultList = m_values;
}

void CMultiParamItem::LoadValues(int count, const int* values)
{
    m_values = ToList(count, values);
    // The default list is kept, so a loaded list can still be compared with the default.
    m_deviceList = m_values;
}

void CMultiParamItem::SetValues(int notify, int count, const int* values)
{
    m_values = ToList(count, values);
    if (notify)
        NotifyChanged();
}

int CMultiParamItem::IsElementChanged(int mode, int index) const
{
    // Mode 0 or any other mode answers 0: the current list is not compared with itself.
    if (mode != 1 && mode != 2)
        return 0;
    return paramtext::ElementDiffers(m_values, ListOf(mode), index) ? 1 : 0;
}
