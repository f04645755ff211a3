/*
 * DIVIDE CODE wizard page: it loads its radio group from the model on first init. On Next it
 * records the chosen field count in the wizard and moves to the first separator page.
 */
#include "symbology/advanced/DivideCodePage.h"

#include "symbology/advanced/AdvFormatWizard.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using P = CDivideCodePage;

constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, " Divide Code ", 7, 7, 256, 90},
    {P::kFirstRadio, Kind::Radio, "Divide Code into 1 Field", 20, 22, 150, 10, ui::style::Group},
    {P::kFirstRadio + 1, Kind::Radio, "Divide Code into 2 Fields", 20, 36, 150, 10},
    {P::kFirstRadio + 2, Kind::Radio, "Divide Code into 3 Fields", 20, 50, 150, 10},
    {P::kFirstRadio + 3, Kind::Radio, "Divide Code into 4 Fields", 20, 64, 150, 10},
    {P::kFirstRadio + 4, Kind::Radio, "Divide Code into 5 Fields", 20, 78, 150, 10},
};

constexpr ui::DialogTemplate kTemplate{P::IDD, "DIVIDE CODE", 270, 140, kControls};

// Passed to the base page as its model page; MATCH CODE passes 1 and FIELDS ORDER passes 4.
constexpr int kModelPage = 2;

} // namespace

const ui::DialogTemplate& CDivideCodePage::Template()
{
    return kTemplate;
}

CDivideCodePage::CDivideCodePage(CAdvFormatWizard& owner) : CAdvFormatPage(kTemplate, owner, kModelPage) {}

bool CDivideCodePage::OnInitDialog()
{
    Exchange(0);
    return true;
}

int CDivideCodePage::OnWizardNext()
{
    const int checked = GetRadio(kFirstRadio, kRadios);
    // A negative result counts as the first radio, so at least 1 field is stored; e.g. index 2,
    // the third radio, gives 3 fields.
    wizard.fieldCount = (checked < 0 ? 0 : checked) + 1;
    return Forward(CAdvFormatWizard::kSeparatorIds[0]);
}
