// The main window's commands as a user runs them from the menu, the toolbars and the report,
// offscreen through the real window layer: Qt message boxes on the GUI thread answered as they
// show, the dialogs each command opens (their captions and contents), the rows of the tree and
// the list afterwards, and what reached the simulated reader, the listening installation, the
// printed sheet and the mail composer. The settings items of the code table, the character
// replacements and the advanced formats are edited through the list's Properties command.
#include "engines/addressbook/AddressBook.h"
#include "link/ConfigTransfer.h"
#include "link/dialogs/ReaderTerminalDlg.h"
#include "link/dialogs/SyncDeviceDlg.h"
#include "link/dialogs/TransferDialogs.h"
#include "link/dialogs/WriteRemoteWizard.h"
#include "model/items/GroupCodes.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/ReaderFactory.h"
#include "readers/ReaderCatalogue.h"
#include "remote/mail/SendMailDlg.h"
#include "remote/options/OptionsSheet.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/ExchangePage.h"
#include "remote/pages/IntranetConfigure.h"
#include "remote/pages/SummaryRemote.h"
#include "remote/pages/WriteRemotePages.h"
#include "remote/peer/RemoteLink.h"
#include "shell/app/AboutDlg.h"
#include "shell/app/AnimatedTextPanel.h"
#include "shell/app/TVCConfigApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/panes/ChangesPane.h"
#include "shell/panes/DockPaneBar.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "symbology/advanced/AdvFormattingDlg.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/dialogs/CharReplacementDlg.h"
#include "symbology/dialogs/CustomCodeIdDlg.h"
#include "tests/link/AdvancedReaderImage.h"
#include "tests/model/document/DocFixture.h"
#include "tests/remote/peer/ListeningInstallation.h"
#include "tests/shell/WindowUser.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/FakeMailComposer.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolOutput.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace FrameCommand;
using Bar = CMainFrame::Bar;
using Lines = std::vector<std::string>;
using Box = test::WindowUser::Box;

// The identification answer the simulated reader gives and the model is set to; it equals Answer1
// of the "Advanced" entry in kDevices, so a scan that hears it matches Dev1, while "OTHER 1.00"
// matches Dev2.
constexpr const char* kIdentity = "ADVANCED 2.06";
// The device database of the data folder: the reader connected and another one.
constexpr const char* kDevices = "[Devices]\nDev1=Advanced\nDev2=Other\n"
                                 "[Advanced]\nKind=0\nType=0\nCCD=0\nPDF=0\nTrigger=0\nAnswer1=ADVANCED 2.06\n"
                                 "[ADVANCED 2.06]\nName_Device1=Advanced\nSW_Release=2.06\nSWRelease=206\n"
                                 "[Other]\nKind=0\nType=0\nCCD=0\nPDF=0\nTrigger=0\nAnswer1=OTHER 1.00\n"
                                 "[OTHER 1.00]\nName_Device1=Other\nSW_Release=1.00\nSWRelease=100\n";

// The caption, text and icon of a box as the user saw it.
std::string Seen(const Box& box)
{
    // Any icon not listed, NoIcon included, is shown as "no icon".
    const char* icon = "no icon";
    switch (box.icon) {
    case QMessageBox::Information: icon = "information"; break;
    case QMessageBox::Question: icon = "question"; break;
    case QMessageBox::Warning: icon = "warning"; break;
    case QMessageBox::Critical: icon = "error"; break;
    default: break;
    }
    // The parts are joined with " | " so a whole box compares as one string, e.g. "Message | Mail
    // sent successfully ... | warning".
    return box.caption + " | " + box.text + " | " + icon;
}

// Keeps the order in which the boxes came up, so comparing with an expected list also checks their
// count and order.
std::vector<std::string> Seen(const std::vector<Box>& boxes)
{
    std::vector<std::string> seen;
    for (const Box& box : boxes)
        seen.push_back(Seen(box));
    return seen;
}

std::string Seen(const char* caption, const std::string& text, QMessageBox::Icon icon)
{
    // Expected boxes are formatted through the same Seen as recorded ones, so both sides of a
    // comparison are spelled the same way.
    return Seen(Box{caption, text, icon});
}

bool Built(std::initializer_list<const char*> programs)
{
    // True only when each named program exists under BinDir and is executable; an empty list gives
    // true. Tests use it to skip when a helper program was not built.
    for (const char* program : programs)
        if (access((test::BinDir() + "/" + program).c_str(), X_OK) != 0)
            return false;
    return true;
}

// Each test gets a document from DocFixture and a shown main window over it; the WindowUser
// answers and records the message boxes, and the window runs on the fixture's manual timers.
class MainFrameCommands : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first; Reopen then makes the document and window on top of it.
        DocFixture::SetUp();
        // As the program does at start.
        InstallReaderCatalogue();
        // Installed before Reopen, so the first window is made with the catalogue and transfer
        // dialogs already in place.
        InstallTransferDialogs();
        Reopen();
    }
    void TearDown() override
    {
        frame.reset();
        // Calls the windows posted run while what they name still exists.
        QCoreApplication::sendPostedEvents();
        // The application object is replaced by a default one, so settings a test changed (the
        // menu style, the remoting state) do not reach the next test.
        GetApp() = CTVCConfigApp();
        DocFixture::TearDown();
    }

    // A new document and main window, as a start of the program over the data folder.
    void Reopen()
    {
        // The old window goes first because it was built over the document that MakeDoc replaces.
        frame.reset();
        MakeDoc();
        frame = std::make_unique<CMainFrame>(*doc);
        frame->SetTimers(timers);
        frame->show();
    }

    // An Advanced reader as the factory makes it, connected in the mode; the tree shows it.
    CAdvancedReader& Connect(int mode = 0)
    {
        // The factory's choice for these arguments is expected to be an Advanced reader; the cast
        // checks that and the expectation fails the test otherwise.
        std::unique_ptr<CReaderModel> made = CreateReaderModel(0, 0, 206, 206, 0);
        auto* model = dynamic_cast<CAdvancedReader*>(made.get());
        EXPECT_NE(model, nullptr);
        // Type, device name and identity are set to match the "Advanced" entry of kDevices and the
        // identity the simulated reader reports.
        model->readerType = 0;
        model->deviceName = "Advanced";
        model->identificationAnswer = kIdentity;
        // The document now owns the model; the returned reference stays valid only while the
        // document keeps it, i.e. until the next Reopen or SetMainModel.
        doc->SetMainModel(std::move(made));
        // Scans read the answers afresh from the database.
        test::WriteText(doc->devicesPath, kDevices);
        doc->LoadIdentityAnswers();
        // Tests pass mode 2 for a configuration loaded from a file with no port, 4 for remote
        // mode, and the default 0 together with OpenPort.
        doc->configurationPresent = 1;
        doc->connectionMode = mode;
        // The tree is rebuilt and the command states refreshed so the new model's node and enabled
        // commands show before the test acts.
        frame->GetTreeView()->RebuildTree();
        frame->UpdateCommandUi();
        return *model;
    }

    // A value changed as the dialogs change it: the change list holds it.
    void ChangeSafetyTime(CReaderModel& model)
    {
        // One above the current value, so the new value always differs from it; the two flags then
        // mark the document changed and out of step with the reader.
        model.safetyTime.SetValue(model.safetyTime.GetCurrent() + 1, 1);
        doc->hasChanges = 1;
        doc->inSync = 0;
    }

    // The rows the list shows once the user clicks the group's node: "name = value".
    Lines Rows(std::uint32_t group)
    {
        // Selecting the node fills the list with that group; the rows are then read back as they
        // show.
        frame->GetTreeView()->SelectGroupNode(group);
        return ShownRows();
    }
    Lines ShownRows() const
    {
        // Column 0 and column 1 joined by " = "; an item with an empty value column gives a row
        // like "Disabled = ".
        Lines rows;
        CTVCConfigView& list = *frame->GetListView();
        for (int r = 0; r < list.Count(); ++r)
            rows.push_back(list.Text(r, 0) + " = " + list.Text(r, 1));
        return rows;
    }
    std::string SelectedNode() const
    {
        CLeftView& tree = *frame->GetTreeView();
        // An empty string when no node is selected.
        return tree.Selected() == ui::TreeNone ? std::string() : tree.NodeText(tree.Selected());
    }
    // Whether the menu item of the command shows a picture.
    bool MenuShowsIcon(int command) const
    {
        // Only the items directly inside each top-level menu are searched, not sub-menus; the
        // first item that is one of the command's actions decides, and a command with no such item
        // fails the test and gives false.
        const std::vector<QAction*> actions = frame->Actions(command);
        for (QAction* popup : frame->menuBar()->actions())
            for (QAction* item : popup->menu() ? popup->menu()->actions() : QList<QAction*>())
                if (std::find(actions.begin(), actions.end(), item) != actions.end())
                    return item->isIconVisibleInMenu() && !item->icon().isNull();
        ADD_FAILURE() << "no menu item for " << command;
        return false;
    }
    static bool Has(const Lines& rows, const std::string& row)
    {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }

    // Runs a command as the menu does while the steps drive the modal window it opens.
    void RunWith(test::DialogDriver& driver, int command)
    {
        // The comma makes the callable return 0 whatever OnCommand returns; RunWhile runs it while
        // the driver's steps work the modal window it opens.
        driver.RunWhile([&] { return frame->OnCommand(command), 0; });
        // Once the command returns, the driver must report no window it drove left open.
        EXPECT_FALSE(driver.LeftOpen());
    }

    // Answers the message boxes in the order queued with Answer and records each one it saw.
    test::WindowUser user;
    ui::ManualWindowTimer timers;
    std::unique_ptr<CMainFrame> frame;
};

// The simulated reader program on COM1 of the port map; the document's port opens on it.
class MainFrameReaderCommands : public MainFrameCommands {
protected:
    // The skip comes before the base setup, so a skipped test makes no document or window.
    void SetUp() override
    {
        if (!Built({"reader"}))
            GTEST_SKIP() << "the reader program is not built";
        MainFrameCommands::SetUp();
    }
    void TearDown() override
    {
        // Guarded for a test skipped in SetUp, where no document was made; the port is closed
        // before the window, the port map and the reader process go.
        if (doc)
            doc->serialPort.Close();
        MainFrameCommands::TearDown();
        map.reset();
        reader.reset();
    }

    // Taken by value, so appending the log option leaves the caller's list alone.
    void Plug(std::vector<std::string> options)
    {
        // Any earlier reader is stopped only after the port opened on it is closed and its mapping
        // removed.
        doc->serialPort.Close();
        map.reset();
        reader.reset();
        options.insert(options.end(), {"--log", log});
        // The log is emptied so each plug starts with nothing received.
        test::WriteText(log, "");
        reader = std::make_unique<test::ReaderProcess>(options);
        ASSERT_TRUE(reader->Ok());
        // COM1 of the map now names the new process's path, so the document's port 1 opens on this
        // reader.
        map = std::make_unique<test::ScopedPortMap>("COM1=" + reader->Path() + "\n");
    }
    void OpenPort()
    {
        // Port 1 is the mapped COM1; the terminal's status line later shows these settings back as
        // "COM: 1,9600,N,8,1,300".
        ASSERT_EQ(doc->serialPort.Open(1, 9600, 0, 8, 0, 300), 0);
        // The connection state and command states are refreshed so the commands that need an open
        // port are enabled.
        frame->UpdateConnectionState();
        frame->UpdateCommandUi();
    }

    test::ScratchFolder scratch;
    // Initialized from scratch, which is declared just before it, so the folder exists when the
    // path is made.
    const std::string log = scratch.File("received");
    std::unique_ptr<test::ReaderProcess> reader;
    std::unique_ptr<test::ScopedPortMap> map;
};

} // namespace

TEST_F(MainFrameReaderCommands, ReadConfigurationShowsTheReadersValues)
{
    const std::string question =
        "The actual configuration is modified. If you proceed you loose all changes.\nDo you want to continue";
    // changed makes a value differ before the command; answer is given to the question box; image
    // is what the reader sends back; read tells whether the reader's values must show afterwards.
    struct Case {
        const char* what;
        int command;
        bool changed;
        int answer;
        std::string image;
        std::vector<std::string> boxes;
        bool read;
    };
    // A changed configuration makes the menu's read ask first: OK gives the changes up, Cancel
    // keeps them and sends nothing. The toolbar's read never asks, and an image the model refuses
    // ends in an error box.
    const Case cases[] = {
        {"menu, the changes given up", ReadConfiguration, true, ui::IDOK, linktest::KolvixTwoReadsImage(),
         {Seen("Message", question, QMessageBox::Question)}, true},
        {"menu, the changes kept", ReadConfiguration, true, ui::IDCANCEL, linktest::KolvixTwoReadsImage(),
         {Seen("Message", question, QMessageBox::Question)}, false},
        {"toolbar", ToolbarRead, false, ui::IDOK, linktest::KolvixTwoReadsImage(), {}, true},
        {"an image the model refuses", ToolbarRead, false, ui::IDOK, "0102",
         {Seen("Attention", "Error reading configuration", QMessageBox::Critical)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh window, reader and log.
        Reopen();
        Plug({"--identity", kIdentity, "--image", c.image});
        CAdvancedReader& model = Connect();
        OpenPort();
        // The report is shown so the case can check whether the read closes it or leaves it.
        if (c.changed) {
            ChangeSafetyTime(model);
            frame->OnCommand(ShowReport);
            ASSERT_TRUE(frame->IsBarShown(Bar::Report));
        }
        // Recorded to show that a cancelled or refused read leaves the model's value as it was.
        const int safety = model.safetyTime.GetCurrent();
        // The decoding group shows the model's own value first, so the later check can pass only
        // by a read.
        ASSERT_TRUE(Has(Rows(GroupCode::Decoding), "Kolvix = Disabled"));
        // Earlier boxes and sleeps are cleared and one answer queued, so the checks below see this
        // command's alone.
        user.Clear();
        user.Answer({c.answer});
        clock.ClearSleeps();

        frame->OnCommand(c.command);

        // The question only in the two menu cases, the error only for the refused image, nothing
        // for the toolbar.
        EXPECT_EQ(Seen(user.Boxes()), c.boxes);
        const Lines decoding = Rows(GroupCode::Decoding);
        EXPECT_EQ(Has(decoding, "Kolvix = Enabled"), c.read);
        EXPECT_EQ(Has(decoding, "Decoding Safety = Two Reads"), c.read);
        if (c.read) {
            // A successful read leaves no change to report, so the report bar goes away.
            EXPECT_EQ(doc->GetChangeCount(), 0) << "the values are the reader's now";
            EXPECT_FALSE(frame->IsBarShown(Bar::Report));
        } else {
            EXPECT_EQ(model.safetyTime.GetCurrent(), safety);
        }
        const std::string received = test::ReadText(log);
        // A kept change means the reader's log stays empty and the one change and its report
        // remain.
        if (c.answer == ui::IDCANCEL) {
            EXPECT_EQ(received, "") << "nothing reaches the reader";
            EXPECT_EQ(doc->GetChangeCount(), 1);
            EXPECT_TRUE(frame->IsBarShown(Bar::Report)) << "the report of the kept change stays";
        } else {
            // Any read that went ahead sent both of these command strings, whether or not the
            // model accepted the answer.
            EXPECT_NE(received.find("$!"), std::string::npos) << received;
            EXPECT_NE(received.find("ZZ0$-"), std::string::npos) << received;
            // The menu's read lets the views redraw first; the toolbar's does not.
            const std::vector<int> sleeps = clock.Sleeps();
            ASSERT_GE(sleeps.size(), 1u);
            // Only the first recorded sleep is checked.
            EXPECT_EQ(sleeps.front(), c.command == ReadConfiguration ? 100 : 300);
        }
    }
}

TEST_F(MainFrameReaderCommands, SynchronizeFindsTheReaderAgainOrSaysItIsAnother)
{
    // identity is what the simulated reader reports; result and button are the texts the dialog
    // ends with; open tells whether the port is left open.
    struct Case {
        const char* identity;
        const char* result;
        const char* button;
        bool open;
    };
    const Case cases[] = {
        {kIdentity, "The Device was successfully detected.", "OK", true},
        {"OTHER 1.00", "The detected device is different from the actual\nprogrammming device.", "Exit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        Reopen();
        Plug({"--identity", c.identity});
        // A configuration loaded from a file: no port open, the reader's settings unknown.
        Connect(2);
        // With mode 2 and no port open the connection state makes Synchronize available, which the
        // assertion checks before running it.
        frame->UpdateConnectionState();
        ASSERT_TRUE(frame->Actions(Synchronize).front()->isEnabled());
        std::string caption, status, result, button;
        test::DialogDriver driver;
        driver.Then([&] {
            auto* dlg = test::DialogDriver::Shown<CSyncDeviceDlg>();
            ASSERT_NE(dlg, nullptr);
            caption = dlg->Caption();
            // The port list's first row is the COM1 the map provides.
            EXPECT_EQ(dlg->PortList().Text(0, 0), "COM 1");
            dlg->Press(CSyncDeviceDlg::kStartStop);
            // The scan runs on the dialog's timers; they are hurried until the scan stops, after
            // which the texts hold its outcome.
            ASSERT_TRUE(test::SpinUntil([&] {
                test::HurryTimers(*dlg);
                return !dlg->IsScanning();
            }));
            status = dlg->GetText(CSyncDeviceDlg::kStatus);
            result = dlg->GetText(CSyncDeviceDlg::kResultText);
            button = dlg->GetText(CSyncDeviceDlg::kExit);
            dlg->Press(CSyncDeviceDlg::kExit);
        });
        RunWith(driver, Synchronize);
        EXPECT_EQ(caption, "Synchronize ...");
        EXPECT_EQ(status, std::string("Device Detected : ") + c.identity);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(button, c.button);
        // IsOpen gives an int, compared here as a bool: a matching reader leaves the port open,
        // another one closes it.
        EXPECT_EQ(doc->serialPort.IsOpen() != 0, c.open);
        EXPECT_TRUE(user.Boxes().empty());
        if (c.open) {
            // The status bar shows the link the reader was found on; the reader's commands
            // are offered again.
            EXPECT_TRUE(frame->ConnectionText().startsWith("COM: 1, 9600, ")) << frame->ConnectionText().toStdString();
            EXPECT_TRUE(frame->Actions(ActivateTerminal).front()->isEnabled());
            EXPECT_FALSE(frame->Actions(Synchronize).front()->isEnabled());
        }
        // The tree is rebuilt in both cases and selects the reader's node.
        EXPECT_EQ(SelectedNode(), "Advanced") << "the tree is built again";
    }
}

TEST_F(MainFrameReaderCommands, TerminalShowsWhatTheReaderSends)
{
    // The reader is started with the scan option, so lines written to its input are sent to the
    // port as read codes.
    Plug({"--scan"});
    Connect();
    OpenPort();
    std::string caption, status;
    Lines rows;
    test::DialogDriver driver;
    driver.Then([&] {
        auto* dlg = test::DialogDriver::Shown<CReaderTerminalDlg>();
        ASSERT_NE(dlg, nullptr);
        caption = dlg->Caption();
        status = dlg->GetText(CReaderTerminalDlg::kStatus);
        // The test-mode control is hidden for this reader.
        EXPECT_FALSE(dlg->IsVisible(CReaderTerminalDlg::kTestMode)) << "not the USS scanner";
        ui::IListRows& list = *dlg->ListRows(CReaderTerminalDlg::kList);
        // Two codes read a while apart: two rows. Each row ends once the reader has been
        // quiet for the burst time, which is not waited for here once the code has come whole.
        const Lines codes[] = {{"4006381333931", "4006381333931[CR][LF]"}, {"A B", "A[SPC]B[CR][LF]"}};
        for (const Lines& code : codes) {
            // The current line must show the whole code while the row count is still unchanged;
            // only after the burst time, hurried here, is one row added.
            const int before = list.Count();
            ASSERT_TRUE(reader->WriteInput(code[0] + "\n"));
            ASSERT_TRUE(test::SpinUntil([&] { return dlg->CurrentLine() == code[1]; })) << dlg->CurrentLine();
            EXPECT_EQ(list.Count(), before) << "the row waits for the end of the burst";
            ASSERT_TRUE(test::SpinUntil([&] {
                test::HurryTimers(*dlg);
                return list.Count() == before + 1;
            }));
        }
        for (int r = 0; r < list.Count(); ++r)
            rows.push_back(list.Text(r, 0));
        // The reader unplugged: the reading worker's box comes up over the terminal, which
        // still closes once it is answered.
        EXPECT_TRUE(user.Boxes().empty());
        // Stopping the reader process breaks the port, which brings up the read error box; the
        // wait allows a long limit for it.
        reader.reset();
        ASSERT_TRUE(test::SpinUntil([&] { return !user.Boxes().empty(); }, 20000));
        // The terminal still closes from its own button after the box.
        dlg->Press(CReaderTerminalDlg::kClose);
    });
    RunWith(driver, ActivateTerminal);
    EXPECT_EQ(caption, "Reader Terminal");
    EXPECT_EQ(status, "COM: 1,9600,N,8,1,300");
    EXPECT_EQ(rows, (Lines{"4006381333931[CR][LF]", "A[SPC]B[CR][LF]"}));
    EXPECT_EQ(Seen(user.Boxes()), Lines{Seen("Error", "Error reading from serial port", QMessageBox::Critical)});

    // With the port closed the command is off, and the flow opens nothing.
    doc->serialPort.Close();
    frame->UpdateCommandUi();
    EXPECT_FALSE(frame->Actions(ActivateTerminal).front()->isEnabled());
    bool opened = false;
    // If a modal window did come up, this closes it so the test cannot hang, and records that it
    // opened.
    QTimer::singleShot(0, [&] {
        if (auto* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    frame->OnActivateTerminal();
    // Runs the queued single shot when the handler returned without entering a modal loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(MainFrameCommands, WriteToRemoteSendsWhatTheListenerAgreesTo)
{
    if (!Built({"peer", "reader"}))
        GTEST_SKIP() << "the listening installation or the reader program is not built";
    // The current page factory is kept and put back after the loop; the real write-remote pages
    // are installed for the test.
    const auto previous = CWriteRemoteWizard::SetPageFactory(nullptr);
    InstallWriteRemotePages();
    for (const bool agrees : {true, false}) {
        SCOPED_TRACE(agrees ? "accepted" : "refused");
        // A listener whose user agrees to every request, or one whose user refuses.
        ListeningInstallation listener(agrees ? "accept" : "refuse");
        ASSERT_TRUE(listener.Ready());
        const std::string remote = listener.Address();
        // Remote mode towards the listener, with one value changed.
        Reopen();
        // Mode 4 is remote mode; the server address points at the listener, and the remoting state
        // is turned on so the command is enabled.
        CAdvancedReader& model = Connect(4);
        doc->serverAddress = remote;
        doc->locationKind = 0;
        doc->advancedSettings = 1;
        GetAppSettings().remotingState = 1;
        ChangeSafetyTime(model);
        frame->UpdateCommandUi();
        ASSERT_TRUE(frame->Actions(WriteToRemote).front()->isEnabled());
        std::string sent;
        {
            // A separate transfer collects the text the command will send, so the listener's
            // reader log can be checked for it later; its log and sheet are dropped with the
            // block.
            std::string log;
            Lines sheet;
            CConfigTransfer collector(log, sheet);
            ASSERT_EQ(collector.CollectRemoteText(), 1);
            sent = collector.GetRemoteText();
        }
        // The collected text holds the changed safety time's command, the same "BE" the printed
        // sheet shows before that value.
        ASSERT_NE(sent.find("BE"), std::string::npos) << sent;

        // Looked up afresh in each step, as every step runs later while the wizard is shown.
        auto wizard = [] { return test::DialogDriver::Shown<CWriteRemoteWizard>(); };
        std::string caption, sending, status, summary;
        int buttons = -1;
        test::DialogDriver driver;
        driver
            .Then([&] {
                ASSERT_NE(wizard(), nullptr);
                caption = wizard()->windowTitle().toStdString();
                // The first page is set to location kind 0, the same kind the document was given.
                dynamic_cast<CChooseLoc&>(*wizard()->ActivePage()).SetLocationKind(0);
                wizard()->PressNext();
            })
            .Then([&] { wizard()->PressNext(); }) // the address of the connection stands
            .Then([&] {
                auto* page = dynamic_cast<CIntranetConfigure*>(wizard()->ActivePage());
                ASSERT_NE(page, nullptr);
                // Read as the exchange starts, before the page's timer runs it.
                sending = page->GetText(CExchangePage::kStatus);
                // The exchange runs from the page's timer; the buttons come back when it is over.
                ASSERT_TRUE(test::SpinUntil(
                    [&] {
                        test::HurryTimers(*page);
                        return !page->IsAnimating() && wizard()->WizardButtons() != 0;
                    },
                    20000));
                status = page->GetText(CExchangePage::kStatus);
                buttons = wizard()->WizardButtons();
                // Next is offered only after an accepted write; otherwise the wizard is cancelled.
                if (buttons & ui::PSWIZB_NEXT)
                    wizard()->PressNext();
                else
                    wizard()->PressCancel();
            })
            .Then([&] {
                auto* page = dynamic_cast<CSummaryRemote*>(wizard()->ActivePage());
                ASSERT_NE(page, nullptr);
                summary = page->GetText(CSummaryRemote::kSummaryEdit);
                wizard()->PressFinish();
            });
        RunWith(driver, WriteToRemote);

        EXPECT_EQ(caption, "Write Configuration Wizard ...");
        EXPECT_EQ(sending, "Write configuration to " + remote);
        EXPECT_TRUE(user.Boxes().empty());
        // The listener's user was asked, naming this installation.
        EXPECT_NE(listener.WaitFor("box: The remote installation 127.0.0.1"), "");
        std::replace(sent.begin(), sent.end(), '~', '\r');
        if (agrees) {
            EXPECT_EQ(status, "Write configuration to " + remote);
            EXPECT_EQ(buttons, ui::PSWIZB_NEXT);
            EXPECT_EQ(summary, "The Gun at Address:  " + remote + "\r\n\r\nwas successfully configurated");
            // Its reader got the commands as they were collected, each "~"-separated block
            // ended by a carriage return.
            EXPECT_NE(listener.ReaderLogWith(sent).find(sent), std::string::npos)
                << "sent: " << sent << "\nreader: " << test::ReadText(listener.ReaderLog());
        } else {
            EXPECT_EQ(status, "Error sending configuration ..");
            // A refused write offers only Back; the summary page is never reached, so its text
            // stays empty and the listener's reader never got the commands.
            EXPECT_EQ(buttons, ui::PSWIZB_BACK) << "nothing to go on to";
            EXPECT_EQ(summary, "");
            EXPECT_EQ(test::ReadText(listener.ReaderLog()).find(sent), std::string::npos);
        }
    }
    CWriteRemoteWizard::SetPageFactory(previous);
}

TEST_F(MainFrameReaderCommands, PrintPreviewsTheSheetThatPrintsTheCommands)
{
    Plug({"--identity", kIdentity});
    CAdvancedReader& model = Connect();
    OpenPort();
    ChangeSafetyTime(model);
    // Kept to check that printing leaves the link as it was.
    const QString link = frame->ConnectionText();
    test::ScratchFolder folder;
    const std::string pdf = folder.File("sheet.pdf");
    // Both the toolbar's print and the menu's print open the same preview.
    for (const int command : {ToolbarPrint, Print}) {
        SCOPED_TRACE(command);
        std::string title;
        bool printingWhileShown = false;
        test::DialogDriver driver;
        driver.Then([&] {
            QPrintPreviewDialog* preview = frame->GetListView()->PreviewDialog();
            ASSERT_NE(preview, nullptr);
            title = preview->windowTitle().toStdString();
            // The model reports printing while the preview is shown, and no longer once it has
            // closed.
            printingWhileShown = CReaderModel::IsViewPrinting() == 1;
            // The preview's print button hands its printer to the same painting.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setOutputFileName(QString::fromStdString(pdf));
            emit preview->paintRequested(&printer);
            preview->reject();
        });
        RunWith(driver, command);
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(printingWhileShown);
        EXPECT_EQ(CReaderModel::IsViewPrinting(), 0) << "the preview ended the printing";
        EXPECT_FALSE(test::ReadText(pdf).empty());
    }
    EXPECT_TRUE(user.Boxes().empty());
    // The sheet is made, not sent: the reader heard nothing and the link is as it was.
    EXPECT_EQ(test::ReadText(log), "");
    EXPECT_TRUE(doc->serialPort.IsOpen());
    frame->UpdateConnectionState();
    EXPECT_EQ(frame->ConnectionText(), link);

    // The sheet is the reader's programming: its safety time among the commands, each line
    // on the page in its order.
    const Lines& lines = frame->GetListView()->GetPrintLines();
    std::string sheet;
    for (const std::string& line : lines)
        if (!line.empty())
            sheet += line + "\n";
    // One code a line: the command, then each digit of its value.
    EXPECT_NE(sheet.find("~Reading Parameters\n$+\nBE\n0\n" + std::to_string(model.safetyTime.GetCurrent()) +
                         "\n$-\n"),
              std::string::npos)
        << sheet;
    // The checks above have already run when ghostscript is missing; only the reading of the PDF
    // is skipped.
    if (!test::HaveTool("gs"))
        GTEST_SKIP() << "ghostscript reads the printed text";
    // The text extraction turns the gaps between words into tabs.
    std::string text = test::RunTool("gs -q -dNOPAUSE -dBATCH -sDEVICE=txtwrite -o - '" + pdf + "'");
    std::replace(text.begin(), text.end(), '\t', ' ');
    // Each line is searched from where the last one was found, so the page must hold the non-empty
    // lines in order.
    std::size_t at = 0;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " is not on the page in its place\n" << text;
    }
}

TEST_F(MainFrameCommands, SendToMailsTheConfigurationFile)
{
    {
        ::AddressBook book;
        ASSERT_TRUE(book.Load((dataFolder + "AddressBook.adb").c_str()));
        Contact contact;
        contact.SetName("Line 3 bench");
        contact.SetEMail("bench@example.org");
        unsigned index = 0;
        ASSERT_TRUE(book.AddContact(index, &contact));
    }
    CAdvancedReader& model = Connect(2);
    ChangeSafetyTime(model);
    // Collects the messages the mail command composes instead of handing them on.
    test::FakeMailComposer composer;
    std::string caption;
    Lines offered;
    test::DialogDriver driver;
    driver.Then([&] {
        auto* dlg = test::DialogDriver::Shown<CSendMailDlg>();
        ASSERT_NE(dlg, nullptr);
        caption = dlg->Caption();
        for (int i = 0; i < dlg->GetCount(CSendMailDlg::kSendTo); ++i)
            offered.push_back(dlg->GetItemText(CSendMailDlg::kSendTo, i));
        // Chooses the first and only address and gives the body text before pressing OK.
        dlg->SetCurSel(CSendMailDlg::kSendTo, 0);
        dlg->SetText(CSendMailDlg::kText, "The bench reader");
        dlg->Press(ui::IDOK);
    });
    RunWith(driver, SendTo);
    EXPECT_EQ(caption, "Send Mail To...");
    EXPECT_EQ(offered, Lines{"bench@example.org"});
    // Success is reported in a box with the warning icon.
    EXPECT_EQ(Seen(user.Boxes()), Lines{Seen("Message", "Mail sent successfully ...", QMessageBox::Warning)});
    ASSERT_EQ(composer.messages.size(), 1u);
    const platform::MailMessage& mail = composer.messages[0];
    EXPECT_EQ(mail.to, Lines{"bench@example.org"});
    EXPECT_EQ(mail.subject, "Advanced - Configuration file.");
    EXPECT_EQ(mail.body, "The bench reader");
    ASSERT_EQ(mail.attachments.size(), 1u);
    // The attachment is the configuration as Save writes it, with the changed value.
    test::ScratchFolder folder;
    // The save dialog is replaced by a chooser that always returns a path in the scratch folder.
    frame->SetSavePathChooser([&](QWidget*, const std::string&) { return folder.File("saved.xml"); });
    ASSERT_EQ(frame->SaveConfiguration(true), 1);
    const std::string attached = test::ReadText(mail.attachments[0]);
    EXPECT_FALSE(attached.empty());
    // The attachment must equal, byte for byte, what Save writes for the same document.
    EXPECT_EQ(attached, test::ReadText(folder.File("saved.xml")));
}

TEST_F(MainFrameCommands, OptionsSwitchTheMenuWithIconsOnlyOnOk)
{
    struct Case {
        bool iconsBefore;
        int button;
        bool iconsAfter;
    };
    // OK switches the menu to the other style; Cancel keeps the style it had.
    const Case cases[] = {
        {true, ui::IDOK, false},
        {false, ui::IDOK, true},
        {true, ui::IDCANCEL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iconsBefore) + " " + std::to_string(c.button));
        // The setting and the menu actually built are set to agree before the sheet opens.
        GetAppSettings().officeXPMenu = c.iconsBefore ? 1 : 0;
        if (c.iconsBefore)
            frame->BuildIconMenu();
        else
            frame->LoadPlainMenu();
        std::string caption, tab;
        int shownState = -1;
        test::DialogDriver driver;
        driver.Then([&] {
            auto* sheet = test::DialogDriver::Shown<COptionsSheet>();
            ASSERT_NE(sheet, nullptr);
            caption = sheet->windowTitle().toStdString();
            tab = sheet->TabText(0);
            COptionGui& page = sheet->GuiPage();
            // The checkbox starts out mirroring the setting; the click then flips it.
            shownState = page.GetCheck(COptionGui::kOfficeXPMenu);
            page.ControlAs<QAbstractButton>(COptionGui::kOfficeXPMenu)->click();
            if (c.button == ui::IDOK)
                sheet->PressOk();
            else
                sheet->PressCancel();
        });
        RunWith(driver, Options);
        EXPECT_EQ(caption, "Options");
        EXPECT_FALSE(tab.empty());
        EXPECT_EQ(shownState, c.iconsBefore ? 1 : 0);
        EXPECT_EQ(frame->HasIconMenu(), c.iconsAfter);
        EXPECT_EQ(GetAppSettings().officeXPMenu, c.iconsAfter ? 1 : 0);
        // Both menu styles have five top-level menus.
        EXPECT_EQ(frame->menuBar()->actions().size(), 5);
        EXPECT_EQ(MenuShowsIcon(Synchronize), c.iconsAfter);
    }
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(MainFrameCommands, HelpContentsOpensTheHelpFileOrSaysWhereItLooked)
{
    // Records the files the program asks the desktop to open, without opening them.
    test::FakeDesktop desktop;
    // Without the help file nothing is opened, and the box names the data folder it looked in.
    frame->OnCommand(Contents);
    EXPECT_TRUE(desktop.Opened().empty());
    EXPECT_EQ(Seen(user.Boxes()),
              Lines{Seen("Message", "The help file \"Quendrix.chm\" was not found in the folder\n" + dataFolder,
                         QMessageBox::Warning)});

    // Any file by that name in the data folder is enough for the command to hand it to the
    // desktop.
    WriteDataFile("Quendrix.chm", "ITSF");
    user.Clear();
    frame->OnCommand(Contents);
    // Waits for the fake desktop to report its opener finished before reading what it opened.
    ASSERT_TRUE(test::SpinUntil([&] { return desktop.OpenerGone(); }));
    EXPECT_EQ(desktop.Opened(), Lines{dataFolder + "Quendrix.chm"});
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(MainFrameCommands, ShowTargetSelectsTheChangedGroup)
{
    CAdvancedReader& model = Connect();
    ChangeSafetyTime(model);
    frame->OnCommand(ShowReport);
    ASSERT_TRUE(frame->IsBarShown(Bar::Report));
    // The report lists one row, the safety time changed above.
    ui::IListRows& changes = *frame->ChangesPane().ListRows(CChangesPane::kList);
    ASSERT_EQ(changes.Count(), 1);
    EXPECT_EQ(changes.Text(0, 0), "Safety Time");
    const std::string safety = "Safety Time = " + std::to_string(model.safetyTime.GetCurrent());

    // No row chosen in the report: the command is off and the flow leaves the tree alone.
    Rows(GroupCode::Decoding);
    frame->UpdateCommandUi();
    EXPECT_FALSE(frame->Actions(FrameCommand::ShowTarget).front()->isEnabled());
    frame->ShowTarget();
    EXPECT_EQ(SelectedNode(), "DECODING PARAMETERS");

    // From the menu and from the report's own menu.
    const std::vector<std::function<void()>> ways = {
        [&] { frame->OnCommand(FrameCommand::ShowTarget); },
        [&] { frame->ChangesPane().OnCommand(CChangesPane::kShowTargetCommand); },
    };
    for (const auto& way : ways) {
        // Each pass starts back on the decoding group, so the reading node can only be selected by
        // the way under test.
        Rows(GroupCode::Decoding);
        // Choosing the report row enables the command; either way then selects the group holding
        // that change, whose rows include the new value.
        changes.Select(0);
        frame->UpdateCommandUi();
        EXPECT_TRUE(frame->Actions(FrameCommand::ShowTarget).front()->isEnabled());
        way();
        EXPECT_EQ(SelectedNode(), "READING PARAMETERS");
        EXPECT_TRUE(Has(ShownRows(), safety)) << safety;
    }
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(MainFrameCommands, AboutShowsTheProductAndItsVersion)
{
    std::string caption;
    Lines lines;
    test::DialogDriver driver;
    driver.Then([&] {
        auto* about = test::DialogDriver::Shown<CAboutDlg>();
        ASSERT_NE(about, nullptr);
        caption = about->Caption();
        // The panel's empty lines are spacing and are skipped.
        for (const auto& line : about->Panel().Lines())
            if (!line->text.isEmpty())
                lines.push_back(line->text.toStdString());
        EXPECT_TRUE(about->IsVisible(ui::IDOK));
        about->Press(ui::IDOK);
    });
    RunWith(driver, About);
    EXPECT_EQ(caption, "About ...");
    EXPECT_EQ(lines, (Lines{doc->productCaption, "Version " + doc->fullVersion, "Released " + doc->releaseDate,
                            "Configuration of bar-code readers and their companions"}));
    EXPECT_TRUE(user.Boxes().empty());
}

// The settings items: the group's rows, its editor from Properties, the rows after the edit.

TEST_F(MainFrameCommands, CodeTableItemListsAndEditsTheCustomIdentifiers)
{
    CAdvancedReader& model = Connect();
    // With no custom identifiers the group shows one row, "Disabled", with an empty value.
    EXPECT_EQ(Rows(GroupCode::CustomCodeId), Lines{"Disabled = "}) << "no custom identifiers: nothing to list";
    // Custom identifiers chosen in the data format: the code table lists a pair per code.
    Rows(GroupCode::DataFormat);
    // Changing the data format's code identifier to this value makes the code table list a row for
    // each code.
    model.codeIdentifier.SetValue(3, 0);
    const Lines before = Rows(GroupCode::CustomCodeId);
    ASSERT_GT(before.size(), 1u);
    std::string caption, code;
    int dialogRows = 0;
    test::DialogDriver driver;
    driver.Then([&] {
        auto* dlg = test::DialogDriver::Shown<CCustomCodeIdDlg>();
        ASSERT_NE(dlg, nullptr);
        caption = dlg->Caption();
        ui::IListRows* rows = dlg->ListRows(CCustomCodeIdDlg::kList);
        dialogRows = rows->Count();
        // Selecting row 1 and raising the selection signal loads that row into the dialog's two
        // combos, as a user's click would.
        rows->Select(1);
        dlg->ControlAs<ui::qt::ListView>(CCustomCodeIdDlg::kList)->userSelectionChanged();
        code = rows->Text(1, 0);
        // The first combo's index is the character code of 'Z', and the row afterwards shows Z.
        dlg->ControlAs<QComboBox>(CCustomCodeIdDlg::kFirst)->setCurrentIndex('Z');
        dlg->ControlAs<QComboBox>(CCustomCodeIdDlg::kSecond)->setCurrentIndex(CCustomCodeIdDlg::kDisabledPosition);
        dlg->Press(ui::IDOK);
    });
    RunWith(driver, Properties);
    EXPECT_EQ(caption, "CUSTOM CODE IDENTIFIER");
    EXPECT_EQ(static_cast<std::size_t>(dialogRows), before.size()) << "the dialog lists the rows the list shows";
    const Lines after = ShownRows();
    ASSERT_EQ(after.size(), before.size());
    // Only the chosen row is checked: it still starts with its code but its value has changed and
    // now holds Z.
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[1].rfind(code, 0), 0u) << after[1];
    EXPECT_NE(after[1].find('Z'), std::string::npos) << after[1];
    EXPECT_TRUE(frame->IsBarShown(Bar::Report)) << "the change is reported";
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(MainFrameCommands, ReplacementItemEditsItsOwnEntry)
{
    CAdvancedReader& model = Connect();
    // The node data of the second replacement entry; the first entry's is FirstReplacedChar.
    constexpr std::uint32_t kSecondEntry = GroupCode::FirstReplacedChar + 1;
    EXPECT_EQ(Rows(kSecondEntry), Lines{"Character Replacement 2 State = Disabled"});
    std::string caption;
    bool offAtFirst = false;
    test::DialogDriver driver;
    driver.Then([&] {
        auto* dlg = test::DialogDriver::Shown<CCharReplacementDlg>();
        ASSERT_NE(dlg, nullptr);
        caption = dlg->Caption();
        // The entry starts off: the checkbox is clear and the character combo disabled until the
        // box is ticked.
        offAtFirst = dlg->GetCheck(CCharReplacementDlg::kEnable) == 0 && !dlg->IsEnabled(CCharReplacementDlg::kReplaced);
        dlg->ControlAs<QAbstractButton>(CCharReplacementDlg::kEnable)->click();
        EXPECT_TRUE(dlg->IsEnabled(CCharReplacementDlg::kReplaced));
        // The selection index is the character's code, so the entry's character becomes '-'.
        dlg->SetCurSel(CCharReplacementDlg::kReplaced, '-');
        dlg->Press(ui::IDOK);
    });
    RunWith(driver, Properties);
    EXPECT_EQ(caption, "CHARACTER REPLACEMENT");
    EXPECT_TRUE(offAtFirst);
    const Lines rows = ShownRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "Character Replacement 2 State = Enabled");
    EXPECT_GT(rows.size(), 1u) << "an enabled entry lists its code and characters";
    // Index 1 is the second entry, the one the node named; index 0, the first, keeps its state.
    EXPECT_EQ(model.charToBeReplace[1].GetCurrent(), '-');
    EXPECT_EQ(model.characterReplacementState[0].GetCurrent(), 0) << "the other entries stay";
    EXPECT_EQ(Rows(GroupCode::FirstReplacedChar), Lines{"Character Replacement 1 State = Disabled"});
    EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(MainFrameCommands, AdvancedFormattingItemsOpenTheDialogOrTheFormatsWizard)
{
    Connect();
    CLeftView& tree = *frame->GetTreeView();
    // The formatting node: the dialog enables format 1, whose field then shows in the tree.
    EXPECT_TRUE(Has(Rows(GroupCode::Formatting), "Advanced Format 1 = Disabled"));
    // No field node while format 1 is disabled.
    EXPECT_EQ(tree.FindByData(GroupCode::FirstAdvField), ui::TreeNone);
    std::string caption;
    test::DialogDriver enabling;
    enabling.Then([&] {
        auto* dlg = test::DialogDriver::Shown<CAdvFormattingDlg>();
        ASSERT_NE(dlg, nullptr);
        caption = dlg->Caption();
        EXPECT_EQ(dlg->GetCheck(CAdvFormattingDlg::kFormat1), 0);
        dlg->ControlAs<QAbstractButton>(CAdvFormattingDlg::kFormat1)->click();
        dlg->Press(ui::IDOK);
    });
    RunWith(enabling, Properties);
    EXPECT_EQ(caption, "ADVANCED FORMATTING");
    // Enabling a format rebuilds the tree, which returns the selection to the reader's node and
    // adds the format's field node.
    EXPECT_EQ(SelectedNode(), "Advanced") << "the tree is built again for the formats it now holds";
    EXPECT_TRUE(Has(Rows(GroupCode::Formatting), "Advanced Format 1 = Enabled"));
    EXPECT_NE(tree.FindByData(GroupCode::FirstAdvField), ui::TreeNone);
    // The enabled format counts as a change; the cancelled wizard below must leave this count as
    // it is.
    const int changes = doc->GetChangeCount();
    EXPECT_GT(changes, 0);

    // A format's node: the wizard on that format; Cancel changes nothing.
    const Lines before = Rows(GroupCode::FirstAdvFormat);
    EXPECT_TRUE(Has(before, "Match Code Type = Any Code Type"));
    std::string wizardCaption;
    test::DialogDriver cancelling;
    cancelling.Then([&] {
        auto* wizard = test::DialogDriver::Shown<CAdvFormatWizard>();
        ASSERT_NE(wizard, nullptr);
        wizardCaption = wizard->windowTitle().toStdString();
        EXPECT_TRUE(wizard->IsWizard());
        EXPECT_GT(wizard->PageCount(), 1);
        // The wizard on the format's node has more than one page; Cancel leaves both the rows and
        // the change count as they were.
        wizard->PressCancel();
    });
    RunWith(cancelling, Properties);
    EXPECT_EQ(wizardCaption, "Advanced Formatting");
    EXPECT_EQ(ShownRows(), before);
    EXPECT_EQ(doc->GetChangeCount(), changes);
    EXPECT_TRUE(user.Boxes().empty());
}
