#pragma once

#include "platform/Installed.h"

#include <memory>

class CConfigTransfer;
class IWaitProgress;

// The windows the transfer engine opens for the user: the write wizard, the remote write
// wizard, the "Synchronize ..." dialog and the wait feedback of a configuration query. The
// window layer installs its own once (InstallTransferWindows of link/dialogs); without them a
// wizard or the dialog counts as cancelled and a query waits without feedback.
class ITransferWindows {
public:
    virtual ~ITransferWindows() = default;
    // The write wizard on the engine: 0 when the user cancelled it, else 1.
    virtual int RunWriteWizard(CConfigTransfer& transfer) = 0;
    // The remote write wizard on the engine's remote text: 0 when cancelled or without pages,
    // else 1.
    virtual int RunRemoteWriteWizard(CConfigTransfer& transfer) = 0;
    // The "Synchronize ..." dialog: 1 when it ended with OK.
    virtual int RunSynchronizeDialog() = 0;
    // Wait feedback of a kind of WaitProgress.h, shown and ready.
    virtual std::unique_ptr<IWaitProgress> CreateWaitProgress(int kind) = 0;
};

// The installed windows, or null.
inline ITransferWindows* GetTransferWindows() { return platform::Installed<ITransferWindows>::Get(); }
inline void SetTransferWindows(ITransferWindows* windows) { platform::Installed<ITransferWindows>::Set(windows); }
