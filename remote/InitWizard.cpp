#include "remote/InitWizard.h"

#include "model/DeviceDatabase.h"
#include "model/TVCConfigDoc.h"

CInitWizard::CInitWizard(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage), parentWindow(parent), checkSerialPage(std::make_unique<CCheckSerialPage>())
{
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
    AddPage(checkSerialPage.get());
}

CInitWizard::~CInitWizard() = default;

void CInitWizard::ClearFoundTexts()
{
    deviceName.clear();
    gunDeviceName.clear();
    softwareReleaseText.clear();
    gunReleaseText.clear();
    foundSummary.clear();
}

void CInitWizard::ShowTriggerPage()
{
    const int index = PageIndexById(kTriggerPageId);
    if (index >= 0)
        SetActivePage(index);
}

void CInitWizard::SetFoundDevice(const std::string& answer, const std::string& gun, const std::string& name)
{
    deviceName = name;
    deviceKind = GetDeviceKind(name);
    readerCharacter = GetDeviceType(name);
    softwareRelease = GetDeviceRelease(answer);
    softwareReleaseText = GetDeviceReleaseText(answer);
    identityAnswer = answer;
    const int trigger = GetDeviceTrigger(name);
    cradleFlag = trigger == 3;
    chargerFlag = trigger == 4;
    readerTechnology = GetDeviceCCD(name);
    pdfFlag = GetDevicePDF(name);

    foundSummary += "Device found \n\n";
    foundSummary += "Device name : " + deviceName + "\nSoftware Release: " + softwareReleaseText + "\n";
    gunPresent = 0;

    if ((cradleFlag || chargerFlag) && !gun.empty()) {
        gunReleaseText.clear();
        gunDeviceName.clear();
        gunAnswer = gun;
        gunDeviceName = GetDeviceDisplayName(gun);
        if (!gunDeviceName.empty()) {
            gunDeviceKind = GetDeviceKind(gunDeviceName);
            gunReleaseText = GetDeviceReleaseText(gun);
            // For a cradle or charger these describe the gun, not the base.
            pdfFlag = GetDevicePDF(gunDeviceName);
            readerTechnology = GetDeviceCCD(gunDeviceName);
            foundSummary += "\n\nThe Gun on the Cradle is : " + gunDeviceName + "\nSoftware Release : " + gunReleaseText;
            gunPresent = 1;
        }
    }
}
