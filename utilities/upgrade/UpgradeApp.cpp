/*
 * Shows the upgrade dialog modally and returns the code it ended with.
 */
#include "utilities/upgrade/UpgradeApp.h"

#include "utilities/upgrade/UpgradeDlg.h"

int CUpgradeApp::InitInstance()
{
    CUpgradeDlg dialog;
    return dialog.DoModal();
}
