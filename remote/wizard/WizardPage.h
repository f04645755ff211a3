#pragma once

#include "ui/qt/PropertyPage.h"

class CInitWizard;

// A page of the connection wizard: reaches the wizard's fields through its sheet and sets
// the wizard's buttons after the handler now running has returned.
class CInitWizardPage : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    using PropertyPage::PropertyPage;

protected:
    // The connection wizard the page sits in; null in any other sheet.
    CInitWizard* Wizard() const;
    void PostButtons(int flags);
};
