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
#include "loader/gui/TAboutBox.h"
#include "loader/gui/TForm1.h"
#include "loader/gui/TForm2.h"
#include "loader/gui/TForm3.h"
#include "loader/gui/TForm4.h"
#include "loader/gui/TForm5.h"
#include "loader/gui/TForm6.h"
#include "loader/legacy/TAboutBox.h"
#include "loader/legacy/TForm1.h"
#include "loader/legacy/TForm2.h"
#include "shell/AboutDlg.h"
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

void DressLoaderMain(ui::IDialogControls& dlg)
{
    dlg.SetText(LoaderGui::TForm1::FileBar, "h30.hex");
    dlg.SetText(LoaderGui::TForm1::DeviceBar, "Target device: Talvor H30  -  Interface: COM");
}

void DressLoaderProgress(ui::IDialogControls& dlg)
{
    dlg.SetText(LoaderGui::TForm2::Memo1, "Searching device. Wait please...");
}

void DressUsbDevice(ui::IDialogControls& dlg)
{
    dlg.SetText(LoaderGui::TForm3::TypeLabel, "Talvor H30");
    dlg.SetText(LoaderGui::TForm3::InfoLabel, "BOOT 2.01 (12/03/2005)");
}

ui::qt::TableDialog* MakeLoaderHelp()
{
    return new LoaderGui::TForm5(true);
}

ui::qt::TableDialog* MakeLoaderAbout()
{
    return new LoaderGui::TAboutBox;
}

ui::qt::TableDialog* MakeLoaderSettings()
{
    return new LoaderGui::TForm4(8);
}

void DressBrenvikMain(ui::IDialogControls& dlg)
{
    dlg.SetText(Brenvik::TForm1::FileBar, "File: h30.hex");
    dlg.SetText(Brenvik::TForm1::DeviceBar, "Target device: Talvor H30");
    dlg.SetText(Brenvik::TForm1::StatusBar, "Status: Ready to start programming session");
}

void DressBrenvikProgress(ui::IDialogControls& dlg)
{
    dlg.SetText(Brenvik::TForm2::Memo1, "Searching device. Wait please ..");
}

ui::qt::TableDialog* MakeBrenvikSettings()
{
    return new LoaderGui::TForm4(5);
}

ui::qt::TableDialog* MakeBrenvikHelp()
{
    return new LoaderGui::TForm5(false);
}

ui::qt::TableDialog* MakeBrenvikAbout()
{
    return new Brenvik::TAboutBox;
}

constexpr RegisteredDialog kDialogs[] = {
    {"CAboutDlg", &CAboutDlg::Template, Surface::Dialog, nullptr, &MakeAbout},
    {"CValueEditorDlg", &CValueEditorDlg::Template, Surface::Dialog, &DressValueEditor},
    {"CCheckSerialPage", &CCheckSerialPage::Template, Surface::Page, &DressCheckSerial},
    {"CSerialStringPage", &CSerialStringPage::Template, Surface::Page},
    {"CWaitDlg", &CWaitDlg::Template, Surface::Dialog, &DressWait},
    {"CSerialSettingsDlg", &CSerialSettingsDlg::Template, Surface::Dialog},
    {"CSyncDeviceDlg", &CSyncDeviceDlg::Template, Surface::Dialog},
    {"Loader TForm1", &LoaderGui::TForm1::Template, Surface::Dialog, &DressLoaderMain},
    {"Loader TForm2", &LoaderGui::TForm2::Template, Surface::Dialog, &DressLoaderProgress},
    {"Loader TForm3", &LoaderGui::TForm3::Template, Surface::Dialog, &DressUsbDevice},
    {"Loader TForm4", &LoaderGui::TForm4::Template, Surface::Dialog, nullptr, &MakeLoaderSettings},
    {"Loader TForm5", &LoaderGui::TForm5::Template, Surface::Dialog, nullptr, &MakeLoaderHelp},
    {"Loader TForm6", &LoaderGui::TForm6::Template, Surface::Dialog},
    {"Loader TAboutBox", &LoaderGui::TAboutBox::Template, Surface::Dialog, nullptr, &MakeLoaderAbout},
    {"Brenvik TForm1", &Brenvik::TForm1::Template, Surface::Dialog, &DressBrenvikMain},
    {"Brenvik TForm2", &Brenvik::TForm2::Template, Surface::Dialog, &DressBrenvikProgress},
    {"Brenvik TForm4", &LoaderGui::TForm4::LegacyTemplate, Surface::Dialog, nullptr, &MakeBrenvikSettings},
    {"Brenvik TForm5", &LoaderGui::TForm5::LegacyTemplate, Surface::Dialog, nullptr, &MakeBrenvikHelp},
    {"Brenvik TAboutBox", &Brenvik::TAboutBox::Template, Surface::Dialog, nullptr, &MakeBrenvikAbout},
};

} // namespace

std::span<const RegisteredDialog> AllDialogs()
{
    return kDialogs;
}

} // namespace test
