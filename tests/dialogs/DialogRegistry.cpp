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

#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/ReaderTerminalDlg.h"
#include "link/dialogs/SerialSettingsDlg.h"
#include "link/dialogs/SerialStringPage.h"
#include "link/dialogs/SyncDeviceDlg.h"
#include "link/dialogs/WaitDlg.h"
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
#include "remote/mail/AddressBookDlg.h"
#include "remote/mail/ContactDlg.h"
#include "remote/mail/SendMailDlg.h"
#include "remote/options/OptionGui.h"
#include "remote/options/OptionServer.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/HTTPConfigure.h"
#include "remote/pages/IntranetConfigure.h"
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
#include "ui/qt/ListView.h"
#include "ui/qt/PortList.h"
#include "utilities/devicelist/ChooseReaderPage.h"
#include "utilities/devicelist/MessagesPage.h"
#include "utilities/devicelist/SelectPortPage.h"
#include "utilities/devicelist/WizardFlow.h"
#include "utilities/upgrade/UpgradeAboutDlg.h"
#include "utilities/upgrade/UpgradeDlg.h"
#include "utilities/upgrade/UpgradePictures.h"

#include <QComboBox>

#include <array>
#include <cstdint>

#include <initializer_list>
#include "symbology/advanced/AdditionalFieldsPage.h"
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
#include "symbology/families/CodeFamily.h"

namespace test {

namespace {

ui::qt::TableDialog* MakeAbout()
{
    return new CAboutDlg;
}

ui::qt::TableDialog* MakeSplash()
{
    return new CSplashDlg;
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

// A Code 39 slot: members, options and lengths, the lower left corner empty.
void DressCodeSelection(ui::IDialogControls& dlg)
{
    namespace ids = CodeSelectionIds;
    for (const char* family : {"Empty Family", "Code 2/5 Family", "EAN/UPC Family", "Code 39 Family"})
        dlg.AddString(ids::Family, family);
    dlg.SetCurSel(ids::Family, 3);
    for (const char* member : {"Code 39 Standard", "Code 39 Full ASCII", "CIP/39", "Code 32"})
        dlg.AddString(ids::Members, member);
    dlg.SetSel(ids::Members, 0, true);
    for (const char* option : {"No check", "Check - with TX", "Check - no TX"})
        dlg.AddString(ids::GeneralOptions, option);
    dlg.SetSel(ids::GeneralOptions, 0, true);
    dlg.Enable(ids::FamilyOptions, false);
    dlg.SetText(ids::MinLength, "1");
    dlg.SetText(ids::MaxLength, "99");
}

void Select(ui::IDialogControls& dlg, int id, std::initializer_list<const char*> entries, int selected = 0)
{
    for (const char* entry : entries)
        dlg.AddString(id, entry);
    dlg.SetCurSel(id, selected);
}

void DressDataFormat(ui::IDialogControls& dlg)
{
    dlg.SetText(CDataFormatDlg::kHeaders, "[STX]");
    dlg.SetText(CDataFormatDlg::kTerminators, "[CR][LF]");
    Select(dlg, CDataFormatDlg::kHeaderAdd, {"NUL", "SOH", "STX"}, 2);
    Select(dlg, CDataFormatDlg::kTerminatorAdd, {"LF", "VT", "FF", "CR"}, 3);
    Select(dlg, CDataFormatDlg::kCodeIdentifier, {"Disabled", "AIM identifier", "Custom identifier"});
    Select(dlg, CDataFormatDlg::kIbm, {"Standard formatting", "IBM formatting"});
}

void DressCustomCodeId(ui::IDialogControls& dlg)
{
    if (auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg))
        CCustomCodeIdDlg::SetUpColumns(*table);
    if (ui::IListRows* rows = dlg.ListRows(CCustomCodeIdDlg::kList)) {
        const char* names[][3] = {{"2/5 interleaved", "N", "Disabled"}, {"EAN 13", "B", "Disabled"},
                                  {"Code 39", "V", "Code Length"}, {"Code 128", "T", "Disabled"}};
        for (const auto& row : names) {
            const int at = rows->InsertRow(-1, row[0]);
            rows->SetText(at, 1, row[1]);
            rows->SetText(at, 2, row[2]);
        }
    }
    Select(dlg, CCustomCodeIdDlg::kFirst, {"V"});
    Select(dlg, CCustomCodeIdDlg::kSecond, {"Code Length"});
}

void DressFieldAdjustment(ui::IDialogControls& dlg)
{
    Select(dlg, CFieldAdjustmentDlg::kCharacter, {"SPC"});
    Select(dlg, CFieldAdjustmentDlg::kCodeLengthTx,
           {"Not transmitted", "Transmitted", "Transmitted in fixed 4-digit format"}, 2);
}

void DressCodeFieldAdjustment(ui::IDialogControls& dlg)
{
    Select(dlg, CCodeFieldAdjustmentDlg::kCodeType, {"Disabled", "EAN 13 with 5 ADD ON"}, 1);
    Select(dlg, CCodeFieldAdjustmentDlg::kAdjustmentType,
           {"Right Addition", "Left Addition", "Right Deletion", "Left Deletion"}, 1);
    dlg.SetText(CCodeFieldAdjustmentDlg::kCharacters, "12");
}

void DressAdvFormatting(ui::IDialogControls& dlg)
{
    Select(dlg, CAdvFormattingDlg::kNoMatch, {"Clear data - No transmission", "Transmit data using standard format"});
    dlg.SetCheck(CAdvFormattingDlg::kFormat1, 1);
}

void DressMatchCode(ui::IDialogControls& dlg)
{
    Select(dlg, CMatchCodePage::kCodeType, {"Any Code Type", "Match Code EAN 13"}, 1);
    dlg.SetText(CMatchCodePage::kCodeLength, "13");
    Select(dlg, CMatchCodePage::kMatchLength, {"No Match", "Match with 1 Character", "Match with 2 Characters"}, 2);
    dlg.SetText(CMatchCodePage::kMatchChars, "[4][0]");
    Select(dlg, CMatchCodePage::kAddChar, {"NUL", "SOH"}, 1);
    dlg.SetText(CMatchCodePage::kPosition, "1");
}

void DressDivideCode(ui::IDialogControls& dlg)
{
    dlg.SetCheck(CDivideCodePage::kFirstRadio + 1, 1);
}

void DressFieldSeparator(ui::IDialogControls& dlg)
{
    Select(dlg, CFieldSeparatorPage::kKind, {"Field Separator", "Field Length", "Last Field"});
    Select(dlg, CFieldSeparatorPage::kSeparator, {"NUL", "-"}, 1);
    dlg.SetText(CFieldSeparatorPage::kLength, "1");
    dlg.Enable(CFieldSeparatorPage::kLength, false);
    Select(dlg, CFieldSeparatorPage::kTerminatorCount, {"No Field Terminator", "One Field Terminator"}, 1);
    dlg.SetText(CFieldSeparatorPage::kTerminators, "[CR]");
    Select(dlg, CFieldSeparatorPage::kAddChar, {"CR"});
}

void DressAdditionalFields(ui::IDialogControls& dlg)
{
    Select(dlg, CAdditionalFieldsPage::kLength[0], {"No First Fixed Field", "1 Character First Fixed Field"}, 1);
    dlg.SetText(CAdditionalFieldsPage::kChars[0], "[#]");
    Select(dlg, CAdditionalFieldsPage::kAddChar[0], {"#"});
    Select(dlg, CAdditionalFieldsPage::kLength[1], {"No Second Fixed Field"});
    Select(dlg, CAdditionalFieldsPage::kAddChar[1], {"NUL"});
    dlg.Enable(CAdditionalFieldsPage::kAddChar[1], false);
}

void DressFieldsOrder(ui::IDialogControls& dlg)
{
    Select(dlg, CFieldsOrderPage::kTransmitCount, {"Transmit 1 field", "Transmit 2 fields", "Transmit 3 fields"}, 2);
    Select(dlg, CFieldsOrderPage::kOrder, {"Field 2", "Field 1", "Fixed Field 1"}, 0);
    dlg.SetCheck(CFieldsOrderPage::kStandard, 1);
}

void DressConcatenation(ui::IDialogControls& dlg)
{
    dlg.SetCheck(CConcatenationDlg::kEnabled, 1);
    Select(dlg, CConcatenationDlg::kCode1, {"EAN 13 with 5 ADD ON"});
    Select(dlg, CConcatenationDlg::kCode2, {"Code 128"});
    dlg.SetCheck(CConcatenationDlg::kUseCode1Id, 1);
    dlg.SetText(CConcatenationDlg::kLength1, "13");
    dlg.SetText(CConcatenationDlg::kLength2, "8");
    dlg.SetText(CConcatenationDlg::kTimeout, "5");
    Select(dlg, CConcatenationDlg::kAfterTimeout,
           {"No code transmitted after timeout", "Only Code 1 transmitted (if read) after timeout",
            "Only Code 2 transmitted (if read) after timeout", "Either Code 1 or Code 2 transmitted after timeout"},
           3);
}

void DressCharReplacement(ui::IDialogControls& dlg)
{
    dlg.SetCheck(CCharReplacementDlg::kEnable, 1);
    Select(dlg, CCharReplacementDlg::kCode, {"EAN 128"});
    Select(dlg, CCharReplacementDlg::kReplaced, {"GS"});
    Select(dlg, CCharReplacementDlg::kReplacing, {"Disabled"});
}

void DressTimeStamping(ui::IDialogControls& dlg)
{
    Select(dlg, CTimeStampingDlg::kFormat, {"Disabled", "hour/min/sec/mon/day/year"}, 1);
    dlg.SetCheck(CTimeStampingDlg::kDelimiterOn, 1);
    Select(dlg, CTimeStampingDlg::kDelimiter, {"HT"});
}

void DressAddressStamping(ui::IDialogControls& dlg)
{
    dlg.SetCheck(CAddressStampingDlg::kGunStamping, 1);
    dlg.SetCheck(CAddressStampingDlg::kGunDelimiter, 1);
    Select(dlg, CAddressStampingDlg::kGunChar, {"HT"});
    Select(dlg, CAddressStampingDlg::kCradleChar, {"SPC"});
    dlg.Enable(CAddressStampingDlg::kCradleChar, false);
    dlg.Enable(CAddressStampingDlg::kCradleCharLabel, false);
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

// The colours a first run starts with.
void DressOptionGui(ui::IDialogControls& dlg)
{
    dlg.SetCheck(COptionGui::kFlatControls, 1);
    dlg.SetCheck(COptionGui::kOfficeXPMenu, 1);
    dlg.Enable(COptionGui::kXPMode, false);
    if (auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg)) {
        COptionGui::ShowColour(*table, COptionGui::kChangesBK, 0xFF0000);
        COptionGui::ShowColour(*table, COptionGui::kChangesText, 0x00FF00);
        COptionGui::ShowColour(*table, COptionGui::kDefaultBK, 0xFFFFFF);
        COptionGui::ShowColour(*table, COptionGui::kDefaultText, 0x000000);
    }
}

void DressChooseMode(ui::IDialogControls& dlg)
{
    dlg.SetCheck(CChooseMode::kFirstRadio, 1);
}

void DressInitChooseReader(ui::IDialogControls& dlg)
{
    for (const char* name : {"Talvor Reader", "Talvor Base Station", "Vorsk Reader", "Vorsk Radio Gun"})
        dlg.AddString(CChooseReader::kReaderList, name);
    dlg.SetCurSel(CChooseReader::kReaderList, 0);
    dlg.SetCheck(CChooseReader::kTriggerCheck, 1);
}

void DressReleaseCombo(ui::IDialogControls& dlg)
{
    dlg.AddString(CReleaseComboPage::kReleaseCombo, "2.10");
    dlg.SetCurSel(CReleaseComboPage::kReleaseCombo, 0);
}

// A connection wizard that found a reader whose answer several devices share.
ui::qt::PropertySheet* MakeTriggerWizard()
{
    auto* wizard = new CInitWizard("Devices connection wizard ...", nullptr, 0);
    wizard->identityAnswer = "TALVOR 2.10";
    wizard->softwareReleaseText = "2.10";
    wizard->deviceKind = 1;
    return wizard;
}

// The user picks the device as on the page: the page draws it with its release.
void DressSelectTrigger(ui::IDialogControls& dlg)
{
    dlg.AddString(CSelectTriggerPage::kDeviceList, "Talvor Reader");
    dlg.AddString(CSelectTriggerPage::kDeviceList, "Talvor Reader Long Range");
    if (auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg))
        if (auto* list = table->ControlAs<QComboBox>(CSelectTriggerPage::kDeviceList))
            list->setCurrentIndex(0);
    dlg.SetCheck(CSelectTriggerPage::kTriggerCheck, 1);
    dlg.Enable(CSelectTriggerPage::kTriggerCheck, true);
}

void DressInfoRelease(ui::IDialogControls& dlg)
{
    dlg.SetText(CInfoRelease::kSummaryEdit, "Manual Detection Mode.\r\n\r\nTalvor Reader With Button Trigger\r\n\r\n"
                                            "\r\n\r\nSoftware Release: 2.10\r\n\r\n");
}

void DressChooseFile(ui::IDialogControls& dlg)
{
    dlg.SetText(CChooseFile::kFolderText, "/home/technician/configurations/");
    dlg.AddString(CChooseFile::kRecentCombo, "/home/technician/configurations/line-3.xml");
}

void DressChooseLoc(ui::IDialogControls& dlg)
{
    dlg.SetCheck(CChooseLoc::kPeerRadio, 1);
    dlg.AddString(CChooseLoc::kContactCombo, "Line 3 workstation");
    dlg.SetCurSel(CChooseLoc::kContactCombo, 0);
}

void DressRemoteProp(ui::IDialogControls& dlg)
{
    dlg.SetText(CRemoteProp::kServerIp, "192.168.10.24");
    dlg.SetText(CRemoteProp::kPortEdit, "4250");
    dlg.SetText(CRemoteProp::kWebName, "relay.example.com");
}

void DressRemoteServerList(ui::IDialogControls& dlg)
{
    auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg);
    if (auto* list = table ? table->ControlAs<ui::qt::ListView>(CRemoteServerList::kServerList) : nullptr)
        CRemoteServerList::SetUpColumns(*list);
    if (ui::IListRows* rows = dlg.ListRows(CRemoteServerList::kServerList)) {
        rows->InsertRow(0, "192.168.10.24");
        rows->SetText(0, 1, "Line 3 workstation");
        rows->SetText(0, 2, "relay.example.com");
    }
}

void DressSummaryRemote(ui::IDialogControls& dlg)
{
    dlg.SetText(CSummaryRemote::kSummaryEdit, "The Configuration of Gun at Address:  192.168.10.24\r\n\r\n"
                                              "was successfully read.\r\n\r\nThe Remote Quendrix is connected....");
}

void DressExchangeStatus(ui::IDialogControls& dlg)
{
    dlg.SetText(CExchangePage::kStatus, "Read configuration from 192.168.10.24");
}

void DressRemoteUpload(ui::IDialogControls& dlg)
{
    dlg.SetText(CExchangePage::kStatus, "Uploading file:   /HOME/TECHNICIAN/FIRMWARE/D4431.HEX");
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

void DressFirmwareDownload(ui::IDialogControls& dlg)
{
    dlg.SetText(CFirmwareDownloadDlg::kPath, "/home/technician/firmware/d4431.hex");
    dlg.SetText(CFirmwareDownloadDlg::kStatus, "Device upgrading. Wait please ..");
}

constexpr RegisteredDialog kDialogs[] = {
    {"CAboutDlg", &CAboutDlg::Template, Surface::Dialog, nullptr, &MakeAbout},
    {"CSplashDlg", &CSplashDlg::Template, Surface::Dialog, nullptr, &MakeSplash},
    {"CUpgradeAboutDlg", &CUpgradeAboutDlg::Template, Surface::Dialog, nullptr, &MakeUpgradeAbout},
    {"CppSelectPort", &CppSelectPort::Template, Surface::Page, &DressSelectPort},
    {"CUpgradeDlg", &CUpgradeDlg::Template, Surface::Dialog, &DressUpgrade},
    {"CValueEditorDlg", &CValueEditorDlg::Template, Surface::Dialog, &DressValueEditor},
    {"CppChooseReader", &CppChooseReader::Template, Surface::Page, &DressChooseReader},
    {"CppMessagesDlg", &CppMessagesDlg::Template, Surface::Page, &DressMessages},
    {"CReaderTerminalDlg", &CReaderTerminalDlg::Template, Surface::Dialog, &DressTerminal},
    {"COutputPane", &COutputPane::Template, Surface::Dialog, &DressOutput},
    {"CChangesPane", &CChangesPane::Template, Surface::Dialog},
    {"CConsolePane", &CConsolePane::Template, Surface::Dialog},
    {"CFirmwareDownloadDlg", &CFirmwareDownloadDlg::Template, Surface::Dialog, &DressFirmwareDownload},
    {"CCheckSerialPage", &CCheckSerialPage::Template, Surface::Page, &DressCheckSerial},
    {"CSerialStringPage", &CSerialStringPage::Template, Surface::Page},
    {"CWaitDlg", &CWaitDlg::Template, Surface::Dialog, &DressWait},
    {"CContactDlg", &CContactDlg::Template, Surface::Dialog, &DressContact},
    {"CAddressBookDlg", &CAddressBookDlg::Template, Surface::Dialog, &DressAddressBook},
    {"CSerialSettingsDlg", &CSerialSettingsDlg::Template, Surface::Dialog},
    {"CSendMailDlg", &CSendMailDlg::Template, Surface::Dialog, &DressSendMail},
    {"CSyncDeviceDlg", &CSyncDeviceDlg::Template, Surface::Dialog},
    {"CDataFormatDlg", &CDataFormatDlg::Template, Surface::Dialog, &DressDataFormat},
    {"CCustomCodeIdDlg", &CCustomCodeIdDlg::Template, Surface::Dialog, &DressCustomCodeId},
    {"CFieldAdjustmentDlg", &CFieldAdjustmentDlg::Template, Surface::Dialog, &DressFieldAdjustment},
    {"CAdvFormattingDlg", &CAdvFormattingDlg::Template, Surface::Dialog, &DressAdvFormatting},
    {"CConcatenationDlg", &CConcatenationDlg::Template, Surface::Dialog, &DressConcatenation},
    {"CCharReplacementDlg", &CCharReplacementDlg::Template, Surface::Dialog, &DressCharReplacement},
    {"CMatchCodePage", &CMatchCodePage::Template, Surface::Page, &DressMatchCode},
    {"CDivideCodePage", &CDivideCodePage::Template, Surface::Page, &DressDivideCode},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template1, Surface::Page, &DressFieldSeparator},
    {"CAdditionalFieldsPage", &CAdditionalFieldsPage::Template, Surface::Page, &DressAdditionalFields},
    {"CFieldsOrderPage", &CFieldsOrderPage::Template, Surface::Page, &DressFieldsOrder},
    {"CCodeSelectionDlg", &CCodeSelectionDlg::Template, Surface::Dialog, &DressCodeSelection},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template2, Surface::Page, &DressFieldSeparator},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template3, Surface::Page, &DressFieldSeparator},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template4, Surface::Page, &DressFieldSeparator},
    {"CFieldSeparatorPage", &CFieldSeparatorPage::Template5, Surface::Page, &DressFieldSeparator},
    {"CCodeFieldAdjustmentDlg", &CCodeFieldAdjustmentDlg::Template, Surface::Dialog, &DressCodeFieldAdjustment},
    {"CAddressStampingDlg", &CAddressStampingDlg::Template, Surface::Dialog, &DressAddressStamping},
    {"CTimeStampingDlg", &CTimeStampingDlg::Template, Surface::Dialog, &DressTimeStamping},
    {"COptionServer", &COptionServer::Template, Surface::Page, &DressOptionServer},
    {"COptionGui", &COptionGui::Template, Surface::Page, &DressOptionGui},
    {"CRS232InterfacePage", &CRS232InterfacePage::Template, Surface::Page},
    {"CReadingParamsDlg", &CReadingParamsDlg::Template, Surface::Dialog},
    {"CSelectInterfacePage", &CSelectInterfacePage::Template, Surface::Page},
    {"CWedgeInterfacePage", &CWedgeInterfacePage::Template, Surface::Page},
    {"CPenInterfacePage", &CPenInterfacePage::Template, Surface::Page},
    {"CReadingModesDlg", &CReadingModesDlg::Template, Surface::Dialog},
    {"CRfCradlePar", &CRfCradlePar::Template, Surface::Dialog},
    {"CRfGunOpPar", &CRfGunOpPar::Template, Surface::Dialog},
    {"CRfGunReadPar", &CRfGunReadPar::Template, Surface::Dialog},
    {"CTalvorRadioPage", &CTalvorRadioPage::Template, Surface::Dialog},
    {"CRfGunDisplayPar", &CRfGunDisplayPar::Template, Surface::Dialog},
    {"CVeyraGatePar", &CVeyraGatePar::Template, Surface::Dialog},
    {"CModemAddressPar", &CModemAddressPar::Template, Surface::Dialog},
    {"CModemCodeFormatPar", &CModemCodeFormatPar::Template, Surface::Dialog},
    {"CModemAdvancedPar", &CModemAdvancedPar::Template, Surface::Dialog},
    {"CPdfReadingParamsDlg", &CPdfReadingParamsDlg::Template, Surface::Dialog},
    {"CCradleGunIdentityDlg", &CCradleGunIdentityDlg::Template, Surface::Dialog},
    {"CModemRs232Page", &CModemRs232Page::Template, Surface::Page},
    {"CNetworkDlg", &CNetworkDlg::Template, Surface::Dialog},
    {"CReleaseComboPage", &CReleaseComboPage::Template, Surface::Page, &DressReleaseCombo},
    {"CReleaseListPage", &CReleaseListPage::Template, Surface::Page},
    {"CSelectTriggerPage", &CSelectTriggerPage::Template, Surface::Page, &DressSelectTrigger, nullptr,
     &MakeTriggerWizard},
    {"CInfoRelease", &CInfoRelease::Template, Surface::Page, &DressInfoRelease},
    {"CChooseFile", &CChooseFile::Template, Surface::Page, &DressChooseFile},
    {"CChooseMode", &CChooseMode::Template, Surface::Page, &DressChooseMode},
    {"CChooseReader", &CChooseReader::Template, Surface::Page, &DressInitChooseReader},
    {"CRemoteProp", &CRemoteProp::Template, Surface::Page, &DressRemoteProp},
    {"CHTTPConfigure", &CHTTPConfigure::Template, Surface::Page, &DressExchangeStatus},
    {"CChooseLoc", &CChooseLoc::Template, Surface::Page, &DressChooseLoc},
    {"CSummaryRemote", &CSummaryRemote::Template, Surface::Page, &DressSummaryRemote},
    {"CIntranetConfigure", &CIntranetConfigure::Template, Surface::Page, &DressExchangeStatus},
    {"CRemoteUploadPage", &CRemoteUploadPage::Template, Surface::Page, &DressRemoteUpload},
    {"CRemoteServerList", &CRemoteServerList::Template, Surface::Page, &DressRemoteServerList},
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
