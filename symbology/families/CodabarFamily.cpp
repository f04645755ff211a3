/*
 * Handles Codabar: member and start-stop option lists, code lengths, dialog exchange, commands and
 * loading from the configuration image. OnMembersChanged keeps each exclusive pair to one choice,
 * and LoadFromImage maps the image's member and high bits onto the same rows.
 */
#include "symbology/families/CodabarFamily.h"

#include "model/items/ConfigSender.h"
#include "symbology/families/CodeFamilyCatalogue.h"

namespace {

// Members sent with the start-stop transmission choice: the two standard ones.
constexpr int kRowsWithOption = 2;

// Rows 0/1 and 2/3 exclude each other.
int Partner(int row)
{
    return row ^ 1;
}

} // namespace

CCodabarFamily::CCodabarFamily() : CCodeFamily(EFamily::Codabar)
{
    m_familyOptionRule = ESelect::Single;
}

void CCodabarFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    // Device type 19 lists two members, radio guns and Standard readers three, and every other
    // reader four. Radio guns and Standard readers also allow a longest code of 32 instead of 99.
    const int rows = m_deviceType == 19 ? 2 : IsRadioGunOrStandard(m_deviceType) ? 3 : 4;
    FillList(m_members, familylists::kCodabarMembers, 0, rows);
    FillList(m_familyOptions, familylists::kCodabarOptions, 0);
    const int longest = IsRadioGunOrStandard(m_deviceType) ? 32 : 99;
    SetupLength(m_minLength, "Code CODABAR Min Code Length", "CodeCODABARMinCodeLength", 1, 99, 1);
    SetupLength(m_maxLength, "Code CODABAR Max Code Length", "CodeCODABARMaxCodeLength", 1, longest, longest);
}

int CCodabarFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_members, save);
    UseList(dialog, m_familyOptions, save);
    return UseLengths(dialog, save);
}

void CCodabarFamily::OnMembersChanged(ui::IDialogControls& dialog)
{
    std::vector<int> previous = m_members.GetValueList();
    std::vector<int> flags = ReadSelection(dialog, m_members);
    // The stored flags are padded with zeros to the dialog's row count, so the comparison never
    // reads past them.
    previous.resize(flags.size(), 0);
    int changed = -1;
    bool any = false;
    // The last differing row is taken to be the one the user changed.
    for (std::size_t row = 0; row < flags.size(); ++row) {
        if (flags[row] != previous[row])
            changed = static_cast<int>(row);
        any = any || flags[row];
    }
    // Clearing every row, or changing nothing, restores the previous selection.
    if (!any || changed < 0) {
        flags = previous;
    } else if (flags[changed]) {
        const int partner = Partner(changed);
        if (partner < static_cast<int>(flags.size()))
            flags[partner] = 0;
    }
    m_members.SetValues(0, static_cast<int>(flags.size()), flags.data());
    m_members.Transfer(dialog, 0, 0);
}

void CCodabarFamily::AppendCommands(IConfigSender& sender)
{
    // The start-stop option goes out with the first two members, and "AD*" precedes the two
    // lengths.
    SendMembersWithOption(sender, m_familyOptions, kRowsWithOption);
    sender.Send("AD*");
    m_minLength.AppendCommand(sender, 0);
    m_maxLength.AppendCommand(sender, 0);
}

void CCodabarFamily::LoadFromImage(int members, int, int high, int minLength, int maxLength)
{
    std::vector<int> flags(m_members.GetLabels().size(), 0);
    auto set = [&flags](int row) {
        if (row < static_cast<int>(flags.size()))
            flags[row] = 1;
    };
    // Members bit 0x01 sets row 1 when high has 0x10 (else row 0), and high bit 0x20 picks option
    // row 1. Members bit 0x02 sets row 3 when high has 0x40, else row 2; rows past the list are
    // skipped.
    if (members & 0x01) {
        set((high & 0x10) ? 1 : 0);
        LoadRow(m_familyOptions, (high & 0x20) ? 1 : 0);
    }
    if (members & 0x02)
        set((high & 0x40) ? 3 : 2);
    m_members.LoadValues(static_cast<int>(flags.size()), flags.data());
    LoadLength(m_minLength, minLength);
    LoadLength(m_maxLength, maxLength);
}

std::vector<const CParamItem*> CCodabarFamily::SummaryRows() const
{
    return {&m_members, &m_familyOptions, nullptr, &m_minLength, &m_maxLength};
}

std::vector<CParamItem*> CCodabarFamily::XmlParams()
{
    return {&m_members, &m_familyOptions, &m_minLength, &m_maxLength};
}
