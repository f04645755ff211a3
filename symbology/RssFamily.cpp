/*
 * Implements the RSS families on one multiple-choice member list: the five-member list by default,
 * or the three-member list for the variant. The list is filled from its catalogue, exchanged with
 * the dialog after the base's own exchange, sent as one command, and loaded from the image's
 * member mask.
 */
#include "symbology/RssFamily.h"

#include "symbology/CodeFamilyCatalogue.h"

CRssFamily::CRssFamily() : CRssFamily(EFamily::Rss, familylists::kRss5Members)
{
}

CRssFamily::CRssFamily(EFamily family, const SFamilyList& members) : CCodeFamily(family), m_memberList(members)
{
    m_memberRule = ESelect::Multiple;
}

CRss3Family::CRss3Family() : CRssFamily(EFamily::Rss3, familylists::kRss3Members)
{
}

void CRssFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, m_memberList, 0);
}

int CRssFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    return 1;
}

void CRssFamily::AppendCommands(CConfigTransfer& sender)
{
    m_members.AppendCommand(sender, 0);
}

void CRssFamily::LoadFromImage(int members, int, int, int, int)
{
    // Only the members mask is read from the image; its other fields play no part here.
    const std::vector<int> flags = FlagsByMask(m_members, members);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
}

std::vector<const CParamItem*> CRssFamily::SummaryRows() const
{
    return {&m_members};
}

std::vector<CParamItem*> CRssFamily::XmlParams()
{
    return {&m_members};
}
