/*
 * Code 39 family: a multiple-choice member list, a single-choice check digit and minimum and
 * maximum lengths. InitOptions fills them for the device, Exchange enables and moves them through
 * the dialog, and AppendCommands sends each selected member followed by the check digit where it
 * applies. LoadFromImage reads the same values back from the configuration image bytes.
 */
#include "symbology/families/Code39Family.h"

#include "model/items/ConfigSender.h"
#include "symbology/families/CodeFamilyCatalogue.h"

namespace {

// Members sent with the check-digit choice: standard and full ASCII.
constexpr int kRowsWithCheckDigit = 2;

} // namespace

CCode39Family::CCode39Family() : CCodeFamily(EFamily::Code39)
{
    m_memberRule = ESelect::Multiple;
    m_generalOptionRule = ESelect::Single;
}

void CCode39Family::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, familylists::kCode39Members, 0);
    FillList(m_generalOptions, familylists::kCode39CheckDigit, 0);
    // Device types 1 and 5 cap the maximum length at 32 and every other type at 99. The minimum
    // keeps the range 1..99 and defaults to 4 only for device type 19.
    const int longest = m_deviceType == 1 || m_deviceType == 5 ? 32 : 99;
    SetupLength(m_minLength, "Code 39 Min Code Length", "Code39MinCodeLength", 1, 99, m_deviceType == 19 ? 4 : 1);
    SetupLength(m_maxLength, "Code 39 Max Code Length", "Code39MaxCodeLength", 1, longest, longest);
}

int CCode39Family::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    // On a store with invalid lengths this returns 0 before the check-digit list is exchanged, so
    // that list keeps its previous value. On a load UseLengths always gives 1.
    if (!UseLengths(dialog, save))
        return 0;
    UseList(dialog, m_generalOptions, save);
    return 1;
}

void CCode39Family::AppendCommands(IConfigSender& sender)
{
    // Only the first two member rows, standard and full ASCII, are followed by the check-digit
    // choice.
    SendMembersWithOption(sender, m_generalOptions, kRowsWithCheckDigit);
    sender.Send("AB*");
    m_minLength.AppendCommand(sender, 0);
    m_maxLength.AppendCommand(sender, 0);
}

void CCode39Family::LoadFromImage(int members, int low, int, int minLength, int maxLength)
{
    // Each bit of members flags the rows whose mask holds it, so 0x0C selects Standard and Full
    // ASCII. low must equal a check-digit mask exactly (0, 1 or 3); any other value keeps the
    // current choice.
    const std::vector<int> flags = FlagsByMask(m_members, members);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
    LoadRow(m_generalOptions, RowByMask(m_generalOptions, low));
    LoadLength(m_minLength, minLength);
    LoadLength(m_maxLength, maxLength);
}

std::vector<const CParamItem*> CCode39Family::SummaryRows() const
{
    // Row 2 stays blank, so the check digit shows at row 3 and the lengths at rows 4 and 5.
    return {&m_members, nullptr, &m_generalOptions, &m_minLength, &m_maxLength};
}

std::vector<CParamItem*> CCode39Family::XmlParams()
{
    return {&m_members, &m_generalOptions, &m_minLength, &m_maxLength};
}
