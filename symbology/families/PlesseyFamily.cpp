/*
 * Plessey family: multiple-choice members and a single-choice check option, each list defaulting
 * to row 0. The check option is sent after every member through SendMembersWithOption. An image
 * sets the members from its member byte's masks and the check choice from its low byte.
 */
#include "symbology/families/PlesseyFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

CPlesseyFamily::CPlesseyFamily() : CCodeFamily(EFamily::Plessey)
{
    m_memberRule = ESelect::Multiple;
    m_familyOptionRule = ESelect::Single;
}

void CPlesseyFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, familylists::kPlesseyMembers, 0);
    FillList(m_familyOptions, familylists::kPlesseyOptions, 0);
}

int CPlesseyFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    UseList(dialog, m_familyOptions, save);
    return 1;
}

void CPlesseyFamily::AppendCommands(IConfigSender& sender)
{
    // Every member takes the check choice.
    SendMembersWithOption(sender, m_familyOptions, static_cast<int>(m_members.GetLabels().size()));
}

void CPlesseyFamily::LoadFromImage(int members, int low, int, int, int)
{
    const std::vector<int> flags = FlagsByMask(m_members, members);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
    LoadRow(m_familyOptions, CheckChoiceRow(low));
}

std::vector<const CParamItem*> CPlesseyFamily::SummaryRows() const
{
    // Five summary rows: members, check choice, then three empty rows.
    return {&m_members, &m_familyOptions, nullptr, nullptr, nullptr};
}

std::vector<CParamItem*> CPlesseyFamily::XmlParams()
{
    return {&m_members, &m_familyOptions};
}
