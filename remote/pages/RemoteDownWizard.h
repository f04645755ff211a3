#pragma once

#include "ui/qt/PropertySheet.h"

#include <memory>
#include <string>

class CChooseFile;
class CRemoteUploadPage;
class CSummaryRemote;

// "Remote Download wizard": chooses a firmware file, sends it to the listening installation
// over the peer link, and reports it.
class CRemoteDownWizard : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    CRemoteDownWizard(const std::string& caption, QWidget* parent, int firstPage);
    ~CRemoteDownWizard() override;

    CChooseFile& GetChooseFile() const { return *chooseFile; }
    CRemoteUploadPage& GetUploadPage() const { return *uploadPage; }
    CSummaryRemote& GetSummary() const { return *summary; }

    // The file chosen on the first page.
    std::string filePath;

private:
    std::unique_ptr<CChooseFile> chooseFile;
    std::unique_ptr<CRemoteUploadPage> uploadPage;
    std::unique_ptr<CSummaryRemote> summary;
};
