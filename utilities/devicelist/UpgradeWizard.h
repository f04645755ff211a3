#pragma once

#include "ui/qt/PropertySheet.h"
#include "utilities/devicelist/DeviceIdentifier.h"

#include <memory>

class CppChooseReader;
class CppMessagesDlg;
class CppSelectPort;

// "Quendrix Device List Upgrade Wizard": the serial page, the messages page (shown first)
// and the compatible-device page, moved between by the wizard status (WizardFlow.h).
class CpsUpgradeWizard : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    explicit CpsUpgradeWizard(QWidget* parent = nullptr);
    ~CpsUpgradeWizard() override;

    int status = 0;
    CDeviceIdentifier identifier;

    CppSelectPort& SelectPort() const { return *selectPort; }
    CppMessagesDlg& Messages() const { return *messages; }
    CppChooseReader& ChooseReader() const { return *chooseReader; }

private:
    // Deleted before the sheet's window.
    std::unique_ptr<CppSelectPort> selectPort;
    std::unique_ptr<CppMessagesDlg> messages;
    std::unique_ptr<CppChooseReader> chooseReader;
};

// The wizard a page belongs to; null outside one.
CpsUpgradeWizard* UpgradeWizardOf(const ui::qt::PropertyPage& page);
