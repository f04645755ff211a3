/*
 * Holds the device identity and remote settings that the wizard's pages share. The constructor
 * copies the remote settings from the global document when one exists and adds the serial-check
 * page, which it owns. SetFoundDevice seeds a FoundDevice lookup with the current gun fields,
 * copies its results back and appends its summary.
 */
#include "remote/InitWizard.h"

#include "model/FoundDevice.h"
#include "model/TVCConfigDoc.h"

CInitWizard::CInitWizard(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage), parentWindow(parent), checkSerialPage(std::make_unique<CCheckSerialPage>())
{
    // Without a document the fields keep their declared initial values, such as contactIndex -1.
    if (g_pDocument) {
        connectionMode = g_pDocument->connectionMode;
        locationKind = g_pDocument->locationKind;
        contactIndex = g_pDocument->contactIndex;
        advancedSettings = g_pDocument->advancedSettings;
        serverAddress = g_pDocument->serverAddress;
        webServer = g_pDocument->webServer;
        fromServerList = g_pDocument->fromServerList;
        manualListIndex = g_pDocument->manualListIndex;
    }
    // The serial page serves this wizard (and reads its fields).
    checkSerialPage->wizardMode = 1;
    // The page stays owned by checkSerialPage; the sheet is given only its address.
    AddPage(checkSerialPage.get());
}

CInitWizard::~CInitWizard() = default;

void CInitWizard::ClearFoundTexts()
{
    // Only the texts are cleared; kinds, flags and answers keep their values.
    deviceName.clear();
    gunDeviceName.clear();
    softwareReleaseText.clear();
    gunReleaseText.clear();
    foundSummary.clear();
}

void CInitWizard::ShowTriggerPage()
{
    const int index = PageIndexById(kTriggerPageId);
    // An unknown page id gives a negative index, and the active page is left as it is.
    if (index >= 0)
        SetActivePage(index);
}

void CInitWizard::SetFoundDevice(const std::string& answer, const std::string& gun, const std::string& name)
{
    FoundDevice found;
    // The gun fields keep what they held when the device carries no gun the database knows.
    found.gunAnswer = gunAnswer;
    found.gunDeviceName = gunDeviceName;
    found.gunDeviceKind = gunDeviceKind;
    found.gunReleaseText = gunReleaseText;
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
    // Appended, not assigned: each call adds one device to the summary until EmptySummary or
    // ClearFoundTexts empties it.
    foundSummary += found.SummaryText();
}
