/*
 * Drives the device-list upgrade wizard against a simulated reader on a fake COM3. Each step
 * checks the status reached, the page texts and controls, the message boxes raised and the
 * database file left afterwards. Each test plugs in a reader profile (identity, optional gun,
 * optional fault), and a WizardDriver queues steps that run one per turn of the wizard's event
 * loop until Run returns the closing result. The helpers at the end hold the simulated answers on
 * a condition variable, so a test can look at the window while a query is still pending. The cases
 * cover known and unknown readers, cradles with guns, communication errors, an unwritable or
 * missing database, and identities that differ only in case.
 */
#include "platform/FakeSerialDevice.h"
#include "platform/Profile.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "tests/utilities/devicelist/DeviceDatabase.h"
#include "tests/utilities/devicelist/WizardDriver.h"
#include "ui/DialogResult.h"

#include "FakeReaderLink.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace {

using lumbreltest::WizardDriver;

// The wizard with the simulated reader on COM3 (the only port there is) and "Devices.cfg"
// in a private program folder.
class UpgradeWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.Ok());
        test::WriteText(Devices(), lumbreltest::kDevices);
    }
    // Ends the simulated reader at TearDown, before the fixture's members, the port included, are
    // destroyed.
    void TearDown() override { reader.reset(); }

    // The old link is destroyed before the new one is made, so two links never work on com3 at the
    // same time.
    void Plug(const std::string& identity, const std::string& gun = "", sim::Fault fault = sim::Fault::None)
    {
        sim::ReaderProfile profile;
        profile.identity = identity;
        profile.gunIdentity = gun;
        profile.fault = fault;
        reader.reset();
        reader = std::make_unique<sim::FakeReaderLink>(com3, profile);
    }
    std::string Devices() const { return folders.DataFolder() + "Devices.cfg"; }
    // The main text of the messages page, which carries both reports and errors.
    static std::string Text(CpsUpgradeWizard& w) { return w.Messages().GetText(CppMessagesDlg::kText); }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    test::PrivateDataFolders folders{"lumbrel"};
    platform::FakeSerialBackend backend;
    // The backend's only port; the port list still shows the other names, marked as not present.
    std::shared_ptr<platform::FakeSerialPort> com3 = backend.AddPort("COM3");
    std::unique_ptr<sim::FakeReaderLink> reader;
};

} // namespace

TEST_F(UpgradeWizardTest, AKnownReaderGoesStraightToItsReport)
{
    Plug("TALVOR RS232 2.10");
    WizardDriver run;
    // Checked before any press: the wizard starts at status 0 with Back disabled.
    run.Expect(0)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("Wellcome to the OV Quendrix Device List Upgrade."), std::string::npos);
            EXPECT_FALSE(w.Button(ui::ID_WIZBACK)->isEnabled());
        })
        .Next()
        .Expect(401)
        .Then([](CpsUpgradeWizard& w) {
            ui::qt::ListView& list = w.SelectPort().PortList();
            // Row i shows COM i+1, so row 2 is COM3, the one port present.
            EXPECT_EQ(list.Count(), 20) << "the ports this system names";
            EXPECT_EQ(list.Text(2, 0), "COM 3");
            EXPECT_EQ(list.Text(2, 1), "Available");
            EXPECT_EQ(list.Text(0, 1), "Not present");
            // The present port is already ticked when the page opens, so Next needs no click.
            EXPECT_EQ(ui::qt::portlist::FirstTicked(list), 2);
            EXPECT_EQ(w.SelectPort().GetText(CppSelectPort::kStatus), "Restore Device Default and Press Next > Button ...");
        })
        .Next()
        .Expect(105)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.Messages().GetText(CppMessagesDlg::kTitle), "Final report:");
            EXPECT_EQ(Text(w), "\nFound:\tTALVOR RS232 2.10\n\tHand held barcode reader.\n\tAlready present in the database.");
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kDeviceIcon));
            EXPECT_FALSE(w.Messages().IsVisible(CppMessagesDlg::kGunIcon));
            EXPECT_FALSE(w.Messages().IsVisible(CppMessagesDlg::kQuestion));
        })
        .Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    // The port number comes from the name COM3.
    EXPECT_EQ(run.wizard->identifier.portNumber, 3);
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(UpgradeWizardTest, AnUnknownReaderTheUserDeclinesEndsUnchanged)
{
    Plug("TALVOR RS232 2.20");
    WizardDriver run;
    run.Next().Next().Expect(4)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.Messages().GetText(CppMessagesDlg::kQuestion), "Update the database.");
            EXPECT_EQ(w.Messages().GetCheck(CppMessagesDlg::kQuestion), 1) << "the question starts ticked";
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kQuestionIcon));
        })
        .Next(false)
        .Expect(109)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("\n\tNOT present in the database.\n\tDatabase NOT updated."), std::string::npos);
        })
        .Back().Expect(4).Back().Expect(401).Back().Expect(0)
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}

TEST_F(UpgradeWizardTest, AnUnknownReaderJoinsACompatibleDeviceAndIsKnownNextTime)
{
    Plug("TALVOR RS232 2.20");
    WizardDriver run;
    run.Next().Next().Expect(4).Next().Expect(201)
        .Then([](CpsUpgradeWizard& w) {
            ui::qt::ListView& list = w.ChooseReader().List();
            ASSERT_EQ(list.Count(), 2);
            // Columns are name, release, identity and type; rows are the database's compatible
            // devices.
            EXPECT_EQ(list.Text(1, 0), "Talvor RS232");
            EXPECT_EQ(list.Text(1, 1), "2.10");
            EXPECT_EQ(list.Text(1, 2), "TALVOR RS232 2.10");
            EXPECT_EQ(list.Text(1, 3), "Reader");
            EXPECT_TRUE(w.ChooseReader().IsVisible(CppChooseReader::kStatic));
            // Next is enabled only once a row is selected, which Pick does the way a click would.
            EXPECT_FALSE(w.Button(ui::ID_WIZNEXT)->isEnabled()) << "Next waits for a row";
        })
        .Pick(1)
        .Then([](CpsUpgradeWizard& w) { EXPECT_TRUE(w.Button(ui::ID_WIZNEXT)->isEnabled()); })
        .Next()
        .Expect(111)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("\n\tNOT present in the database.\n\tDevice ADDED to the database."), std::string::npos);
        })
        .Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Device succesfully added to the device Database");
    EXPECT_EQ(boxes.Last().caption, "Message");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Information);
    EXPECT_EQ(platform::GetPrivateProfileString("Talvor RS232", "Answer3", "", Devices()), "TALVOR RS232 2.20");
    // The stored release is 210 for the identity 2.20.
    EXPECT_EQ(platform::GetPrivateProfileString("TALVOR RS232 2.20", "SWRelease", "", Devices()), "210");

    run.wizard.reset(); // the program ends, and its port with it
    WizardDriver again;
    // A fresh wizard reads the file again, so reaching the known-reader report shows that the
    // addition was stored.
    again.Next().Next().Expect(105).Finish();
    EXPECT_EQ(again.Run(), ui::ID_WIZFINISH);
}

TEST_F(UpgradeWizardTest, AKnownCradleTeachesTheDatabaseItsGun)
{
    // The cradle is known but its gun is not: the wizard asks to check for a gun, queries it, and
    // lists one compatible gun to join.
    Plug("TCRADL 1.10", "RADIOG 3.02");
    WizardDriver run;
    run.Next().Next().Expect(1)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.Messages().GetText(CppMessagesDlg::kQuestion), "Check for a Gun connected to this Cradle/Charger.");
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kInformationIcon));
        })
        .Next().Expect(2)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(Text(w), "The gun\n\n\tRADIOG 3.02\n\ndoes not exist in the device DataBase. The database need to "
                               "be upgraded");
        })
        .Next().Expect(301)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.ChooseReader().AnswerToPlace(), "RADIOG 3.02");
            EXPECT_EQ(w.ChooseReader().List().Count(), 1);
        })
        .Pick(0).Next().Expect(104)
        .Then([](CpsUpgradeWizard& w) {
            // The report keeps a section for each device, separated by blank lines.
            EXPECT_EQ(Text(w), "\nFound:\tTCRADL 1.10\n\tCradle or Charger.\n\tAlready present in the database.\n\n\n"
                               "\nFound:\tRADIOG 3.02\n\tGun connected to the cradle charger.\n\tNOT present in the "
                               "database.\n\tDevice ADDED to the database.");
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kUpperPicture));
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kLowerPicture));
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kGunIcon));
        })
        .Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    EXPECT_EQ(platform::GetPrivateProfileString("Radio Gun", "Answer2", "", Devices()), "RADIOG 3.02");
    EXPECT_EQ(platform::GetPrivateProfileString("RADIOG 3.02", "SWRelease", "", Devices()), "301b");

    run.wizard.reset(); // the program ends, and its port with it
    WizardDriver again;
    again.Next().Next().Expect(1).Next().Expect(101).Finish();
    EXPECT_EQ(again.Run(), ui::ID_WIZFINISH);
}

TEST_F(UpgradeWizardTest, AnAddedCradleGoesOnToItsGun)
{
    // The unknown cradle is added, and the wizard then goes on to its gun instead of ending.
    Plug("TCRADL 2.00", "RADIOG 3.01");
    WizardDriver run;
    run.Next().Next().Expect(4).Next().Expect(201).Pick(0).Next()
        .Expect(8)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("was been added to the DataBase."), std::string::npos);
        })
        .Next().Expect(112)
        .Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    // The cradle's identity became the second answer of the device picked in row 0.
    EXPECT_EQ(platform::GetPrivateProfileString("Talvor Cradle", "NumAnswer", "", Devices()), "2");
}

TEST_F(UpgradeWizardTest, ASilentDeviceOrGunIsACommunicationError)
{
    // The cradle has no gun, so the gun query gets no answer and Next is disabled on the error
    // page.
    Plug("TCRADL 1.10");
    WizardDriver run;
    run.Next().Next().Expect(1).Next().Expect(3)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("Serial communication error, gun not operating or not connected."), std::string::npos);
            EXPECT_TRUE(w.Messages().IsVisible(CppMessagesDlg::kWarningIcon));
            EXPECT_FALSE(w.Button(ui::ID_WIZNEXT)->isEnabled());
        })
        .Back().Expect(1).Back().Expect(401)
        .Then([this](CpsUpgradeWizard&) { Plug("TCRADL 1.10", "", sim::Fault::Silent); })
        .Next().Expect(11)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("Serial communication error, device not operating or not connected."),
                      std::string::npos);
            EXPECT_FALSE(w.Button(ui::ID_WIZFINISH)->isVisible()) << "Finish only on a final report";
        })
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
}

TEST_F(UpgradeWizardTest, NextWithoutAPortKeepsTheSerialPage)
{
    Plug("TALVOR RS232 2.10");
    WizardDriver run;
    run.Next()
        .Then([](CpsUpgradeWizard& w) {
            // Unticks COM3, the only port present, so Next has no port to query.
            ui::qt::portlist::SetTicked(w.SelectPort().PortList(), 2, false);
        })
        .Next()
        .Expect(401)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.SelectPort().GetText(CppSelectPort::kStatus), "Please select a serial port...");
        })
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
    // The fake records nothing written, so no query was sent.
    EXPECT_EQ(com3->Written(), "") << "nothing was asked";
}

TEST_F(UpgradeWizardTest, AnAdditionThatCannotBeWrittenIsToldAndNothingIsLost)
{
    Plug("TALVOR RS232 2.20");
    // A read-only database makes the addition fail when it is written.
    ASSERT_EQ(chmod(Devices().c_str(), 0444), 0);
    WizardDriver run;
    // The third Next passes the question page without a check.
    run.Next().Next().Next().Expect(201).Pick(0).Next()
        .Expect(201)
        .Then([](CpsUpgradeWizard& w) { EXPECT_EQ(w.ActivePage(), &w.ChooseReader()); })
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
    // Permissions are restored before any assertion below, so an ASSERT failure cannot leave the
    // file read-only.
    chmod(Devices().c_str(), 0644);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_NE(boxes.Last().text.find("could not be written"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}

TEST_F(UpgradeWizardTest, WithoutADeviceDatabaseThereIsNothingToJoin)
{
    // With the file gone the list is empty, the page says the file cannot be read, and Next stays
    // disabled.
    std::remove(Devices().c_str());
    Plug("TALVOR RS232 2.10");
    WizardDriver run;
    run.Next().Next().Expect(4).Next().Expect(201)
        .Then([this](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.ChooseReader().List().Count(), 0);
            EXPECT_EQ(w.ChooseReader().GetText(CppChooseReader::kStatic),
                      "The device Database \"" + Devices() + "\" cannot be read.");
            EXPECT_FALSE(w.Button(ui::ID_WIZNEXT)->isEnabled());
        })
        .Back().Expect(4)
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
    // Reading the missing file gives empty text, so going Back and cancelling created no file.
    EXPECT_EQ(test::ReadText(Devices()), "") << "no file made";
}

TEST_F(UpgradeWizardTest, AnAnswerDifferingOnlyInCaseIsKnown)
{
    // The identity differs from a database entry only in letter case and is still matched as
    // known.
    Plug("Talvor RS232 2.10");
    WizardDriver run;
    run.Next().Next().Expect(105).Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}

namespace {

// A cradle and its gun that answer only when the test lets them: each query holds the
// worker until then (bounded, so a broken test ends).
class HeldAnswers {
public:
    HeldAnswers(platform::FakeSerialPort& port, std::map<std::string, std::string> answers)
    {
        // The lambda captures this, so the object must outlive every query the port answers. Lines
        // not in the map get an empty answer at once.
        port.SetLineResponder([this, answers](const std::string& line) -> std::string {
            const auto found = answers.find(line);
            if (found == answers.end())
                return "";
            std::unique_lock lock(mutex);
            // wait_for with a predicate returns the predicate's value, which is false after the
            // 20-second bound; the answer is then empty, as from a silent device.
            const bool let = changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            // Cleared so that each Release lets exactly one query through.
            released = false;
            return let ? found->second + "\r" : "";
        });
    }
    void Release()
    {
        // The flag is set under the lock, so a responder about to wait cannot miss the change.
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
};

// What the wizard showed while a query was held.
struct WhileQuerying {
    // Set by the look, so a look that never ran fails the test instead of passing on the defaults.
    bool looked = false;
    bool pressReturned = false; // the press had returned when the window's loop turned
    bool waitCursor = false;
    bool anyButton = false;
    bool control = false; // the page's control the user could change meanwhile
    bool closed = false;  // the close box closed the wizard
    std::string text;
};

} // namespace

TEST_F(UpgradeWizardTest, TheWindowShowsItIsBusyAndStaysLiveWhileItQueries)
{
    // Answers are keyed by the exact lines the port receives; each one is held until Release.
    HeldAnswers cradle(*com3, {{"$+$!", "TCRADL 1.10"}, {"$+RX1$-", "RADIOG 3.01"}});
    WhileQuerying device, gun;
    bool pressed = false;
    // Runs while a query is held: records the cursor, whether any of the four buttons or the page
    // control is enabled, and the status text, then tries to close the window and finally releases
    // the query.
    const auto look = [&cradle, &pressed](CpsUpgradeWizard& w, WhileQuerying& seen, ui::qt::ControlTable& page, int text,
                                          int control) {
        seen.looked = true;
        // If pressed is still false here, the event loop turned inside PressNext.
        seen.pressReturned = pressed;
        const QCursor* cursor = QApplication::overrideCursor();
        seen.waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        for (const int id : {ui::ID_WIZBACK, ui::ID_WIZNEXT, ui::ID_WIZFINISH, ui::IDCANCEL})
            seen.anyButton = seen.anyButton || w.Button(id)->isEnabled();
        seen.control = page.IsEnabled(control);
        seen.text = page.GetText(text);
        w.close();
        seen.closed = !w.isVisible();
        // Released last, so every observation is made while the query is still waiting.
        cradle.Release();
    };
    // Presses Next with a look at the window scheduled on its loop, which turns only if the
    // window stays live during the query.
    const auto nextWhileLooking = [&pressed](CpsUpgradeWizard& w, const std::function<void()>& lookNow) {
        pressed = false;
        // A zero-delay timer queues the look on the wizard's loop; it runs during the press only
        // if the loop is pumped while PressNext waits.
        QTimer::singleShot(0, &w, lookNow);
        EXPECT_TRUE(w.PressNext());
        pressed = true;
    };
    WizardDriver run;
    run.Next()
        .Then([&](CpsUpgradeWizard& w) {
            // Binds a reference to the same wizard for the queued look.
            nextWhileLooking(w, [&, &w = w] {
                look(w, device, w.SelectPort(), CppSelectPort::kStatus, CppSelectPort::kPortList);
            });
        })
        .Expect(1)
        .Then([&](CpsUpgradeWizard& w) {
            // Once the query ends, the cursor is restored and the port list, Next and Cancel are
            // usable again.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(w.Button(ui::ID_WIZNEXT)->isEnabled());
            EXPECT_TRUE(w.Button(ui::IDCANCEL)->isEnabled());
            EXPECT_TRUE(w.SelectPort().IsEnabled(CppSelectPort::kPortList));
            EXPECT_EQ(w.SelectPort().GetText(CppSelectPort::kStatus), "Restore Device Default and Press Next > Button ...");
            nextWhileLooking(w, [&, &w = w] {
                look(w, gun, w.Messages(), CppMessagesDlg::kText, CppMessagesDlg::kQuestion);
            });
        })
        .Expect(101)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(w.Messages().IsEnabled(CppMessagesDlg::kQuestion));
            EXPECT_TRUE(w.Button(ui::ID_WIZFINISH)->isEnabled());
        })
        .Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);

    // Pairs each query's record with the status text it should have shown.
    const struct {
        const char* what;
        const WhileQuerying& seen;
        const char* text;
    } queries[] = {
        {"the device's query", device, "Reading the device on COM 3, please wait ..."},
        {"the gun's query", gun, "\n\n\nReading the gun connected to the device, please wait ..."},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.what);
        ASSERT_TRUE(q.seen.looked);
        EXPECT_FALSE(q.seen.pressReturned) << "the window's loop turned during the query";
        EXPECT_TRUE(q.seen.waitCursor);
        EXPECT_FALSE(q.seen.anyButton) << "no button to press meanwhile";
        EXPECT_FALSE(q.seen.control);
        // A close during the query was refused, so the wizard was still visible.
        EXPECT_FALSE(q.seen.closed) << "the query holds the port: the wizard stays";
        EXPECT_EQ(q.seen.text, q.text);
    }
}
