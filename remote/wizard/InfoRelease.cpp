/*
 * The wizard's summary page. Its template puts a read-only multi-line edit and a "Read
 * Configuration" check box on the page. OnSetActive fills both from the wizard's step texts and
 * identity fields. Finish stores the tick in the wizard and then hands over to the wizard's finish
 * for the chosen connection mode.
 */
#include "remote/wizard/InfoRelease.h"

#include "remote/wizard/InitWizard.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

// Positions and sizes are in dialog units, as kTemplate states.
constexpr ControlSpec kControls[] = {
    {CInfoRelease::kSummaryEdit, ControlKind::Edit, "", 7, 7, 300, 144, style::MultiLine | style::ReadOnly},
    {CInfoRelease::kReadCheck, ControlKind::Check, " Read Configuration", 7, 158, 120, 10},
};

constexpr ui::DialogTemplate kTemplate{CInfoRelease::IDD, "Summary information", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CInfoRelease::Template()
{
    return kTemplate;
}

CInfoRelease::CInfoRelease() : CInitWizardPage(kTemplate) {}

void CInfoRelease::OnSetActive()
{
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return;
    summary.clear();
    // The step texts appear in this fixed order. An empty one is skipped, so no blank paragraph is
    // left; each kept text is followed by a blank line.
    for (const std::string* text : {&wizard->modeText, &wizard->manualText, &wizard->releaseListText,
                                    &wizard->comboText, &wizard->triggerText}) {
        if (!text->empty())
            summary += *text + "\n\n";
    }
    std::string shown;
    // The shown copy turns each "\n" into "\r\n" for the edit, while summary keeps plain "\n" for
    // SummaryText.
    for (char c : summary) {
        if (c == '\n')
            shown += '\r';
        shown += c;
    }
    SetText(kSummaryEdit, shown);
    const int kind = wizard->deviceKind;
    // The tick can be changed only in connection mode 0, and only when the device kind is not 1, 3
    // or 10.
    Enable(kReadCheck, wizard->connectionMode == 0 && kind != 1 && kind != 3 && kind != 10);
}

int CInfoRelease::OnWizardBack()
{
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    const CInitWizard* wizard = Wizard();
    return wizard ? wizard->returnPage : 0;
}

bool CInfoRelease::OnWizardFinish()
{
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return true;
    // The tick is stored before either finish path runs; OnFinish copies it into the document.
    wizard->readConfiguration = GetCheck(kReadCheck) ? 1 : 0;
    // Mode 2 hands over the model loaded from the file; every other mode builds a model through
    // OnFinish.
    if (wizard->connectionMode == 2)
        return wizard->FinishWithFile();
    return wizard->OnFinish();
}
