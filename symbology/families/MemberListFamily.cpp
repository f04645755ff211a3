/*
 * Implements a family whose only parameter is a multiple-choice members list taken from the list
 * given at construction. InitOptions fills that list with row 0 as the default, and Exchange moves
 * it to and from the dialog. AppendCommands sends the codes of the selected members, and
 * LoadFromImage selects the rows whose masks match the image's member byte. The summary and the
 * XML see only this one item.
 */
#include "symbology/families/MemberListFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

// m_memberList is a reference, so the list passed in must outlive the family.
CMemberListFamily::CMemberListFamily(EFamily family, const SFamilyList& members, int summaryRows)
    : CCodeFamily(family), m_memberList(members), m_summaryRows(summaryRows)
{
    m_memberRule = ESelect::Multiple;
}

void CMemberListFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, m_memberList, 0);
}

int CMemberListFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    return 1;
}

void CMemberListFamily::AppendCommands(IConfigSender& sender)
{
    m_members.AppendCommand(sender, 0);
}

void CMemberListFamily::LoadFromImage(int members, int, int, int, int)
{
    const std::vector<int> flags = FlagsByMask(m_members, members);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
}

std::vector<const CParamItem*> CMemberListFamily::SummaryRows() const
{
    // The vector has summaryRows entries, all null except the first. With zero rows it is empty
    // and the members row is left out.
    std::vector<const CParamItem*> rows(static_cast<std::size_t>(m_summaryRows), nullptr);
    if (!rows.empty())
        rows[0] = &m_members;
    return rows;
}

std::vector<CParamItem*> CMemberListFamily::XmlParams()
{
    return {&m_members};
}
