// THE REGISTRY OF EVERY DIALOG AND PAGE TEMPLATE.
//
// To register a template: give the class that runs it
//     static const ui::DialogTemplate& Template();   // returns its constexpr table
// and add one row below, in order of dialog id:
//     {"CMyDlg", &CMyDlg::Template, Surface::Dialog},          // or Surface::Page
// optionally with a dress function that fills the texts the class sets at run
// time, or a make function that builds the class itself, so the screens show
// it as a user sees it. The layout test
// (dialogs_tests) then checks the table, and scripts/screens renders it.
// Controls that share one place must be declared in the table's
// `alternatives`; a control others lie over carries ui::style::Backdrop.
#include "tests/dialogs/DialogRegistry.h"

#include "link/CheckSerialPage.h"
#include "link/ReaderTerminalDlg.h"
#include "link/SerialSettingsDlg.h"
#include "link/SerialStringPage.h"
#include "link/SyncDeviceDlg.h"
#include "link/WaitDlg.h"
#include "remote/AddressBookDlg.h"
#include "remote/ContactDlg.h"
#include "remote/OptionGui.h"
#include "remote/OptionServer.h"
#include "remote/SendMailDlg.h"
#include "shell/AboutDlg.h"
#include "shell/ChangesPane.h"
#include "shell/ConsolePane.h"
#include "shell/OutputPane.h"
#include "shell/ValueEditorDlg.h"

namespace test {

namespace {

ui::qt::TableDialog* MakeAbout()
{
    return new CAboutDlg;
}

void DressValueEditor(ui::IDialogControls& dlg)
{
    dlg.SetText(CValueEditorDlg::kGroup, "Good Read Beep Duration");
    dlg.SetText(CValueEditorDlg::kLabel, "Duration :");
    dlg.SetText(CValueEditorDlg::kEdit, "20");
    dlg.SetText(CValueEditorDlg::kRange, "ms x 10 (1-99)");
    dlg.Show(CValueEditorDlg::kList, false);
}

void DressWait(ui::IDialogControls& dlg)
{
    dlg.SetText(CWaitDlg::kText, "Reading configuration, please wait ...");
}

void DressCheckSerial(ui::IDialogControls& dlg)
{
    dlg.SetText(CCheckSerialPage::kStatus, "Searching device on COM1 at 9600 baud ...");
}

void DressContact(ui::IDialogControls& dlg)
{
    dlg.SetText(CContactDlg::kName, "Anna Lindqvist");
    dlg.SetText(CContactDlg::kCompany, "Northern Logistics");
    dlg.SetText(CContactDlg::kAddress, "12 Harbour Road, Gothenburg");
    dlg.SetText(CContactDlg::kInternet, "www.northern-logistics.example");
    dlg.SetText(CContactDlg::kMachineAddress, "192.168.10.24");
    dlg.SetText(CContactDlg::kEMail, "anna@northern-logistics.example");
    dlg.SetText(CContactDlg::kTelephone, "+46 31 555 0199");
}

void DressAddressBook(ui::IDialogControls& dlg)
{
    ui::IListRows* rows = dlg.ListRows(CAddressBookDlg::kList);
    if (!rows)
        return;
    rows->InsertColumn(0, "Name", 230);
    rows->InsertColumn(1, "Internet", 130);
    rows->InsertColumn(2, "Machine Address", 130);
    const char* const contacts[][3] = {{"Anna Lindqvist", "www.northern.example", "192.168.10.24"},
                                       {"Service desk Lyon", "www.lyon.example", "10.20.0.5"},
                                       {"Warehouse 3", "", "172.16.3.40"}};
    for (const auto& c : contacts) {
        const int row = rows->InsertRow(-1, c[0]);
        rows->SetText(row, 1, c[1]);
        rows->SetText(row, 2, c[2]);
    }
    rows->Select(0);
}

void DressSendMail(ui::IDialogControls& dlg)
{
    dlg.SetText(CSendMailDlg::kSendTo, "anna@northern-logistics.example");
    dlg.SetText(CSendMailDlg::kText, "The configuration of the reader at dock 4.");
}

void DressOptionServer(ui::IDialogControls& dlg)
{
    dlg.SetCheck(COptionServer::kRemoting, 1);
    dlg.SetCheck(COptionServer::kMailing, 1);
    dlg.SetCheck(COptionServer::kRegistering, 1);
    dlg.SetText(COptionServer::kWebServer, "config.example.org");
    dlg.SetText(COptionServer::kAlias, "Dock 4 workstation");
}

void DressOptionGui(ui::IDialogControls& dlg)
{
    dlg.SetCheck(COptionGui::kFlatControls, 1);
    dlg.SetCheck(COptionGui::kOfficeXPMenu, 1);
    dlg.Enable(COptionGui::kXPMode, false);
}

void DressTerminal(ui::IDialogControls& dlg)
{
    dlg.SetText(CReaderTerminalDlg::kStatus, "COM: 1,9600,N,8,1,100");
}

void DressOutput(ui::IDialogControls& dlg)
{
    dlg.AddString(COutputPane::kLog, "Connected to 192.168.10.24");
    dlg.AddString(COutputPane::kLog, "Receiving file Reader.xml");
}

constexpr RegisteredDialog kDialogs[] = {
    {"CAboutDlg", &CAboutDlg::Template, Surface::Dialog, nullptr, &MakeAbout},
    {"CValueEditorDlg", &CValueEditorDlg::Template, Surface::Dialog, &DressValueEditor},
    {"CReaderTerminalDlg", &CReaderTerminalDlg::Template, Surface::Dialog, &DressTerminal},
    {"COutputPane", &COutputPane::Template, Surface::Dialog, &DressOutput},
    {"CChangesPane", &CChangesPane::Template, Surface::Dialog},
    {"CConsolePane", &CConsolePane::Template, Surface::Dialog},
    {"CCheckSerialPage", &CCheckSerialPage::Template, Surface::Page, &DressCheckSerial},
    {"CSerialStringPage", &CSerialStringPage::Template, Surface::Page},
    {"CWaitDlg", &CWaitDlg::Template, Surface::Dialog, &DressWait},
    {"CContactDlg", &CContactDlg::Template, Surface::Dialog, &DressContact},
    {"CAddressBookDlg", &CAddressBookDlg::Template, Surface::Dialog, &DressAddressBook},
    {"CSerialSettingsDlg", &CSerialSettingsDlg::Template, Surface::Dialog},
    {"CSendMailDlg", &CSendMailDlg::Template, Surface::Dialog, &DressSendMail},
    {"CSyncDeviceDlg", &CSyncDeviceDlg::Template, Surface::Dialog},
    {"COptionServer", &COptionServer::Template, Surface::Page, &DressOptionServer},
    {"COptionGui", &COptionGui::Template, Surface::Page, &DressOptionGui},
};

} // namespace

std::span<const RegisteredDialog> AllDialogs()
{
    return kDialogs;
}

} // namespace test
