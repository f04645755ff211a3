#pragma once

#include "remote/pages/RemoteWizardPage.h"

#include <string>

// "SUMMARY INFO": what the remote exchange came to. In the connection wizard its Finish stores
// the remote settings in the document; in the firmware download wizard it reports the file sent.
class CSummaryRemote : public CRemoteWizardPage {
    Q_OBJECT
public:
    enum { IDD = 307 };
    static const ui::DialogTemplate& Template();
    static constexpr int kSummaryEdit = 1540;

    CSummaryRemote();

    // 1 in the firmware download wizard.
    int firmwareMode = 0;

    // The text as composed, lines ending in "\n".
    const std::string& SummaryText() const { return summary; }

protected:
    void OnSetActive() override;
    bool OnWizardFinish() override;

private:
    std::string summary;
};
