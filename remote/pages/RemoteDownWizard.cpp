/*
 * Builds the firmware download wizard. It owns its three pages and adds them in this order: file
 * choice, upload, summary. The file chooser is limited to HEX files.
 */
#include "remote/pages/RemoteDownWizard.h"

#include "remote/pages/RemoteUploadPage.h"
#include "remote/pages/SummaryRemote.h"
#include "remote/wizard/ChooseFile.h"

CRemoteDownWizard::CRemoteDownWizard(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage), chooseFile(std::make_unique<CChooseFile>()),
      uploadPage(std::make_unique<CRemoteUploadPage>()), summary(std::make_unique<CSummaryRemote>())
{
    chooseFile->SetFileOnly(1);
    chooseFile->SetExtension("HEX");
    // Makes the summary report a sent file instead of reading the remote fields.
    summary->firmwareMode = 1;
    AddPage(chooseFile.get());
    AddPage(uploadPage.get());
    AddPage(summary.get());
}

CRemoteDownWizard::~CRemoteDownWizard() = default;
