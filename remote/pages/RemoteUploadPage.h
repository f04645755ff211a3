#pragma once

#include "remote/pages/ExchangePage.h"
#include "remote/peer/UploadProgress.h"

#include <functional>
#include <string>

// "Download firmware": sends the chosen firmware file to the remote installation over the peer
// link, with a progress bar in kilobytes.
class CRemoteUploadPage : public CExchangePage, public IUploadProgress {
    Q_OBJECT
public:
    enum { IDD = 371 };
    static const ui::DialogTemplate& Template();
    static constexpr int kProgress = 1728;
    static constexpr int kTimerMs = 1000;

    // Sends a file to the peer: 1 when it went.
    using FileSender = std::function<int(const std::string& path)>;

    CRemoteUploadPage();

    // The document's file transfer by default; a test gives another.
    void SetFileSender(FileSender sender) { sendFile = std::move(sender); }

    // Progress range 0 to size / 1000, position 0.
    void SetUploadSize(long size) override;
    // Progress position sent / 1000.
    void SetUploadPos(long sent) override;

    int GetResult() const { return result; }

protected:
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    void RunExchange() override;

private:
    std::string FilePath() const;

    FileSender sendFile;
    int result = 0;
};
