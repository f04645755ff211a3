#pragma once

#include "remote/pages/RemoteWizardPage.h"
#include "remote/services/ServerInfo.h"

#include <vector>

namespace ui::qt {
class ListView;
}

// "Server list": the installations registered at the naming service; a free one is chosen
// as the remote installation. Only the connection wizard has this page.
class CRemoteServerList : public CRemoteWizardPage {
    Q_OBJECT
public:
    enum { IDD = 413 };
    static const ui::DialogTemplate& Template();
    static constexpr int kServerList = 2171;
    static constexpr int kFreeIcon = 419;
    static constexpr int kBusyIcon = 420;

    CRemoteServerList();

    ui::qt::ListView& List() const;
    const std::vector<CServerInfo>& Servers() const { return servers; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    // The list's three columns, as parts of the room inside its frame.
    static void SetUpColumns(ui::qt::ListView& list);
    void OnSelection();
    // The record of the selected row when its installation is free; null otherwise.
    const CServerInfo* ChosenFree() const;

    std::vector<CServerInfo> servers;
    int rowCount = 0;
};
