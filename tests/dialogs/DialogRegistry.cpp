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
#include "shell/ValueEditorDlg.h"
#include "ui/qt/ListView.h"
#include "ui/qt/PortList.h"
#include "utilities/devicelist/ChooseReaderPage.h"
#include "utilities/devicelist/MessagesPage.h"
#include "utilities/devicelist/SelectPortPage.h"
#include "utilities/devicelist/WizardFlow.h"
#include "utilities/upgrade/UpgradeAboutDlg.h"
#include "utilities/upgrade/UpgradeDlg.h"
#include "utilities/upgrade/UpgradePictures.h"

#include <array>
#include <cstdint>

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

void DressSelectPort(ui::IDialogControls& dlg)
{
    dlg.SetText(CppSelectPort::kStatus, "Restore Device Default and Press Next > Button ...");
    auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg);
    if (auto* list = table ? table->ControlAs<ui::qt::ListView>(CppSelectPort::kPortList) : nullptr) {
        ui::qt::portlist::SetUp(*list, 5);
        const std::array<std::uint8_t, 8> states{1, 1, 0, 2, 0, 1, 1, 1};
        ui::qt::portlist::Fill(*list, states, false, 0);
    }
}

// A cradle whose gun was added: both pictures and both status icons.
void DressMessages(ui::IDialogControls& dlg)
{
    if (auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg))
        CppMessagesDlg::Present(*table, wizardflow::Messages(104, "CRADLE BASE 2.10", "RADIO GUN 3.02"));
}

void DressChooseReader(ui::IDialogControls& dlg)
{
    dlg.Show(CppChooseReader::kStatic, true);
    auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg);
    auto* list = table ? table->ControlAs<ui::qt::ListView>(CppChooseReader::kList) : nullptr;
    if (!list)
        return;
    CppChooseReader::SetUpColumns(*list);
    const char* rows[][4] = {{"Talvor RS232", "2.06", "TALVOR RS232 2.06", "Reader"},
                             {"Talvor Cradle", "1.10", "TALVOR CRADLE 1.10", "Cradle"}};
    for (const auto& r : rows) {
        const int row = list->InsertRow(list->Count(), r[0]);
        for (int col = 1; col < 4; ++col)
            list->SetText(row, col, r[col]);
    }
    list->Select(0);
}

// After a check, with the table shown: one file to upgrade, one current.
void DressUpgrade(ui::IDialogControls& dlg)
{
    dlg.SetText(CUpgradeDlg::kStatus, "There are upgrade available.\nPress UPDATE... to perform the action.\nPress "
                                      "RESTORE... to restore the previous version.");
    for (const int id : {CUpgradeDlg::kUpdate, CUpgradeDlg::kRestore, CUpgradeDlg::kDetails})
        dlg.Show(id, true);
    dlg.SetText(CUpgradeDlg::kDetails, "Details <<");
    auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg);
    auto* list = table ? table->ControlAs<ui::qt::ListView>(CUpgradeDlg::kList) : nullptr;
    if (!list)
        return;
    const int inside = list->width() - 2 * list->frameWidth() - 2;
    list->InsertColumn(0, "File", inside * 10 / 32);
    list->InsertColumn(1, "Actual", inside * 7 / 32);
    list->InsertColumn(2, "Newest", inside * 7 / 32);
    list->InsertColumn(3, "Previous", inside * 7 / 32);
    list->setRootIsDecorated(false);
    const char* rows[][4] = {{"DEVICES.CFG", "Version: 3", "Version: 4", "Version: 2"},
                             {"REMOTING.CFG", "Version: 2", "Version: 2", "Not Available"}};
    for (int i = 0; i < 2; ++i) {
        const int row = list->InsertRow(i, rows[i][0]);
        for (int col = 1; col < 4; ++col)
            list->SetText(row, col, rows[i][col]);
        list->topLevelItem(row)->setIcon(0, upgradepictures::RowIcon(i == 0 ? 0 : 3));
    }
}

ui::qt::TableDialog* MakeUpgradeAbout()
{
    return new CUpgradeAboutDlg;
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

constexpr RegisteredDialog kDialogs[] = {
    {"CAboutDlg", &CAboutDlg::Template, Surface::Dialog, nullptr, &MakeAbout},
    {"CUpgradeAboutDlg", &CUpgradeAboutDlg::Template, Surface::Dialog, nullptr, &MakeUpgradeAbout},
    {"CppSelectPort", &CppSelectPort::Template, Surface::Page, &DressSelectPort},
    {"CUpgradeDlg", &CUpgradeDlg::Template, Surface::Dialog, &DressUpgrade},
    {"CValueEditorDlg", &CValueEditorDlg::Template, Surface::Dialog, &DressValueEditor},
    {"CppChooseReader", &CppChooseReader::Template, Surface::Page, &DressChooseReader},
    {"CppMessagesDlg", &CppMessagesDlg::Template, Surface::Page, &DressMessages},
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
