#include "symbology/CodablockFFamily.h"

#include "symbology/CodeFamilyCatalogue.h"

CCodablockFFamily::CCodablockFFamily() : CCodeFamily(EFamily::CodablockF)
{
    m_memberRule = ESelect::Multiple;
}

void CCodablockFFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, familylists::kCodablockFMembers, 0);
}

int CCodablockFFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    return 1;
}

void CCodablockFFamily::AppendCommands(CConfigTransfer& sender)
{
    m_members.AppendCommand(sender, 0);
}

void CCodablockFFamily::LoadFromImage(int members, int, int, int, int)
{
    const std::vector<int> flags = FlagsByMask(m_members, members);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
}

std::vector<const CParamItem*> CCodablockFFamily::SummaryRows() const
{
    return {&m_members, nullptr, nullptr, nullptr, nullptr};
}

std::vector<CParamItem*> CCodablockFFamily::XmlParams()
{
    return {&m_members};
}
