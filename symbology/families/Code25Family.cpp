/*
 * Handles Code 25, with a single-choice member list and a single-choice check-digit list. Choosing
 * the CIP member drops the check option and the lengths from the dialog, commands, summary and
 * XML. A member change, whether from the dialog, from text or from the image, resets the length
 * limits for the new member.
 */
#include "symbology/families/Code25Family.h"

#include "model/items/ConfigSender.h"
#include "symbology/families/CodeFamilyCatalogue.h"
#include "ui/DialogControls.h"

namespace {

constexpr int kCipRow = 0;
constexpr int kInterleavedRow = 1;
constexpr int kDefaultCheckRow = 1;

} // namespace

CCode25Family::CCode25Family() : CCodeFamily(EFamily::Code25)
{
    m_memberRule = ESelect::Single;
    m_generalOptionRule = ESelect::Single;
}

int CCode25Family::LongestCode() const
{
    // Radio guns and Standard readers allow codes up to 55 characters, other readers up to 99.
    return IsRadioGunOrStandard(m_deviceType) ? 55 : 99;
}

bool CCode25Family::UsesLengths() const
{
    return m_members.GetFirstSelected() != kCipRow;
}

void CCode25Family::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_members, familylists::kCode25Members, kInterleavedRow);
    FillList(m_generalOptions, familylists::kCode25CheckDigit, kDefaultCheckRow);
    const int longest = LongestCode();
    // Device type 19 starts with a minimum length of 6, other readers with 4.
    SetupLength(m_minLength, "Code 25 Min Code Length", "Code25MinCodeLength", 4, 99, m_deviceType == 19 ? 6 : 4);
    SetupLength(m_maxLength, "Code 25 Max Code Length", "Code25MaxCodeLength", 4, longest, longest);
}

void CCode25Family::ResetLengths()
{
    // Interleaved allows a shortest code of 4, any other member 1. For example, a non-Interleaved
    // member on a 99-character reader gets a minimum of 1 in the range 1–99 and a maximum of 99 in
    // 1–99.
    const int shortest = m_members.GetFirstSelected() == kInterleavedRow ? 4 : 1;
    const int longest = LongestCode();
    m_minLength.InitValue(shortest);
    m_maxLength.InitValue(longest);
    m_minLength.SetRange(shortest, 99);
    m_maxLength.SetRange(shortest, longest);
}

int CCode25Family::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    UseList(dialog, m_generalOptions, save);
    return UsesLengths() ? UseLengths(dialog, save) : 1;
}

void CCode25Family::OnMembersChanged(ui::IDialogControls& dialog)
{
    Select(dialog, m_members, ESelect::Single);
    const int on = UsesLengths() ? 1 : 0;
    // The check-digit list is enabled only for members other than CIP.
    dialog.Enable(CodeSelectionIds::GeneralOptions, on != 0);
    ResetLengths();
    m_minLength.SetEnabled(on);
    m_maxLength.SetEnabled(on);
    // Reloading enables or disables the edits by the flag just set.
    m_minLength.Transfer(dialog, 0, 0);
    m_maxLength.Transfer(dialog, 0, 0);
}

void CCode25Family::SetFromText(const std::string& key, const std::string& text)
{
    const int before = m_members.GetFirstSelected();
    CCodeFamily::SetFromText(key, text);
    // Another member brings its own length limits, so that the lengths saved with it fit.
    if (m_members.GetFirstSelected() != before)
        ResetLengths();
}

void CCode25Family::AppendCommands(IConfigSender& sender)
{
    m_members.AppendCommand(sender, 0);
    // With CIP, only the member command is sent.
    if (!UsesLengths())
        return;
    m_generalOptions.AppendCommand(sender, 0);
    m_minLength.AppendCommand(sender, 0);
    m_maxLength.AppendCommand(sender, 0);
}

void CCode25Family::LoadFromImage(int members, int low, int, int minLength, int maxLength)
{
    const int before = m_members.GetFirstSelected();
    // The image's member value is used directly as the member row.
    LoadRow(m_members, members);
    if (m_members.GetFirstSelected() != before)
        ResetLengths();
    LoadRow(m_generalOptions, RowByMask(m_generalOptions, low));
    // The lengths load after any reset, so ResetLengths cannot overwrite the image's lengths.
    LoadLength(m_minLength, minLength);
    LoadLength(m_maxLength, maxLength);
}

std::vector<const CParamItem*> CCode25Family::SummaryRows() const
{
    // With CIP the summary has two slots; otherwise it has five, with the check option third.
    if (!UsesLengths())
        return {&m_members, nullptr};
    return {&m_members, nullptr, &m_generalOptions, &m_minLength, &m_maxLength};
}

std::vector<CParamItem*> CCode25Family::XmlParams()
{
    if (!UsesLengths())
        return {&m_members};
    return {&m_members, &m_generalOptions, &m_minLength, &m_maxLength};
}
