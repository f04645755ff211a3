// The transfer engine's operations that open a wizard or dialog, through the installed windows.
#include "link/ConfigTransfer.h"

#include "link/TransferWindows.h"

int CConfigTransfer::RunWriteWizard()
{
    SetMode(TransferMode::WriteWizard, 0);
    ITransferWindows* windows = GetTransferWindows();
    return windows ? windows->RunWriteWizard(*this) : 0;
}

int CConfigTransfer::WriteToRemote()
{
    if (CollectRemoteText() != 1)
        return 0;
    ITransferWindows* windows = GetTransferWindows();
    return windows ? windows->RunRemoteWriteWizard(*this) : 0;
}

int CConfigTransfer::SynchronizeDevice()
{
    ITransferWindows* windows = GetTransferWindows();
    return windows ? windows->RunSynchronizeDialog() : 0;
}
