/*
 * Holds one advanced format: match code type, code length, match characters and position, a field
 * count, the fields, two fixed fields, a transmit count, an order and a standard flag.
 * BuildParameters defines every item and must run first, and SetPageIds then derives the wizard
 * page ids from the format number. AppendCommands sends three commands: a header with the match
 * data and field count, then the fields, fixed fields, transmit count, order and standard, then a
 * closing HM, each tagged with the zero-based format number. ReadXml and the Set methods load the
 * same items from a file or from reader values.
 */
#include "symbology/formats/AdvFormat.h"

#include "model/items/CharNames.h"
#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"
#include "model/xml/TextUtils.h"
#include "model/xml/XmlElement.h"
#include "symbology/formats/AdvFormatCatalogue.h"
#include "symbology/formats/AdvItemSetup.h"
#include "symbology/formats/AdvOrder.h"
#include "symbology/identifiers/CodeIdTableBase.h"
#include "ui/GroupRows.h"

#include <string>
#include <string_view>
#include <vector>

using namespace advcatalogue;

namespace {

// Characters the items replace in the texts they write.
const std::string kMarkupChars = "\x99<>";

// Value of "any code type" in a reader's image, besides 0.
constexpr int kImageAnyCode = 255;

std::string Decimal(int value)
{
    return std::to_string(value);
}

// Choice 0 is the any-code entry, which SetMatchCode maps image value 255 to; callers append one
// choice per code name after it.
void DefineMatchCodeType(CParamItem& item)
{
    const ParamItemDef row{"MatchCodeType", "Match Code Type", item.GetPageId(), ControlKind::Combo,
                           kMatchCodeTypeId, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, {}};
    item.Define(row);
    item.AddChoice(kAnyCodeType.label, kAnyCodeType.code);
}

} // namespace

CAdvFormat::CAdvFormat() = default;

CAdvFormat::~CAdvFormat() = default;

void CAdvFormat::BuildParameters(int extended)
{
    // Normalised to 0 or 1 and passed to every field to limit the kinds it offers.
    m_extended = extended ? 1 : 0;
    DefineMatchCodeType(m_matchCodeType);
    for (int i = 0; i < kCodeNameRows; ++i)
        m_matchCodeType.AddChoice(kMatchCodePrefix + GetCodeName(i),
                                  (kMatchCodeCommand + GetCodeIdLetter(i)).c_str());
    advsetup::Define(m_codeLength, kCodeLength);
    advsetup::Define(m_matchLength, kMatchLength);
    advsetup::Define(m_matchChars, kMatchChars);
    m_matchChars.SetMaxChars(kMaxMatchChars);
    advsetup::Define(m_position, kPosition);
    m_fieldCount.Define(kFieldCountDef); // keeps no page
    for (int f = 0; f < kFields; ++f)
        m_fields[static_cast<std::size_t>(f)].Build(f + 1, m_extended);
    m_fixed[0].Build(0);
    m_fixed[1].Build(1);
    advsetup::Define(m_fieldsToTransmit, kTransmitCount);
    advsetup::Define(m_order, kOrder);
    m_order.SetChoices(kOrderElements, kOrderChoices);
    advsetup::Define(m_standard, kStandard);
    // Reset sets the starting values once every item is defined.
    Reset();
}

int CAdvFormat::SetPageIds(int n)
{
    // Example: n = 2 gives the format's own page 41, field pages from 51, fixed pages 56 and 57,
    // and returns 57, the last id used.
    m_number = n & 0xFF;
    const int own = m_number + 39;
    for (CParamItem* item : {&m_matchCodeType, &m_codeLength, &m_matchLength,
                             static_cast<CParamItem*>(&m_matchChars), &m_position, &m_fieldsToTransmit,
                             static_cast<CParamItem*>(&m_order), &m_standard})
        item->SetPageId(own);
    for (int f = 0; f < kFields; ++f)
        m_fields[static_cast<std::size_t>(f)].SetPageId(m_number * 7 + 37 + f);
    m_fixed[0].SetPageId(m_number * 7 + 42);
    m_fixed[1].SetPageId(m_number * 7 + 43);
    return n * 7 + 43;
}

void CAdvFormat::SetCodeTypes(const CCodeIdTableBase& table)
{
    // Adds one choice per table row after the any-code choice, using the table's names and letters
    // in place of the built-in code names.
    DefineMatchCodeType(m_matchCodeType);
    const int rows = table.GetRowCount();
    for (int r = 0; r < rows; ++r)
        m_matchCodeType.AddChoice(kMatchCodePrefix + table.GetName(r),
                                  (kMatchCodeCommand + table.GetLetter(r)).c_str());
}

void CAdvFormat::Reset()
{
    m_matchCodeType.InitValue(0);
    m_codeLength.InitValue(0);
    m_matchLength.InitValue(0);
    m_matchChars.InitValues(0, nullptr);
    m_position.InitValue(0);
    m_fieldCount.InitValue(0);
    for (CAdvField& field : m_fields)
        field.Reset();
    for (CAdvFixedField& fixed : m_fixed)
        fixed.Reset();
    m_fieldsToTransmit.InitValue(0);
    const int first = 1;
    // The order starts with one entry, 1.
    m_order.InitValues(1, &first);
    m_standard.InitValue(0);
}

int CAdvFormat::GetFieldCount() const
{
    // The item holds the number of fields minus one, and an out-of-range value reads as 0, so at
    // least the first field is always sent. Example: value 2 means three fields and "HF3".
    const int v = m_fieldCount.GetCurrent();
    return v >= 0 && v < kFields ? v : 0;
}

void CAdvFormat::AppendCommands(IConfigSender& sender)
{
    const int count = GetFieldCount();
    // The number goes out zero-based: format 1 sends HA0.
    sender.Send("HA" + Decimal(m_number - 1));
    advsetup::AppendWellFormed(sender, m_matchCodeType);
    advsetup::AppendWellFormed(sender, m_codeLength);
    // The match length item is the count for the match characters.
    m_matchChars.AppendCounted(sender, m_matchLength);
    advsetup::AppendWellFormed(sender, m_position);
    sender.Send("HF");
    sender.Send(Decimal(count + 1));
    sender.EndCommand();

    // Example: count 2 sends fields 1 to 3.
    for (int f = 0; f <= count; ++f)
        m_fields[static_cast<std::size_t>(f)].AppendCommands(sender);
    m_fixed[0].AppendCommands(sender);
    m_fixed[1].AppendCommands(sender);
    advsetup::AppendWellFormed(sender, m_fieldsToTransmit);
    // The order's digits go out only when it holds as many entries as are transmitted.
    const int transmit = m_fieldsToTransmit.GetCurrent();
    const int choices = static_cast<int>(m_fieldsToTransmit.GetLabels().size());
    // Example: a transmit value of 2 asks for the first three order entries, while an out-of-range
    // value asks for one.
    m_order.AppendFirst(sender, transmit >= 0 && transmit < choices ? transmit + 1 : 1, 0);
    advsetup::AppendWellFormed(sender, m_standard);
    sender.EndCommand();

    // A third command, HM with the same zero-based number, follows on its own.
    sender.Send("HM" + Decimal(m_number - 1));
    sender.EndCommand();
}

void CAdvFormat::WriteXml(IConfigSender& writer)
{
    m_matchCodeType.WriteXml(writer);
    m_codeLength.WriteXml(writer);
    m_matchLength.WriteXml(writer);
    m_matchChars.WriteXml(writer);
    m_position.WriteXml(writer);
    m_fieldCount.WriteXml(writer);
    // Only the fields in use are written, matching what AppendCommands sends.
    const int count = GetFieldCount();
    for (int f = 0; f <= count; ++f)
        m_fields[static_cast<std::size_t>(f)].WriteXml(writer);
    m_fixed[0].WriteXml(writer);
    m_fixed[1].WriteXml(writer);
    m_fieldsToTransmit.WriteXml(writer);
    m_order.WriteXml(writer);
    m_standard.WriteXml(writer);
}

int CAdvFormat::ReadXml(const CXmlElement& element)
{
    return ReadXml(element.GetName(), element.GetText());
}

int CAdvFormat::ReadXml(const std::string& name, const std::string& text)
{
    // The match code type is matched by its label, not through SetFromText.
    if (name == m_matchCodeType.GetXmlKey()) {
        ReadMatchCodeType(text);
        return 1;
    }
    // The first item whose key matches takes the text; fields and fixed fields are tried only
    // after these, and 0 means no key matched.
    for (CParamItem* item : {&m_codeLength, &m_matchLength, static_cast<CParamItem*>(&m_matchChars),
                             &m_position, &m_fieldCount, &m_fieldsToTransmit, static_cast<CParamItem*>(&m_order), &m_standard}) {
        if (item->GetXmlKey() == name) {
            item->SetFromText(text);
            return 1;
        }
    }
    for (CAdvField& field : m_fields)
        if (field.ReadXml(name, text))
            return 1;
    for (CAdvFixedField& fixed : m_fixed)
        if (fixed.ReadXml(name, text))
            return 1;
    return 0;
}

void CAdvFormat::ReadMatchCodeType(const std::string& text)
{
    // Some code names end in blanks, which the XML reader trims off the element's text; the
    // label is compared as the items write it.
    const std::string_view wanted = paramtext::TrimBlanks(text);
    const std::vector<std::string>& labels = m_matchCodeType.GetLabels();
    // When no label matches, the current choice stays as it was.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::string label = labels[i];
        ReplaceMarkupChars(label, kMarkupChars);
        if (paramtext::TrimBlanks(label) == wanted) {
            m_matchCodeType.LoadValue(static_cast<int>(i));
            return;
        }
    }
}

void CAdvFormat::FillFormatRows(ui::IGroupRows& rows) const
{
    // Rows start at 1; rows 7 and 9 stay empty.
    advsetup::AddItemRow(rows, 1, m_matchCodeType);
    advsetup::AddItemRow(rows, 2, m_codeLength);
    advsetup::AddItemRow(rows, 3, m_matchLength);
    advsetup::AddItemRow(rows, 4, m_matchChars);
    advsetup::AddItemRow(rows, 5, m_position);
    advsetup::AddItemRow(rows, 6, m_fieldsToTransmit);
    advsetup::AddEmptyRow(rows, 7);
    advsetup::AddItemRow(rows, 8, m_order);
    advsetup::AddEmptyRow(rows, 9);
    advsetup::AddItemRow(rows, 10, m_standard);
}

void CAdvFormat::MarkFormatRows(ui::IGroupRows& rows, int mode) const
{
    rows.SetRowState(1, m_matchCodeType.GetChangeState(mode));
    rows.SetRowState(2, m_codeLength.GetChangeState(mode));
    rows.SetRowState(3, m_matchLength.GetChangeState(mode));
    rows.SetRowState(4, m_matchChars.GetChangeState(mode));
    rows.SetRowState(5, m_position.GetChangeState(mode));
    rows.SetRowState(6, m_fieldsToTransmit.GetChangeState(mode));
    rows.SetRowState(7, 0);
    rows.SetRowState(8, m_order.GetChangeState(mode));
    rows.SetRowState(9, 0);
    rows.SetRowState(10, m_standard.GetChangeState(mode));
}

void CAdvFormat::FillSummary(ui::IGroupRows& item) const
{
    // m_subIndex -1 is the format itself, 1 to kFields a field, and 6 and 7 the fixed fields; any
    // other index fills nothing.
    const int field = item.m_subIndex;
    if (field == -1)
        FillFormatRows(item);
    else if (field >= 1 && field <= kFields)
        m_fields[static_cast<std::size_t>(field - 1)].FillRows(item);
    else if (field == 6 || field == 7)
        m_fixed[static_cast<std::size_t>(field - 6)].FillRows(item);
}

void CAdvFormat::MarkChangedRows(ui::IGroupRows& item, int mode) const
{
    const int field = item.m_subIndex;
    if (field == -1)
        MarkFormatRows(item, mode);
    else if (field >= 1 && field <= kFields)
        m_fields[static_cast<std::size_t>(field - 1)].MarkRows(item, mode);
    else if (field == 6 || field == 7)
        m_fixed[static_cast<std::size_t>(field - 6)].MarkRows(item, mode);
}

int CAdvFormat::ExchangePage(ui::IDialogControls& page, int pageId, int save)
{
    int result = 1;
    const auto transfer = [&](CParamItem& item) { result = advsetup::Transfer(item, page, save, result); };
    // Page 1 holds the match data, 2 the field count, 3 both fixed fields, 4 the standard,
    // transmit count and order, and 101 upward one field each; any other id returns 1 with nothing
    // transferred.
    switch (pageId) {
    case 1:
        transfer(m_matchCodeType);
        transfer(m_codeLength);
        transfer(m_matchChars);
        transfer(m_position);
        transfer(m_matchLength);
        break;
    case 2:
        transfer(m_fieldCount);
        break;
    case 3:
        result = m_fixed[0].Exchange(page, save);
        // The second fixed field is exchanged even when the first refuses; the result is 1 only if
        // both succeed.
        result = m_fixed[1].Exchange(page, save) && result ? 1 : 0;
        break;
    case 4:
        transfer(m_standard);
        transfer(m_fieldsToTransmit);
        transfer(m_order);
        break;
    default:
        if (pageId >= 101 && pageId <= 100 + kFields)
            result = m_fields[static_cast<std::size_t>(pageId - 101)].Exchange(page, save);
        break;
    }
    return result;
}

int CAdvFormat::SetMatchCode(int codeType, int codeLength, int matchLength, int c1, int c2, int c3, int c4,
                             int position, int notify)
{
    // Only the code type's low byte counts. Example: 255 is any code type and loads choice 0,
    // while 3 needs m_codeTypeCount of at least 3 and at least four labels.
    const int type = codeType & 0xFF;
    const int types = static_cast<int>(m_matchCodeType.GetLabels().size());
    const bool typeOk = type == kImageAnyCode || (type <= m_codeTypeCount && type < types);
    // A nonzero position without match characters is rejected, and nothing is loaded unless every
    // check passes.
    if (!typeOk || codeLength < 0 || codeLength > 99 || matchLength < 0 || matchLength > kMaxMatchChars
        || position < 0 || position > 99 || (matchLength == 0 && position != 0))
        return 0;
    advsetup::Load(m_matchCodeType, type == kImageAnyCode ? 0 : type, notify);
    advsetup::Load(m_codeLength, codeLength, notify);
    advsetup::Load(m_matchLength, matchLength, notify);
    // Characters are cut to their low byte; LoadList takes only matchLength of them.
    const int chars[kMaxMatchChars] = {c1 & 0xFF, c2 & 0xFF, c3 & 0xFF, c4 & 0xFF};
    // Without a match the reader holds no match characters either.
    advsetup::LoadList(m_matchChars, matchLength, chars, notify);
    advsetup::Load(m_position, position, notify);
    return 1;
}

int CAdvFormat::SetFieldCount(int value, int notify)
{
    // As in the item, the value is the field count minus one and must be below kFields.
    if (value < 0 || value >= kFields)
        return 0;
    advsetup::Load(m_fieldCount, value, notify);
    return 1;
}

int CAdvFormat::SetField(int f, int kind, int include, int separator, int length, int terminatorCount, int t1,
                         int t2, int notify)
{
    if (f < 0 || f >= kFields)
        return 0;
    // f is zero-based here, unlike the numbers given to Build.
    return m_fields[static_cast<std::size_t>(f)].Set(kind, include, separator, length, terminatorCount, t1,
                                                     t2, notify);
}

int CAdvFormat::SetFixedField(int k, int length, int c1, int c2, int c3, int c4, int c5, int c6, int notify)
{
    if (k != 0 && k != 1)
        return 0;
    // The characters go unmasked; CAdvFixedField::Set cuts them to their low byte.
    const int chars[CAdvFixedField::kMaxChars] = {c1, c2, c3, c4, c5, c6};
    return m_fixed[static_cast<std::size_t>(k)].Set(length, chars, notify);
}

void CAdvFormat::StoreOrder(const std::vector<int>& order, int notify)
{
    advsetup::LoadList(m_order, static_cast<int>(order.size()), order.data(), notify);
}

void CAdvFormat::SetOrderFromPositions(int count, std::span<const int, kOrderElements> positions,
                                       std::span<const int, kOrderElements> enabled, int notify)
{
    // The result of FromPositions is always stored; this path has no failure case.
    StoreOrder(advorder::FromPositions(count, positions, enabled), notify);
}

int CAdvFormat::SetOrderFromList(int maxCount, int count, std::span<const int, kOrderElements> list,
                                 std::span<const int, kOrderElements> enabled, int notify)
{
    const auto order = advorder::FromList(maxCount, count, list, enabled);
    // When FromList gives no order, the current order is kept and 0 is returned.
    if (!order)
        return 0;
    StoreOrder(*order, notify);
    return 1;
}
