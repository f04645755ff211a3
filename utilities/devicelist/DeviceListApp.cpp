/*
 * Runs the device-list wizard modally and returns its result.
 */
#include "utilities/devicelist/DeviceListApp.h"

#include "utilities/devicelist/UpgradeWizard.h"

int CDeviceListApp::InitInstance()
{
    CpsUpgradeWizard wizard;
    return wizard.DoModal();
}
