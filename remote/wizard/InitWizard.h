#pragma once

#include "link/dialogs/CheckSerialPage.h"
#include "link/SerialSettings.h"
#include "ui/qt/PropertySheet.h"

#include <functional>
#include <memory>
#include <string>

class CChooseMode;
class CChooseReader;
class CReleaseListPage;
class CReleaseComboPage;
class CSelectTriggerPage;
class CInfoRelease;
class CChooseFile;
class CChooseLoc;
class CHTTPConfigure;
class CRemoteProp;
class CSummaryRemote;
class CIntranetConfigure;
class CRemoteServerList;
class CReaderModel;
class CReaderSetup;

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

    // Builds a model: device kind, PDF flag, software release, gun release, reader character
    // and the setup the model takes; null for a kind it does not know.
    using ModelFactory = std::function<std::unique_ptr<CReaderModel>(int, int, int, int, int,
                                                                     std::unique_ptr<CReaderSetup>)>;
    // The device factory by default; a test may give another.
    void SetModelFactory(ModelFactory factory) { modelFactory = std::move(factory); }

    // Builds the reader model of modes 0, 1 and 3 and writes the connection back to the
    // document. The document's model is replaced only once the new one exists: false (with
    // a message) when no model can be built, the document then unchanged.
    bool OnFinish();
    // Mode 2: the model loaded on the file page becomes the document's, with the file's
    // folder and path. False when no file was loaded.
    bool FinishWithFile();
    // Mode 4, on the page that ends the remote exchange: the connection mode, the remote
    // settings and the peer's answer go to the document, which builds the model from the answer.
    void FinishRemote();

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

    // Empties the step texts of the summary, so a path left with Back leaves none behind.
    void ClearStepTexts();

    CChooseMode& GetChooseMode() const { return *chooseMode; }
    CCheckSerialPage& GetCheckSerialPage() const { return *checkSerialPage; }
    CChooseReader& GetChooseReader() const { return *chooseReader; }
    CReleaseListPage& GetReleaseListPage() const { return *releaseListPage; }
    CReleaseComboPage& GetReleaseComboPage() const { return *releaseComboPage; }
    CSelectTriggerPage& GetSelectTriggerPage() const { return *selectTriggerPage; }
    CInfoRelease& GetInfoRelease() const { return *infoRelease; }
    CChooseFile& GetChooseFile() const { return *chooseFile; }
    CChooseLoc& GetChooseLoc() const { return *chooseLoc; }
    CHTTPConfigure& GetHTTPConfigure() const { return *httpConfigure; }
    CRemoteProp& GetRemoteProp() const { return *remoteProp; }
    CSummaryRemote& GetSummaryRemote() const { return *summaryRemote; }
    CIntranetConfigure& GetIntranetConfigure() const { return *intranetConfigure; }
    CRemoteServerList& GetRemoteServerList() const { return *remoteServerList; }

    // Cancel puts the document's serial port back as the wizard found it.
    void done(int result) override;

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
    // The model read from the configuration file in mode 2; the document takes it at Finish,
    // so a Cancel after the file page keeps the document's model.
    std::unique_ptr<CReaderModel> loadedModel;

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
    void RestorePort();

    ModelFactory modelFactory;

    std::unique_ptr<CChooseMode> chooseMode;
    std::unique_ptr<CCheckSerialPage> checkSerialPage;
    std::unique_ptr<CChooseReader> chooseReader;
    std::unique_ptr<CReleaseListPage> releaseListPage;
    std::unique_ptr<CReleaseComboPage> releaseComboPage;
    std::unique_ptr<CSelectTriggerPage> selectTriggerPage;
    std::unique_ptr<CInfoRelease> infoRelease;
    std::unique_ptr<CChooseFile> chooseFile;
    std::unique_ptr<CChooseLoc> chooseLoc;
    std::unique_ptr<CHTTPConfigure> httpConfigure;
    std::unique_ptr<CRemoteProp> remoteProp;
    std::unique_ptr<CSummaryRemote> summaryRemote;
    std::unique_ptr<CIntranetConfigure> intranetConfigure;
    std::unique_ptr<CRemoteServerList> remoteServerList;

    // The document's port when the wizard started.
    bool portWasOpen = false;
    SerialSettings portSettings;
};
