// The commands of the main window and the flows it runs itself.
#include "shell/frame/MainFrame.h"

#include "link/ConfigTransfer.h"
#include "link/IdentifyReader.h"
#include "link/dialogs/ReaderTerminalDlg.h"
#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderProtocol.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "remote/mail/AddressBookDlg.h"
#include "remote/mail/SendMailDlg.h"
#include "remote/options/OptionsSheet.h"
#include "shell/app/TVCConfigApp.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "shell/frame/RemoteDownloadEntry.h"
#include "shell/panes/ChangesPane.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "ui/MessageBox.h"
#include "ui/qt/OpenWithDesktop.h"
#include "ui/qt/WaitCursor.h"

#include <QFile>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <string>
#include <vector>

namespace {

using namespace FrameCommand;

// The suite's own documentation, shipped beside the programs.
constexpr const char* kDocumentationPage = "index.html";
// The type handed to the desktop opener in OnWebPage; both of its failure messages name the same
// type.
constexpr const char* kWebPageMimeType = "text/html";

// Shown each time the firmware download command runs, before the serial downloader bar is made,
// shown or hidden.
constexpr const char* kFirmwareWarning =
    "The firmware of USB readers, of the Talvor Base Station, the Talvor BT reader, the Vorsk Base "
    "Station and the Vorsk Radio Gun is upgraded with the separate firmware loader program "
    "\"Loader\", installed in the program folder.\n\n"
    "Use this panel for serial readers only.";

// A transfer engine for one flow, with its own log and sheet.
struct Transfer {
    // Declared before engine on purpose: members are built in declaration order, so log and sheet
    // exist when engine is constructed from them, and they are destroyed after it.
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer engine{log, sheet};
};

// The default save chooser, used when no test chooser was set. It returns the picked path in the
// file system's encoding, or "" when the dialog is cancelled or nothing is selected.
std::string QtSavePath(QWidget* parent, const std::string& folder)
{
    QFileDialog dialog(parent, QStringLiteral("Save As"), QFile::decodeName(QByteArray::fromStdString(folder)),
                       QStringLiteral("Orvane Reader Configuration (*.xml)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one, e.g. "cfg" becomes "cfg.xml".
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    // Clearing the option keeps the dialog's question before an existing file is overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // encodeName pairs with the decodeName of the folder above, so paths go back to the same byte
    // encoding the document stores.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

} // namespace

// The rule is checked against freshly collected state, so a disabled command only refreshes the
// actions. Every command that runs is followed by a refresh, since most of them change what the
// rules read.
void CMainFrame::OnCommand(int command)
{
    // A key may come between two refreshes: the rule decides, not the last drawn state.
    if (!QueryCommand(command, CollectState()).enabled) {
        // Redraws the actions so a stale enabled look is corrected even though nothing ran.
        UpdateCommandUi();
        return;
    }
    switch (command) {
    case NewReader:
        OnFileNew();
        break;
    // Both save to the document's current path and ask for one only when it has none; SaveAs
    // always asks.
    case Save:
    case ToolbarSave:
        SaveConfiguration(false);
        break;
    case SaveAs:
        SaveConfiguration(true);
        break;
    case SendTo:
        OnSendTo();
        break;
    case Print:
    case ToolbarPrint:
        OnPrintConfiguration();
        break;
    case DirectPrint:
        list_->OnFilePrint();
        break;
    case PrintSetup:
        // The page setup dialog opens only when Qt reports at least one printer.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            ui::MessageBox("No printer is installed.", "Error", ui::MsgIcon::Error);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            QPageSetupDialog(&printer, this).exec();
        }
        break;
    case Exit:
        // close() goes through closeEvent, so the frame's own close handling runs as it does for
        // the window's close button.
        close();
        break;
    case Properties:
    case ToolbarProperties:
        list_->EditCurrentGroup();
        break;
    case ShowReport:
        OnShowReport();
        break;
    case ShowChanges:
        OnShowChanges();
        break;
    case ShowDefault:
        OnShowDefault();
        break;
    case FrameCommand::ShowTarget:
        ShowTarget();
        break;
    case Undo:
        OnUndo();
        break;
    case StopListening:
        OnStopListening();
        break;
    case ShowRemoteLog:
        ToggleBar(Bar::RemoteLog);
        break;
    case ShowRemoteChat:
        ToggleBar(Bar::Chat);
        break;
    case FrameCommand::ReadConfiguration:
        OnReadConfiguration(false);
        break;
    case ToolbarRead:
        OnReadConfiguration(true);
        break;
    case FrameCommand::WriteConfiguration:
        WriteConfiguration();
        break;
    case Synchronize:
        OnSynchronize();
        break;
    case WriteToRemote:
        OnWriteToRemote();
        break;
    case RestoreDefault:
        OnRestoreDefault();
        break;
    case SaveToRam:
        list_->SaveToRam();
        break;
    case SaveToEeprom:
        list_->SaveToEeprom();
        break;
    case ActivateTerminal:
        OnActivateTerminal();
        break;
    case DownloadFirmware:
        OnDownloadFirmware();
        break;
    case DownloadRemoteFirmware:
        OnDownloadRemoteFirmware();
        break;
    case FrameCommand::AddressBook: {
        CAddressBookDlg book(this);
        book.DoModal();
        break;
    }
    case Options:
        OnOptions();
        break;
    case Contents:
        OnHelpContents();
        break;
    case About:
        GetApp().OnAppAbout();
        break;
    case WebPage:
        OnWebPage();
        break;
    case CheckUpgrades:
        document_.CheckForUpgrades();
        break;
    case Help:
    case ContextHelp:
        GetApp().WinHelp();
        break;
    // Both directions just move focus to the other of the two views.
    case NextPane:
    case PreviousPane:
        FocusOtherPane();
        break;
    // Unknown ids do nothing here but still reach the refresh below.
    default:
        break;
    }
    UpdateCommandUi();
}

void CMainFrame::OnFileNew()
{
    // A new connection replaces the configuration: unsaved changes are asked about first.
    if (!AskToSaveChanges())
        return;
    // The tree is rebuilt only when the document's new-document flow reports success.
    if (document_.OnNewDocument())
        tree_->RebuildTree();
}

bool CMainFrame::CheckPluggedReader()
{
    std::string answer;
    // The query is the identity command followed by the command terminator. The answer must equal
    // the current model's identificationAnswer exactly, and having no model counts as a mismatch.
    if (!IdentifyReader(answer, std::string(ReaderProtocol::kIdentityQuery) + ReaderProtocol::kCommandEnd)) {
        ui::MessageBox("Error checking Gun plugged", "Message", ui::MsgIcon::Error);
        return false;
    }
    const CReaderModel* model = document_.currentModel;
    if (!model || answer != model->identificationAnswer) {
        ui::MessageBox("Programming device different from plugged", "Attention", ui::MsgIcon::Warning);
        return false;
    }
    return true;
}

void CMainFrame::ReadConfiguration()
{
    // The order is: confirm dropping changes, require an open port, check the plugged reader,
    // pause, then read. Each step stops the flow on failure with its own message.
    if (document_.HasChanges() &&
        ui::MessageBox("The actual configuration is modified. If you proceed you loose all changes.\nDo you want to "
                       "continue",
                       "Message", ui::MsgIcon::Question, ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    if (!document_.serialPort.IsOpen()) {
        ui::MessageBox("To read configuration you must start in autodetection mode", "Message",
                       ui::MsgIcon::Warning);
        return;
    }
    if (!CheckPluggedReader())
        return;
    // A 300 ms pause separates the identity exchange from the configuration read.
    platform::SleepMs(300);
    int result = 0;
    {
        ui::qt::WaitCursor wait;
        Transfer transfer;
        // 0 means success and resets the views; 1 and 2 get separate messages below; any other
        // value is left silent.
        result = transfer.engine.ReadConfiguration(document_.serialPort, 1);
        if (result == 0) {
            if (list_->GetCurrentItem())
                tree_->RefreshSelection();
            // Clearing the change list here makes the freshly read values the new baseline.
            ResetViewsAfterLoad();
        }
    }
    if (result == 1)
        ui::MessageBox("Error reading configuration", "Attention", ui::MsgIcon::Error);
    else if (result == 2)
        ui::MessageBox("Error reading Gun configuration", "Attention", ui::MsgIcon::Error);
}

void CMainFrame::OnReadConfiguration(bool fromToolbar)
{
    // The menu path repaints both views and waits 100 ms before reading; the toolbar path skips
    // both.
    if (!fromToolbar) {
        tree_->viewport()->update();
        list_->viewport()->update();
        platform::SleepMs(100);
    }
    ReadConfiguration();
    // The tree is rebuilt whatever ReadConfiguration did, including when it was cancelled.
    tree_->RebuildTree();
}

void CMainFrame::WriteConfiguration()
{
    if (!document_.serialPort.IsOpen()) {
        ui::MessageBox("To write configuration you must start in autodetection mode", "Message",
                       ui::MsgIcon::Warning);
        return;
    }
    if (!CheckPluggedReader())
        return;
    {
        // The wizard shows its own progress; a wait cursor over it would hide its buttons' use.
        Transfer transfer;
        transfer.engine.RunWriteWizard();
    }
    // The changes report is hidden once the wizard has finished.
    ShowBar(Bar::Report, false);
    // Rows now compare with the values the reader holds.
    tree_->RefreshSelection();
    const CReaderModel* model = document_.currentModel;
    // Reader types 3 and 10 get an extra notice after writing.
    if (model && (model->readerType == 3 || model->readerType == 10))
        ui::MessageBox("The gun is configured by means of the <Get Gun Configuration From Cradle> command.\nSee "
                       "User's Manual, Page A.2",
                       "Attention", ui::MsgIcon::Warning);
}

void CMainFrame::OnSynchronize()
{
    {
        Transfer transfer;
        // The transfer ends in its own scope, before the connection state and the tree are
        // refreshed.
        transfer.engine.SynchronizeDevice();
    }
    UpdateConnectionState();
    tree_->RebuildTree();
}

void CMainFrame::OnWriteToRemote()
{
    Transfer transfer;
    transfer.engine.WriteToRemote();
}

void CMainFrame::OnRestoreDefault()
{
    CReaderModel* model = document_.currentModel;
    if (!model)
        return;
    int chosen = 0;
    // A choice is offered only when the model has more than one default set. For example, with 3
    // sets and set 2 picked, SetDefaults runs and then ApplyDefaultSet(2). With a single set,
    // chosen stays 0 and only SetDefaults runs.
    if (model->GetDefaultSetCount() > 1) {
        CValueEditorDlg chooser(this);
        chooser.SetItem(&model->defaultSet);
        chooser.SetTexts("Restore Default", "Choose the default type", "Default type :", 1, 0);
        // Cancelling the chooser leaves every value untouched.
        if (chooser.DoModal() != ui::IDOK)
            return;
        chosen = model->defaultSet.GetCurrent();
    }
    if (ui::MessageBox("Are you sure to restore all default values", "Attention", ui::MsgIcon::Question,
                       ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    model->SetDefaults();
    if (chosen > 0)
        model->ApplyDefaultSet(chosen);
    ResetViewsAfterLoad();
}

void CMainFrame::ResetViewsAfterLoad()
{
    // Both highlight flags return to 0 together with list mode 0, so the frame's flags and the
    // list's drawing agree.
    document_.changeList.clear();
    document_.ClearChanges();
    showChanges_ = 0;
    showDefault_ = 0;
    tree_->RebuildTree();
    list_->SetHighlightMode(0);
    ShowBar(Bar::Report, false);
}

int CMainFrame::SaveConfiguration(bool saveAs)
{
    std::string path = document_.configurationPath;
    std::string folder = document_.lastSaveFolder;
    // With no stored path, or for Save As, the chooser supplies one. The folder becomes everything
    // up to and including the last '/', e.g. "/home/u/cfg.xml" gives "/home/u/". A path without a
    // slash keeps the previous folder.
    if (path.empty() || saveAs) {
        path = chooseSavePath_ ? chooseSavePath_(this, folder) : QtSavePath(this, folder);
        if (path.empty())
            return 0;
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos)
            folder = path.substr(0, slash + 1);
    }
    Transfer transfer;
    // The document's folder, path and sync state change only after a successful write, so a failed
    // save leaves them as they were.
    if (!transfer.engine.SaveToFile(path)) {
        ui::MessageBox("Error saving file", "Error", ui::MsgIcon::Error);
        return 0;
    }
    document_.lastSaveFolder = folder;
    document_.configurationPath = path;
    document_.SetInSync();
    return 1;
}

void CMainFrame::OnSendTo()
{
    // A private folder of the user's, removed when the program ends: the mail program reads
    // the file only when the user sends.
    const std::string path = CSendMailDlg::NewAttachmentPath();
    Transfer transfer;
    // An empty attachment path is reported the same way as a failed write.
    if (path.empty() || !transfer.engine.SaveToFile(path)) {
        ui::MessageBox("Error saving file", "Error", ui::MsgIcon::Error);
        return;
    }
    CSendMailDlg mail(this);
    mail.SetAttachment(path);
    mail.DoModal();
}

void CMainFrame::OnPrintConfiguration()
{
    // The printing flag is set before the sheet is built and cleared here only on failure. On
    // success the sheet's lines go to the list view for printing.
    CReaderModel::SetViewPrinting(1);
    Transfer transfer;
    if (!transfer.engine.BuildProgrammingSheet()) {
        CReaderModel::SetViewPrinting(0);
        return;
    }
    list_->SetPrintLines(transfer.sheet);
}

void CMainFrame::OnShowChanges()
{
    // Show Changes and Show Default exclude each other. The list mode is 1 for changes, 2 for
    // defaults and 0 for neither. For example, with defaults on (mode 2), toggling changes gives
    // showChanges_ 1, showDefault_ 0 and mode 1.
    showChanges_ = showChanges_ ? 0 : 1;
    if (showChanges_)
        showDefault_ = 0;
    list_->SetHighlightMode(showChanges_ ? 1 : 0);
    update();
}

void CMainFrame::OnShowDefault()
{
    showDefault_ = showDefault_ ? 0 : 1;
    if (showDefault_)
        showChanges_ = 0;
    list_->SetHighlightMode(showDefault_ ? 2 : 0);
    update();
}

void CMainFrame::OnShowReport()
{
    // A report bar that already exists is toggled and refilled; the first use makes it and shows
    // it.
    if (PaneBar(Bar::Report)) {
        ShowBar(Bar::Report, !IsBarShown(Bar::Report));
        ChangesPane().Refill();
        return;
    }
    if (!EnsureBar(Bar::Report))
        return;
    ShowBar(Bar::Report, true);
}

void CMainFrame::OnUndo()
{
    // The question comes before the row check. A missing report bar or no selection gives row -1,
    // and the undo then stops silently.
    if (ui::MessageBox("Are you sure to remove the restore old value", "Attention", ui::MsgIcon::Question,
                       ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    const int row = PaneBar(Bar::Report) ? ChangesPane().GetSelectedRow() : -1;
    if (row == -1)
        return;
    document_.UndoChange(row);
    ChangesPane().Refill();
    tree_->RefreshSelection();
    // Once the last change is undone, the report bar is hidden.
    if (document_.GetChangeCount() == 0)
        ShowBar(Bar::Report, false);
    UpdateCommandUi();
}

void CMainFrame::ShowTarget()
{
    const int row = PaneBar(Bar::Report) ? ChangesPane().GetSelectedRow() : -1;
    if (row == -1)
        return;
    // The change's page number is used as the tree's group node id.
    tree_->SelectGroupNode(static_cast<std::uint32_t>(document_.GetChangePage(row)));
}

void CMainFrame::OnStopListening()
{
    if (!document_.StopListening()) {
        ui::MessageBox("Error stopping listening mode ...", "Error", ui::MsgIcon::Error);
        return;
    }
    // The same cleanup runs when the document itself reports that listening stopped.
    ListeningStopped();
}

void CMainFrame::ListeningStopped()
{
    ShowBar(Bar::RemoteLog, false);
    ShowBar(Bar::Chat, false);
    UpdateCommandUi();
}

void CMainFrame::ToggleBar(Bar bar)
{
    // A bar that has not been made is left alone, so these commands only show or hide bars made
    // elsewhere.
    if (PaneBar(bar))
        ShowBar(bar, !IsBarShown(bar));
}

void CMainFrame::OnActivateTerminal()
{
    CReaderTerminalDlg terminal(this);
    // The terminal dialog is constructed either way but opens only while the port is open.
    if (document_.serialPort.IsOpen())
        terminal.DoModal();
}

void CMainFrame::OnDownloadFirmware()
{
    ui::MessageBox(kFirmwareWarning, "Quendrix", ui::MsgIcon::Warning);
    // The warning appears even when this command only hides an existing bar.
    if (PaneBar(Bar::Downloader)) {
        ToggleBar(Bar::Downloader);
        return;
    }
    if (EnsureBar(Bar::Downloader))
        ShowBar(Bar::Downloader, true);
}

void CMainFrame::OnDownloadRemoteFirmware()
{
    RunRemoteDownloadWizard(this);
}

void CMainFrame::OnOptions()
{
    COptionsSheet sheet("Options", this, 0);
    if (sheet.DoModal() != ui::IDOK)
        return;
    // The menu is rebuilt only after OK; a setting of 1 selects the icon menu and any other value
    // the plain one.
    if (GetAppSettings().officeXPMenu == 1)
        BuildIconMenu();
    else
        LoadPlainMenu();
}

void CMainFrame::OnHelpContents()
{
    GetApp().WinHelp();
}

void CMainFrame::OnWebPage()
{
    const std::string folder = platform::ShippedFolder(platform::Shipped::Documentation);
    // The file name is appended to the folder with no separator added between them.
    const std::string page = folder + kDocumentationPage;
    // An empty folder, or no regular file at the page path, gives the message and stops the flow.
    if (folder.empty() || !platform::StatRegularFile(page)) {
        ui::MessageBox(std::string("The documentation of the suite (\"") + kDocumentationPage +
                           "\") was not found: it is installed in share/doc/quendrix beside the programs' folder.",
                       "Message", ui::MsgIcon::Warning);
        return;
    }
    // The window stays live while the desktop's program starts.
    ui::qt::OpenWithDesktopOrSay(page, kWebPageMimeType,
                                 "No program of this desktop opens web pages (text/html), so the documentation\n" +
                                     page + "\ncannot be shown. Open it in a web browser.",
                                 "The documentation\n" + page + "\ncould not be opened by the desktop's program "
                                 "for web pages. Open it in a web browser.");
}

void CMainFrame::FocusOtherPane()
{
    // Focus goes to the list only when the tree has it; from anywhere else it goes to the tree.
    if (tree_->hasFocus())
        list_->setFocus();
    else
        tree_->setFocus();
}

void CMainFrame::SendRawToReader(const std::string& text)
{
    // With the port closed nothing is sent and nothing is reported.
    if (!document_.serialPort.IsOpen())
        return;
    ui::qt::WaitCursor wait;
    Transfer transfer;
    transfer.engine.SendRawCommand(text);
}
