/*
 * One of an advanced format's two fixed fields: a length item that also serves as the count of its
 * character list. Build picks the catalogue entries by index, 0 for the first field and any other
 * value for the second. AppendCommands sends the length with exactly that many characters, or an
 * empty count. Set loads a length and characters read from the reader.
 */
#include "symbology/formats/AdvFixedField.h"

#include "symbology/formats/AdvFormatCatalogue.h"
#include "symbology/formats/AdvItemSetup.h"
#include "ui/GroupRows.h"

using namespace advcatalogue;

void CAdvFixedField::Build(int which)
{
    const int k = which == 0 ? 0 : 1;
    advsetup::Define(m_length, kFixedLengths[k]);
    advsetup::Define(m_chars, kFixedChars[k]);
    m_chars.SetMaxChars(kMaxFixedChars);
    Reset();
}

void CAdvFixedField::SetPageId(int page)
{
    m_length.SetPageId(page);
    m_chars.SetPageId(page);
}

void CAdvFixedField::Reset()
{
    m_length.InitValue(0);
    m_chars.InitValues(0, nullptr);
}

void CAdvFixedField::AppendCommands(IConfigSender& sender)
{
    m_chars.AppendCounted(sender, m_length);
}

void CAdvFixedField::WriteXml(IConfigSender& writer)
{
    m_length.WriteXml(writer);
    m_chars.WriteXml(writer);
}

int CAdvFixedField::ReadXml(const std::string& name, const std::string& text)
{
    // The length key is checked before the characters key, and the first match takes the text.
    for (CParamItem* item : {static_cast<CParamItem*>(&m_length), static_cast<CParamItem*>(&m_chars)}) {
        if (item->GetXmlKey() == name) {
            item->SetFromText(text);
            return 1;
        }
    }
    return 0;
}

void CAdvFixedField::FillRows(ui::IGroupRows& rows) const
{
    advsetup::AddItemRow(rows, 0, m_length);
    advsetup::AddItemRow(rows, 1, m_chars);
}

void CAdvFixedField::MarkRows(ui::IGroupRows& rows, int mode) const
{
    rows.SetRowState(0, m_length.GetChangeState(mode));
    rows.SetRowState(1, m_chars.GetChangeState(mode));
}

int CAdvFixedField::Exchange(ui::IDialogControls& page, int save)
{
    int result = advsetup::Transfer(m_length, page, save, 1);
    return advsetup::Transfer(m_chars, page, save, result);
}

int CAdvFixedField::Set(int length, std::span<const int, kMaxChars> chars, int notify)
{
    // A bad length returns 0 before anything is loaded.
    if (length < 0 || length > kMaxChars)
        return 0;
    int codes[kMaxChars] = {};
    // Only the first length entries are copied, each cut to its low byte; the rest stay 0.
    for (int i = 0; i < length; ++i)
        codes[i] = chars[static_cast<std::size_t>(i)] & 0xFF;
    advsetup::Load(m_length, length, notify);
    advsetup::LoadList(m_chars, length, codes, notify);
    return 1;
}
