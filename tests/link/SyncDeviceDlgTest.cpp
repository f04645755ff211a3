/*
 * Runs the reader-scan dialog modally through a DialogDriver, whose queued steps press its buttons
 * and read its texts while it is shown, then checks its end code, the document's serial port and
 * the queries the model received. A QueryingModel is the document's current model for every test,
 * so a detected reader leads to QueryDevice, which can throw a nationality incompatibility. Fake
 * reader links answer on chosen fake COM ports. Scan starts a scan and polls until it ends, and
 * the fixture records message boxes and clock sleeps for the checks.
 */
#include "link/ConfigTransfer.h"
#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/SyncDeviceDlg.h"
#include "link/dialogs/TransferDialogs.h"
#include "model/items/QuendryxException.h"
#include "model/readers/ReaderModel.h"
#include "tests/link/ScanWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "ui/qt/ListView.h"

#include "FakeReaderLink.h"

#include <QApplication>
#include <QTimer>

namespace {

// A model that asks the device after detection and may find another radio nationality.
class QueryingModel : public CReaderModel {
public:
    // A reader answering this identity is treated as the current model's reader: "TEST READER
    // 1.00" is reported detected, while "GUN 2.00" is reported as a different device.
    QueryingModel() : CReaderModel(0, 100, 0) { identificationAnswer = "TEST READER 1.00"; }
    // The online flag is returned as the answer, so a query is asked for only when the device is
    // online.
    int NeedsDeviceQuery(int online) override { return online; }
    // Each call is recorded as {online, strict}. When incompatible is set, only a strict call
    // throws, so a later non-strict call ({1, 0}) made after the user accepts goes through.
    void QueryDevice(int online, int strict) override
    {
        queries.push_back({online, strict});
        if (strict && incompatible)
            throw CNationalityIncompatibility();
    }
    std::vector<std::vector<int>> queries;
    bool incompatible = false;
};

class SyncDeviceDlgTest : public ScanWindowFixture {
protected:
    void SetUp() override
    {
        ScanWindowFixture::SetUp();
        // Without installed dialogs the engine has no windows, and SynchronizeDevice would return
        // 0 without showing anything.
        InstallTransferDialogs(); // as the program does at start
        // The document points at this fixture-owned model without owning it. TearDown clears the
        // pointer before the base teardown so the document never keeps pointing at this member.
        doc->currentModel = &model;
    }
    void TearDown() override
    {
        doc->currentModel = nullptr;
        ScanWindowFixture::TearDown();
    }
    // Starts the scan and waits for its result: as long as a sanitizer build on a loaded machine
    // needs for twenty ports, though it ends as soon as the scan does.
    void Scan(CSyncDeviceDlg& dialog)
    {
        dialog.Press(CSyncDeviceDlg::kStartStop);
        // The dialog must already be scanning, with Exit disabled, as soon as Start is pressed.
        EXPECT_EQ(dialog.IsScanning(), 1);
        EXPECT_FALSE(dialog.IsEnabled(CSyncDeviceDlg::kExit));
        ASSERT_TRUE(test::SpinUntil(
            [&] {
                // Hurrying on every poll makes the dialog's timers fire at once instead of waiting
                // out their periods.
                test::HurryTimers(dialog);
                return !dialog.IsScanning();
            },
            60000));
        // Runs the events the scan's end posted, so the texts checked next are the final ones.
        QApplication::processEvents();
    }

    QueryingModel model;
};

// Builds a fake reader's profile: the identity it answers with and the line settings it listens
// at.
sim::ReaderProfile Reader(const std::string& identity, sim::Line line)
{
    sim::ReaderProfile profile;
    profile.identity = identity;
    profile.line = line;
    return profile;
}

} // namespace

TEST_F(SyncDeviceDlgTest, FindsTheCurrentModelsReaderAtItsNewSettings)
{
    sim::FakeReaderLink reader(Com(2), Reader("TEST READER 1.00", {57600, 8, 2, 0}));
    // With COM5 gone, its row in the port list must read "Busy", which the first check below
    // reads.
    backend.RemovePort("COM5");
    test::DialogDriver driver;
    // Set inside the step, so the check after Run proves the step ran while the dialog was shown.
    CSyncDeviceDlg* shown = nullptr;
    CSyncDeviceDlg dialog;
    driver.Then([&] {
        shown = &dialog;
        EXPECT_EQ(dialog.PortList().Text(4, 1), "Busy") << "not present reads as busy here";
        EXPECT_FALSE(dialog.IsVisible(CSyncDeviceDlg::kResultText));
        Scan(dialog);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kStatus), "Device Detected : TEST READER 1.00");
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kResultText), "The Device was successfully detected.");
        EXPECT_EQ(dialog.GetResultIconId(), 512);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kExit), "OK");
        EXPECT_EQ(dialog.IsDetected(), 1);
        dialog.Press(CSyncDeviceDlg::kExit);
    });
    EXPECT_EQ(driver.Run(dialog), ui::IDOK);
    ASSERT_NE(shown, nullptr);
    // After OK the document keeps the port the reader was found on, at the reader's speed and
    // framing: COM2, 57600 baud, even parity, 8 data bits.
    EXPECT_EQ(doc->serialPort.GetSettings(), (SerialSettings{2, 57600, 2, 8, 0, 1000}));
    // The model is asked exactly once, online and strict, because incompatible is false here.
    EXPECT_EQ(model.queries, (std::vector<std::vector<int>>{{1, 1}}));
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{}) << "no pause after opening in the dialog";
}

TEST_F(SyncDeviceDlgTest, AnotherDeviceIsShownAndExitClosesThePort)
{
    sim::FakeReaderLink reader(Com(1), Reader("GUN 2.00", {9600, 8, 2, 0}));
    CSyncDeviceDlg dialog;
    test::DialogDriver driver;
    driver.Then([&] {
        // A reader of another identity on COM1 is reported as a different device: icon 513, Exit
        // keeps its label and ends with IDCANCEL.
        Scan(dialog);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kResultText),
                  "The detected device is different from the actual\nprogrammming device.");
        EXPECT_EQ(dialog.GetResultIconId(), 513);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kExit), "Exit");
        dialog.Press(CSyncDeviceDlg::kExit);
    });
    EXPECT_EQ(driver.Run(dialog), ui::IDCANCEL);
    // Exit after a mismatch leaves the document's port closed, and the model is never queried for
    // a foreign device.
    EXPECT_EQ(doc->serialPort.IsOpen(), 0);
    EXPECT_TRUE(model.queries.empty());
}

TEST_F(SyncDeviceDlgTest, NothingFoundAndAbort)
{
    CSyncDeviceDlg dialog;
    test::DialogDriver driver;
    driver.Then([&] {
        // With no reader on any port, the first scan ends as not detected.
        Scan(dialog);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kStatus), "Device Not Detected");
        clock.OnSleep(nullptr);
        // The stop button while the scan runs: the worker stops at its next trial. Escape is
        // refused meanwhile: closing would wait for a worker that may wait for a box.
        Com(1)->SetResponder([&](platform::FakeSerialPort&, const std::string&) {
            QMetaObject::invokeMethod(
                &dialog,
                [&] {
                    dialog.reject();
                    EXPECT_TRUE(dialog.isVisible());
                    dialog.Press(CSyncDeviceDlg::kStartStop);
                },
                Qt::BlockingQueuedConnection);
            // Clearing the responder from inside itself makes the stop happen only once, on that
            // first write.
            Com(1)->SetResponder(nullptr);
        });
        Scan(dialog);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kStatus), "Operation aborted by the user.");
        EXPECT_EQ(doc->serialPort.IsOpen(), 0);
        dialog.Press(CSyncDeviceDlg::kExit);
    });
    EXPECT_EQ(driver.Run(dialog), ui::IDCANCEL);
    // COM2 must never be opened by the aborted scan, which shows the stop took effect at COM1.
    EXPECT_EQ(Com(2)->OpenCount(), 1 + kTrialsPerPort) << "probed, scanned; never in the aborted scan";
}

TEST_F(SyncDeviceDlgTest, OtherNationalityIsAskedAbout)
{
    // Each pass answers the nationality box differently, and the dialog's end code must equal that
    // answer.
    for (int answer : {ui::IDOK, ui::IDCANCEL}) {
        model.queries.clear();
        model.incompatible = true;
        boxes.Answer({answer});
        // Made inside the loop so each pass gets a fresh link on COM1, removed at the end of the
        // pass.
        sim::FakeReaderLink reader(Com(1), Reader("TEST READER 1.00", {9600, 8, 2, 0}));
        CSyncDeviceDlg dialog;
        test::DialogDriver driver;
        driver.Then([&] {
            Scan(dialog);
            dialog.Press(CSyncDeviceDlg::kExit);
        });
        EXPECT_EQ(driver.Run(dialog), answer);
        EXPECT_EQ(boxes.Last().caption, "Quendrix");
        EXPECT_EQ(boxes.Last().text.substr(0, 48), "Quendrix detected a reader radio nationality dif");
        // Accepting leads to a second, non-strict query after the refused strict one. Cancelling
        // leaves only the strict query.
        EXPECT_EQ(model.queries, answer == ui::IDOK ? (std::vector<std::vector<int>>{{1, 1}, {1, 0}})
                                                   : (std::vector<std::vector<int>>{{1, 1}}));
    }
}

TEST_F(SyncDeviceDlgTest, SynchronizeDeviceAnswersByTheDialogsEnd)
{
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    bool pressed = false;
    // Inside the engine's modal run: Exit without a detected reader.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CSyncDeviceDlg*>(QApplication::activeModalWidget()))
            pressed = dialog->Press(CSyncDeviceDlg::kExit);
    });
    EXPECT_EQ(transfer.SynchronizeDevice(), 0);
    // Proves the dialog was really shown and took the press; 0 is the answer when no reader was
    // detected.
    EXPECT_TRUE(pressed);
}

TEST_F(SyncDeviceDlgTest, AnUnknownReaderIsToldWithItsAnswerAndAnEmptyDatabaseBeforeAnyScan)
{
    sim::FakeReaderLink reader(Com(2), Reader("SIM-READER 1.00", {9600, 8, 0, 0}));
    CSyncDeviceDlg dialog;
    test::DialogDriver driver;
    driver.Then([&] {
        // A reader not listed in the device database leads to a single box naming the port, the
        // reader's answer, its line settings and the database path.
        Scan(dialog);
        EXPECT_EQ(dialog.GetText(CSyncDeviceDlg::kStatus), "Device Not Detected");
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_NE(boxes.Last().text.find("COM2 (/dev/ttyS1) answered \"SIM-READER 1.00\" at 9600, N, 8, 1."),
                  std::string::npos)
            << boxes.Last().text;
        EXPECT_NE(boxes.Last().text.find(doc->devicesPath + "\nlists no such reader."), std::string::npos);

        // A database emptied meanwhile: said at once, no port opened.
        test::WriteText(doc->devicesPath, "");
        // The open count is taken here to show that the refused Start below opens no port.
        const int opened = Com(2)->OpenCount();
        dialog.Press(CSyncDeviceDlg::kStartStop);
        EXPECT_EQ(dialog.IsScanning(), 0);
        ASSERT_EQ(boxes.Count(), 2);
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_TRUE(boxes.Last().text.starts_with("The device database\n" + doc->devicesPath + "\nlists no reader"));
        EXPECT_EQ(Com(2)->OpenCount(), opened);
        dialog.Press(CSyncDeviceDlg::kExit);
    });
    EXPECT_EQ(driver.Run(dialog), ui::IDCANCEL);
}
