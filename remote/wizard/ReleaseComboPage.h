#pragma once

#include "remote/wizard/WizardPage.h"

#include <vector>

// "Select software release" as a drop-down list: in the sheet as its fifth page, though no
// page leads to it.
class CReleaseComboPage : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 196 };
    static const ui::DialogTemplate& Template();
    static constexpr int kReleaseCombo = 2064;

    CReleaseComboPage();

protected:
    void OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    // The release of each entry of the list, while the page is shown.
    std::vector<int> releases;
};
