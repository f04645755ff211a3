/*
 * Exercises CInitWizard's own state rather than its page flow. The constructor copies the
 * document's remembered connection values, and SetFoundDevice turns an identification answer and
 * an optional gun answer into device fields and a found-summary text, using the database the
 * fixture writes before each document is created. The last test runs a real autodetection: it puts
 * a simulated cradle with its gun on fake port COM2, shows the wizard, and waits for the serial
 * scan to end on the trigger page.
 */
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/SelectTriggerPage.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/FakeSerialDevice.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestClock.h"
#include "ui/qt/ListView.h"

#include "FakeReaderLink.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Gives the test database: the cradle and the charger each carry a gun answer slot. ANONYMOUS GUN
// has a release but no Name_Device1, so it names no device, which the test at 667 relies on. The
// SWRelease values (100, 310, 10, 200) are the numeric releases the identity tests expect.
constexpr const char* kDevices =
    "[Devices]\nDev1=Test Reader\nDev2=Test Cradle\nDev3=Test Gun\nDev4=Test Charger\n"
    "[Test Reader]\nKind=2\nType=38\nCCD=1\nPDF=1\nTrigger=2\nAnswer1=TEST READER 1.00\n"
    "[Test Cradle]\nKind=5\nType=3\nCCD=0\nPDF=0\nTrigger=3\nAnswer1=CRADLE 3.10\n"
    "[Test Charger]\nKind=19\nType=8\nCCD=0\nPDF=0\nTrigger=4\nAnswer1=CHARGER 1.0\n"
    "[Test Gun]\nKind=6\nType=10\nCCD=2\nPDF=1\nTrigger=1\nAnswer1=GUN 2.00\n"
    "[TEST READER 1.00]\nName_Device1=Test Reader\nSW_Release=1.00\nSWRelease=100\n"
    "[CRADLE 3.10]\nName_Device1=Test Cradle\nSW_Release=3.10\nSWRelease=310\n"
    "[CHARGER 1.0]\nName_Device1=Test Charger\nSW_Release=1.0\nSWRelease=10\n"
    "[GUN 2.00]\nName_Device1=Test Gun\nSW_Release=2.00\nSWRelease=200\n"
    "[ANONYMOUS GUN]\nSW_Release=9.9\n";

// The fake serial backend lives in the fixture, so the port it adds outlives the wizard that scans
// it within a test.
class InitWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.emplace("initwiz");
        ASSERT_TRUE(folders->Ok());
        test::WriteText(folders->DataFolder() + "Devices.cfg", kDevices);
        doc = std::make_unique<CTVCConfigDoc>();
    }
    void TearDown() override
    {
        doc.reset();
        folders.reset();
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    platform::FakeSerialBackend backend;
    std::optional<test::PrivateDataFolders> folders;
    std::unique_ptr<CTVCConfigDoc> doc;
};

} // namespace

// Every value is set on the document before the wizard is built. The wizard must copy them at
// construction; nothing later calls into it. A fresh wizard also has no return page (-1), all four
// device flags at zero, and its serial page in wizard mode.
TEST_F(InitWizardTest, StartsFromTheDocumentsRememberedValues)
{
    doc->connectionMode = 3;
    doc->locationKind = 2;
    doc->contactIndex = 4;
    doc->serverAddress = "10.0.0.1";
    doc->manualListIndex = 7;
    CInitWizard wizard("Devices connection wizard ...", nullptr, 0);
    EXPECT_EQ(wizard.connectionMode, 3);
    EXPECT_EQ(wizard.locationKind, 2);
    EXPECT_EQ(wizard.contactIndex, 4);
    EXPECT_EQ(wizard.serverAddress, "10.0.0.1");
    EXPECT_EQ(wizard.manualListIndex, 7);
    EXPECT_EQ(wizard.returnPage, -1);
    EXPECT_EQ(wizard.cradleFlag + wizard.chargerFlag + wizard.gunPresent + wizard.pdfFlag, 0);
    EXPECT_EQ(wizard.GetCheckSerialPage().wizardMode, 1);
}

TEST_F(InitWizardTest, FoundReaderFillsTheIdentityAndSummary)
{
    CInitWizard wizard("___", nullptr, 0);
    // The arguments are the answer, the gun answer and the device name. Each expected value comes
    // from the database: kind 2 from Kind, character 38 from Type, technology 1 from CCD, pdf 1
    // from PDF, release 100 and text 1.00 from the [TEST READER 1.00] section.
    wizard.SetFoundDevice("TEST READER 1.00", "", "Test Reader");
    EXPECT_EQ(wizard.deviceName, "Test Reader");
    EXPECT_EQ(wizard.deviceKind, 2);
    EXPECT_EQ(wizard.readerCharacter, 38);
    EXPECT_EQ(wizard.readerTechnology, 1);
    EXPECT_EQ(wizard.pdfFlag, 1);
    EXPECT_EQ(wizard.softwareRelease, 100);
    EXPECT_EQ(wizard.softwareReleaseText, "1.00");
    EXPECT_EQ(wizard.identityAnswer, "TEST READER 1.00");
    EXPECT_EQ(wizard.cradleFlag, 0);
    EXPECT_EQ(wizard.gunPresent, 0);
    EXPECT_EQ(wizard.foundSummary, "Device found \n\nDevice name : Test Reader\nSoftware Release: 1.00\n");
}

TEST_F(InitWizardTest, CradleWithItsGunDescribesTheGun)
{
    CInitWizard wizard("___", nullptr, 0);
    // The cradle itself has PDF=0 and CCD=0. Because "GUN 2.00" resolves to Test Gun, pdfFlag and
    // readerTechnology come from the gun's PDF=1 and CCD=2, and the summary gains the gun lines.
    wizard.SetFoundDevice("CRADLE 3.10", "GUN 2.00", "Test Cradle");
    EXPECT_EQ(wizard.cradleFlag, 1);
    EXPECT_EQ(wizard.chargerFlag, 0);
    EXPECT_EQ(wizard.gunPresent, 1);
    EXPECT_EQ(wizard.gunAnswer, "GUN 2.00");
    EXPECT_EQ(wizard.gunDeviceName, "Test Gun");
    EXPECT_EQ(wizard.gunDeviceKind, 6);
    EXPECT_EQ(wizard.gunReleaseText, "2.00");
    EXPECT_EQ(wizard.pdfFlag, 1) << "the gun's";
    EXPECT_EQ(wizard.readerTechnology, 2) << "the gun's";
    EXPECT_EQ(wizard.foundSummary, "Device found \n\nDevice name : Test Cradle\nSoftware Release: 3.10\n"
                                   "\n\nThe Gun on the Cradle is : Test Gun\nSoftware Release : 2.00");
}

TEST_F(InitWizardTest, CradleWithoutAKnownGunKeepsItsOwnFlags)
{
    // Neither an empty gun answer nor one whose section names no device counts as a gun. In both
    // cases the charger keeps its own PDF=0 and CCD=0.
    for (const char* gun : {"", "ANONYMOUS GUN"}) {
        CInitWizard wizard("___", nullptr, 0);
        wizard.SetFoundDevice("CHARGER 1.0", gun, "Test Charger");
        EXPECT_EQ(wizard.chargerFlag, 1);
        EXPECT_EQ(wizard.gunPresent, 0) << gun;
        EXPECT_EQ(wizard.pdfFlag, 0) << gun;
        EXPECT_EQ(wizard.readerTechnology, 0) << gun;
    }
}

TEST_F(InitWizardTest, DetectionOnTheSerialPageLeadsToTheTriggerPage)
{
    auto com2 = backend.AddPort("COM2");
    sim::ReaderProfile profile;
    profile.identity = "CRADLE 3.10";
    profile.gunIdentity = "GUN 2.00";
    profile.line = {4800, 8, 0, 2};
    // The simulated reader answers on COM2 with the cradle and gun identities, on line settings
    // 4800, 8, 0, 2. The test expects the scan to find it on these settings and the document port
    // to keep them afterwards.
    sim::FakeReaderLink reader(com2, profile);

    doc->connectionMode = 0;
    CInitWizard wizard("Devices connection wizard ...", nullptr, 0);
    wizard.SetWizardMode();
    wizard.show();
    QApplication::processEvents();
    ASSERT_TRUE(wizard.PressNext()); // the mode page, autodetection
    QApplication::processEvents();
    ASSERT_EQ(wizard.ActivePage(), &wizard.GetCheckSerialPage());
    ASSERT_TRUE(wizard.PressNext());
    // HurryTimers makes the serial page's pending timers fire sooner, so the scan ends within the
    // spin's wait instead of at its normal pace.
    ASSERT_TRUE(test::SpinUntil([&] {
        test::HurryTimers(wizard.GetCheckSerialPage());
        return !wizard.GetCheckSerialPage().IsScanning();
    }));
    QApplication::processEvents();
    EXPECT_EQ(wizard.ActivePage(), static_cast<ui::qt::PropertyPage*>(&wizard.GetSelectTriggerPage()));
    EXPECT_EQ(wizard.modeText, "Auto Detection Mode.");
    // After autodetection, Back from the trigger page is set to lead to 219, the serial page that
    // found the device.
    EXPECT_EQ(wizard.returnPage, 219);
    EXPECT_EQ(wizard.deviceName, "Test Cradle");
    EXPECT_EQ(wizard.gunDeviceName, "Test Gun");
    EXPECT_EQ(wizard.gunPresent, 1);
    EXPECT_EQ(doc->serialPort.GetPortNumber(), 2);
    EXPECT_EQ(doc->serialPort.GetBaud(), 4800);
    EXPECT_EQ(doc->serialPort.IsOpen(), 1);
    wizard.hide();
}
