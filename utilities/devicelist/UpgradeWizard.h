#pragma once

#include "ui/qt/PropertySheet.h"
#include "utilities/devicelist/DeviceIdentifier.h"

#include <functional>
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

    // Runs a query of the device (seconds: it ends only after the line has been silent) on a
    // worker while the window stays live: a busy cursor, every wizard button disabled, a
    // close request refused. Returns what the query returned.
    int RunQuery(const std::function<int()>& query);
    bool IsQuerying() const { return querying; }

    // Escape and the close box: refused while a query runs (it holds the identifier).
    void reject() override;

    CppSelectPort& SelectPort() const { return *selectPort; }
    CppMessagesDlg& Messages() const { return *messages; }
    CppChooseReader& ChooseReader() const { return *chooseReader; }

private:
    bool querying = false;
    // Deleted before the sheet's window.
    std::unique_ptr<CppSelectPort> selectPort;
    std::unique_ptr<CppMessagesDlg> messages;
    std::unique_ptr<CppChooseReader> chooseReader;
};

// The wizard a page belongs to; null outside one.
CpsUpgradeWizard* UpgradeWizardOf(const ui::qt::PropertyPage& page);
