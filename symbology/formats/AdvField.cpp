/*
 * Holds one advanced-format field as six items: kind, separator, include flag, length, terminator
 * count and terminators. The kind decides which of separator, include and length are sent, written
 * to XML and shown in rows 1 and 2, while the terminators always come last in row 3. Build defines
 * the items from the catalogue for one field number. Set loads values read from the reader, but
 * only after every argument has been checked.
 */
#include "symbology/formats/AdvField.h"

#include "model/items/ConfigSender.h"
#include "symbology/formats/AdvFormatCatalogue.h"
#include "symbology/formats/AdvItemSetup.h"
#include "ui/GroupRows.h"

#include <span>

using namespace advcatalogue;

void CAdvField::Build(int number, int extended)
{
    // Without the extended-format flag the reader knows three kinds only.
    const std::span<const ParamChoice> kinds(kFieldKinds);
    // kinds.first(kKindMatchChar) keeps only the kinds whose index is below kKindMatchChar.
    advsetup::DefineField(m_kind, kFieldKind, number, extended ? kinds : kinds.first(kKindMatchChar));
    advsetup::DefineField(m_separator, kSeparator, number);
    advsetup::DefineField(m_include, kInclude, number);
    advsetup::DefineField(m_length, kFieldLength, number);
    advsetup::DefineField(m_terminatorCount, kTerminatorCount, number);
    advsetup::DefineField(m_terminators, kTerminators, number);
    // Caps the terminator list so that neither a file nor the dialog can give it more than
    // kMaxTerminators characters.
    m_terminators.SetMaxChars(kMaxTerminators);
    // Reset leaves each built field as a separator kind with zero values, length 1 and no
    // terminators.
    Reset();
}

void CAdvField::SetPageId(int page)
{
    ForEachItem([page](CParamItem& item) { item.SetPageId(page); });
}

void CAdvField::Reset()
{
    m_kind.InitValue(kKindSeparator);
    m_separator.InitValue(0);
    m_include.InitValue(0);
    m_length.InitValue(1);
    m_terminatorCount.InitValue(0);
    m_terminators.InitValues(0, nullptr);
}

void CAdvField::AppendCommands(IConfigSender& sender)
{
    // A kind the item cannot send goes out as the first kind, with that kind's values.
    const int choices = static_cast<int>(m_kind.GetLabels().size());
    // Example: a current kind of -1, or one past the last label, is treated as kKindSeparator, so
    // the separator and include flag are sent.
    const int kind = m_kind.GetCurrent() >= 0 && m_kind.GetCurrent() < choices ? m_kind.GetCurrent() : kKindSeparator;
    advsetup::AppendWellFormed(sender, m_kind);
    switch (kind) {
    case kKindSeparator:
        advsetup::AppendWellFormed(sender, m_separator);
        advsetup::AppendWellFormed(sender, m_include);
        break;
    case kKindLength:
        advsetup::AppendWellFormed(sender, m_length);
        break;
    case kKindMatchChar:
        advsetup::AppendWellFormed(sender, m_separator);
        break;
    default:
        break;
    }
    // AppendCounted sends the count and that many terminators, or the count's first code with no
    // characters when the list is short.
    m_terminators.AppendCounted(sender, m_terminatorCount);
}

void CAdvField::WriteXml(IConfigSender& writer)
{
    m_kind.WriteXml(writer);
    // XML switches on the raw current kind, so a kind outside the cases writes only the kind, the
    // count and the terminators.
    switch (m_kind.GetCurrent()) {
    case kKindSeparator:
        m_separator.WriteXml(writer);
        m_include.WriteXml(writer);
        break;
    case kKindLength:
        m_length.WriteXml(writer);
        break;
    case kKindMatchChar:
        m_separator.WriteXml(writer);
        break;
    default:
        break;
    }
    m_terminatorCount.WriteXml(writer);
    m_terminators.WriteXml(writer);
}

int CAdvField::ReadXml(const std::string& name, const std::string& text)
{
    int found = 0;
    ForEachItem([&](CParamItem& item) {
        // The found flag stops at the first item whose key matches, so a text goes to one item
        // only.
        if (!found && item.GetXmlKey() == name) {
            item.SetFromText(text);
            found = 1;
        }
    });
    return found;
}

void CAdvField::FillRows(ui::IGroupRows& rows) const
{
    advsetup::AddItemRow(rows, 0, m_kind);
    switch (m_kind.GetCurrent()) {
    case kKindSeparator:
        advsetup::AddItemRow(rows, 1, m_separator);
        advsetup::AddItemRow(rows, 2, m_include);
        break;
    case kKindLength:
        // Rows 1 and 2 are filled for every kind, empty where the kind has no item, so the
        // terminators always stay in row 3.
        advsetup::AddEmptyRow(rows, 1);
        advsetup::AddItemRow(rows, 2, m_length);
        break;
    case kKindMatchChar:
        // The match character shows where a separator would; the terminators keep row 3.
        advsetup::AddItemRow(rows, 1, m_separator);
        advsetup::AddEmptyRow(rows, 2);
        break;
    default:
        advsetup::AddEmptyRow(rows, 1);
        advsetup::AddEmptyRow(rows, 2);
        break;
    }
    advsetup::AddItemRow(rows, 3, m_terminators);
}

void CAdvField::MarkRows(ui::IGroupRows& rows, int mode) const
{
    rows.SetRowState(0, m_kind.GetChangeState(mode));
    switch (m_kind.GetCurrent()) {
    case kKindSeparator:
        rows.SetRowState(1, m_separator.GetChangeState(mode));
        rows.SetRowState(2, m_include.GetChangeState(mode));
        break;
    case kKindLength:
        // Rows that FillRows leaves empty get state 0.
        rows.SetRowState(1, 0);
        rows.SetRowState(2, m_length.GetChangeState(mode));
        break;
    case kKindMatchChar:
        rows.SetRowState(1, m_separator.GetChangeState(mode));
        rows.SetRowState(2, 0);
        break;
    default:
        rows.SetRowState(1, 0);
        rows.SetRowState(2, 0);
        break;
    }
    rows.SetRowState(3, m_terminators.GetChangeState(mode));
}

int CAdvField::Exchange(ui::IDialogControls& page, int save)
{
    int result = 1;
    // Every item is transferred; each Transfer receives the result so far and its return replaces
    // it.
    ForEachItem([&](CParamItem& item) { result = advsetup::Transfer(item, page, save, result); });
    return result;
}

int CAdvField::Set(int kind, int include, int separator, int length, int terminatorCount, int t1, int t2,
                   int notify)
{
    const int choices = static_cast<int>(m_kind.GetLabels().size());
    // Only the separator's low byte is used and it must be below 128. Example: 0x141 becomes 0x41
    // and passes.
    const int sep = separator & 0xFF;
    // Any argument out of range rejects the whole field before any item is loaded, so old and new
    // values never mix.
    if (kind < 0 || kind >= choices || sep >= 128 || length < 0 || length > 99 || terminatorCount < 0
        || terminatorCount > kMaxTerminators)
        return 0;
    advsetup::Load(m_kind, kind, notify);
    // Any nonzero include loads as 1.
    advsetup::Load(m_include, include ? 1 : 0, notify);
    advsetup::Load(m_separator, sep, notify);
    advsetup::Load(m_length, length, notify);
    advsetup::Load(m_terminatorCount, terminatorCount, notify);
    // Only the terminators' low bytes are kept; LoadList takes terminatorCount of them.
    const int terminators[kMaxTerminators] = {t1 & 0xFF, t2 & 0xFF};
    advsetup::LoadList(m_terminators, terminatorCount, terminators, notify);
    return 1;
}
