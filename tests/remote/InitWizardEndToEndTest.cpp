// The connection wizard against the simulated reader program on a pseudo-terminal: the scan
// finds a charger and its gun, the trigger page shows both, and Finish builds the factory's
// model and keeps the port open at the settings the reader answered on.
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "readers/ReaderCatalogue.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/SelectTriggerPage.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestClock.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// The Charger entry's Kind is 13 and its release section gives SWRelease=200. The test expects
// these two values in readerType and softwareRelease. The gun's release text is 3.10.
constexpr const char* kDevices =
    "[Devices]\nDev1=Charger\nDev2=Vorsk Gun\n"
    "[Charger]\nKind=13\nType=4\nCCD=0\nPDF=0\nTrigger=4\nAnswer1=CHARGER 2.00\n"
    "[Vorsk Gun]\nKind=2\nType=1\nCCD=2\nPDF=0\nTrigger=1\nAnswer1=VORSK GUN 3.10\n"
    "[CHARGER 2.00]\nName_Device1=Charger\nSW_Release=2.00\nSWRelease=200\n"
    "[VORSK GUN 3.10]\nName_Device1=Vorsk Gun\nSW_Release=3.10\nSWRelease=310\n";

} // namespace

TEST(InitWizardEndToEnd, FindsTheChargerAndItsGunAndFinishBuildsTheModel)
{
    InstallReaderCatalogue();
    test::PrivateDataFolders folders("wizpty");
    ASSERT_TRUE(folders.Ok());
    test::WriteText(folders.DataFolder() + "Devices.cfg", kDevices);
    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    // The simulated reader answers as the charger and reports the gun attached to it.
    test::ReaderProcess sim({"--identity", "CHARGER 2.00", "--gun", "VORSK GUN 3.10"});
    ASSERT_TRUE(sim.Ok());
    // COM3 is mapped to the simulator's pseudo-terminal, so the scan finds the reader on port 3.
    test::ScopedPortMap map("COM3=" + sim.Path() + "\n");
    CTVCConfigDoc doc;
    // This starts away from 0 so the check after Finish shows that the wizard set the mode it ran
    // in.
    doc.connectionMode = 1;

    CInitWizard wizard("Devices connection wizard ...", nullptr, 0);
    wizard.SetWizardMode();
    std::string shown, gunText;
    bool readEnabled = true;
    std::chrono::nanoseconds finishing{};
    test::DialogDriver driver;
    // Mode 0 is the scan. The second Next starts it, and the page then hands over to the trigger
    // page by itself.
    driver.Then([&] { wizard.GetChooseMode().SetMode(0), wizard.PressNext(); })
        .Then([&] { EXPECT_TRUE(wizard.PressNext()); }) // starts the scan
        .Then([&] {
            // The scan runs on its worker; its timers are hurried until it hands over.
            EXPECT_TRUE(wizard.GetCheckSerialPage().IsScanning());
            // Each poll hurries the scan page's timers, so waits that would run on real time
            // finish quickly. The wait ends when the trigger page is active or the limit passes.
            EXPECT_TRUE(test::SpinUntil(
                [&] {
                    test::HurryTimers(wizard.GetCheckSerialPage());
                    return wizard.ActivePage() == &wizard.GetSelectTriggerPage();
                },
                30000));
            ASSERT_EQ(wizard.ActivePage(), &wizard.GetSelectTriggerPage());
            shown = wizard.GetSelectTriggerPage().ShownDeviceName();
            wizard.GetSelectTriggerPage().grab();
            // The gun's name is read off the wizard while it is still running.
            gunText = wizard.gunDeviceName;
        })
        .Then([&] { wizard.PressNext(); })
        .Then([&] {
            // The read check on the summary page is recorded before Finish.
            readEnabled = wizard.GetInfoRelease().IsEnabled(CInfoRelease::kReadCheck);
            const auto start = std::chrono::steady_clock::now();
            wizard.PressFinish();
            finishing = std::chrono::steady_clock::now() - start;
        });
    EXPECT_EQ(driver.Run(wizard), ui::ID_WIZFINISH);
    EXPECT_EQ(shown, "Charger");
    EXPECT_EQ(gunText, "Vorsk Gun");
    EXPECT_TRUE(readEnabled);

    ASSERT_NE(doc.currentModel, nullptr);
    EXPECT_EQ(doc.currentModel->deviceName, "Charger");
    EXPECT_EQ(doc.currentModel->identificationAnswer, "CHARGER 2.00");
    EXPECT_EQ(doc.currentModel->softwareRelease, 200);
    EXPECT_EQ(doc.currentModel->readerType, 13);
    EXPECT_EQ(doc.currentModel->attachedName, "Vorsk Gun");
    EXPECT_EQ(doc.currentModel->attachedAnswer, "VORSK GUN 3.10");
    // The charger is built with its gun as the attached device, yet the cradle flag stays 0.
    EXPECT_EQ(doc.currentModel->gunAnswerFlag, 0) << "the cradle flag: a charger is no cradle";
    ASSERT_NE(doc.attachedModel, nullptr);
    EXPECT_EQ(doc.attachedModel->deviceName, "Vorsk Gun");
    EXPECT_EQ(doc.attachedModel->softwareReleaseText, "3.10");
    EXPECT_EQ(doc.connectionMode, 0);
    // After autodetection the document keeps the port open at the number it was found on.
    EXPECT_EQ(doc.serialPort.IsOpen(), 1) << "autodetection keeps the port";
    EXPECT_EQ(doc.serialPort.GetPortNumber(), 3);
    std::printf("[ figure ] Finish to the model (charger with its gun): %.2f ms\n",
                std::chrono::duration<double, std::milli>(finishing).count());
}

// After a successful scan the port is open. Cancel closes it again and leaves the document without
// a model, so nothing of the scan remains.
TEST(InitWizardEndToEnd, CancelAfterTheScanPutsThePortBack)
{
    InstallReaderCatalogue();
    test::PrivateDataFolders folders("wizptycancel");
    ASSERT_TRUE(folders.Ok());
    test::WriteText(folders.DataFolder() + "Devices.cfg", kDevices);
    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    test::ReaderProcess sim({"--identity", "VORSK GUN 3.10"});
    ASSERT_TRUE(sim.Ok());
    test::ScopedPortMap map("COM3=" + sim.Path() + "\n");
    CTVCConfigDoc doc;
    // The port must start closed, so the later check shows that the scan opened it and Cancel
    // closed it.
    ASSERT_FALSE(doc.serialPort.IsOpen());
    CInitWizard wizard("Devices connection wizard ...", nullptr, 0);
    wizard.SetWizardMode();
    bool found = false;
    test::DialogDriver driver;
    driver.Then([&] { wizard.GetChooseMode().SetMode(0), wizard.PressNext(); })
        .Then([&] { wizard.PressNext(); })
        .Then([&] {
            EXPECT_TRUE(wizard.GetCheckSerialPage().IsScanning());
            EXPECT_TRUE(test::SpinUntil(
                [&] {
                    test::HurryTimers(wizard.GetCheckSerialPage());
                    return wizard.ActivePage() == &wizard.GetSelectTriggerPage();
                },
                30000));
            // The port state is captured before Cancel, while the scan's result still holds.
            found = doc.serialPort.IsOpen() != 0;
            wizard.PressCancel();
        });
    EXPECT_EQ(driver.Run(wizard), ui::IDCANCEL);
    EXPECT_TRUE(found);
    EXPECT_FALSE(doc.serialPort.IsOpen());
    EXPECT_EQ(doc.currentModel, nullptr);
}
