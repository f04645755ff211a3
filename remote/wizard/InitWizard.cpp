/*
 * Builds the connection wizard and holds the state its pages share. The constructor copies the
 * document's connection and remote settings, records the serial port's state, sets the default
 * model factory and adds the fourteen pages in a fixed order. Pages then read and write the public
 * fields, and SetFoundDevice fills the identity from a detection. At the end, one of OnFinish,
 * FinishWithFile or FinishRemote writes the result to the document, and a Cancel passes through
 * done, which puts the port back.
 */
#include "remote/wizard/InitWizard.h"

#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/FoundDevice.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/HTTPConfigure.h"
#include "remote/pages/IntranetConfigure.h"
#include "remote/pages/RemoteProp.h"
#include "remote/pages/RemoteServerList.h"
#include "remote/pages/SummaryRemote.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/ReleaseComboPage.h"
#include "remote/wizard/ReleaseListPage.h"
#include "remote/wizard/SelectTriggerPage.h"

CInitWizard::CInitWizard(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage), parentWindow(parent), chooseMode(std::make_unique<CChooseMode>()),
      checkSerialPage(std::make_unique<CCheckSerialPage>()), chooseReader(std::make_unique<CChooseReader>()),
      releaseListPage(std::make_unique<CReleaseListPage>()), releaseComboPage(std::make_unique<CReleaseComboPage>()),
      selectTriggerPage(std::make_unique<CSelectTriggerPage>()), infoRelease(std::make_unique<CInfoRelease>()),
      chooseFile(std::make_unique<CChooseFile>()), chooseLoc(std::make_unique<CChooseLoc>()),
      httpConfigure(std::make_unique<CHTTPConfigure>()), remoteProp(std::make_unique<CRemoteProp>()),
      summaryRemote(std::make_unique<CSummaryRemote>()), intranetConfigure(std::make_unique<CIntranetConfigure>()),
      remoteServerList(std::make_unique<CRemoteServerList>())
{
    // Without a document the fields keep their declared defaults, such as contactIndex -1, and
    // portWasOpen stays false.
    if (g_pDocument) {
        connectionMode = g_pDocument->connectionMode;
        locationKind = g_pDocument->locationKind;
        contactIndex = g_pDocument->contactIndex;
        advancedSettings = g_pDocument->advancedSettings;
        serverAddress = g_pDocument->serverAddress;
        webServer = g_pDocument->webServer;
        fromServerList = g_pDocument->fromServerList;
        manualListIndex = g_pDocument->manualListIndex;
        // The port's state and settings at start are what RestorePort compares against at Cancel.
        portWasOpen = g_pDocument->serialPort.IsOpen() != 0;
        portSettings = g_pDocument->serialPort.GetSettings();
    }
    modelFactory = [](int kind, int pdf, int release, int gunRelease, int character,
                      std::unique_ptr<CReaderSetup> setup) {
        // A negative kind from an odd database entry names no type the factory knows.
        return kind < 0 ? nullptr
                        : CreateReaderModel(static_cast<unsigned>(kind), pdf, release, gunRelease, character,
                                            std::move(setup));
    };
    // The serial page serves this wizard (and reads its fields).
    checkSerialPage->wizardMode = 1;
    // The sheet's page indexes: the serial page finds the trigger page as index 5.
    AddPage(chooseMode.get());
    AddPage(checkSerialPage.get());
    AddPage(chooseReader.get());
    AddPage(releaseListPage.get());
    AddPage(releaseComboPage.get());
    // Counting chooseMode as 0, this is index 5, the value kTriggerPageIndex holds; adding a page
    // above it would move it.
    AddPage(selectTriggerPage.get());
    AddPage(infoRelease.get());
    AddPage(chooseFile.get());
    AddPage(chooseLoc.get());
    AddPage(httpConfigure.get());
    AddPage(remoteProp.get());
    AddPage(summaryRemote.get());
    AddPage(intranetConfigure.get());
    AddPage(remoteServerList.get());
}

// The destructor is defined here, where the page classes are complete, because destroying the
// unique_ptr members needs their full types.
CInitWizard::~CInitWizard() = default;

void CInitWizard::ClearFoundTexts()
{
    // Only names, release texts and the summary are cleared; numeric identity fields such as
    // deviceKind keep their values until the next SetFoundDevice.
    deviceName.clear();
    gunDeviceName.clear();
    softwareReleaseText.clear();
    gunReleaseText.clear();
    foundSummary.clear();
}

void CInitWizard::ClearStepTexts()
{
    modeText.clear();
    manualText.clear();
    releaseListText.clear();
    comboText.clear();
    triggerText.clear();
}

void CInitWizard::ShowTriggerPage()
{
    // The page is found by dialog id rather than by a fixed index; if no page has that id, the
    // index is negative and the active page stays.
    const int index = PageIndexById(kTriggerPageId);
    if (index >= 0)
        SetActivePage(index);
}

void CInitWizard::SetFoundDevice(const std::string& answer, const std::string& gun, const std::string& name)
{
    // A gun of an earlier pass (Back to the serial page, a new scan) does not stay with this
    // device: the gun fields start empty.
    FoundDevice found;
    found.Find(answer, gun, name);

    deviceName = found.deviceName;
    deviceKind = found.deviceKind;
    readerCharacter = found.readerCharacter;
    softwareRelease = found.softwareRelease;
    softwareReleaseText = found.softwareReleaseText;
    identityAnswer = found.identityAnswer;
    cradleFlag = found.cradleFlag;
    chargerFlag = found.chargerFlag;
    readerTechnology = found.readerTechnology;
    pdfFlag = found.pdfFlag;
    gunPresent = found.gunPresent;
    gunAnswer = found.gunAnswer;
    gunDeviceName = found.gunDeviceName;
    gunDeviceKind = found.gunDeviceKind;
    gunReleaseText = found.gunReleaseText;
    // The summary is appended to while the identity fields are overwritten, so after two
    // detections the fields hold the last device and the summary lists both, until EmptySummary or
    // ClearFoundTexts.
    foundSummary += found.SummaryText();
}

bool CInitWizard::FinishWithFile()
{
    // With no loaded model it returns false and leaves the document untouched.
    if (!g_pDocument || !loadedModel)
        return false;
    // Ownership moves to the document, leaving loadedModel empty, so a second call returns false.
    g_pDocument->SetMainModel(std::move(loadedModel));
    g_pDocument->connectionMode = 2;
    g_pDocument->serialPort.Close();
    g_pDocument->lastOpenFolder = configurationFolder;
    g_pDocument->configurationPath = configurationPath;
    return true;
}

void CInitWizard::FinishRemote()
{
    if (!g_pDocument)
        return;
    // Only the remote settings and the answer are written; the document's model is not touched
    // here.
    g_pDocument->connectionMode = connectionMode;
    g_pDocument->locationKind = locationKind;
    g_pDocument->advancedSettings = advancedSettings;
    g_pDocument->serverAddress = serverAddress;
    g_pDocument->webServer = webServer;
    g_pDocument->fromServerList = fromServerList;
    g_pDocument->remoteAnswer = remoteAnswer;
}

void CInitWizard::done(int result)
{
    // Only Cancel restores the port; any other result keeps whatever port state the flow left.
    if (result == ui::IDCANCEL)
        RestorePort();
    PropertySheet::done(result);
}

void CInitWizard::RestorePort()
{
    if (!g_pDocument)
        return;
    CSerialPort& port = g_pDocument->serialPort;
    const bool open = port.IsOpen() != 0;
    // Nothing is done when the open state matches the start and, if the port is open, its settings
    // match too.
    if (open == portWasOpen && (!open || port.GetSettings() == portSettings))
        return;
    // Open at start with settings A and now open at B: close, then reopen with A. Closed at start
    // and now open: close only. Open at start and now closed: reopen only.
    if (open)
        port.Close();
    if (portWasOpen)
        port.Reopen(portSettings);
}
