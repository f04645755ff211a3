// The transfer engine's operations that run a wizard or dialog.
#include "link/ConfigTransfer.h"

#include "link/dialogs/SyncDeviceDlg.h"
#include "link/dialogs/WriteCfgWizard.h"
#include "link/dialogs/WriteRemoteWizard.h"

namespace {

constexpr const char* kWizardCaption = "Write Configuration Wizard ...";

} // namespace

int CConfigTransfer::RunWriteWizard()
{
    SetMode(TransferMode::WriteWizard, 0);
    CWriteCfgWizard wizard(kWizardCaption, nullptr, 0);
    wizard.SetWizardMode();
    wizard.SetTransfer(this);
    return wizard.DoModal() == ui::IDCANCEL ? 0 : 1;
}

int CConfigTransfer::WriteToRemote()
{
    if (CollectRemoteText() != 1)
        return 0;
    CWriteRemoteWizard wizard(kWizardCaption, nullptr, 0);
    // Without its pages the wizard could send nothing.
    if (wizard.PageCount() == 0)
        return 0;
    wizard.SetWizardMode();
    wizard.SetTransfer(this);
    return wizard.DoModal() == ui::IDCANCEL ? 0 : 1;
}

int CConfigTransfer::SynchronizeDevice()
{
    CSyncDeviceDlg dialog(nullptr);
    return dialog.DoModal() == ui::IDOK ? 1 : 0;
}
