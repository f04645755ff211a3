/*
 * Keeps one packed character pair per row and moves it between flat pair arrays, bracket text, a
 * list view and configuration commands. ToPairList packs the first and second characters that
 * InitValues, LoadValues and SetValues take, and GetPairs unpacks them again. SetFromText reads
 * text and FormatValue writes it. AppendCommand compares each pair with the default at the same
 * index and sends only the ones that differ.
 */
#include "model/items/PairParamItem.h"

#include "model/items/CharNames.h"
#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"
#include "ui/DialogControls.h"

#include <algorithm>
#include <string>

CPairParamItem::CPairParamItem()
{
    m_controlKind = ControlKind::PairList;
}

std::vector<int> CPairParamItem::ToPairList(int count, const int* pairs)
{
    std::vector<int> list;
    // Example: count 2 with {65, 66, 67, 68} gives the elements 0x4241 and 0x4443.
    if (count <= 0 || !pairs)
        return list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.push_back(MakePair(pairs[2 * i], pairs[2 * i + 1]));
    return list;
}

int CPairParamItem::RowLimit() const
{
    // Example: three labels give 3; no labels give the full 60.
    return m_labels.empty() ? kMaxPairs : std::min(kMaxPairs, static_cast<int>(m_labels.size()));
}

void CPairParamItem::InitValues(int count, const int* pairs)
{
    m_values = ToPairList(count, pairs);
    m_deviceList = m_values;
    m_defaultList = m_values;
}

void CPairParamItem::LoadValues(int count, const int* pairs)
{
    m_values = ToPairList(count, pairs);
    m_deviceList = m_values;
}

void CPairParamItem::SetValues(int notify, int count, const int* pairs)
{
    m_values = ToPairList(count, pairs);
    if (notify)
        NotifyChanged();
}

void CPairParamItem::FormatValue(std::string& out, int which) const
{
    out.clear();
    // Only the current pairs in XML text mode are written as numbers such as "[65,66]", which
    // SetFromText can read back; every other case uses character names.
    const bool numeric = which == 0 && m_xmlTextMode;
    for (int element : ListOf(which)) {
        if (numeric)
            paramtext::AppendBracketed(out, std::to_string(First(element)) + ',' + std::to_string(Second(element)));
        else
            paramtext::AppendBracketed(out, GetCharName(First(element)) + ',' + GetCharName(Second(element)));
    }
}

void CPairParamItem::AppendCommand(IConfigSender& sender, int changedOnly)
{
    (void)changedOnly; // pairs at their defaults are never sent
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const int element = m_values[i];
        // Rows past the default list count as changed, so they are sent whenever they have a code.
        if (i < m_defaultList.size() && m_defaultList[i] == element)
            continue;
        if (i >= m_codes.size() || m_codes[i].empty())
            continue; // a row without a command cannot be sent
        sender.Send(m_codes[i]);
        // Each character goes through the value mapping before it is sent with SendHex2.
        sender.SendHex2(MapValue(First(element)));
        sender.SendHex2(MapValue(Second(element)));
    }
}

void CPairParamItem::SetFromText(const std::string& text)
{
    std::vector<int> pairs;
    for (const std::string& token : paramtext::ScanBracketTokens(text, RowLimit())) {
        const std::size_t comma = token.find(',');
        // A token without a comma rejects the whole text: nothing is loaded and the current pairs
        // stay.
        if (comma == std::string::npos)
            return;
        const int first = paramtext::ParseDecimal(std::string_view(token).substr(0, comma));
        const int second = paramtext::ParseDecimal(std::string_view(token).substr(comma + 1));
        // Example: "[65,66][67,300]" fails on 300 and leaves the pairs as they were.
        if (first < 0 || first > 255 || second < 0 || second > 255)
            return;
        pairs.push_back(first);
        pairs.push_back(second);
    }
    LoadValues(static_cast<int>(pairs.size() / 2), pairs.data());
}

void CPairParamItem::InsertListRow(ui::IListRows& list, int row, const std::string& text, int first, int second)
{
    const int at = list.InsertRow(row, text);
    list.SetText(at, 1, GetCharName(first));
    list.SetText(at, 2, GetCharName(second));
}

int CPairParamItem::Transfer(ui::IDialogControls& dialog, int save, int notify)
{
    (void)notify; // a store always notifies
    ui::IListRows* list = dialog.ListRows(m_controlId);
    if (!list)
        return 1;
    if (!save) {
        list->DeleteAll();
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            const int element = m_values[i];
            // Rows past the labels get an empty label but are still listed.
            const std::string label = i < m_labels.size() ? m_labels[i] : std::string();
            InsertListRow(*list, static_cast<int>(i), label, First(element), Second(element));
            list->SetItemData(static_cast<int>(i), element);
        }
        return 1;
    }
    // Only rows up to RowLimit are read; later list rows are dropped. Each row's item data is
    // split back into its two characters.
    const int rows = std::min(list->Count(), RowLimit());
    std::vector<int> pairs;
    for (int row = 0; row < rows; ++row) {
        const auto data = static_cast<int>(list->GetItemData(row));
        pairs.push_back(First(data));
        pairs.push_back(Second(data));
    }
    SetValues(1, rows, pairs.data());
    return 1;
}

int CPairParamItem::GetPairs(int* count, int* pairs) const
{
    const int n = static_cast<int>(m_values.size());
    if (count)
        *count = n;
    if (pairs)
        for (int i = 0; i < n; ++i) {
            pairs[2 * i] = First(m_values[i]);
            pairs[2 * i + 1] = Second(m_values[i]);
        }
    return n;
}

void CPairParamItem::FormatPairs(std::string& out, int index) const
{
    if (index < 0 || index >= static_cast<int>(m_values.size())) {
        out.clear();
        return;
    }
    const int element = m_values[index];
    out = GetCharName(First(element));
    out += " - ";
    out += GetCharName(Second(element));
}
