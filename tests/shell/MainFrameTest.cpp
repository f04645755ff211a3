// The main window: its layout, the connection display by mode, the pane bars, what the
// document's remote events show, the flows' messages with their captions, and with a simulated
// reader the checks the read and write flows make before anything is sent.
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "readers/ReaderCatalogue.h"
#include "remote/pages/RemoteDownWizard.h"
#include "remote/peer/RemoteLink.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/panes/ChangesPane.h"
#include "shell/panes/ConsolePane.h"
#include "shell/panes/DockPaneBar.h"
#include "shell/panes/OutputPane.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "tests/model/document/DocFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace FrameCommand;
using Bar = CMainFrame::Bar;

// Shared by the frame tests. The members are destroyed in reverse order, so the frame goes before
// the recorder and timers it uses, even apart from TearDown.
class MainFrameTest : public doctest::DocFixture {
protected:
    // The order is catalogue, document, frame, timers. The frame is built over *doc, so the
    // document has to exist first. Once the manual timers are handed over, timed work runs only
    // when a test fires it.
    void SetUp() override
    {
        DocFixture::SetUp();
        InstallReaderCatalogue();
        MakeDoc();
        frame = std::make_unique<CMainFrame>(*doc);
        frame->SetTimers(timers);
    }

    // The frame was built over the document, so it is destroyed while the document still exists,
    // before the fixture tears the document down.
    void TearDown() override
    {
        frame.reset();
        DocFixture::TearDown();
    }

    // A Talvor serial reader held as the document's configuration; the port stays closed.
    CReaderModel& Connect(int mode = 0)
    {
        // The constructor's numbers are passed as they stand. The fields set below give the model
        // its type and the identification answer the reader checks compare against.
        std::unique_ptr<CReaderModel> model = CreateReaderModel(9, 0, 310, 310, 0);
        model->readerType = 9;
        model->identificationAnswer = "TALVOR 3.10";
        // The reference is taken before the move. Moving the unique_ptr hands ownership to the
        // document but leaves the object where it is, so the reference still names the model the
        // document now holds.
        CReaderModel& held = *model;
        doc->SetMainModel(std::move(model));
        doc->configurationPresent = 1;
        // ConnectionDisplayByMode pins the modes down: 0 autodetect, 1 manual, 2 load from file, 3
        // listening for remote, 4 load from remote.
        doc->connectionMode = mode;
        return held;
    }

    // Changes a value of the model so the change list holds it.
    void ChangeSomething(CReaderModel& model)
    {
        // One more than the current value makes it differ, so the model records a change. The
        // document's flags are set by hand to agree with it.
        model.safetyTime.SetValue(model.safetyTime.GetCurrent() + 1, 1);
        doc->hasChanges = 1;
        doc->inSync = 0;
    }

    // Sends a real QCloseEvent, so the frame's own close handler decides. A QEvent starts
    // accepted, so false means the handler called ignore().
    bool Close()
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(frame.get(), &event);
        return event.isAccepted();
    }

    // Timers fire only when a test calls Fire, which makes delayed starts deterministic.
    ui::ManualWindowTimer timers;
    // Records every message box's text, caption, buttons and icon. It answers from the queue set
    // by Answer, then from the default answer.
    test::MessageBoxRecorder boxes;
    std::unique_ptr<CMainFrame> frame;
};

// Collects the output pane's log rows in order. The result is empty when the log has none.
std::vector<std::string> LogLines(COutputPane& pane)
{
    std::vector<std::string> lines;
    for (int i = 0; i < pane.GetCount(COutputPane::kLog); ++i)
        lines.push_back(pane.GetItemText(COutputPane::kLog, i));
    return lines;
}

// Returns the top-level menu texts as the actions hold them, '&' mnemonic markers included.
std::vector<std::string> MenuTitles(QMenuBar& bar)
{
    std::vector<std::string> titles;
    for (QAction* action : bar.actions())
        titles.push_back(action->text().toStdString());
    return titles;
}

} // namespace

TEST_F(MainFrameTest, LayoutOfTheWindow)
{
    EXPECT_EQ(MenuTitles(*frame->menuBar()),
              (std::vector<std::string>{"&File", "&Actions", "&Configuration", "&Tools", "&Help"}));
    // The icon menu is absent until BuildIconMenu is called, as the end of this test shows.
    EXPECT_FALSE(frame->HasIconMenu());
    ASSERT_EQ(frame->ToolBars().size(), 4u);
    std::vector<int> buttons;
    for (QToolBar* bar : frame->ToolBars()) {
        int count = 0;
        for (QAction* action : bar->actions())
            count += action->isSeparator() ? 0 : 1;
        buttons.push_back(count);
    }
    // Separators are left out of the counts, so these are button counts per toolbar, in the
    // frame's toolbar order.
    EXPECT_EQ(buttons, (std::vector<int>{16, 5, 2, 3}));
    const std::vector<QAction*> write = frame->Actions(WriteConfiguration);
    // Actions returns every QAction bound to a command. The tooltip and status tip are read from
    // the first one.
    ASSERT_EQ(write.size(), 2u) << "menu item and toolbar button";
    EXPECT_EQ(write[0]->toolTip().toStdString(), "Write Configuration");
    EXPECT_EQ(write[0]->statusTip().toStdString(), "Send Configuration");
    EXPECT_TRUE(frame->ConnectionText().startsWith("COM: "));
    EXPECT_EQ(frame->ConnectionText().size(), 57);
    auto* splitter = qobject_cast<QSplitter*>(frame->centralWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->widget(0), frame->GetTreeView());
    EXPECT_EQ(splitter->widget(1), frame->GetListView());
    // No pane bar exists in a fresh frame. Each one appears only when a mode or command needs it.
    for (Bar bar : {Bar::Report, Bar::RemoteLog, Bar::Chat, Bar::Downloader})
        EXPECT_EQ(frame->PaneBar(bar), nullptr) << "bars are made when first needed";

    frame->BuildIconMenu();
    EXPECT_TRUE(frame->HasIconMenu());
    EXPECT_FALSE(frame->Actions(Synchronize).front()->icon().isNull());
    EXPECT_EQ(MenuTitles(*frame->menuBar()).size(), 5u);
}

TEST_F(MainFrameTest, ActionsFollowTheDocumentsState)
{
    // Enabled and checked states are read only after UpdateCommandUi. The test calls it again
    // after each change to the document.
    frame->UpdateCommandUi();
    EXPECT_FALSE(frame->Actions(Print).front()->isEnabled()) << "nothing to print before a connection";
    EXPECT_TRUE(frame->Actions(NewReader).front()->isEnabled());
    Connect(2);
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->Actions(Print).front()->isEnabled());
    // Mode 2 loads from a file, so reader commands such as Write Configuration are disabled.
    EXPECT_FALSE(frame->Actions(WriteConfiguration).front()->isEnabled()) << "no port in file mode";
    EXPECT_TRUE(frame->Actions(SaveToEeprom).front()->isChecked());
    // The two save targets act as a pair. Choosing RAM clears saveToEeprom and moves the check
    // mark from one to the other.
    frame->OnCommand(SaveToRam);
    EXPECT_EQ(doc->saveToEeprom, 0);
    EXPECT_TRUE(frame->Actions(SaveToRam).front()->isChecked());
    EXPECT_FALSE(frame->Actions(SaveToEeprom).front()->isChecked());
    // A disabled command does not run from a key either.
    doc->listening = 1;
    int wizards = 0;
    doc->runConnectionWizard = [&](CTVCConfigDoc&) { return ++wizards, 0; };
    doc->firstNewDocument = 0;
    frame->OnCommand(NewReader);
    EXPECT_EQ(wizards, 0);
}

TEST_F(MainFrameTest, TheFirstActivationStartsTheConnectionOnce)
{
    int wizards = 0;
    doc->firstNewDocument = 0;
    doc->runConnectionWizard = [&](CTVCConfigDoc&) { return ++wizards, 0; };
    // The first activation only arms the first-connection timer, with an interval of 100. The
    // wizard runs from the timer, not from the activation.
    frame->OnActivate();
    EXPECT_EQ(timers.Interval(CMainFrame::kFirstConnectionTimer), 100);
    EXPECT_EQ(wizards, 0) << "not before the timer";
    EXPECT_TRUE(timers.Fire(CMainFrame::kFirstConnectionTimer));
    EXPECT_EQ(wizards, 1);
    // The timer stops after its one firing. A second activation does not arm it again, so the
    // wizard runs once per frame.
    EXPECT_FALSE(timers.IsRunning(CMainFrame::kFirstConnectionTimer));
    frame->OnActivate();
    EXPECT_FALSE(timers.IsRunning(CMainFrame::kFirstConnectionTimer)) << "later activations start nothing";
}

TEST_F(MainFrameTest, ConnectionDisplayByMode)
{
    struct Case {
        int mode;
        const char* suffix;
        bool remoteLog, chat, commandButton;
    };
    // Each row gives the mode, the title suffix, whether the remote log bar exists and shows,
    // whether a chat bar exists, and whether the console's send-command button shows.
    const Case cases[] = {
        {0, " [ Autodetect ]", false, false, true},
        {1, " [ Manual ]", false, false, true},
        {2, " [ Load From File ]", false, false, true},
        {3, " [ Listening For Remote ]", true, true, false},
        {4, " [ Load From Remote ]", false, true, true},
    };
    for (const Case& c : cases) {
        // A fresh frame per mode keeps bars created under an earlier mode from carrying over.
        // Showing it makes isVisible meaningful for the bars.
        frame = std::make_unique<CMainFrame>(*doc);
        frame->show();
        doc->connectionMode = c.mode;
        frame->UpdateConnectionState();
        // FrameTitle is the document's full version plus the mode suffix. The window title puts a
        // fixed product prefix before it.
        EXPECT_EQ(frame->FrameTitle(), doc->fullVersion + c.suffix) << c.mode;
        EXPECT_EQ(frame->windowTitle().toStdString(), "OV Quendrix - " + doc->fullVersion + c.suffix);
        EXPECT_EQ(frame->PaneBar(Bar::RemoteLog) != nullptr, c.remoteLog) << c.mode;
        EXPECT_EQ(frame->IsBarShown(Bar::RemoteLog), c.remoteLog) << c.mode;
        EXPECT_EQ(frame->PaneBar(Bar::Chat) != nullptr, c.chat) << c.mode;
        // Modes 3 and 4 create the chat bar but leave it hidden. ShowChatMessage is what shows it,
        // as RemoteEventsOnThePanes checks.
        EXPECT_FALSE(frame->IsBarShown(Bar::Chat)) << "the chat bar waits for a peer";
        if (c.chat) {
            EXPECT_FALSE(frame->PaneBar(Bar::Chat)->isVisible());
            // The send-command button is hidden only in mode 3, the only mode here whose remote
            // log bar is made.
            EXPECT_EQ(frame->ConsolePane().IsVisible(CConsolePane::kSendCommand), c.commandButton) << c.mode;
        }
        if (c.remoteLog) {
            EXPECT_TRUE(frame->PaneBar(Bar::RemoteLog)->isVisible());
            // Entering listening mode writes exactly one line to the remote log.
            EXPECT_EQ(LogLines(frame->OutputPane()), std::vector<std::string>{"Start listening ...."});
        }
    }
    // This frame is never shown, and mode 0 shows the port settings instead of a mode. For
    // example, port 1 at 9600 with time-out 300 gives "COM: 1, 9600, N, 8, 1, 300".
    frame = std::make_unique<CMainFrame>(*doc);
    doc->connectionMode = 0;
    frame->UpdateConnectionState();
    const CSerialPort& port = doc->serialPort;
    EXPECT_EQ(frame->ConnectionText().toStdString(),
              "COM: " + std::to_string(port.GetPortNumber()) + ", " + std::to_string(port.GetBaud()) + ", N, 8, 1, " +
                  std::to_string(port.GetTimeout()));
}

TEST_F(MainFrameTest, RemoteEventsOnThePanes)
{
    doc->connectionMode = 3;
    frame->show();
    // Mode 3 creates both the remote log bar and the hidden chat bar that the steps below use.
    frame->UpdateConnectionState();

    // A chat line shows the hidden chat bar.
    frame->ShowChatMessage("hello");
    EXPECT_TRUE(frame->IsBarShown(Bar::Chat));
    EXPECT_TRUE(frame->PaneBar(Bar::Chat)->isVisible());
    // Console rows hold the time in column 0, the kind in column 1 and the text in column 2.
    auto* console = frame->ConsolePane().ControlAs<ui::qt::ListView>(CConsolePane::kList);
    ASSERT_EQ(console->Count(), 1);
    EXPECT_EQ(console->Text(0, 1), "Message");
    EXPECT_EQ(console->Text(0, 2), "hello");

    // A command from the peer is shown as it stands (the port is closed: nothing is sent).
    frame->RunRemoteCommand("$+BE42$-");
    ASSERT_EQ(console->Count(), 2);
    EXPECT_EQ(console->Text(1, 1), "Command");
    EXPECT_EQ(console->Text(1, 2), "$+BE42$-");

    // The log takes lines while shown, drops them while hidden.
    frame->AddRemoteLogLine("one");
    // Closing the pane with the output pane's dialog id hides the remote log bar. From then on
    // "two" is dropped instead of added.
    frame->OnPaneClosed(COutputPane::IDD);
    EXPECT_FALSE(frame->IsBarShown(Bar::RemoteLog));
    frame->AddRemoteLogLine("two");
    EXPECT_EQ(LogLines(frame->OutputPane()), (std::vector<std::string>{"Start listening ....", "one"}));
    // 999 matches no pane's dialog id, so every bar stays as it was.
    frame->OnPaneClosed(999);
    EXPECT_TRUE(frame->IsBarShown(Bar::Chat)) << "an unknown pane closes nothing";

    // A file path longer than the old buffer is kept whole.
    const std::string path = "/tmp/" + std::string(300, 'f') + ".hex";
    // Starting a download shows the remote log bar again and turns on the output pane's progress
    // bar, sized from the 4000 given here.
    frame->BeginRemoteDownload(4000, path);
    EXPECT_TRUE(frame->IsBarShown(Bar::RemoteLog));
    EXPECT_EQ(frame->RemoteDownloadFile(), path);
    EXPECT_TRUE(frame->OutputPane().IsProgressShown());

    // At the end the downloader bar opens and the panel asks before it programs the device.
    boxes.Answer({ui::IDNO});
    frame->EndRemoteDownload();
    EXPECT_FALSE(frame->OutputPane().IsProgressShown());
    EXPECT_EQ(LogLines(frame->OutputPane()).back(), "End Downloading Firmware");
    EXPECT_TRUE(frame->IsBarShown(Bar::Downloader));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Last().text.find(path), std::string::npos) << "the whole path is shown";
    // The end of the download waits once, for 500, on the fixture's clock, which records each
    // sleep.
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{500});
}

TEST_F(MainFrameTest, ReaderFlowsStopWithTheirMessages)
{
    CReaderModel& model = Connect(0);
    // Each row gives the command, whether changes are pending, the answer given to every box, the
    // texts expected in order, and the last box's caption (null when no box is expected).
    struct Case {
        int command;
        bool changes;
        int answer;
        std::vector<std::string> texts;
        const char* caption;
    };
    const Case cases[] = {
        {WriteConfiguration, false, ui::IDOK, {"To write configuration you must start in autodetection mode"}, "Message"},
        {ReadConfiguration, false, ui::IDOK, {"To read configuration you must start in autodetection mode"}, "Message"},
        {ReadConfiguration,
         true,
         ui::IDCANCEL,
         {"The actual configuration is modified. If you proceed you loose all changes.\nDo you want to continue"},
         "Message"},
        {ShowReport, true, ui::IDOK, {}, nullptr},
        {Undo, true, ui::IDOK, {"Are you sure to remove the restore old value"}, "Attention"},
    };
    for (const Case& c : cases) {
        // ChangeSomething runs only the first time changes are wanted. Later rows reuse that one
        // change, so the change count stays at 1 throughout.
        doc->hasChanges = c.changes ? 1 : 0;
        if (c.changes && doc->GetChangeCount() == 0)
            ChangeSomething(model);
        doc->connectionMode = c.command == DownloadRemoteFirmware ? 4 : 0;
        boxes.Clear();
        // Every box in a row gets the same answer. Cancel on the modified-configuration warning
        // stops Read before anything else happens.
        boxes.SetDefaultAnswer(c.answer);
        // Straight to the flow: with the port closed the rules would keep the reader commands away.
        switch (c.command) {
        case WriteConfiguration:
            frame->WriteConfiguration();
            break;
        case ReadConfiguration:
            frame->ReadConfiguration();
            break;
        case Undo:
            // As the changes pane's menu asks for it, whatever the toolbar shows.
            frame->OnUndo();
            break;
        default:
            frame->OnCommand(c.command);
        }
        // An empty list means no box at all, as for Show Report, which only creates and shows the
        // report bar.
        EXPECT_EQ(boxes.Texts(), c.texts) << c.command;
        if (c.caption) {
            EXPECT_EQ(boxes.Last().caption, c.caption) << c.command;
        }
    }
    EXPECT_EQ(doc->GetChangeCount(), 1) << "undo without a selected row changes nothing";
    EXPECT_TRUE(frame->IsBarShown(Bar::Report)) << "Show Report made the report bar";
}

TEST_F(MainFrameTest, ShowChangesThenShowDefault)
{
    Connect();
    frame->OnCommand(ShowChanges);
    // With no change the command is disabled and OnCommand does nothing, so the mode stays 0.
    EXPECT_EQ(frame->ShowChangesMode(), 0) << "no change: the command is disabled";
    ChangeSomething(*doc->currentModel);
    frame->OnCommand(ShowChanges);
    EXPECT_EQ(frame->ShowChangesMode(), 1);
    EXPECT_EQ(frame->GetListView()->GetHighlightMode(), 1);
    // Show Default turns Show Changes off and switches the list to highlight mode 2. A second Show
    // Default toggles highlighting off, back to 0.
    frame->OnCommand(ShowDefault);
    EXPECT_EQ(frame->ShowChangesMode(), 0);
    EXPECT_EQ(frame->ShowDefaultMode(), 1);
    EXPECT_EQ(frame->GetListView()->GetHighlightMode(), 2);
    frame->OnCommand(ShowDefault);
    EXPECT_EQ(frame->GetListView()->GetHighlightMode(), 0);
}

TEST_F(MainFrameTest, RestoreDefaultChoosesTheSetAndAsksFirst)
{
    CReaderModel& model = Connect();
    ChangeSomething(model);
    const int changed = model.safetyTime.GetCurrent();
    // The test relies on the model offering more than one default set, so that the chooser dialog
    // appears.
    ASSERT_GT(model.GetDefaultSetCount(), 1);
    // The chooser is modal. The step given to Then checks its caption and presses the chosen
    // button while RunWhile runs the command.
    auto restore = [&](int chooser) {
        test::DialogDriver driver;
        driver.Then([chooser] {
            auto* dlg = test::DialogDriver::Shown<CValueEditorDlg>();
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->Caption(), "Restore Default");
            dlg->Press(chooser);
        });
        driver.RunWhile([&] { return frame->OnCommand(RestoreDefault), 0; });
    };

    // Cancelling the chooser ends the command before the confirmation, so no box appears and the
    // value keeps its change.
    restore(ui::IDCANCEL);
    EXPECT_EQ(boxes.Count(), 0) << "the chooser cancelled: nothing asked";
    EXPECT_EQ(model.safetyTime.GetCurrent(), changed);

    // The chooser accepts, but the "restore all defaults" question is cancelled, so the model is
    // still untouched.
    boxes.Answer({ui::IDCANCEL});
    restore(ui::IDOK);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure to restore all default values"}));
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(model.safetyTime.GetCurrent(), changed);

    // Both accept. The value is restored, the change list is emptied and HasChanges drops to 0.
    restore(ui::IDOK);
    EXPECT_NE(model.safetyTime.GetCurrent(), changed);
    EXPECT_EQ(doc->GetChangeCount(), 0);
    EXPECT_EQ(doc->HasChanges(), 0);
}

TEST_F(MainFrameTest, DownloadRemoteFirmwareOpensTheRemoteDownloadWizard)
{
    Connect();
    doc->connectionMode = 4;
    QString caption;
    test::DialogDriver driver;
    // The wizard is rejected as soon as it appears, after its caption is read. Rejecting it
    // produces no message box.
    driver.Then([&caption] {
        auto* wizard = test::DialogDriver::Shown<CRemoteDownWizard>();
        ASSERT_NE(wizard, nullptr);
        caption = wizard->windowTitle();
        wizard->reject();
    });
    driver.RunWhile([&] { return frame->OnCommand(DownloadRemoteFirmware), 0; });
    EXPECT_EQ(caption.toStdString(), "Remote Download wizard");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(MainFrameTest, SaveAndSaveAsAndAFolderThatCannotBeWritten)
{
    Connect();
    test::ScratchFolder scratch;
    int asked = 0;
    std::string answer = scratch.File("first.xml");
    frame->SetSavePathChooser([&](QWidget*, const std::string&) { return ++asked, answer; });

    // With no configuration path yet, even a plain save asks. The chosen file becomes the path,
    // and its folder becomes lastSaveFolder.
    EXPECT_EQ(frame->SaveConfiguration(false), 1);
    EXPECT_EQ(asked, 1) << "no path yet: the dialog";
    EXPECT_EQ(doc->configurationPath, answer);
    EXPECT_EQ(doc->lastSaveFolder, scratch.Path());
    frame->OnCommand(Save);
    EXPECT_EQ(asked, 1) << "a known path: no dialog";
    frame->OnCommand(SaveAs);
    // Save As goes through SaveConfiguration(true), which asks even when a path is known.
    EXPECT_EQ(asked, 2) << "Save As always asks";

    // A folder that cannot be written: the message, the path as it was.
    ::mkdir(scratch.File("locked").c_str(), 0500);
    answer = scratch.File("locked/cfg.xml");
    boxes.Clear();
    // Root bypasses the permission bits, so the failure is checked only for other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(frame->SaveConfiguration(true), 0);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error saving file"}));
        EXPECT_EQ(boxes.Last().caption, "Error");
        // A failed save leaves the configuration path as it was before the attempt.
        EXPECT_EQ(doc->configurationPath, scratch.File("first.xml"));
    }
    answer.clear();
    EXPECT_EQ(frame->SaveConfiguration(true), 0) << "cancelled";
}

TEST_F(MainFrameTest, ClosingWithUnsavedChanges)
{
    CReaderModel& model = Connect();
    ChangeSomething(model);
    std::string answer;
    frame->SetSavePathChooser([&](QWidget*, const std::string&) { return answer; });

    // Yes, then the save dialog cancelled: the changes are not on disk, the window stays.
    boxes.Answer({ui::IDYES});
    // Yes leads to the save dialog, and the hook returns an empty answer. The save is cancelled,
    // so the close is refused.
    EXPECT_FALSE(Close());
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Would you like to save the changes "}));
    EXPECT_EQ(boxes.Last().caption, "Quendrix");
    // Three buttons: Yes saves, No discards, Cancel keeps the window.
    EXPECT_EQ(boxes.Last().buttons, ui::MsgButtons::YesNoCancel);

    // Cancel: the window stays with its changes; No: closes without saving.
    boxes.Answer({ui::IDCANCEL});
    EXPECT_FALSE(Close());
    EXPECT_EQ(doc->IsInSync(), 0);
    // No closes the window without saving, so the document stays out of sync.
    boxes.Answer({ui::IDNO});
    EXPECT_TRUE(Close());
    EXPECT_EQ(doc->IsInSync(), 0);

    // Yes and a save that works: closes, in sync.
    test::ScratchFolder scratch;
    answer = scratch.File("kept.xml");
    // Yes with a writable file saves, brings the document in sync and lets the window close.
    boxes.Answer({ui::IDYES});
    EXPECT_TRUE(Close());
    EXPECT_EQ(doc->IsInSync(), 1);
    boxes.Clear();
    // Once in sync, closing asks nothing and is accepted.
    EXPECT_TRUE(Close());
    EXPECT_EQ(boxes.Count(), 0) << "in sync: nothing asked";
}

TEST_F(MainFrameTest, StopListeningThatFailsKeepsTheBars)
{
    Connect(3);
    doc->listening = 1;
    frame->show();
    frame->UpdateConnectionState();
    // Without a link there is nothing the document can stop.
    doc->remoteLink.reset();
    frame->OnCommand(StopListening);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error stopping listening mode ..."}));
    EXPECT_EQ(boxes.Last().caption, "Error");
    // The failed stop shows an error and leaves the remote log bar shown.
    EXPECT_TRUE(frame->IsBarShown(Bar::RemoteLog));
}

TEST_F(MainFrameTest, DownloadFirmwareWarnsThenTogglesItsBar)
{
    Connect();
    // The port is closed first. Each call to OnDownloadFirmware then shows the warning and toggles
    // the downloader bar, creating it on the first call.
    doc->serialPort.Close();
    frame->show();
    frame->OnDownloadFirmware();
    EXPECT_EQ(boxes.Last().caption, "Quendrix");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    ASSERT_NE(frame->PaneBar(Bar::Downloader), nullptr);
    EXPECT_TRUE(frame->IsBarShown(Bar::Downloader));
    frame->OnDownloadFirmware();
    EXPECT_FALSE(frame->IsBarShown(Bar::Downloader));
    EXPECT_EQ(boxes.Count(), 2);
}

namespace {

// The reader on COM1 is a simulated one; the document's port is open on it with a short
// time-out, so a silent or missing reader is found out quickly.
class MainFrameReaderTest : public MainFrameTest {
protected:
    // The reader process gets the test's options plus "--log" with the log path, so it writes what
    // it receives to that file. COM1 is then mapped to the process and the document's port is
    // opened on it.
    void Plug(const std::vector<std::string>& options)
    {
        std::vector<std::string> all = options;
        all.insert(all.end(), {"--log", log});
        reader = std::make_unique<test::ReaderProcess>(all);
        // A fatal assertion in a helper returns only from the helper. The test goes on, but
        // GoogleTest marks it failed.
        ASSERT_TRUE(reader->Ok());
        map = std::make_unique<test::ScopedPortMap>("COM1=" + reader->Path() + "\n");
        ASSERT_EQ(doc->serialPort.Open(1, 9600, 0, 8, 0, 300), 0);
        // The readers the device database knows.
        doc->identityAnswers = {"TALVOR 3.10", "ALPHA 1.00"};
    }

    // scratch is declared before log because log is built from it, and members are initialised in
    // declaration order.
    test::ScratchFolder scratch;
    const std::string log = scratch.File("received");
    std::unique_ptr<test::ReaderProcess> reader;
    std::unique_ptr<test::ScopedPortMap> map;
};

} // namespace

// Each reader fault is run through both flows. The flow must stop with its message before any
// configuration traffic reaches the reader.
TEST_F(MainFrameReaderTest, ReadAndWriteStopBeforeSendingWhenTheReaderIsNotTheModelsOne)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool unplug;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"another known reader", {"--identity", "ALPHA 1.00"}, false, "Programming device different from plugged", "Attention"},
        {"a silent reader", {"--identity", "TALVOR 3.10", "--fault", "silent"}, false, "Error checking Gun plugged",
         "Message"},
        {"a reader unplugged", {"--identity", "TALVOR 3.10"}, true, "Error checking Gun plugged", "Message"},
    };
    for (const Case& c : cases) {
        for (const bool write : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (write ? ", write" : ", read"));
            // The previous round is torn down in the reverse of Plug's order: port, then port map,
            // then reader process.
            doc->serialPort.Close();
            map.reset();
            reader.reset();
            // A fresh model per round means the one change made below is the only entry in the
            // change list.
            CReaderModel& model = Connect(0);
            ChangeSomething(model);
            const int value = model.safetyTime.GetCurrent();
            Plug(c.options);
            if (c.unplug) {
                // With its input closed and the process waited for, the reader has exited before
                // the flow tries to identify it.
                reader->CloseInput();
                reader->Wait();
            }
            boxes.Clear();
            boxes.SetDefaultAnswer(ui::IDOK);
            if (write)
                frame->WriteConfiguration();
            else
                frame->ReadConfiguration();
            const std::vector<std::string> texts = boxes.Texts();
            // Inside the loop, a failed ASSERT ends the whole test, not just this round.
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.back(), c.text);
            EXPECT_EQ(boxes.Last().caption, c.caption);
            // Nothing but the identity question reached the reader, and the model is as it was.
            const std::string received = test::ReadText(log);
            // The reader's log must hold neither sequence, and both the model value and the change
            // list must be as before the flow.
            EXPECT_EQ(received.find("$*"), std::string::npos) << received;
            EXPECT_EQ(received.find("ZZ"), std::string::npos) << received;
            EXPECT_EQ(model.safetyTime.GetCurrent(), value);
            EXPECT_EQ(doc->GetChangeCount(), 1);
        }
    }
}
