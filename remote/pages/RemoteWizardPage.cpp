/*
 * Gives a shared remote page its view of the settings. Fields picks the wizard by the
 * connectionWizard flag and returns pointers into that wizard's members. The result is empty
 * (locationKind null) when the sheet is not that wizard type. The pointers are only good while
 * that wizard exists.
 */
#include "remote/pages/RemoteWizardPage.h"

#include "link/ConfigTransfer.h"
#include "link/dialogs/WriteRemoteWizard.h"
#include "remote/wizard/InitWizard.h"

#include <QPushButton>

RemoteFields CRemoteWizardPage::Fields() const
{
    RemoteFields fields;
    if (connectionWizard) {
        if (CInitWizard* wizard = Wizard()) {
            fields.locationKind = &wizard->locationKind;
            fields.advancedSettings = &wizard->advancedSettings;
            fields.contactIndex = &wizard->contactIndex;
            fields.serverAddress = &wizard->serverAddress;
            fields.webServer = &wizard->webServer;
            fields.returnPage = &wizard->returnPage;
            fields.answer = &wizard->remoteAnswer;
            fields.fromServerList = &wizard->fromServerList;
        }
    } else if (CWriteRemoteWizard* wizard = WriteWizard()) {
        fields.locationKind = &wizard->locationKind;
        fields.advancedSettings = &wizard->advancedSettings;
        fields.contactIndex = &wizard->contactIndex;
        fields.serverAddress = &wizard->serverAddress;
        fields.webServer = &wizard->webServer;
        fields.returnPage = &wizard->returnPage;
        // In the write wizard, answer points at the result text and fromServerList stays null.
        fields.answer = &wizard->resultText;
    }
    return fields;
}

CWriteRemoteWizard* CRemoteWizardPage::WriteWizard() const
{
    return dynamic_cast<CWriteRemoteWizard*>(Sheet());
}

std::string CRemoteWizardPage::ProgrammingText() const
{
    CWriteRemoteWizard* wizard = WriteWizard();
    // Empty outside the write wizard or when it has no transfer engine.
    return wizard && wizard->GetTransfer() ? wizard->GetTransfer()->GetRemoteText() : std::string();
}

void CRemoteWizardPage::EnableCancel(bool enable)
{
    // Nothing happens when there is no sheet or it has no Cancel button.
    if (Sheet())
        if (QPushButton* cancel = Sheet()->Button(ui::IDCANCEL))
            cancel->setEnabled(enable);
}
