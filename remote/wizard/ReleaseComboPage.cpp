/*
 * The page where the software release is picked from a combo list built from the device's identity
 * answers. OnSetActive fills the combo and a parallel vector of release numbers, so entry i of one
 * matches entry i of the other. Next copies the chosen pair into the wizard and moves to the
 * summary page; Back returns to the reader page.
 */
#include "remote/wizard/ReleaseComboPage.h"

#include "model/readers/DeviceDatabase.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/DeviceLists.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Software release ", 7, 7, 300, 40},
    {CReleaseComboPage::kReleaseCombo, ControlKind::ComboList, "", 17, 22, 280, 100},
};

constexpr ui::DialogTemplate kTemplate{CReleaseComboPage::IDD, "Select software release", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CReleaseComboPage::Template()
{
    return kTemplate;
}

CReleaseComboPage::CReleaseComboPage() : CInitWizardPage(kTemplate) {}

void CReleaseComboPage::OnSetActive()
{
    // Both are emptied on each activation, so coming back to the page does not repeat entries.
    ResetContent(kReleaseCombo);
    releases.clear();
    if (CInitWizard* wizard = Wizard()) {
        for (const std::string& answer : devicelists::Answers(wizard->deviceName)) {
            AddString(kReleaseCombo, GetDeviceReleaseText(answer));
            releases.push_back(GetDeviceRelease(answer));
        }
    }
    // The first entry is selected; when the device has no answers the combo stays empty.
    SetCurSel(kReleaseCombo, 0);
}

bool CReleaseComboPage::OnKillActive()
{
    releases.clear();
    return true;
}

int CReleaseComboPage::OnWizardNext()
{
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return -1;
    const int entry = GetCurSel(kReleaseCombo);
    // With no selection (-1) or no releases, the wizard keeps its earlier release but the page
    // still moves on.
    if (entry >= 0 && entry < static_cast<int>(releases.size())) {
        wizard->softwareRelease = releases[static_cast<std::size_t>(entry)];
        wizard->softwareReleaseText = GetItemText(kReleaseCombo, entry);
        wizard->comboText = "Software Release: " + wizard->softwareReleaseText;
    }
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
    // The summary page's Back returns to this page through returnPage.
    wizard->returnPage = IDD;
    return CInfoRelease::IDD;
}

int CReleaseComboPage::OnWizardBack()
{
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return CChooseReader::IDD;
}
