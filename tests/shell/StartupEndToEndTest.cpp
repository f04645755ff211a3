// The program's road from start-up to a saved configuration loaded back, in process and on the
// test clock: the splash, the main window, the connection wizard at the first activation finding
// the simulated reader program on a pseudo-terminal, one value edited through its dialog, the
// configuration written (the reader's log holds exactly the commands), saved as a file that
// xmllint accepts, and loaded back through New Reader in file mode.
#include "link/dialogs/SerialStringPage.h"
#include "link/dialogs/WriteCfgWizard.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "platform/Paths.h"
#include "readers/TalvorReader.h"
#include "readers/TalvorSerialReader.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/SelectTriggerPage.h"
#include "shell/app/SplashDlg.h"
#include "shell/app/TVCConfigApp.h"
#include "shell/dialogs/ReadingDlgs.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/panes/DockPaneBar.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestClock.h"
#include "ui/ManualWindowTimer.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kDevices =
    "[Devices]\nDev1=Talvor Serial\n"
    "[Talvor Serial]\nKind=9\nType=1\nCCD=2\nPDF=0\nTrigger=1\nAnswer1=TALVOR 3.10\n"
    "[TALVOR 3.10]\nName_Device1=Talvor Serial\nSW_Release=3.10\nSWRelease=310\n";

constexpr int kReadingGroup = 37;

// Goes through the connection wizard in autodetection mode: the scan finds the reader, the
// summary's read tick stays off, Finish.
void DriveAutodetection(test::DialogDriver& driver)
{
    auto wizard = [] { return test::DialogDriver::Shown<CInitWizard>(); };
    driver.Then([=] { wizard()->GetChooseMode().SetMode(0), wizard()->PressNext(); })
        .Then([=] { wizard()->PressNext(); })
        .Then([=] {
            CInitWizard* w = wizard();
            // The trigger page takes Next once the buttons it posts are there.
            ASSERT_TRUE(test::SpinUntil(
                [&] {
                    test::HurryTimers(w->GetCheckSerialPage());
                    if (w->ActivePage() == &w->GetSelectTriggerPage())
                        w->PressNext();
                    return w->ActivePage() == &w->GetInfoRelease();
                },
                30000));
        })
        .Then([=] {
            CInitWizard* w = wizard();
            ASSERT_EQ(w->ActivePage(), &w->GetInfoRelease());
            w->GetInfoRelease().SetCheck(CInfoRelease::kReadCheck, 0);
            w->PressFinish();
        });
}

} // namespace

TEST(StartupEndToEnd, ConnectEditWriteSaveAndLoadBack)
{
    test::PrivateDataFolders folders("road");
    ASSERT_TRUE(folders.Ok());
    test::WriteText(folders.DataFolder() + "Devices.cfg", kDevices);
    test::ScratchFolder scratch;
    const std::string readerLog = scratch.File("reader.log");
    test::ReaderProcess sim({"--identity", "TALVOR 3.10", "--log", readerLog});
    ASSERT_TRUE(sim.Ok());
    test::ScopedPortMap map("COM3=" + sim.Path() + "\n");
    test::TestClock clock;
    test::MessageBoxRecorder boxes;

    // Start-up: the splash stays up for its two pauses, taken on the clock.
    bool splashShown = false;
    clock.OnSleep([&](int) {
        if (test::DialogDriver::Shown<CSplashDlg>())
            splashShown = true;
    });
    CTVCConfigApp& app = GetApp();
    ASSERT_EQ(app.InitInstance(), 1);
    clock.OnSleep(nullptr);
    EXPECT_TRUE(splashShown);
    EXPECT_EQ(clock.TotalSleptMs(), 2 * CTVCConfigApp::kSplashPauseMs);
    EXPECT_EQ(test::DialogDriver::Shown<CSplashDlg>(), nullptr) << "the splash is gone once the window shows";
    CMainFrame* frame = app.GetMainFrame();
    CTVCConfigDoc* doc = app.GetDocument();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(doc->currentModel, nullptr) << "no wizard before the window was activated";

    // The first activation starts the connection timer; its tick runs the wizard.
    ui::ManualWindowTimer timers;
    frame->SetTimers(timers);
    frame->OnActivate();
    ASSERT_TRUE(timers.IsRunning(CMainFrame::kFirstConnectionTimer));
    EXPECT_EQ(timers.Interval(CMainFrame::kFirstConnectionTimer), 100);
    test::DialogDriver connect;
    DriveAutodetection(connect);
    connect.RunWhile([&] { return timers.Fire(CMainFrame::kFirstConnectionTimer) ? 1 : 0; });
    EXPECT_FALSE(timers.IsRunning(CMainFrame::kFirstConnectionTimer));
    ASSERT_NE(doc->currentModel, nullptr);
    auto* reader = dynamic_cast<CTalvorSerialReader*>(doc->currentModel);
    ASSERT_NE(reader, nullptr) << doc->currentModel->deviceName;
    EXPECT_EQ(doc->connectionMode, 0);
    EXPECT_EQ(doc->configurationPresent, 1);
    EXPECT_TRUE(doc->serialPort.IsOpen());
    EXPECT_EQ(frame->FrameTitle(), doc->fullVersion + " [ Autodetect ]");
    EXPECT_TRUE(frame->ConnectionText().startsWith("COM: 3, 9600, ")) << frame->ConnectionText().toStdString();
    const ui::TreeHandle root = frame->GetTreeView()->FirstChild(ui::TreeNone);
    ASSERT_NE(root, ui::TreeNone);
    EXPECT_NE(frame->GetTreeView()->FirstChild(root), ui::TreeNone) << "the tree holds the model's groups";

    // One value edited through its dialog.
    frame->GetTreeView()->SelectGroupNode(kReadingGroup);
    EXPECT_GT(frame->GetListView()->Count(), 0) << "the list shows the group's rows";
    test::DialogDriver edit;
    edit.Then([] {
        auto* dlg = test::DialogDriver::Shown<CReadingModesDlg>();
        ASSERT_NE(dlg, nullptr);
        dlg->SetCurSel(CReadingModesDlg::kBeepType, 1);
        dlg->SetText(CReadingModesDlg::kSafetyTime, "42");
        dlg->Press(ui::IDOK);
    });
    edit.RunWhile([&] {
        frame->OnCommand(FrameCommand::Properties);
        return 0;
    });
    EXPECT_EQ(reader->safetyTime.GetCurrent(), 42);
    EXPECT_EQ(reader->beeperType.GetCurrent(), 1);
    EXPECT_TRUE(frame->IsBarShown(CMainFrame::Bar::Report)) << "a change opens the report";

    // Write Configuration: the identity check, then the wizard's write; its pauses on the clock.
    const std::string logBefore = test::ReadText(readerLog);
    clock.ClearSleeps();
    std::string result;
    test::DialogDriver write;
    write.Then([] { test::DialogDriver::Shown<CWriteCfgWizard>()->PressNext(); })
        .Then([&] {
            CWriteCfgWizard* w = test::DialogDriver::Shown<CWriteCfgWizard>();
            ASSERT_TRUE(test::SpinUntil(
                [&] {
                    test::HurryTimers(w->SerialPage());
                    return w->ActivePage() == &w->StringPage();
                },
                30000));
            result = w->statusText;
            w->PressFinish();
        });
    write.RunWhile([&] {
        frame->OnCommand(FrameCommand::WriteConfiguration);
        return 0;
    });
    EXPECT_EQ(result, "Configuration was wrote successfully.\r");
    EXPECT_GE(clock.TotalSleptMs(), 3000) << "a second's pause after each command";
    ASSERT_TRUE(test::SpinUntil([&] { return test::ReadText(readerLog).size() > logBefore.size() + 20; }, 5000));
    const std::string written = test::ReadText(readerLog).substr(logBefore.size());
    EXPECT_EQ(written, "$+$!\r\r$+$*\r$+CP0$-\r$+BE42BJ1$-\r");
    EXPECT_FALSE(frame->IsBarShown(CMainFrame::Bar::Report));

    // Save As: a file xmllint accepts.
    const std::string saved = scratch.File("road.xml");
    frame->SetSavePathChooser([&](QWidget*, const std::string&) { return saved; });
    frame->OnCommand(FrameCommand::SaveAs);
    EXPECT_EQ(doc->configurationPath, saved);
    EXPECT_EQ(doc->lastSaveFolder, scratch.Path());
    ASSERT_FALSE(test::ReadText(saved).empty());
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + saved + "'").c_str()), 0);
    }

    // New Reader, file mode: the saved file comes back with the edited value.
    test::DialogDriver reload;
    auto wizard = [] { return test::DialogDriver::Shown<CInitWizard>(); };
    reload.Then([=] { wizard()->GetChooseMode().SetMode(2), wizard()->PressNext(); })
        .Then([&] {
            wizard()->GetChooseFile().ControlAs<QComboBox>(CChooseFile::kRecentCombo)->setEditText(
                QString::fromStdString(saved));
        })
        .Then([=] { EXPECT_TRUE(wizard()->PressNext()); })
        .Then([=] {
            ASSERT_EQ(wizard()->ActivePage(), &wizard()->GetInfoRelease());
            wizard()->PressFinish();
        });
    reload.RunWhile([&] {
        frame->OnCommand(FrameCommand::NewReader);
        return 0;
    });
    EXPECT_EQ(doc->connectionMode, 2);
    auto* loaded = dynamic_cast<CTalvorSerialReader*>(doc->currentModel);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, reader);
    EXPECT_EQ(loaded->safetyTime.GetCurrent(), 42);
    EXPECT_EQ(loaded->beeperType.GetCurrent(), 1);
    EXPECT_EQ(frame->FrameTitle(), doc->fullVersion + " [ Load From File ]");
    EXPECT_FALSE(doc->serialPort.IsOpen());
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

    app.CloseMainWindow();
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

// The README's first use, as written: the simulated reader of a kind, its pseudo-terminal in
// the port map of the settings folder, Quendrix started with no data folder set; autodetection
// finds the reader through the shipped device database and the tree shows its model.
TEST(StartupEndToEnd, TheReadmesFirstUseFindsTheSimulatedReaderThroughTheShippedDatabase)
{
    test::ScratchFolder scratch;
    const test::ScopedEnv noDataDir("QUENDRIX_DATA_DIR", std::nullopt);
    const test::ScopedEnv noPortMap("QUENDRIX_PORT_MAP", std::nullopt);
    const test::ScopedEnv dataHome("XDG_DATA_HOME", scratch.Path() + "data");
    const test::ScopedEnv settings("QUENDRIX_CONFIG_DIR", scratch.Path() + "config");
    test::ReaderProcess sim({"--kind", "talvor"});
    ASSERT_TRUE(sim.Ok());
    // The README's port map; the other ports are hidden so no real serial device is touched.
    std::string ports = "[Ports]\nCOM1=" + sim.Path() + "\n";
    for (int n = 2; n <= 20; ++n)
        ports += "COM" + std::to_string(n) + "=\n";
    test::WriteText(platform::SettingsFolder() + "ports.ini", ports);
    test::TestClock clock;
    test::MessageBoxRecorder boxes;

    CTVCConfigApp& app = GetApp();
    ASSERT_EQ(app.InitInstance(), 1);
    CMainFrame* frame = app.GetMainFrame();
    CTVCConfigDoc* doc = app.GetDocument();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(doc->devicesPath, scratch.Path() + "data/quendrix/Devices.cfg");
    ui::ManualWindowTimer timers;
    frame->SetTimers(timers);
    frame->OnActivate();
    test::DialogDriver connect;
    DriveAutodetection(connect);
    connect.RunWhile([&] { return timers.Fire(CMainFrame::kFirstConnectionTimer) ? 1 : 0; });

    ASSERT_NE(doc->currentModel, nullptr) << (boxes.Texts().empty() ? "" : boxes.Texts().back());
    EXPECT_NE(dynamic_cast<CTalvorReader*>(doc->currentModel), nullptr);
    EXPECT_EQ(doc->currentModel->deviceName, "Talvor Reader");
    EXPECT_EQ(doc->currentModel->identificationAnswer, "TALVOR 3.10");
    EXPECT_TRUE(frame->ConnectionText().startsWith("COM: 1, ")) << frame->ConnectionText().toStdString();
    const ui::TreeHandle root = frame->GetTreeView()->FirstChild(ui::TreeNone);
    ASSERT_NE(root, ui::TreeNone);
    EXPECT_NE(frame->GetTreeView()->NodeText(root).find("Talvor"), std::string::npos)
        << frame->GetTreeView()->NodeText(root);
    EXPECT_NE(frame->GetTreeView()->FirstChild(root), ui::TreeNone) << "the tree holds the model's groups";
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

    app.CloseMainWindow();
}
