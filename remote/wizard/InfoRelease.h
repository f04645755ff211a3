/*
 * Declares the summary page: its dialog and control ids for the template, and the summary text
 * rebuilt on each activation, readable through SummaryText with "\n" line ends.
 */
#pragma once

#include "remote/wizard/WizardPage.h"

#include <string>

// "Summary information": what the wizard collected, and Finish.
class CInfoRelease : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 247 };
    static const ui::DialogTemplate& Template();
    static constexpr int kSummaryEdit = 2057;
    static constexpr int kReadCheck = 1604;

    CInfoRelease();

    const std::string& SummaryText() const { return summary; }

protected:
    void OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

private:
    std::string summary;
};
