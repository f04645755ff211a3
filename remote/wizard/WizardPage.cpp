/*
 * Wizard casts the page's sheet to the connection wizard; PostButtons does nothing without a
 * sheet.
 */
#include "remote/wizard/WizardPage.h"

#include "remote/wizard/InitWizard.h"

CInitWizard* CInitWizardPage::Wizard() const
{
    return dynamic_cast<CInitWizard*>(Sheet());
}

void CInitWizardPage::PostButtons(int flags)
{
    if (Sheet())
        Sheet()->PostWizardButtons(flags);
}
