/*
 * Handles Code 128 with and without code lengths; both public constructors go through one that
 * sets the selection rules and the GS controls. Reader type and release decide whether family
 * options exist and whether the GS pair is shown or sent. InitOptions fills the lists for the
 * reader, Exchange and OnMembersChanged keep the dialog in step, and commands, summary and XML
 * follow the same conditions.
 */
#include "symbology/families/Code128Family.h"

#include "model/items/ConfigSender.h"
#include "symbology/families/CodeFamilyCatalogue.h"
#include "ui/DialogControls.h"

namespace {

constexpr int kStandardRow = 0;
constexpr int kEan128Row = 1;

} // namespace

CCode128Family::CCode128Family() : CCode128Family(EFamily::Code128, true)
{
}

CCode128NoLengthFamily::CCode128NoLengthFamily() : CCode128Family(EFamily::Code128NoLength, false)
{
}

CCode128Family::CCode128Family(EFamily family, bool withLengths) : CCodeFamily(family), m_withLengths(withLengths)
{
    m_memberRule = ESelect::Multiple;
    m_familyOptionRule = ESelect::Single;
    m_gsSubstitution.SetControl(ControlKind::Check, CodeSelectionIds::GsSubstitution);
    m_gsCharacter.SetControl(ControlKind::Combo, CodeSelectionIds::GsCharacter);
    m_gsCharacter.SetValueKind(ValueKind::Character);
}

bool CCode128Family::GsVisible() const
{
    // GS is shown on type 1 from release 600, on type 3 from release 108, and on type 10 at any
    // release. It is sent only in the first case, so types 3 and 10 show GS values without sending
    // them.
    return (m_deviceType == 1 && m_release >= 600) || (m_deviceType == 3 && m_release >= 108) || m_deviceType == 10;
}

bool CCode128Family::GsSent() const
{
    return m_deviceType == 1 && m_release >= 600;
}

bool CCode128Family::HasFamilyOptions() const
{
    // Types 2, 5, 6, 10, 11 and 14 to 18 always have family options. Types 0, 1 and 3 have them
    // from a given release, and every other type has none.
    switch (m_deviceType) {
    case 2: case 5: case 6: case 10: case 11: case 14: case 15: case 16: case 17: case 18: return true;
    case 0: return m_release >= 206;
    case 1: return m_release >= 600;
    case 3: return m_release >= 108;
    default: return false;
    }
}

bool CCode128Family::LengthsApply() const
{
    return IsSelected(m_members, kStandardRow) || IsSelected(m_members, kEan128Row);
}

void CCode128Family::InitOptions()
{
    CCodeFamily::InitOptions();
    const bool shortList = IsRadioGunOrStandard(m_deviceType);
    // Radio guns and Standard readers list two members and allow a longest code of 55. Other
    // readers list three members and allow 99.
    FillList(m_members, m_withLengths ? familylists::kCode128Members : familylists::kCode128NoLenMembers, 0,
             shortList ? 2 : 3);
    if (HasFamilyOptions())
        FillList(m_familyOptions, familylists::kCode128Options, 0);
    if (m_withLengths) {
        const int longest = shortList ? 55 : 99;
        SetupLength(m_minLength, "Code 128 Min Code Length", "Code128MinCodeLength", 1, 99, 1);
        SetupLength(m_maxLength, "Code 128 Max Code Length", "Code128MaxCodeLength", 1, longest, longest);
    }
    // Both GS items are cleared and rebuilt on every InitOptions, each starting at 0.
    m_gsSubstitution.Clear();
    m_gsSubstitution.SetName("GS Substitution");
    m_gsSubstitution.SetXmlKey("Code128GSSubstitution");
    m_gsSubstitution.AddChoice("Standard EAN128", "Aa0");
    m_gsSubstitution.AddChoice("Enable GS Sustitution in EAN128", "Aa1");
    m_gsSubstitution.InitValue(0);
    m_gsCharacter.Clear();
    m_gsCharacter.SetName("EAN128 GS Substitution Character");
    m_gsCharacter.SetXmlKey("Code128GSSubstitutionCharacter");
    m_gsCharacter.SetCommandPrefix("EP");
    m_gsCharacter.InitValue(0);
}

int CCode128Family::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    if (HasFamilyOptions())
        UseList(dialog, m_familyOptions, save);
    int valid = 1;
    // Shows the Code 128 group, the GS label and both GS controls. A failed GS transfer marks the
    // exchange invalid, but the other transfer still runs.
    if (GsVisible()) {
        dialog.Show(CodeSelectionIds::Code128Group, true);
        dialog.Show(CodeSelectionIds::GsLabel, true);
        for (CParamItem* gs : {&m_gsSubstitution, &m_gsCharacter}) {
            gs->ShowControl(dialog, 1);
            if (!gs->Transfer(dialog, save, 1))
                valid = 0;
        }
    }
    // The lengths are exchanged only while they apply, so otherwise their edits are neither read
    // nor checked.
    if (m_withLengths && LengthsApply() && !UseLengths(dialog, save))
        valid = 0;
    return valid;
}

void CCode128Family::OnMembersChanged(ui::IDialogControls& dialog)
{
    Select(dialog, m_members, ESelect::Multiple);
    if (!m_withLengths)
        return;
    // The length items and their edits are enabled only while a standard or EAN 128 member is
    // chosen.
    const int on = LengthsApply() ? 1 : 0;
    m_minLength.SetEnabled(on);
    m_maxLength.SetEnabled(on);
    m_minLength.EnableControl(dialog, on);
    m_maxLength.EnableControl(dialog, on);
}

void CCode128Family::AppendCommands(IConfigSender& sender)
{
    // Commands go out in this order: family options, members, the GS pair only when GsSent, then
    // "AIL" and the two lengths while they apply.
    m_familyOptions.AppendCommand(sender, 0);
    m_members.AppendCommand(sender, 0);
    if (GsSent()) {
        m_gsSubstitution.AppendCommand(sender, 0);
        m_gsCharacter.AppendCommand(sender, 0);
    }
    if (m_withLengths && LengthsApply()) {
        sender.Send("AIL");
        m_minLength.AppendCommand(sender, 0);
        m_maxLength.AppendCommand(sender, 0);
    }
}

void CCode128Family::LoadFromImage(int members, int, int, int minLength, int maxLength)
{
    // Members come from the image's member bits, and both GS items return to 0; the low and high
    // bits are not used.
    const std::vector<int> flags = FlagsByMask(m_members, members);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
    m_gsSubstitution.LoadValue(0);
    m_gsCharacter.LoadValue(0);
    if (m_withLengths) {
        LoadLength(m_minLength, minLength);
        LoadLength(m_maxLength, maxLength);
    }
}

std::vector<const CParamItem*> CCode128Family::SummaryRows() const
{
    // With lengths, there are seven rows when GS is visible and four when it is not. Without
    // lengths, there are five rows, plus the GS pair when visible.
    std::vector<const CParamItem*> rows = {&m_members, &m_familyOptions, nullptr, nullptr, nullptr};
    if (m_withLengths) {
        rows[2] = &m_minLength;
        rows[3] = &m_maxLength;
        // Row 5 stays empty only to keep the GS rows at 6 and 7.
        if (!GsVisible())
            rows.pop_back();
    }
    if (GsVisible()) {
        rows.push_back(&m_gsSubstitution);
        rows.push_back(&m_gsCharacter);
    }
    return rows;
}

std::vector<CParamItem*> CCode128Family::XmlParams()
{
    // The XML always has members and family options, then the GS pair when it is visible, then the
    // lengths whichever members are chosen.
    std::vector<CParamItem*> params = {&m_members, &m_familyOptions};
    if (GsVisible()) {
        params.push_back(&m_gsSubstitution);
        params.push_back(&m_gsCharacter);
    }
    if (m_withLengths) {
        params.push_back(&m_minLength);
        params.push_back(&m_maxLength);
    }
    return params;
}
