/*
 * Pharmacode family with three parts: a single-choice direction list, minimum and maximum lengths
 * limited to 2..16, and an overflow ratio edit limited to 2..10 with a default of 6. The ratio is
 * a CParamItem held by this class, so the constructor binds it to its edit control. InitOptions
 * then resets its name, key, prefix, range and default each time. Exchange shows the Pharmacode
 * group and refuses a store only for bad lengths or a bad ratio. AppendCommands sends the
 * direction, the two lengths, then the ratio.
 */
#include "symbology/families/PharmacodeFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"
#include "ui/DialogControls.h"

#include <algorithm>

namespace {

constexpr int kMinRatio = 2;
constexpr int kMaxRatio = 10;
constexpr int kDefaultRatio = 6;
constexpr int kShortest = 2;
constexpr int kLongest = 16;

} // namespace

CPharmacodeFamily::CPharmacodeFamily() : CCodeFamily(EFamily::Pharmacode)
{
    m_familyOptionRule = ESelect::Single;
    m_ratio.SetControl(ControlKind::Edit, CodeSelectionIds::OverflowRatio);
    m_ratio.SetValueKind(ValueKind::DecimalByte);
}

void CPharmacodeFamily::InitOptions()
{
    CCodeFamily::InitOptions();
    FillList(m_familyOptions, familylists::kPharmacodeOptions, 0);
    // The minimum defaults to the shortest length (2) and the maximum to the longest (16), both
    // ranged 2..16.
    SetupLength(m_minLength, "Pharmacode Min Code Length", "PharmacodeMinCodeLength", kShortest, kLongest,
                kShortest);
    SetupLength(m_maxLength, "Pharmacode Max Code Length", "PharmacodeMaxCodeLength", kShortest, kLongest,
                kLongest);
    m_ratio.Clear();
    m_ratio.SetName("Overflow Ratio");
    m_ratio.SetXmlKey("OverflowRatio");
    m_ratio.SetCommandPrefix("AQA");
    m_ratio.SetRange(kMinRatio, kMaxRatio);
    m_ratio.InitValue(kDefaultRatio);
}

int CPharmacodeFamily::Exchange(ui::IDialogControls& dialog, int save)
{
    CCodeFamily::Exchange(dialog, save);
    UseList(dialog, m_familyOptions, save);
    const int lengthsValid = UseLengths(dialog, save);
    m_ratio.SetEnabled(1);
    const int ratioTaken = m_ratio.Transfer(dialog, save, 1);
    for (int id : {CodeSelectionIds::PharmacodeGroup, CodeSelectionIds::OverflowRatio, CodeSelectionIds::OverflowLabel})
        dialog.Show(id, true);
    // Loading the dialog always returns 1; only a save checks the values.
    if (!save)
        return 1;
    // Example: a ratio of 12 transfers but fails the 2..10 range set in InitOptions, so the save
    // returns 0.
    return lengthsValid && ratioTaken && m_ratio.IsInRange() ? 1 : 0;
}

void CPharmacodeFamily::AppendCommands(IConfigSender& sender)
{
    m_familyOptions.AppendCommand(sender, 0);
    m_minLength.AppendCommand(sender, 0);
    m_maxLength.AppendCommand(sender, 0);
    m_ratio.AppendCommand(sender, 0);
}

void CPharmacodeFamily::LoadFromImage(int members, int low, int, int minLength, int maxLength)
{
    // One direction: a byte naming neither or both would leave the lengths without the
    // direction command they follow, so it keeps the direction as it was.
    const std::vector<int> flags = FlagsByMask(m_familyOptions, members);
    // Example: flags {1,0} load the first direction, while {1,1} or {0,0} keep the current one.
    if (std::count(flags.begin(), flags.end(), 1) == 1)
        m_familyOptions.LoadValues(static_cast<int>(flags.size()), flags.data());
    LoadLength(m_minLength, minLength);
    LoadLength(m_maxLength, maxLength);
    // The ratio comes from the image's low byte; the high byte is not used.
    m_ratio.LoadValue(low);
}

std::vector<const CParamItem*> CPharmacodeFamily::SummaryRows() const
{
    return {nullptr, &m_familyOptions, nullptr, &m_minLength, &m_maxLength, &m_ratio};
}

std::vector<CParamItem*> CPharmacodeFamily::XmlParams()
{
    return {&m_familyOptions, &m_ratio, &m_minLength, &m_maxLength};
}
