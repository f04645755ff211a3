#pragma once

#include "remote/wizard/WizardPage.h"

namespace ui::qt {
class ListView;
}

// "Select software release": the identity answers of the chosen device, one row each.
class CReleaseListPage : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 197 };
    static const ui::DialogTemplate& Template();
    static constexpr int kReleaseList = 2217;

    CReleaseListPage();
    ui::qt::ListView& List() const;

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
};
