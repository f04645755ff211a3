#pragma once

#include "ui/qt/PropertySheet.h"

#include <memory>
#include <string>

class CCheckSerialPage;
class CConfigTransfer;
class CSerialStringPage;
class IProgressBar;
class IStatusText;

// "Write Configuration Wizard ...": the serial-connection page runs the write (on a window
// timer, so the page is drawn first) and the string page shows the outcome and the commands.
class CWriteCfgWizard : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    CWriteCfgWizard(const std::string& caption, QWidget* parent, int firstPage);
    ~CWriteCfgWizard() override;

    CWriteCfgWizard& SetTransfer(CConfigTransfer* engine);
    CConfigTransfer* GetTransfer() const { return transfer; }

    // The write with the page's windows; composes the result text. The write's result.
    int RunWrite(IProgressBar* progress, IStatusText* status);

    // The serial page's write step, once its timer fired after Next: runs the write, then
    // either moves to the string page (Back and Finish) or stays with Back and Next to try
    // again, the failure shown in the page's status text; Cancel enabled again.
    int RunWriteStep(IProgressBar* progress, IStatusText* status);

    CCheckSerialPage& SerialPage() const { return *serialPage; }
    CSerialStringPage& StringPage() const { return *stringPage; }

    std::string statusText;
    std::string resultText;
    int writeResult = 0;

private:
    void OnWriteTimer(CCheckSerialPage& page);

    CConfigTransfer* transfer = nullptr;
    // Deleted before the sheet's window.
    std::unique_ptr<CCheckSerialPage> serialPage;
    std::unique_ptr<CSerialStringPage> stringPage;
};
