/*
 * Keeps the edited codes in a vector capped at the limit, converting them to and from the edit-box
 * text through ParseCharList and FormatCharList.
 */
#include "symbology/dialogs/CharListEditor.h"

#include "model/items/CharNames.h"
#include "model/readers/ReaderModel.h"
#include "ui/DialogControls.h"

namespace {

constexpr int kLastAscii = 127;
constexpr int kLastWedgeKey = 154;
constexpr int kWedgeInterface = 2;

} // namespace

void CCharListEditor::Read(const ui::IDialogControls& dialog, int editId)
{
    m_codes = ParseCharList(dialog.GetText(editId), m_limit);
}

void CCharListEditor::Show(ui::IDialogControls& dialog, int editId) const
{
    dialog.SetText(editId, Text());
}

void CCharListEditor::SetCodes(const std::vector<int>& codes)
{
    m_codes = codes;
    // Codes beyond the limit are dropped, e.g. five codes with limit 4 keep the first four.
    if (m_codes.size() > m_limit)
        m_codes.resize(m_limit);
}

std::string CCharListEditor::Text() const
{
    return FormatCharList(m_codes);
}

bool CCharListEditor::Append(int code)
{
    if (m_codes.size() >= m_limit)
        return false;
    // Only the low byte is stored, e.g. 300 becomes 44.
    m_codes.push_back(code & 0xFF);
    return true;
}

void CCharListEditor::DeleteLast()
{
    if (!m_codes.empty())
        m_codes.pop_back();
}

void CCharListEditor::CutTo(int count)
{
    // A negative count, or one not below the size, leaves the list unchanged.
    if (count >= 0 && static_cast<std::size_t>(count) < m_codes.size())
        m_codes.resize(static_cast<std::size_t>(count));
}

int LastOfferedChar(CReaderModel* model)
{
    return model && model->GetInterfaceKind() == kWedgeInterface ? kLastWedgeKey : kLastAscii;
}
