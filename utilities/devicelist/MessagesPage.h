#pragma once

#include "ui/qt/PropertyPage.h"
#include "utilities/devicelist/WizardFlow.h"

// The messages page of the device-list wizard: the welcome, each intermediate result with
// its question, and the final report, by the wizard status.
class CppMessagesDlg : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    enum { IDD = 131 };
    static const ui::DialogTemplate& Template();
    static constexpr int kQuestion = 1002;
    static constexpr int kTitle = 1004;
    static constexpr int kUpperPicture = 1005;
    static constexpr int kLowerPicture = 1006;
    static constexpr int kWarningIcon = 1007;
    static constexpr int kQuestionIcon = 1008;
    static constexpr int kDeviceIcon = 1010;
    static constexpr int kGunIcon = 1011;
    static constexpr int kHidden = 1012;
    static constexpr int kInformationIcon = 2169;
    static constexpr int kText = 2170;

    explicit CppMessagesDlg(QWidget* parent = nullptr);

    // Shows the content of the wizard's status (also when the page stays after Next).
    void ShowStatus();
    // Fills a page of this table with a content: texts, question, pictures and icons.
    static void Present(ui::qt::ControlTable& page, const wizardflow::MessageContent& content);

protected:
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
};
