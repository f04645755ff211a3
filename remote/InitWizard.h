#pragma once

#include "link/CheckSerialPage.h"
#include "ui/qt/PropertySheet.h"

#include <memory>
#include <string>

// The "Devices connection wizard": every connection starts here. It collects the identity
// of the device found on a serial port (or chosen by hand) and the remote settings, and
// at the end builds the reader model. Its pages are separate classes that read and write
// the fields below through the wizard.
class CInitWizard : public ui::qt::PropertySheet, public IDetectionWizard {
    Q_OBJECT
public:
    // Dialog id of the trigger page, where the wizard goes once a reader was identified.
    static constexpr int kTriggerPageId = 225;
    static constexpr int kTriggerPageIndex = 5;

    CInitWizard(const std::string& caption, QWidget* parent, int firstPage);
    ~CInitWizard() override;

    // Fills the identity fields of the device from "Devices.cfg" and appends it to the
    // found-device summary; for a cradle or charger with a gun answer also the gun.
    void SetFoundDevice(const std::string& answer, const std::string& gunAnswer,
                        const std::string& deviceName) override;

    // What the serial page reads and writes.
    int GetConnectionMode() const override { return connectionMode; }
    void SetModeText(const std::string& text) override { modeText = text; }
    void SetCradleFlag(int cradle) override { cradleFlag = cradle; }
    void SetChargerFlag(int charger) override { chargerFlag = charger; }
    void ClearFoundTexts() override;
    void EmptySummary() override { foundSummary.clear(); }
    void SetDeviceName(const std::string& name) override { deviceName = name; }
    void SetReturnPage(int dialogId) override { returnPage = dialogId; }
    void ShowTriggerPage() override;

    CCheckSerialPage& GetCheckSerialPage() const { return *checkSerialPage; }

    QWidget* parentWindow;

    // Identity of the device.
    int deviceKind = 0;
    int readerCharacter = 0;
    int readerTechnology = 0;
    int triggerPresent = 0;
    int softwareRelease = 0;
    int pdfFlag = 0;
    std::string identityAnswer;
    std::string softwareReleaseText;
    std::string deviceName;

    int cradleFlag = 0;
    int chargerFlag = 0;
    int gunPresent = 0;

    // The gun on a cradle or charger.
    int gunDeviceKind = 0;
    std::string gunAnswer;
    std::string gunReleaseText;
    std::string gunDeviceName;

    int listening = 0;
    int manualListIndex = 0;
    int connectionMode = 0;
    int readConfiguration = 0;

    // Remote settings, from the document's.
    int locationKind = 0;
    int advancedSettings = 0;
    int contactIndex = -1;
    std::string serverAddress;
    std::string webServer;
    int fromServerList = 0;
    std::string remoteAnswer;

    std::string configurationFolder;
    std::string configurationPath;

    // Dialog id of the page the next page's Back returns to.
    int returnPage = -1;

    // Texts of the summary page.
    std::string foundSummary;
    std::string modeText;
    std::string manualText;
    std::string releaseListText;
    std::string comboText;
    std::string triggerText;

private:
    std::unique_ptr<CCheckSerialPage> checkSerialPage;
};
