#pragma once

#include "remote/pages/RemoteWizardPage.h"

// "SET THE REMOTE PROPERTIES": the remote installation's address and, for the web-server way,
// the web server's, typed by hand as an IP address or a name.
class CRemoteProp : public CRemoteWizardPage {
    Q_OBJECT
public:
    enum { IDD = 107 };
    static const ui::DialogTemplate& Template();
    static constexpr int kServerIp = 2065;
    static constexpr int kPortEdit = 2066;
    static constexpr int kServerName = 2067;
    static constexpr int kPortLabel = 2068;
    static constexpr int kWebIp = 2069;
    static constexpr int kWebName = 2070;
    static constexpr int kWebIpLabel = 2071;
    static constexpr int kWebNameLabel = 2072;

    CRemoteProp();

    int GetPort() const { return port; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    // The address an IP control and a name edit give: the IP address unless it is blank.
    std::string Address(int ipControl, int nameEdit) const;

    int port = 4250;
};
