// THE REGISTRY OF EVERY DIALOG AND PAGE TEMPLATE.
//
// To register a template: give the class that runs it
//     static const ui::DialogTemplate& Template();   // returns its constexpr table
// and add one row below, in order of dialog id:
//     {"CMyDlg", &CMyDlg::Template, Surface::Dialog},          // or Surface::Page
// optionally with a dress function that fills the texts the class sets at run
// time, so the screens show it as a user sees it. The layout test
// (dialogs_tests) then checks the table, and scripts/screens renders it.
// Controls that share one place must be declared in the table's
// `alternatives`; a control others lie over carries ui::style::Backdrop.
#include "tests/dialogs/DialogRegistry.h"

#include "link/CheckSerialPage.h"
#include "link/SerialSettingsDlg.h"
#include "link/SerialStringPage.h"
#include "link/SyncDeviceDlg.h"
#include "link/WaitDlg.h"

namespace test {

namespace {

void DressWait(ui::IDialogControls& dlg)
{
    dlg.SetText(CWaitDlg::kText, "Reading configuration, please wait ...");
}

void DressCheckSerial(ui::IDialogControls& dlg)
{
    dlg.SetText(CCheckSerialPage::kStatus, "Searching device on COM1 at 9600 baud ...");
}

constexpr RegisteredDialog kDialogs[] = {
    {"CCheckSerialPage", &CCheckSerialPage::Template, Surface::Page, &DressCheckSerial},
    {"CSerialStringPage", &CSerialStringPage::Template, Surface::Page},
    {"CWaitDlg", &CWaitDlg::Template, Surface::Dialog, &DressWait},
    {"CSerialSettingsDlg", &CSerialSettingsDlg::Template, Surface::Dialog},
    {"CSyncDeviceDlg", &CSyncDeviceDlg::Template, Surface::Dialog},
};

} // namespace

std::span<const RegisteredDialog> AllDialogs()
{
    return kDialogs;
}

} // namespace test
