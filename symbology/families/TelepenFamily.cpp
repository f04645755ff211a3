/*
 * Telepen family: a single-choice member with kNumericRow as the default, and a single-choice
 * check option. Both lists are sent in that order. An image picks the member from its high byte
 * and the check choice from its low byte.
 */
#include "symbology/families/TelepenFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

namespace {

constexpr int kNumericRow = 0;
constexpr int kAlphanumericRow = 1;

} // namespace

CTelepenFamily::CTelepenFamily() : CCodeFamily(EFamily::Telepen)
{
    m_memberRule = ESelect::Single;
    m_familyOptionRule = ESelect::Single;
}

void CTelepenFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, familylists::kTelepenMembers, kNumericRow);
    FillList(m_familyOptions, familylists::kTelepenOptions, 0);
}

int CTelepenFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    UseList(dialog, m_familyOptions, save);
    return 1;
}

void CTelepenFamily::AppendCommands(IConfigSender& sender)
{
    m_members.AppendCommand(sender, 0);
    m_familyOptions.AppendCommand(sender, 0);
}

void CTelepenFamily::LoadFromImage(int, int low, int high, int, int)
{
    // Only 0x10 and 0x00 pick a member; any other high byte keeps the current one.
    if (high == 0x10)
        LoadRow(m_members, kNumericRow);
    else if (high == 0x00)
        LoadRow(m_members, kAlphanumericRow);
    LoadRow(m_familyOptions, CheckChoiceRow(low));
}

std::vector<const CParamItem*> CTelepenFamily::SummaryRows() const
{
    return {&m_members, &m_familyOptions, nullptr, nullptr, nullptr};
}

std::vector<CParamItem*> CTelepenFamily::XmlParams()
{
    return {&m_members, &m_familyOptions};
}
