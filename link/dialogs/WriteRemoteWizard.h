#pragma once

#include "ui/qt/PropertySheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CConfigTransfer;

namespace ui::qt {
class PropertyPage;
}

// The wizard that sends a collected configuration to a remote installation. Its five pages
// (location, properties, summary, web and intranet sending) belong to the remote services,
// which hand them over through the page factory, each in its send mode; the pages reach the
// engine's remote text through the sheet.
class CWriteRemoteWizard : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    using Pages = std::vector<std::unique_ptr<ui::qt::PropertyPage>>;
    using PageFactory = std::function<Pages()>;
    // Installs the factory of the send pages and returns the one before.
    static PageFactory SetPageFactory(PageFactory factory);

    // Copies the document's remote settings and adds the pages.
    CWriteRemoteWizard(const std::string& caption, QWidget* parent, int firstPage);
    ~CWriteRemoteWizard() override;

    CWriteRemoteWizard& SetTransfer(CConfigTransfer* engine);
    CConfigTransfer* GetTransfer() const { return transfer; }

    int advancedSettings = 0;
    int contactIndex = -1;
    int locationKind = 0;
    // The web page's answer to the send; empty until then.
    std::string resultText;
    std::string serverAddress;
    std::string webServer;
    // Dialog id of the page the sending pages' Back returns to.
    int returnPage = -1;

private:
    CConfigTransfer* transfer = nullptr;
    // Deleted before the sheet's window.
    Pages pages;
};
