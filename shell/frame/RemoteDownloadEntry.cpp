/*
 * Runs the remote download wizard modally over parent in wizard mode and returns once it closes.
 */
#include "shell/frame/RemoteDownloadEntry.h"

#include "remote/pages/RemoteDownWizard.h"

void RunRemoteDownloadWizard(QWidget* parent)
{
    CRemoteDownWizard wizard("Remote Download wizard", parent, 0);
    wizard.SetWizardMode();
    wizard.DoModal();
}
