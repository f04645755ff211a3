/*
 * Drives the serial-port detection page of a connection wizard against simulated ports and
 * readers. RecordingWizard hosts the page before a trigger page and records every call the page
 * makes through IDetectionWizard. A test opens the wizard, may untick rows or edit a port's
 * settings, then Scan presses Next and spins until the page stops scanning, hurrying its timers.
 * Fake readers on COM ports answer identity queries, and boxes records the messages shown. The
 * pseudo-terminal subclass replaces the simulated backend with a real terminal named through a
 * port map, to reach ports that are held or gone.
 */
#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/SerialSettingsDlg.h"
#include "tests/link/ScanWindowFixture.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "ui/qt/ListView.h"
#include "ui/qt/PropertySheet.h"

#include "FakeReaderLink.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A single placeholder static control, so the trigger page has a template to build from.
constexpr ui::ControlSpec kNoControls[] = {{-1, ui::ControlKind::Static, "", 0, 0, 10, 10}};
// The id 225 is what ShowTriggerPage looks up through PageIndexById, so the two numbers must
// match.
constexpr ui::DialogTemplate kTriggerTemplate{225, "Select Button/Trigger", 100, 50, kNoControls};

// Exists only so the wizard has a page after the serial page. Tests check that a successful
// detection moves the wizard onto it.
class TriggerPage : public ui::qt::PropertyPage {
public:
    TriggerPage() : PropertyPage(kTriggerTemplate) {}
};

// A connection wizard that records what the serial page tells it.
class RecordingWizard : public ui::qt::PropertySheet, public IDetectionWizard {
public:
    // The serial page is added first and the trigger page second. Wizard mode gives the Back/Next
    // buttons that WizardButtons reports.
    RecordingWizard() : PropertySheet("Devices connection wizard ...")
    {
        AddPage(&page);
        AddPage(&trigger);
        SetWizardMode();
    }
    int GetConnectionMode() const override { return mode; }
    void SetModeText(const std::string& text) override { modeText = text; }
    void SetCradleFlag(int value) override { cradle = value; }
    void SetChargerFlag(int value) override { charger = value; }
    void ClearFoundTexts() override { ++cleared; }
    void EmptySummary() override { ++emptied; }
    void SetDeviceName(const std::string& name) override { deviceName = name; }
    void SetReturnPage(int id) override { returnPage = id; }
    // Records the three strings in call order. It also records whether the call came on the
    // wizard's own thread, because the scan itself runs on a worker.
    void SetFoundDevice(const std::string& a, const std::string& g, const std::string& n) override
    {
        found = {a, g, n};
        foundOnUiThread = QThread::currentThread() == thread();
    }
    void ShowTriggerPage() override { SetActivePage(PageIndexById(225)); }

    CCheckSerialPage page;
    TriggerPage trigger;
    int mode = 0;
    // Starts as "old" so a test can see the page clear it: the first test expects an empty text.
    std::string modeText = "old";
    // The -1 starting values let a test tell a flag the page never set from one it set to 0. The
    // counters count calls.
    int cradle = -1, charger = -1, cleared = 0, emptied = 0, returnPage = -1;
    std::string deviceName;
    std::vector<std::string> found;
    bool foundOnUiThread = false;
};

class CheckSerialPageTest : public ScanWindowFixture {
protected:
    // processEvents lets the events queued by showing the wizard run before the test inspects the
    // page.
    void Open()
    {
        wizard = std::make_unique<RecordingWizard>();
        wizard->show();
        QApplication::processEvents();
    }
    // The wizard, with the page and any worker it runs, goes first, while the fixture's ports and
    // backend still exist.
    void TearDown() override
    {
        wizard.reset();
        ScanWindowFixture::TearDown();
    }
    void Scan()
    {
        // The 60000 ms limit only ends a scan that never stops. Processing events afterwards
        // delivers what the end of the scan posted.
        ASSERT_TRUE(wizard->PressNext());
        // Twenty ports of 108 trials each take seconds under the sanitizer on a loaded machine;
        // the limit only ends a scan that never ends.
        ASSERT_TRUE(test::SpinUntil(
            [this] {
                test::HurryTimers(wizard->page);
                return !wizard->page.IsScanning();
            },
            60000));
        // What the end of the scan posted (the wizard's buttons).
        QApplication::processEvents();
    }

    std::unique_ptr<RecordingWizard> wizard;
};

} // namespace

// COM2 is busy and COM4 has been removed, yet the list still has 20 rows. Only rows whose port is
// available start ticked.
TEST_F(CheckSerialPageTest, RowsShowThePortsAndTickTheAvailableOnes)
{
    Com(2)->SetBusy(true);
    backend.RemovePort("COM4");
    Open();
    ui::qt::ListView& list = wizard->page.PortList();
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list.Text(0, 0), "COM 1");
    EXPECT_EQ(list.Text(0, 1), "Available");
    EXPECT_EQ(list.Text(1, 1), "Busy");
    EXPECT_EQ(list.Text(3, 1), "Not present");
    EXPECT_EQ(list.Text(0, 2), "9600, N, 8, 1");
    const auto ticked = portlist::Ticked(list);
    EXPECT_TRUE(ticked[0]);
    EXPECT_FALSE(ticked[1]);
    EXPECT_FALSE(ticked[3]);
    EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    EXPECT_EQ(wizard->modeText, "");
    EXPECT_EQ(wizard->cradle, 0);
}

// Once every row is unticked, the page leaves only Back enabled.
TEST_F(CheckSerialPageTest, WithoutTickedRowsOnlyBack)
{
    Open();
    for (int row = 0; row < 20; ++row)
        portlist::SetTicked(wizard->page.PortList(), row, false);
    QApplication::processEvents();
    EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
}

// COM1 is already open at 19200 with a reader listening there. The quick try uses the open port's
// own settings, and only that row starts ticked.
TEST_F(CheckSerialPageTest, QuickTryAtTheOpenPortsSettings)
{
    sim::ReaderProfile profile;
    profile.line = {19200, 8, 0, 0};
    sim::FakeReaderLink reader(Com(1), profile);
    // The arguments follow the field order of SerialSettings, as the GetSettings check below
    // shows; Open returns 0 on success.
    ASSERT_EQ(doc->serialPort.Open(1, 19200, 0, 8, 0, 2000), 0);
    Open();
    const auto ticked = portlist::Ticked(wizard->page.PortList());
    EXPECT_EQ(std::count(ticked.begin(), ticked.end(), true), 1) << "only the open port's row";
    Scan();
    EXPECT_EQ(wizard->found, (std::vector<std::string>{"TEST READER 1.00", "", "Test Reader"}));
    EXPECT_EQ(Com(1)->OpenCount(), 4) << "opened, probed and reopened, tried once";
    EXPECT_EQ(doc->serialPort.GetSettings(), (SerialSettings{1, 19200, 0, 8, 0, 2000}));
    EXPECT_EQ(wizard->ActivePage(), &wizard->trigger);
    EXPECT_EQ(wizard->modeText, "Auto Detection Mode.");
    EXPECT_EQ(wizard->returnPage, 219);
}

// The cradle answers only at 38400, 7 data bits, odd parity and 2 stop bits on COM3. Rows 0 and 1
// are unticked, so the full scan has to walk the line settings to reach it.
TEST_F(CheckSerialPageTest, CradleFoundByTheFullScanWithItsGun)
{
    sim::ReaderProfile profile;
    profile.identity = "CRADLE 3.10";
    profile.gunIdentity = "GUN 2.00";
    profile.line = {38400, 7, 1, 2};
    sim::FakeReaderLink reader(Com(3), profile);
    Open();
    for (int row : {0, 1})
        portlist::SetTicked(wizard->page.PortList(), row, false);
    Scan();
    // The result reaches the wizard on the GUI thread even though the scan ran on a worker.
    EXPECT_TRUE(wizard->foundOnUiThread);
    EXPECT_EQ(wizard->found, (std::vector<std::string>{"CRADLE 3.10", "GUN 2.00", "Test Cradle"}));
    EXPECT_EQ(wizard->cradle, 1);
    EXPECT_EQ(wizard->charger, 0);
    EXPECT_EQ(wizard->deviceName, "Test Cradle");
    // The timeout is 1000 here, not the quick try's 2000: the scan leaves the port open with the
    // settings it was scanning at.
    EXPECT_EQ(doc->serialPort.GetSettings(), (SerialSettings{3, 38400, 1, 7, 2, 1000}))
        << "left open where the reader answered";
    EXPECT_EQ(wizard->page.GetText(CCheckSerialPage::kStatus), " COM: 3, 38400, O, 7, 2, 1000 ");
    EXPECT_FALSE(wizard->page.IsEnabled(CCheckSerialPage::kAbortButton));
    EXPECT_TRUE(wizard->Button(ui::IDCANCEL)->isEnabled());
    EXPECT_EQ(wizard->ActivePage(), &wizard->trigger);
}

TEST_F(CheckSerialPageTest, AbortEndsTheScanAndClosesThePort)
{
    Open();
    // The hook sees every sleep of the scan. On the fourth it calls Abort from inside the running
    // scan.
    clock.OnSleep([this](int) {
        if (clock.Sleeps().size() == 4) // the "Check for device" pause, then three trials
            wizard->page.Abort();
    });
    Scan();
    // The hook is cleared before the checks, so later sleeps do not abort again.
    clock.OnSleep(nullptr);
    EXPECT_TRUE(wizard->found.empty());
    EXPECT_EQ(doc->serialPort.IsOpen(), 0);
    EXPECT_EQ(wizard->page.GetText(CCheckSerialPage::kStatus), "Operation aborted by the user ....");
    EXPECT_EQ(wizard->ActivePage(), &wizard->page);
    EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
}

// The worker's port may show a box, which waits for the GUI thread: the GUI thread must not
// close the page and wait for the worker meanwhile.
TEST_F(CheckSerialPageTest, EscapeAndSettingsAreRefusedWhileTheWorkerScans)
{
    Open();
    std::promise<void> holding;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    const QThread* gui = QThread::currentThread();
    clock.OnSleep([&](int) {
        // The exchange lets only the worker's first sleep block. Sleeps on the GUI thread pass, so
        // the test itself never waits on the promise.
        if (QThread::currentThread() != gui && !held.exchange(true)) {
            holding.set_value();
            released.wait();
        }
    });
    ASSERT_TRUE(wizard->PressNext());
    // The test waits at most 5 seconds for the worker to be parked inside its sleep before poking
    // the wizard.
    ASSERT_EQ(holding.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

    EXPECT_FALSE(wizard->PressCancel()) << "Cancel is disabled while scanning";
    wizard->reject(); // Escape or the close box
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(wizard->page.IsScanning());
    // Nor are the port's settings edited under the worker: no dialog opens.
    bool dialogShown = false;
    // A zero-delay timer runs inside any modal loop that EditPortSettings would start. If no
    // dialog opens, it later finds no modal widget and leaves `dialogShown` false.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CSerialSettingsDlg*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->Press(ui::IDOK);
        }
    });
    wizard->page.EditPortSettings();
    EXPECT_FALSE(dialogShown);
    EXPECT_FALSE(wizard->page.GetEditedSettings());

    // Abort comes before release, so the worker is already told to stop when it wakes.
    wizard->page.Abort();
    release.set_value();
    ASSERT_TRUE(test::SpinUntil([this] {
        test::HurryTimers(wizard->page);
        return !wizard->page.IsScanning();
    }));
    clock.OnSleep(nullptr);
    EXPECT_TRUE(wizard->isVisible());
    wizard->reject();
    EXPECT_FALSE(wizard->isVisible()) << "once the scan has ended, Escape closes the wizard";
}

// With no reader anywhere, the scan ends with nothing found and the port closed. The status line
// is left at COM 20 with the settings shown.
TEST_F(CheckSerialPageTest, NoReaderOnAnyPortIsFoundQuickly)
{
    Open();
    Scan();
    EXPECT_TRUE(wizard->found.empty());
    EXPECT_EQ(doc->serialPort.IsOpen(), 0);
    EXPECT_EQ(wizard->page.GetText(CCheckSerialPage::kStatus), " COM: 20, 300, N, 7, 2, 1400 ");
}

TEST_F(CheckSerialPageTest, WriteWizardNextRunsTheWriteStepOnTheTimer)
{
    Open();
    // wizardMode 0 makes Next run the write step from a timer instead of scanning. The step is
    // injected through SetWriteStep.
    wizard->page.wizardMode = 0;
    int runs = 0;
    wizard->page.SetWriteStep([&](CCheckSerialPage&) { ++runs; });
    ASSERT_TRUE(wizard->PressNext());
    EXPECT_FALSE(wizard->Button(ui::IDCANCEL)->isEnabled());
    ASSERT_TRUE(test::SpinUntil([&] {
        test::HurryTimers(wizard->page);
        return runs == 1;
    }));
    QApplication::processEvents();
    // The count must still be 1 after further events, so the timer fired once and did not repeat.
    EXPECT_EQ(runs, 1) << "the timer was killed";
    EXPECT_EQ(wizard->ActivePage(), &wizard->page);
}

TEST_F(CheckSerialPageTest, SettingsDialogChoosesTheQuickTrySettings)
{
    ASSERT_EQ(doc->serialPort.Open(1, 9600, 0, 8, 0, 2000), 0);
    Open();
    wizard->page.PortList().Select(0);
    // Inside the dialog's modal run: 57600, 7 data bits, odd parity, two stop bits.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSerialSettingsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetCurSel(CSerialSettingsDlg::kBaudCombo, 9);
        dialog->SetCurSel(CSerialSettingsDlg::kDataBitsCombo, 0);
        dialog->SetCurSel(CSerialSettingsDlg::kParityCombo, 2);
        dialog->SetCurSel(CSerialSettingsDlg::kStopBitsCombo, 1);
        dialog->Press(ui::IDOK);
    });
    wizard->page.EditPortSettings();
    ASSERT_TRUE(wizard->page.GetEditedSettings());
    EXPECT_EQ(*wizard->page.GetEditedSettings(), (SerialSettings{1, 57600, 1, 7, 2, 2000}));
    EXPECT_EQ(wizard->page.PortList().Text(0, 2), "57600, O, 7, 2");

    // "150" is never taken; Cancel changes nothing.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSerialSettingsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Combo index 0 is the "150" entry that is refused, so the settings stay at 57600.
        dialog->SetCurSel(CSerialSettingsDlg::kBaudCombo, 0);
        dialog->Press(ui::IDOK);
    });
    wizard->page.EditPortSettings();
    EXPECT_EQ(wizard->page.GetEditedSettings()->baud, 57600);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSerialSettingsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetCurSel(CSerialSettingsDlg::kBaudCombo, 3);
        dialog->SetCurSel(CSerialSettingsDlg::kParityCombo, 0);
        dialog->Press(ui::IDCANCEL);
    });
    wizard->page.EditPortSettings();
    EXPECT_EQ(*wizard->page.GetEditedSettings(), (SerialSettings{1, 57600, 1, 7, 2, 2000}));
    EXPECT_EQ(wizard->page.PortList().Text(0, 2), "57600, O, 7, 2");

    sim::ReaderProfile profile;
    profile.line = {57600, 7, 1, 2};
    // The reader answers only at the settings chosen in the dialog. Finding it, with four opens of
    // COM1, shows the quick try used them.
    sim::FakeReaderLink reader(Com(1), profile);
    Scan();
    EXPECT_EQ(wizard->found.size(), 3u) << "the quick try opened the port with the chosen settings";
    EXPECT_EQ(Com(1)->OpenCount(), 4);
}

// The reader answers with an identity the device database does not list. The page warns once,
// keeps the answer among its findings, and reports nothing as found.
TEST_F(CheckSerialPageTest, AnUnknownReaderIsToldAndFoundOnceTheDatabaseListsIt)
{
    sim::ReaderProfile profile;
    profile.identity = "SIM-READER 1.00";
    sim::FakeReaderLink reader(Com(2), profile);
    Open();
    for (int row = 0; row < 20; ++row)
        portlist::SetTicked(wizard->page.PortList(), row, row == 1);
    Scan();
    EXPECT_TRUE(wizard->found.empty());
    ASSERT_EQ(boxes.Count(), 1);
    const std::string text = boxes.Last().text;
    EXPECT_EQ(boxes.Last().caption, "Warning");
    EXPECT_NE(text.find("COM2 (/dev/ttyS1) answered \"SIM-READER 1.00\" at 9600, N, 8, 1."), std::string::npos) << text;
    EXPECT_NE(text.find("The device database\n" + doc->devicesPath + "\nlists no such reader."), std::string::npos);
    EXPECT_NE(text.find("Lumbrel adds a reader's answer to it"), std::string::npos);
    ASSERT_EQ(wizard->page.GetFindings().heard.size(), 1u);

    // The device-list program adds the answer meanwhile: the next detection finds it.
    std::string database = test::ReadText(doc->devicesPath);
    // 10 is the length of "[Devices]\n", so the new device line goes right after the section
    // header.
    database.replace(database.find("[Devices]\n"), 10, "[Devices]\nDev9=Sim Device\n");
    test::WriteText(doc->devicesPath, database + "[Sim Device]\nKind=2\nAnswer1=SIM-READER 1.00\n"
                                                 "[SIM-READER 1.00]\nName_Device1=Sim Device\n");
    Scan();
    EXPECT_EQ(wizard->found, (std::vector<std::string>{"SIM-READER 1.00", "", "Sim Device"}));
    // The second scan finds the reader and shows no further box, so the count stays at one.
    EXPECT_EQ(boxes.Count(), 1);
}

// The message names each ticked port with its system path, in row order.
TEST_F(CheckSerialPageTest, NothingHeardIsToldWithThePortsScanned)
{
    Open();
    for (int row = 0; row < 20; ++row)
        portlist::SetTicked(wizard->page.PortList(), row, row == 0 || row == 2);
    Scan();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.starts_with("No device answered the identity query on COM1 (/dev/ttyS0), COM3 "
                                              "(/dev/ttyS2), at any of the line settings tried."))
        << boxes.Last().text;
}

// The machine's ports, through the port map: COM1 is a pseudo-terminal under a name of its own
// (as /dev/serial/by-id names an adapter), which another program takes, or which goes away, after
// the list of ports was drawn. (A closed pseudo-terminal's own path may come back at once for
// another program's terminal.)
class CheckSerialPagePtyTest : public CheckSerialPageTest {
protected:
    // A null serial backend sends port access to the real system. The symlink gives the
    // pseudo-terminal a name of its own, and the port map points COM1 at that name.
    void SetUp() override
    {
        CheckSerialPageTest::SetUp();
        platform::SetSerialBackend(nullptr);
        ASSERT_TRUE(pty.Ok());
        ASSERT_EQ(symlink(pty.SlavePath().c_str(), device.c_str()), 0);
        map.emplace("COM1=" + device + "\n");
    }
    void TearDown() override
    {
        // Closes the descriptor HoldExclusively kept open, if it ran.
        if (held >= 0)
            close(held);
        CheckSerialPageTest::TearDown();
    }
    // Another program opens the terminal exclusively, as a terminal program or a loader does.
    void HoldExclusively()
    {
        // TIOCEXCL puts the terminal in exclusive mode, so later opens of it fail. The flock also
        // takes the advisory lock that other programs check.
        held = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(ioctl(held, TIOCEXCL), 0);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    }

    test::PtyPair pty;
    test::ScratchFolder names;
    const std::string device = names.File("usb-Reader-if00");
    // Optional, so it is built in SetUp only after the symlink exists.
    std::optional<test::ScopedPortMap> map;
    int held = -1;
};

TEST_F(CheckSerialPagePtyTest, APortAnotherProgramTookIsToldAsHeldNotAsSilent)
{
    Open();
    ASSERT_EQ(wizard->page.PortList().Text(0, 1), "Available");
    HoldExclusively();
    Scan();
    EXPECT_TRUE(wizard->found.empty());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "COM1 (" + device + ") is held by another program, so the scan could not open it. "
                                 "Close the program that uses the port, then detect the reader again.");
    // Receive(0) is empty, so no byte reached the terminal.
    EXPECT_EQ(pty.Receive(0), "") << "nothing was sent";
}

TEST_F(CheckSerialPagePtyTest, APortThatWentAwayIsToldAsGone)
{
    Open();
    ASSERT_EQ(wizard->page.PortList().Text(0, 1), "Available");
    // Removing the symlink after the list is drawn makes COM1's device vanish mid-wizard.
    ASSERT_EQ(unlink(device.c_str()), 0); // unplugged
    Scan();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.starts_with("COM1 (" + device + ") is no longer there: its device went away after "
                                              "the list of ports was drawn."))
        << boxes.Last().text;
    EXPECT_EQ(pty.Receive(0), "") << "nothing was sent";
}

TEST_F(CheckSerialPageTest, AMissingOrEmptyDatabaseIsNamedBeforeAnyScan)
{
    Open();
    // An empty content means the file stays removed, so the first pass has no database at all. The
    // second pass writes a database with only an empty Devices section.
    for (const std::string& content : {std::string(), std::string("[Devices]\n")}) {
        std::remove(doc->devicesPath.c_str());
        if (!content.empty())
            test::WriteText(doc->devicesPath, content);
        boxes.Clear();
        const int opened = Com(1)->OpenCount();
        wizard->PressNext();
        QApplication::processEvents();
        EXPECT_FALSE(wizard->page.IsScanning());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_TRUE(boxes.Last().text.starts_with("The device database\n" + doc->devicesPath + "\n" +
                                                  (content.empty() ? "does not exist" : "lists no reader")))
            << boxes.Last().text;
        // The database is checked before any port is touched, so COM1's open count stays
        // unchanged.
        EXPECT_EQ(Com(1)->OpenCount(), opened) << "no port opened";
        EXPECT_EQ(wizard->ActivePage(), &wizard->page);
        EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT) << "the user can try again";
    }
}
