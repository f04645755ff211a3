// The transfer engine's windows as this program's dialogs.
#include "link/dialogs/TransferDialogs.h"

#include "link/ConfigTransfer.h"
#include "link/TransferWindows.h"
#include "link/dialogs/SyncDeviceDlg.h"
#include "link/dialogs/WaitDlg.h"
#include "link/dialogs/WriteCfgWizard.h"
#include "link/dialogs/WriteRemoteWizard.h"

namespace {

constexpr const char* kWizardCaption = "Write Configuration Wizard ...";

// Each method creates its window on the stack, runs it modally and maps its end code to 1 or 0 for
// the engine.
class TransferDialogs final : public ITransferWindows {
public:
    int RunWriteWizard(CConfigTransfer& transfer) override
    {
        CWriteCfgWizard wizard(kWizardCaption, nullptr, 0);
        wizard.SetWizardMode();
        wizard.SetTransfer(&transfer);
        // Any end other than Cancel counts as success.
        return wizard.DoModal() == ui::IDCANCEL ? 0 : 1;
    }

    int RunRemoteWriteWizard(CConfigTransfer& transfer) override
    {
        CWriteRemoteWizard wizard(kWizardCaption, nullptr, 0);
        // Without its pages the wizard could send nothing.
        if (wizard.PageCount() == 0)
            return 0;
        wizard.SetWizardMode();
        wizard.SetTransfer(&transfer);
        return wizard.DoModal() == ui::IDCANCEL ? 0 : 1;
    }

    // Only OK counts as success; Cancel and the dialog's other exits give 0.
    int RunSynchronizeDialog() override
    {
        CSyncDeviceDlg dialog(nullptr);
        return dialog.DoModal() == ui::IDOK ? 1 : 0;
    }

    // Gives a silent object when no QApplication exists.
    std::unique_ptr<IWaitProgress> CreateWaitProgress(int kind) override { return CreateWaitDialogProgress(kind); }
};

} // namespace

void InstallTransferDialogs()
{
    // A function-local static, so the pointer handed to SetTransferWindows stays valid until
    // program exit, and calling this again installs the same object.
    static TransferDialogs dialogs;
    SetTransferWindows(&dialogs);
}
