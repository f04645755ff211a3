// THE REGISTRY OF EVERY DIALOG AND PAGE TEMPLATE.
//
// To register a template: give the class that runs it
//     static const ui::DialogTemplate& Template();   // returns its constexpr table
// and add one row below:
//     {"CMyDlg", &CMyDlg::Template, Surface::Dialog, &New<CMyDlg>},   // or Surface::Page
// The make function builds the class as the program does, in the sample world
// (SampleWorld.h): a dialog itself (WithModel<CMyDlg, type> makes a model of the
// device type current first), a page the sheet the program puts it in, holding
// the state the page reads. The class's own start-up code then runs as the user
// opens it, so the screens show what it sets up. A dress function gives what the
// program hands the class later, while it runs (a scan's status, received rows).
// The layout test (dialogs_tests) then judges the result, and scripts/screens
// renders it. Controls that share one place must be declared in the table's
// `alternatives`; a control others lie over carries ui::style::Backdrop.
#include "tests/dialogs/DialogRegistry.h"

#include "link/WaitProgress.h"
#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/ReaderTerminalDlg.h"
#include "link/dialogs/SerialSettingsDlg.h"
#include "link/dialogs/SerialStringPage.h"
#include "link/dialogs/SyncDeviceDlg.h"
#include "link/dialogs/WaitDlg.h"
#include "link/dialogs/WriteCfgWizard.h"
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
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "remote/mail/AddressBookDlg.h"
#include "remote/mail/ContactDlg.h"
#include "remote/mail/SendMailDlg.h"
#include "remote/options/OptionsSheet.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/ExchangePage.h"
#include "remote/pages/HTTPConfigure.h"
#include "remote/pages/IntranetConfigure.h"
#include "remote/pages/RemoteDownWizard.h"
#include "remote/pages/RemoteProp.h"
#include "remote/pages/RemoteServerList.h"
#include "remote/pages/RemoteUploadPage.h"
#include "remote/pages/SummaryRemote.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/ReleaseComboPage.h"
#include "remote/wizard/ReleaseListPage.h"
#include "remote/wizard/SelectTriggerPage.h"
#include "shell/app/AboutDlg.h"
#include "shell/app/SplashDlg.h"
#include "shell/dialogs/DeviceInterfaceSheet.h"
#include "shell/dialogs/InterfacePages.h"
#include "shell/dialogs/ModemDlgs.h"
#include "shell/dialogs/RadioDlgs.h"
#include "shell/dialogs/ReadingDlgs.h"
#include "shell/dialogs/RfGunDlgs.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "shell/panes/ChangesPane.h"
#include "shell/panes/ConsolePane.h"
#include "shell/panes/FirmwareDownloadDlg.h"
#include "shell/panes/OutputPane.h"
#include "symbology/advanced/AdditionalFieldsPage.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/advanced/AdvFormattingDlg.h"
#include "symbology/advanced/DivideCodePage.h"
#include "symbology/advanced/FieldSeparatorPage.h"
#include "symbology/advanced/FieldsOrderPage.h"
#include "symbology/advanced/MatchCodePage.h"
#include "symbology/dialogs/AddressStampingDlg.h"
#include "symbology/dialogs/CharReplacementDlg.h"
#include "symbology/dialogs/CodeSelectionDlg.h"
#include "symbology/dialogs/ConcatenationDlg.h"
#include "symbology/dialogs/CustomCodeIdDlg.h"
#include "symbology/dialogs/DataFormatDlg.h"
#include "symbology/dialogs/FieldAdjustmentDlg.h"
#include "symbology/dialogs/TimeStampingDlg.h"
#include "tests/dialogs/SampleWorld.h"
#include "ui/qt/ListView.h"
#include "utilities/devicelist/ChooseReaderPage.h"
#include "utilities/devicelist/MessagesPage.h"
#include "utilities/devicelist/SelectPortPage.h"
#include "utilities/devicelist/UpgradeWizard.h"
#include "utilities/devicelist/WizardFlow.h"
#include "utilities/upgrade/UpgradeAboutDlg.h"
#include "utilities/upgrade/UpgradeDlg.h"
#include "utilities/upgrade/UpgradePictures.h"

#include <ctime>
#include <initializer_list>
#include <memory>

namespace test {

namespace {

// Every make and dress function reaches the sample world through here. Current() is dereferenced
// as is, so these functions may run only while a SampleWorld object lives, as the layout header
// asks of its callers.
SampleWorld& World()
{
    return *SampleWorld::Current();
}

// Make function for a class that needs no model or prepared state: it default-constructs the class
// on the heap and returns the widget.
template <class T>
QWidget* New()
{
    return new T;
}

// A parameter dialog on the current model of a device type that has its group.
template <class T, int deviceType>
QWidget* WithModel()
{
    // Use runs before the constructor because the class reads the current model while it starts.
    // With the two lines swapped, the dialog would start on whatever model was current before.
    World().Use(deviceType);
    return new T;
}

// ------------------------------------------------------------------ Quendrix dialogs

QWidget* MakeValueEditor()
{
    // Use returns the model it made current. It is kept here so the editor can be given one of
    // that model's items before the dialog is returned.
    CReaderModel* model = World().Use(9);
    auto* dialog = new CValueEditorDlg;
    // The second row of POWER SAVE, as a double-click on it opens the editor.
    dialog->SetItem(model->GetGroupItem(1, 35));
    return dialog;
}

QWidget* MakeWait()
{
    // The wait dialog's kind is passed to its constructor, so no model or dress is needed.
    return new CWaitDlg(kWaitReading);
}

QWidget* MakeSerialSettings()
{
    // This dialog takes its starting values from its constructor arguments, not from a model, so
    // no Use is needed.
    return new CSerialSettingsDlg(9600, 8, 0, 0);
}

QWidget* MakeCodeSelection()
{
    CReaderModel* model = World().Use(9);
    // The dialog receives slot 2 of the current model's codeSlots, the model itself and the same
    // index 2, so the slot and the index it is told about agree.
    return new CCodeSelectionDlg(model->codeSlots[2], *model, 2);
}

QWidget* MakeCharReplacement()
{
    // Use is called only to make the model current; its result is dropped because the dialog is
    // handed just the index 0.
    World().Use(9);
    return new CCharReplacementDlg(0);
}

QWidget* MakeCodeFieldAdjustment()
{
    // As in MakeCharReplacement, the model is made current for the constructor to read, and only
    // the index 0 is passed.
    World().Use(9);
    return new CCodeFieldAdjustmentDlg(0);
}

// The changes pane lists what the user changed.
QWidget* MakeChanges()
{
    // Two parameters are moved off their current values before the pane is built, so its start-up
    // finds changes to list.
    CReaderModel* model = World().Use(9);
    model->safetyTime.SetValue(model->safetyTime.GetCurrent() + 2, 1);
    model->baudRate.SetValue(model->baudRate.GetCurrent() + 1, 1);
    // The pane is constructed only after both SetValue calls, since it gathers the changes while
    // it starts.
    return new CChangesPane;
}

void DressOutput(ui::IDialogControls& dlg)
{
    // Both lines go through the generic control interface by the pane's kLog id, so no cast to
    // COutputPane is needed.
    dlg.AddString(COutputPane::kLog, "Connected to 192.168.10.24");
    dlg.AddString(COutputPane::kLog, "Receiving file Reader.xml");
}

void DressConsole(ui::IDialogControls& dlg)
{
    // A dress receives only IDialogControls; the cast finds the console pane, and for any other
    // class the dress does nothing.
    if (auto* pane = dynamic_cast<CConsolePane*>(&dlg)) {
        // The clock always returns 14:32:05, with every other field zeroed by the empty braces, so
        // anything the pane reads from it is the same on each run and the screens do not change.
        pane->SetClock([] {
            std::tm at{};
            at.tm_hour = 14;
            at.tm_min = 32;
            at.tm_sec = 5;
            return at;
        });
        // SetClock comes first, so any time AddLine reads comes from the fixed clock and not from
        // the machine's clock.
        pane->AddLine("Is the reader at dock 4 in test mode?", true, true);
        pane->AddLine("$+DStat0$-", false, false);
    }
}

void DressFirmwareDownload(ui::IDialogControls& dlg)
{
    // Both texts are set by control id after start-up, as the program would set them while a
    // download runs.
    dlg.SetText(CFirmwareDownloadDlg::kPath, "/home/technician/firmware/d4431.hex");
    dlg.SetText(CFirmwareDownloadDlg::kStatus, "Device upgrading. Wait please ..");
}

// Bytes the reader sent, one row a burst, as the terminal lists them.
void DressTerminal(ui::IDialogControls& dlg)
{
    // ListRows may return null; then nothing is added. The rows are inserted at 0 and then 1, so
    // they keep this order.
    if (ui::IListRows* rows = dlg.ListRows(CReaderTerminalDlg::kList)) {
        rows->InsertRow(0, "TALVOR 3.10[CR][LF]");
        rows->InsertRow(1, "8012345678901[CR]");
    }
}

// The contact of the sample book, as its details open.
class SampleContactDlg : private AddressBook, private Contact, public CContactDlg {
public:
    // Base classes are built in the order listed, so AddressBook and Contact exist before
    // CContactDlg's constructor receives them through the two *this arguments.
    SampleContactDlg() : CContactDlg(*this, 1, *this, CContactDlg::Edit)
    {
        // The book is reached through its base reference because the class inherits it privately.
        AddressBook& book = *this;
        // If Load fails, the contact is not filled and stays as its constructor left it.
        if (book.Load(SampleBook().c_str()))
            book.GetContact(1, this);
    }

private:
    // The file name is joined directly to programFolder; no separator is added here.
    static std::string SampleBook() { return World().Document().programFolder + "AddressBook.adb"; }
};

void DressSendMail(ui::IDialogControls& dlg)
{
    // Only the message body is set; the other fields keep what the dialog's start-up gave them.
    dlg.SetText(CSendMailDlg::kText, "The configuration of the reader at dock 4.");
}

// ------------------------------------------------------------------ sheets and wizards

CInitWizard* ConnectionWizard()
{
    // This is the common base of every connection-wizard entry. The callers set its fields before
    // returning it, and the pages read that state when they open.
    auto* wizard = new CInitWizard("Devices connection wizard ...", nullptr, 0);
    wizard->SetWizardMode();
    // Both exchange pages take their timers from the sample world, so whatever they schedule runs
    // on the world's timers.
    for (CExchangePage* page : std::initializer_list<CExchangePage*>{&wizard->GetHTTPConfigure(),
                                                                     &wizard->GetIntranetConfigure()})
        page->SetTimer(World().Timers());
    return wizard;
}

QWidget* MakeConnectionWizard()
{
    // A plain wizard with no choices made, shared by the CCheckSerialPage and CChooseMode entries.
    return ConnectionWizard();
}

// The manual path: the user chose the Talvor reader.
QWidget* MakeReleaseWizard()
{
    CInitWizard* wizard = ConnectionWizard();
    // Connection mode 1 with a device name is shared by the CReleaseComboPage, CReleaseListPage
    // and CChooseReader entries.
    wizard->connectionMode = 1;
    wizard->deviceName = "Talvor Reader";
    return wizard;
}

// An autodetection found the standard reader, whose answer a second device shares.
QWidget* MakeTriggerWizard()
{
    CInitWizard* wizard = ConnectionWizard();
    wizard->SetModeText("Auto Detection Mode.");
    // The found device is set after the mode text, on the same wizard the trigger page opens in.
    wizard->SetFoundDevice("STANDARD READER 6.00", "", "Standard Reader");
    return wizard;
}

// An autodetection found the Talvor reader; the user went on past the trigger page.
QWidget* MakeSummaryWizard()
{
    CInitWizard* wizard = ConnectionWizard();
    wizard->SetModeText("Auto Detection Mode.");
    wizard->SetFoundDevice("TALVOR 3.10", "", "Talvor Reader");
    // The trigger page is found by its id and made active, then PressNext moves past it as the
    // user's Next would. The found device is set first, so the pages passed through see it.
    wizard->SetActivePage(wizard->PageIndexById(CInitWizard::kTriggerPageId));
    wizard->PressNext();
    return wizard;
}

QWidget* MakeFileWizard()
{
    CInitWizard* wizard = ConnectionWizard();
    // Mode 2 alone; the file page's folder is opened later by DressChooseFile.
    wizard->connectionMode = 2;
    return wizard;
}

void DressChooseFile(ui::IDialogControls& dlg)
{
    // The user opened the folder of configurations.
    if (auto* page = dynamic_cast<CChooseFile*>(&dlg))
        page->ShowFolder(World().ConfigurationFolder());
}

// A connection to a remote installation, through the relay of a web server.
QWidget* MakeRemoteWizard()
{
    CInitWizard* wizard = ConnectionWizard();
    // Connection mode 4 with location kind 1 and a server, relay and answer is shared by five
    // entries: CRemoteProp, CHTTPConfigure, CChooseLoc, CSummaryRemote and CIntranetConfigure.
    wizard->connectionMode = 4;
    wizard->locationKind = 1;
    wizard->serverAddress = "192.168.10.24";
    wizard->webServer = "relay.example.com";
    wizard->remoteAnswer = "<Configuration/>";
    return wizard;
}

QWidget* MakeServerListWizard()
{
    // The naming service starts before the wizard is built, so it is already running when the
    // server list page starts.
    World().StartNamingService();
    CInitWizard* wizard = ConnectionWizard();
    wizard->connectionMode = 4;
    // The same mode 4 as MakeRemoteWizard, but with location kind 2 and no server set.
    wizard->locationKind = 2;
    return wizard;
}

QWidget* MakeRemoteDownWizard()
{
    auto* wizard = new CRemoteDownWizard("Remote Download wizard", nullptr, 0);
    wizard->SetWizardMode();
    // The upload page takes the world's timers, as the exchange pages do in ConnectionWizard.
    wizard->GetUploadPage().SetTimer(World().Timers());
    // The path is set after construction but before the page opens, so the page reads it as it
    // starts.
    wizard->filePath = "/home/technician/firmware/d4431.hex";
    return wizard;
}

// A write that ended well: the commands sent and the outcome.
QWidget* MakeWriteWizard()
{
    auto* wizard = new CWriteCfgWizard("Write Configuration Wizard ...", nullptr, 0);
    wizard->SetWizardMode();
    // The status holds one sent command per line, separated by '\n', as the serial string page
    // lists them.
    wizard->statusText = "$+$*\n$+CP0$-\n$+BT05$-\n$+GD20$-";
    wizard->resultText = "Configuration was wrote successfully.";
    return wizard;
}

QWidget* MakeAdvFormatWizard()
{
    // The model is made current before the wizard is built. Nine entries share this wizard, one
    // for each page template, five of them CFieldSeparatorPage's.
    World().Use(9);
    auto* wizard = new CAdvFormatWizard("Advanced Formatting", 0);
    wizard->SetWizardMode();
    return wizard;
}

QWidget* MakeOptions()
{
    // One sheet serves both option entries, COptionServer and COptionGui.
    return new COptionsSheet;
}

// The interface sheet of a model whose interface is of that kind (0 RS232, 1 pen, 2 wedge).
template <int deviceType, int kind>
QWidget* InterfaceSettings()
{
    CReaderModel* model = World().Use(deviceType);
    // The interface kind is set before MakeSettingsSheet, so the sheet is made for that kind. The
    // entries use <9, 0>, <0, 2>, <0, 1> and <7, 0>.
    model->kindOfInterface.SetValue(kind, 0);
    // release takes the sheet out of its unique_ptr, so the raw widget returned carries no
    // smart-pointer owner.
    return CDeviceInterfaceSheet::MakeSettingsSheet().release();
}

QWidget* MakeInterfaceSelection()
{
    World().Use(9);
    // The sheet is built in its kSelection mode, unlike the settings sheet InterfaceSettings gets
    // from MakeSettingsSheet.
    auto* sheet = new CDeviceInterfaceSheet("Device Interfaces", CDeviceInterfaceSheet::kSelection);
    // make_unique creates the page, and the unique_ptr is passed into the sheet's AddOwnedPage.
    sheet->AddOwnedPage(std::make_unique<CSelectInterfacePage>());
    return sheet;
}

// ------------------------------------------------------------------ Lumbrel and Fendrix

// The device-list wizard at a status, its port on COM1.
CpsUpgradeWizard* DeviceListWizard(int status)
{
    auto* wizard = new CpsUpgradeWizard;
    // The status is set directly, so the wizard starts at that step without passing the steps
    // before it.
    wizard->status = status;
    wizard->identifier.portNumber = 1;
    return wizard;
}

QWidget* MakeDeviceListSerial()
{
    return DeviceListWizard(wizardflow::kSerialPageActive);
}

QWidget* MakeDeviceListWelcome()
{
    return DeviceListWizard(wizardflow::kWelcome);
}

// Next on the serial page read an answer the database does not hold: the compatible devices.
QWidget* MakeDeviceListChoose()
{
    CpsUpgradeWizard* wizard = DeviceListWizard(wizardflow::kSerialPageActive);
    // SerialNext computes the next status from the identifier, as Next on the serial page would.
    // If it already reaches a choose status, the messages step is skipped.
    wizard->status = wizardflow::SerialNext(wizard->identifier);
    // The messages page asks whether to add it: yes.
    if (!wizardflow::IsChooseStatus(wizard->status))
        wizard->status = wizardflow::MessagesNext(wizard->status, true, wizard->identifier);
    return wizard;
}

// A cradle whose gun was added: both pictures and both status icons.
void DressMessages(ui::IDialogControls& dlg)
{
    // Present fills the table's controls from the messages built from these answers; the cast
    // guards against a widget that is not a ControlTable.
    if (auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg))
        CppMessagesDlg::Present(*table, wizardflow::Messages(104, "CRADLE BASE 2.10", "RADIO GUN 3.02"));
}

// After a check: one file to upgrade, one current, with the table shown.
void DressUpgrade(ui::IDialogControls& dlg)
{
    auto* upgrade = dynamic_cast<CUpgradeDlg*>(&dlg);
    // The dress returns before any change when the widget is not an upgrade dialog, so not even
    // the status text is set.
    if (!upgrade)
        return;
    dlg.SetText(CUpgradeDlg::kStatus, "There are upgrade available.\nPress UPDATE... to perform the action.\nPress "
                                      "RESTORE... to restore the previous version.");
    // All three buttons are made visible, as they would be after a check that found upgrades.
    for (const int id : {CUpgradeDlg::kUpdate, CUpgradeDlg::kRestore, CUpgradeDlg::kDetails})
        dlg.Show(id, true);
    // The details table is toggled on before rows go in.
    upgrade->ToggleDetails();
    ui::qt::ListView& list = upgrade->List();
    const char* rows[][4] = {{"DEVICES.CFG", "Version: 3", "Version: 4", "Version: 2"},
                             {"REMOTING.CFG", "Version: 2", "Version: 2", "Not Available"}};
    for (int i = 0; i < 2; ++i) {
        // InsertRow sets column 0 and returns the row's index. That index, not i, addresses
        // SetText and topLevelItem; SetText fills columns 1 to 3.
        const int row = list.InsertRow(i, rows[i][0]);
        for (int col = 1; col < 4; ++col)
            list.SetText(row, col, rows[i][col]);
        // The first row gets RowIcon(0) and the second RowIcon(3).
        list.topLevelItem(row)->setIcon(0, upgradepictures::RowIcon(i == 0 ? 0 : 3));
    }
}

// ------------------------------------------------------------------ the loaders

QWidget* MakeLoaderMain()
{
    return new LoaderGui::TForm1;
}

// A file was opened for a device on a COM port.
void DressLoaderMain(ui::IDialogControls& dlg)
{
    // The file and device bars are filled, and Button1 is enabled as once both are known.
    dlg.SetText(LoaderGui::TForm1::FileBar, "h30.hex");
    dlg.SetText(LoaderGui::TForm1::DeviceBar, "Target device: Talvor H30  -  Interface: COM");
    dlg.Enable(LoaderGui::TForm1::Button1, true);
}

// The progress window with its log window.
QWidget* MakeLoaderProgress()
{
    // The log window is built first because TForm2's constructor takes it.
    auto* log = new LoaderGui::TForm6;
    auto* progress = new LoaderGui::TForm2(log);
    // setParent given only a parent resets the window flags and would embed the log as a child.
    // Passing its own flags keeps it a separate window, while Qt deletes it together with
    // progress.
    log->setParent(progress, log->windowFlags());
    return progress;
}

void DressLoaderProgress(ui::IDialogControls& dlg)
{
    // Memo1 of the progress form gets the text shown while the device is searched for.
    dlg.SetText(LoaderGui::TForm2::Memo1, "Searching device. Wait please...");
}

void DressUsbDevice(ui::IDialogControls& dlg)
{
    // The device type and boot information labels are filled as after a USB device is found.
    dlg.SetText(LoaderGui::TForm3::TypeLabel, "Talvor H30");
    dlg.SetText(LoaderGui::TForm3::InfoLabel, "BOOT 2.01 (12/03/2005)");
}

QWidget* MakeLoaderSettings()
{
    // The same TForm4 class serves the legacy loader's entry too; it is built with 8 here and 5
    // there, and the two entries use Template and LegacyTemplate.
    return new LoaderGui::TForm4(8);
}

QWidget* MakeLoaderHelp()
{
    // TForm5 is built with true here and false for the legacy loader, whose entry uses
    // LegacyTemplate.
    return new LoaderGui::TForm5(true);
}

QWidget* MakeBrenvikMain()
{
    return new Brenvik::TForm1;
}

void DressBrenvikMain(ui::IDialogControls& dlg)
{
    // The legacy main form shows file, device and status in three bars, each set by its id.
    dlg.SetText(Brenvik::TForm1::FileBar, "File: h30.hex");
    dlg.SetText(Brenvik::TForm1::DeviceBar, "Target device: Talvor H30");
    dlg.SetText(Brenvik::TForm1::StatusBar, "Status: Ready to start programming session");
}

void DressBrenvikProgress(ui::IDialogControls& dlg)
{
    // The legacy progress form's Memo1 gets its searching text after start-up.
    dlg.SetText(Brenvik::TForm2::Memo1, "Searching device. Wait please ..");
}

QWidget* MakeBrenvikSettings()
{
    // The legacy settings entry reuses LoaderGui::TForm4 with the argument 5.
    return new LoaderGui::TForm4(5);
}

QWidget* MakeBrenvikHelp()
{
    return new LoaderGui::TForm5(false);
}

// Each row gives a name, a template getter, the surface, a make function and an optional dress. A
// name may repeat, as CFieldSeparatorPage does five times, since the registry test only requires
// each template, and each name with its id, to appear once. The row order is the order the tests
// iterate.
constexpr RegisteredDialog kDialogs[] = {
    {"CAboutDlg", &CAboutDlg::Template, Surface::Dialog, &New<CAboutDlg>},
    {"CSplashDlg", &CSplashDlg::Template, Surface::Dialog, &New<CSplashDlg>},
    {"CUpgradeAboutDlg", &CUpgradeAboutDlg::Template, Surface::Dialog, &New<CUpgradeAboutDlg>},
    {"CppSelectPort", &CppSelectPort::Template, Surface::Page, &MakeDeviceListSerial},
    {"CUpgradeDlg", &CUpgradeDlg::Template, Surface::Dialog, &New<CUpgradeDlg>, &DressUpgrade},
    {"CValueEditorDlg", &CValueEditorDlg::Template, Surface::Dialog, &MakeValueEditor},
    {"CppChooseReader", &CppChooseReader::Template, Surface::Page, &MakeDeviceListChoose},
    {"CppMessagesDlg", &CppMessagesDlg::Template, Surface::Page, &MakeDeviceListWelcome, &DressMessages},
    {"CReaderTerminalDlg", &CReaderTerminalDlg::Template, Surface::Dialog, &WithModel<CReaderTerminalDlg, 9>,
     &DressTerminal},
    {"COutputPane", &COutputPane::Template, Surface::Dialog, &New<COutputPane>, &DressOutput},
    {"CChangesPane", &CChangesPane::Template, Surface::Dialog, &MakeChanges},
    {"CConsolePane", &CConsolePane::Template, Surface::Dialog, &New<CConsolePane>, &DressConsole},
    {"CFirmwareDownloadDlg", &CFirmwareDownloadDlg::Template, Surface::Dialog, &New<CFirmwareDownloadDlg>,
     &DressFirmwareDownload},
    {"CCheckSerialPage", &CCheckSerialPage::Template, Surface::Page, &MakeConnectionWizard},
    {"CSerialStringPage", &CSerialStringPage::Template, Surface::Page, &MakeWriteWizard},
    {"CWaitDlg", &CWaitDlg::Template, Surface::Dialog, &MakeWait},
    {"CContactDlg", &CContactDlg::Template, Surface::Dialog, &New<SampleContactDlg>},
    {"CAddressBookDlg", &CAddressBookDlg::Template, Surface::Dialog, &New<CAddressBookDlg>},
    {"CSerialSettingsDlg", &CSerialSettingsDlg::Template, Surface::Dialog, &MakeSerialSettings},
    {"CSendMailDlg", &CSendMailDlg::Template, Surface::Dialog, &New<CSendMailDlg>, &DressSendMail},
    {"CSyncDeviceDlg", &CSyncDeviceDlg::Template, Surface::Dialog, &New<CSyncDeviceDlg>},
    {"CDataFormatDlg", &CDataFormatDlg::Template, Surface::Dialog, &WithModel<CDataFormatDlg, 9>},
    {"CCustomCodeIdDlg", &CCustomCodeIdDlg::Template, Surface::Dialog, &WithModel<CCustomCodeIdDlg, 9>},
    {"CFieldAdjustmentDlg", &CFieldAdjustmentDlg::Template, Surface::Dialog, &WithModel<CFieldAdjustmentDlg, 9>},
    {"CAdvFormattingDlg", &CAdvFormattingDlg::Template, Surface::Dialog, &WithModel<CAdvFormattingDlg, 9>},
    {"CConcatenationDlg", &CConcatenationDlg::Template, Surface::Dialog, &WithModel<CConcatenationDlg, 9>},
    {"CCharReplacementDlg", &CCharReplacementDlg::Template, Surface::Dialog, &MakeCharReplacement},
    {"CMatchCodePage", &CMatchCodePage::Template, Surface::Page, &MakeAdvFormatWizard},
    {"CDivideCodePage", &CDivideCodePage::Template, Surface::Page, &MakeAdvFormatWizard},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template1, Surface::Page, &MakeAdvFormatWizard},
    {"CAdditionalFieldsPage", &CAdditionalFieldsPage::Template, Surface::Page, &MakeAdvFormatWizard},
    {"CFieldsOrderPage", &CFieldsOrderPage::Template, Surface::Page, &MakeAdvFormatWizard},
    {"CCodeSelectionDlg", &CCodeSelectionDlg::Template, Surface::Dialog, &MakeCodeSelection},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template2, Surface::Page, &MakeAdvFormatWizard},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template3, Surface::Page, &MakeAdvFormatWizard},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template4, Surface::Page, &MakeAdvFormatWizard},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template5, Surface::Page, &MakeAdvFormatWizard},
    {"CCodeFieldAdjustmentDlg", &CCodeFieldAdjustmentDlg::Template, Surface::Dialog, &MakeCodeFieldAdjustment},
    {"CAddressStampingDlg", &CAddressStampingDlg::Template, Surface::Dialog, &WithModel<CAddressStampingDlg, 4>},
    {"CTimeStampingDlg", &CTimeStampingDlg::Template, Surface::Dialog, &WithModel<CTimeStampingDlg, 5>},
    {"COptionServer", &COptionServer::Template, Surface::Page, &MakeOptions},
    {"COptionGui", &COptionGui::Template, Surface::Page, &MakeOptions},
    {"CRS232InterfacePage", &CRS232InterfacePage::Template, Surface::Page, &InterfaceSettings<9, 0>},
    {"CReadingParamsDlg", &CReadingParamsDlg::Template, Surface::Dialog, &WithModel<CReadingParamsDlg, 6>},
    {"CSelectInterfacePage", &CSelectInterfacePage::Template, Surface::Page, &MakeInterfaceSelection},
    {"CWedgeInterfacePage", &CWedgeInterfacePage::Template, Surface::Page, &InterfaceSettings<0, 2>},
    {"CPenInterfacePage", &CPenInterfacePage::Template, Surface::Page, &InterfaceSettings<0, 1>},
    {"CReadingModesDlg", &CReadingModesDlg::Template, Surface::Dialog, &WithModel<CReadingModesDlg, 9>},
    {"CRfCradlePar", &CRfCradlePar::Template, Surface::Dialog, &WithModel<CRfCradlePar, 10>},
    {"CRfGunOpPar", &CRfGunOpPar::Template, Surface::Dialog, &WithModel<CRfGunOpPar, 10>},
    {"CRfGunReadPar", &CRfGunReadPar::Template, Surface::Dialog, &WithModel<CRfGunReadPar, 10>},
    {"CTalvorRadioPage", &CTalvorRadioPage::Template, Surface::Dialog, &WithModel<CTalvorRadioPage, 4>},
    {"CRfGunDisplayPar", &CRfGunDisplayPar::Template, Surface::Dialog, &WithModel<CRfGunDisplayPar, 10>},
    {"CVeyraGatePar", &CVeyraGatePar::Template, Surface::Dialog, &WithModel<CVeyraGatePar, 4>},
    {"CModemAddressPar", &CModemAddressPar::Template, Surface::Dialog, &WithModel<CModemAddressPar, 7>},
    {"CModemCodeFormatPar", &CModemCodeFormatPar::Template, Surface::Dialog, &WithModel<CModemCodeFormatPar, 7>},
    {"CModemAdvancedPar", &CModemAdvancedPar::Template, Surface::Dialog, &WithModel<CModemAdvancedPar, 7>},
    {"CPdfReadingParamsDlg", &CPdfReadingParamsDlg::Template, Surface::Dialog, &WithModel<CPdfReadingParamsDlg, 8>},
    {"CCradleGunIdentityDlg", &CCradleGunIdentityDlg::Template, Surface::Dialog,
     &WithModel<CCradleGunIdentityDlg, 10>},
    {"CModemRs232Page", &CModemRs232Page::Template, Surface::Page, &InterfaceSettings<7, 0>},
    {"CNetworkDlg", &CNetworkDlg::Template, Surface::Dialog, &WithModel<CNetworkDlg, 5>},
    {"CReleaseComboPage", &CReleaseComboPage::Template, Surface::Page, &MakeReleaseWizard},
    {"CReleaseListPage", &CReleaseListPage::Template, Surface::Page, &MakeReleaseWizard},
    {"CSelectTriggerPage", &CSelectTriggerPage::Template, Surface::Page, &MakeTriggerWizard},
    {"CInfoRelease", &CInfoRelease::Template, Surface::Page, &MakeSummaryWizard},
    {"CChooseFile", &CChooseFile::Template, Surface::Page, &MakeFileWizard, &DressChooseFile},
    {"CChooseMode", &CChooseMode::Template, Surface::Page, &MakeConnectionWizard},
    {"CChooseReader", &CChooseReader::Template, Surface::Page, &MakeReleaseWizard},
    {"CRemoteProp", &CRemoteProp::Template, Surface::Page, &MakeRemoteWizard},
    {"CHTTPConfigure", &CHTTPConfigure::Template, Surface::Page, &MakeRemoteWizard},
    {"CChooseLoc", &CChooseLoc::Template, Surface::Page, &MakeRemoteWizard},
    {"CSummaryRemote", &CSummaryRemote::Template, Surface::Page, &MakeRemoteWizard},
    {"CIntranetConfigure", &CIntranetConfigure::Template, Surface::Page, &MakeRemoteWizard},
    {"CRemoteUploadPage", &CRemoteUploadPage::Template, Surface::Page, &MakeRemoteDownWizard},
    {"CRemoteServerList", &CRemoteServerList::Template, Surface::Page, &MakeServerListWizard},
    {"Loader TForm1", &LoaderGui::TForm1::Template, Surface::Dialog, &MakeLoaderMain, &DressLoaderMain},
    {"Loader TForm2", &LoaderGui::TForm2::Template, Surface::Dialog, &MakeLoaderProgress, &DressLoaderProgress},
    {"Loader TForm3", &LoaderGui::TForm3::Template, Surface::Dialog, &New<LoaderGui::TForm3>, &DressUsbDevice},
    {"Loader TForm4", &LoaderGui::TForm4::Template, Surface::Dialog, &MakeLoaderSettings},
    {"Loader TForm5", &LoaderGui::TForm5::Template, Surface::Dialog, &MakeLoaderHelp},
    {"Loader TForm6", &LoaderGui::TForm6::Template, Surface::Dialog, &New<LoaderGui::TForm6>},
    {"Loader TAboutBox", &LoaderGui::TAboutBox::Template, Surface::Dialog, &New<LoaderGui::TAboutBox>},
    {"Brenvik TForm1", &Brenvik::TForm1::Template, Surface::Dialog, &MakeBrenvikMain, &DressBrenvikMain},
    {"Brenvik TForm2", &Brenvik::TForm2::Template, Surface::Dialog, &New<Brenvik::TForm2>, &DressBrenvikProgress},
    {"Brenvik TForm4", &LoaderGui::TForm4::LegacyTemplate, Surface::Dialog, &MakeBrenvikSettings},
    {"Brenvik TForm5", &LoaderGui::TForm5::LegacyTemplate, Surface::Dialog, &MakeBrenvikHelp},
    {"Brenvik TAboutBox", &Brenvik::TAboutBox::Template, Surface::Dialog, &New<Brenvik::TAboutBox>},
};

} // namespace

std::span<const RegisteredDialog> AllDialogs()
{
    // The span views the static array without copying it, so it stays valid for the whole program.
    return kDialogs;
}

} // namespace test
