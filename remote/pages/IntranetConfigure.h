#pragma once

#include "remote/pages/ExchangePage.h"

#include <string>

class IPeerRequests;

// "PEER-TO-PEER CONFIGURING ....": reads the remote configuration (connection wizard) or sends
// the collected programming commands (write wizard) over the direct peer link, port 4250.
class CIntranetConfigure : public CExchangePage {
    Q_OBJECT
public:
    enum { IDD = 320 };
    static const ui::DialogTemplate& Template();
    static constexpr int kTimerMs = 2000;
    static constexpr int kPeerPort = 4250;

    CIntranetConfigure();

    // The document's peer link by default; a test gives another.
    void SetPeerRequests(IPeerRequests& requests) { peer = &requests; }
    int GetResult() const { return result; }
    const std::string& GetStatus() const { return status; }

protected:
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    void RunExchange() override;

private:
    IPeerRequests* peer;
    std::string status;
    int result = 0;
};
