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

#include <QLabel>

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    void TearDown() override { reader.reset(); }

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
    static std::string Text(CpsUpgradeWizard& w) { return w.Messages().GetText(CppMessagesDlg::kText); }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    test::PrivateDataFolders folders{"lumbrel"};
    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com3 = backend.AddPort("COM3");
    std::unique_ptr<sim::FakeReaderLink> reader;
};

} // namespace

TEST_F(UpgradeWizardTest, AKnownReaderGoesStraightToItsReport)
{
    Plug("TALVOR RS232 2.10");
    WizardDriver run;
    run.Expect(0)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_NE(Text(w).find("Wellcome to the OV Quendrix Device List Upgrade."), std::string::npos);
            EXPECT_FALSE(w.Button(ui::ID_WIZBACK)->isEnabled());
        })
        .Next()
        .Expect(401)
        .Then([](CpsUpgradeWizard& w) {
            ui::qt::ListView& list = w.SelectPort().PortList();
            EXPECT_EQ(list.Count(), 20) << "the ports this system names";
            EXPECT_EQ(list.Text(2, 0), "COM 3");
            EXPECT_EQ(list.Text(2, 1), "Available");
            EXPECT_EQ(list.Text(0, 1), "Not present");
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
            EXPECT_EQ(list.Text(1, 0), "Talvor RS232");
            EXPECT_EQ(list.Text(1, 1), "2.10");
            EXPECT_EQ(list.Text(1, 2), "TALVOR RS232 2.10");
            EXPECT_EQ(list.Text(1, 3), "Reader");
            EXPECT_TRUE(w.ChooseReader().IsVisible(CppChooseReader::kStatic));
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
    EXPECT_EQ(platform::GetPrivateProfileString("TALVOR RS232 2.20", "SWRelease", "", Devices()), "210");

    run.wizard.reset(); // the program ends, and its port with it
    WizardDriver again;
    again.Next().Next().Expect(105).Finish();
    EXPECT_EQ(again.Run(), ui::ID_WIZFINISH);
}

TEST_F(UpgradeWizardTest, AKnownCradleTeachesTheDatabaseItsGun)
{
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
    EXPECT_EQ(platform::GetPrivateProfileString("Talvor Cradle", "NumAnswer", "", Devices()), "2");
}

TEST_F(UpgradeWizardTest, ASilentDeviceOrGunIsACommunicationError)
{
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
            ui::qt::portlist::SetTicked(w.SelectPort().PortList(), 2, false);
        })
        .Next()
        .Expect(401)
        .Then([](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.SelectPort().GetText(CppSelectPort::kStatus), "Please select a serial port...");
        })
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
    EXPECT_EQ(com3->Written(), "") << "nothing was asked";
}

TEST_F(UpgradeWizardTest, AnAdditionThatCannotBeWrittenIsToldAndNothingIsLost)
{
    Plug("TALVOR RS232 2.20");
    ASSERT_EQ(chmod(Devices().c_str(), 0444), 0);
    WizardDriver run;
    run.Next().Next().Next().Expect(201).Pick(0).Next()
        .Expect(201)
        .Then([](CpsUpgradeWizard& w) { EXPECT_EQ(w.ActivePage(), &w.ChooseReader()); })
        .Cancel();
    EXPECT_EQ(run.Run(), ui::IDCANCEL);
    chmod(Devices().c_str(), 0644);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_NE(boxes.Last().text.find("could not be written"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}

TEST_F(UpgradeWizardTest, WithoutADeviceDatabaseThereIsNothingToJoin)
{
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
    EXPECT_EQ(test::ReadText(Devices()), "") << "no file made";
}

TEST_F(UpgradeWizardTest, AnAnswerDifferingOnlyInCaseIsKnown)
{
    Plug("Talvor RS232 2.10");
    WizardDriver run;
    run.Next().Next().Expect(105).Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}
