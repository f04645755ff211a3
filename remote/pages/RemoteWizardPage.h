#pragma once

#include "remote/wizard/WizardPage.h"
#include "ui/DialogResult.h"

#include <string>

class CWriteRemoteWizard;

// The remote settings of the wizard a shared remote page sits in, as that page reads and
// writes them: the connection wizard's own, or those of the write-to-remote wizard.
struct RemoteFields {
    int* locationKind = nullptr;
    int* advancedSettings = nullptr;
    int* contactIndex = nullptr;
    std::string* serverAddress = nullptr;
    std::string* webServer = nullptr;
    int* returnPage = nullptr;
    // The remote answer (connection wizard) or the result text (write wizard).
    std::string* answer = nullptr;
    // Only the connection wizard keeps where the addresses came from.
    int* fromServerList = nullptr;

    explicit operator bool() const { return locationKind != nullptr; }
};

// A wizard page shared by the connection wizard and the write-to-remote wizard: its flag
// says which one it serves, and with it whose fields it uses.
class CRemoteWizardPage : public CInitWizardPage {
    Q_OBJECT
public:
    using CInitWizardPage::CInitWizardPage;

    // 1 in the connection wizard (reads a remote configuration), 0 in the write-to-remote
    // wizard (sends one).
    int connectionWizard = 1;

protected:
    // Empty when the page is not in the wizard its flag names.
    RemoteFields Fields() const;
    CWriteRemoteWizard* WriteWizard() const;
    // The programming text the write wizard's engine collected; empty elsewhere.
    std::string ProgrammingText() const;
    // The wizard's Cancel, held off while an exchange runs on the page.
    void EnableCancel(bool enable);
};
