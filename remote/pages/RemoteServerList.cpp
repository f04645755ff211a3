/*
 * Lists the installations registered at the naming service, fetched again on each activation. Rows
 * are inserted in the order of the servers vector, so a row index is also a vector index. Each
 * row's item data keeps its busy flag. Selecting a row enables Next only when that installation is
 * free. Next copies the chosen installation's address and web server into the wizard's fields. It
 * picks kind 1 and the Internet page when there is a web server, and kind 0 and the Intranet page
 * when there is none.
 */
#include "remote/pages/RemoteServerList.h"

#include "remote/pages/ChooseLoc.h"
#include "remote/services/WebServiceClient.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"

#include <QApplication>
#include <QStyle>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr int kIntranetId = 320;
constexpr int kInternetId = 124;

constexpr ControlSpec kControls[] = {
    {CRemoteServerList::kServerList, ControlKind::ListView, "", 7, 7, 300, 162},
};

constexpr ui::DialogTemplate kTemplate{CRemoteServerList::IDD, "Server list", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

QIcon StateIcon(int busy)
{
    // Busy rows get the critical icon and free rows the apply icon.
    return QApplication::style()->standardIcon(busy ? QStyle::SP_MessageBoxCritical : QStyle::SP_DialogApplyButton);
}

} // namespace

const ui::DialogTemplate& CRemoteServerList::Template()
{
    return kTemplate;
}

CRemoteServerList::CRemoteServerList() : CRemoteWizardPage(kTemplate)
{
    Connect(kServerList, ui::ControlEvent::SelChanged, [this] { OnSelection(); });
}

ui::qt::ListView& CRemoteServerList::List() const
{
    return *ControlAs<ui::qt::ListView>(kServerList);
}

bool CRemoteServerList::OnInitDialog()
{
    ui::qt::ListView& list = List();
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setRootIsDecorated(false);
    list.setIconSize(QSize(16, 16));
    SetUpColumns(list);
    return true;
}

void CRemoteServerList::SetUpColumns(ui::qt::ListView& list)
{
    // Parts of the room inside the frame: the whole window's width would push the last
    // column past the right edge.
    list.InsertColumn(0, "IP Address", 0);
    list.InsertColumn(1, "Alias", 0);
    list.InsertColumn(2, "Web Server", 0);
    list.KeepColumnShares({5, 5, 6}, 16);
}

void CRemoteServerList::OnSetActive()
{
    // rowCount is reset along with the list, so new rows start at 0 and stay aligned with servers.
    rowCount = 0;
    ui::qt::ListView& list = List();
    {
        // Blocks signals so clearing does not fire SelChanged, and with it OnSelection, while the
        // list and servers disagree.
        const QSignalBlocker quiet(&list);
        list.DeleteAll();
    }
    // Only Back is offered until a free row is selected.
    PostButtons(ui::PSWIZB_BACK);
    servers.clear();
    CWebServiceClient client;
    if (!client.ListServers(servers)) {
        // An empty list would not tell why: the naming service's failure is shown.
        servers.clear();
        ui::MessageBox("Error Getting Server List, Error: " + client.GetErrorText(), "Error", ui::MsgIcon::Warning);
        return;
    }
    // Signals stay blocked while rows are filled, so no selection handling runs part-way through.
    const QSignalBlocker quiet(&list);
    for (const CServerInfo& server : servers) {
        const int row = list.InsertRow(rowCount++, server.address);
        list.topLevelItem(row)->setIcon(0, StateIcon(server.busy));
        list.SetText(row, 1, server.alias);
        list.SetText(row, 2, server.webServer);
        list.SetItemData(row, server.busy);
    }
}

const CServerInfo* CRemoteServerList::ChosenFree() const
{
    const int row = List().Selected();
    // A row counts only if it lies inside servers and its item data is 0 (free). No selection (-1)
    // also gives null.
    if (row < 0 || row >= static_cast<int>(servers.size()) || List().GetItemData(row) != 0)
        return nullptr;
    return &servers[static_cast<std::size_t>(row)];
}

void CRemoteServerList::OnSelection()
{
    PostButtons(ChosenFree() ? ui::PSWIZB_BACK | ui::PSWIZB_NEXT : ui::PSWIZB_BACK);
}

int CRemoteServerList::OnWizardNext()
{
    const RemoteFields fields = Fields();
    const CServerInfo* server = ChosenFree();
    if (!fields || !server)
        return -1;
    *fields.returnPage = IDD;
    *fields.serverAddress = server->address;
    *fields.webServer = server->webServer;
    *fields.locationKind = server->webServer.empty() ? 0 : 1;
    // Only the connection wizard provides this pointer; in the write wizard it is null and is left
    // alone.
    if (fields.fromServerList)
        *fields.fromServerList = 1;
    return server->webServer.empty() ? kIntranetId : kInternetId;
}

int CRemoteServerList::OnWizardBack()
{
    return CChooseLoc::IDD;
}
