/*
 * Shows the final wizard page: a read-only multi-line text with the write's status line followed
 * by the commands that were sent. On activation, the page takes both texts from its sheet when
 * that sheet is a CWriteCfgWizard. Going back returns to the serial-check page.
 */
#include "link/dialogs/SerialStringPage.h"

#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/WriteCfgWizard.h"
#include "ui/qt/PropertySheet.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

constexpr ControlSpec kControls[] = {
    {CSerialStringPage::kTextEdit, ControlKind::Edit, "", 7, 7, 303, 129,
     style::ReadOnly | style::MultiLine},
};

constexpr ui::DialogTemplate kTemplate{CSerialStringPage::IDD, "String sent through serial port", 317, 143, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CSerialStringPage::Template()
{
    return kTemplate;
}

CSerialStringPage::CSerialStringPage() : PropertyPage(kTemplate) {}

// When the sheet is some other kind, the text from the last activation, or an empty text, is shown
// again.
void CSerialStringPage::OnSetActive()
{
    if (auto* wizard = dynamic_cast<CWriteCfgWizard*>(Sheet()))
        text = wizard->statusText + "\n" + wizard->resultText;
    SetText(kTextEdit, text);
}

// The return value is the dialog id of the page to show. The buttons are reset to Back and Next,
// as after a failed write, so the write can be run again.
int CSerialStringPage::OnWizardBack()
{
    if (Sheet())
        Sheet()->SetWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    // Back to the serial page.
    return CCheckSerialPage::IDD;
}
