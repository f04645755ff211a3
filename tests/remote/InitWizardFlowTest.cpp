// The connection wizard's pages driven as a user would: the flow of each mode, the Back
// targets, the summary, Finish and Cancel; and the reader page showing every name whole.
#include "link/dialogs/CheckSerialPage.h"
#include "platform/FakeSerialDevice.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/ReleaseListPage.h"
#include "remote/wizard/SelectTriggerPage.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderSetup.h"
#include "model/readers/StandardReader.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPaths.h"
#include "platform/AtomicFile.h"
#include "ui/qt/ListView.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Gives the database each test starts with. Test Reader has two answers, so the release list shows
// two rows. Plain Reader has no NumAnswer, so its list shows one empty row. Odd Device has kind
// 25, which the factory below refuses. Shared Reader and Shared Twin share the answer SHARED 1.0,
// whose NumDevice=2 gives the trigger page a two-entry device list.
constexpr const char* kDevices =
    "[Devices]\nDev1=Test Reader\nDev2=Plain Reader\nDev3=Test Cradle\nDev4=Odd Device\nDev5=Shared Reader\n"
    "Dev6=Shared Twin\n"
    "[Test Reader]\nKind=2\nType=38\nCCD=1\nPDF=1\nTrigger=2\nNumAnswer=2\nAnswer1=TEST READER 1.00\n"
    "Answer2=TEST READER 2.10\n"
    "[Plain Reader]\nKind=7\nType=4\nCCD=3\nPDF=0\nTrigger=0\n"
    "[Test Cradle]\nKind=5\nType=3\nTrigger=3\nAnswer1=CRADLE 3.10\n"
    "[Odd Device]\nKind=25\nTrigger=1\n"
    "[Shared Reader]\nKind=18\nType=20\nTrigger=1\nAnswer1=SHARED 1.0\n"
    "[Shared Twin]\nKind=18\nType=21\nTrigger=2\nAnswer1=SHARED 1.0\n"
    "[TEST READER 1.00]\nName_Device1=Test Reader\nSW_Release=1.00\nSWRelease=100\n"
    "[TEST READER 2.10]\nName_Device1=Test Reader\nSW_Release=2.10\nSWRelease=210\n"
    "[SHARED 1.0]\nNumDevice=2\nName_Device1=Shared Reader\nName_Device2=Shared Twin\nSW_Release=1.0\n"
    "SWRelease=10\n";

// What the factory was asked for.
struct FactoryCall {
    // The fields start at -1, so a field the factory never set cannot match any value a test
    // expects.
    int kind = -1, pdf = -1, release = -1, gunRelease = -1, character = -1;
    // Holds a copy of the setup the wizard handed over. The copy is taken before the factory moves
    // the pointer into the new reader.
    CReaderSetup setup;
};

// Each test gets private data folders holding kDevices, a fresh document, a test clock and a
// recorder whose message boxes the tests count and read.
class InitWizardFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Devices.cfg is written before the document is constructed. Anything the document reads
        // from its data folder when it is made therefore already sees the test database.
        folders.emplace("initflow");
        ASSERT_TRUE(folders->Ok());
        test::WriteText(folders->DataFolder() + "Devices.cfg", kDevices);
        doc = std::make_unique<CTVCConfigDoc>();
    }
    void TearDown() override
    {
        // The document is released before the folders, the reverse of SetUp, so it is gone before
        // its data folders are torn down.
        doc.reset();
        folders.reset();
    }

    // A wizard whose factory builds a Standard reader (null for kind 25) and records the call.
    std::unique_ptr<CInitWizard> MakeWizard()
    {
        auto wizard = std::make_unique<CInitWizard>("Devices connection wizard ...", nullptr, 0);
        wizard->SetWizardMode();
        // The factory receives what OnFinish derived from the chosen device. It records each call
        // in call, overwriting the last one. For any kind above 19 it returns null, so kind 25
        // (Odd Device) is refused at Finish.
        wizard->SetModelFactory([this](int kind, int pdf, int release, int gunRelease, int character,
                                       std::unique_ptr<CReaderSetup> setup) -> std::unique_ptr<CReaderModel> {
            // The copy of *setup has to happen here, because the move below hands the setup to the
            // reader.
            call = FactoryCall{kind, pdf, release, gunRelease, character, *setup};
            if (kind > 19)
                return nullptr;
            // Only pdf, release and the setup reach the reader. The gun release and character are
            // checked from the recorded call alone.
            return std::make_unique<CStandardReader>(pdf, release, 1, std::move(setup));
        });
        return wizard;
    }

    static void ChooseMode(CInitWizard& wizard, int mode) { wizard.GetChooseMode().SetMode(mode); }
    static void ChooseReaderRow(CInitWizard& wizard, int row)
    {
        wizard.GetChooseReader().List().setCurrentRow(row);
    }
    // Returns the active page's dialog id, or 0 when no page is active, so a recorded page
    // sequence never has to dereference null.
    static int Active(const CInitWizard& wizard) { return wizard.ActivePage() ? wizard.ActivePage()->DialogId() : 0; }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    // Kept optional so SetUp can construct it with its folder name and TearDown can destroy it
    // after the document.
    std::optional<test::PrivateDataFolders> folders;
    std::unique_ptr<CTVCConfigDoc> doc;
    FactoryCall call;
};

} // namespace

TEST_F(InitWizardFlowTest, ManualModeWalksReaderReleaseAndSummaryAndBuildsTheModel)
{
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    std::vector<int> pages;
    std::string summary;
    // The driver runs the queued steps one after another during driver.Run. Each step sees the
    // page the previous step's press led to.
    driver.Then([&] {
            // The first page offers only Next, with no Back.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_NEXT);
            ChooseMode(*wizard, 1);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            // Six rows, one for each Dev entry in kDevices.
            EXPECT_EQ(wizard->GetChooseReader().List().count(), 6);
            ChooseReaderRow(*wizard, 0);
        })
        .Then([&] {
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            // Trigger 2: the user may clear the box.
            EXPECT_TRUE(wizard->GetChooseReader().IsEnabled(CChooseReader::kTriggerCheck));
            // Test Reader has Trigger=2, so the box is enabled. Clearing it leads to setup.trigger
            // 0 and "Without Button Trigger" in the summary.
            wizard->GetChooseReader().SetCheck(CChooseReader::kTriggerCheck, 0);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            EXPECT_EQ(wizard->GetReleaseListPage().List().Count(), 2);
            // Next with no release row selected is refused, so the release page id is recorded
            // twice below.
            wizard->PressNext(); // no row: stays
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            auto& list = wizard->GetReleaseListPage().List();
            // Row 1 is TEST READER 2.10, whose SWRelease=210 becomes the release passed to the
            // factory.
            list.setCurrentItem(list.topLevelItem(1));
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            // The summary page replaces Next with Finish, and its read check stays disabled in
            // manual mode.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
            EXPECT_FALSE(wizard->GetInfoRelease().IsEnabled(CInfoRelease::kReadCheck));
            summary = wizard->GetInfoRelease().SummaryText();
            wizard->PressFinish();
        });
    // The port is closed before the run, so the check at the end shows that a manual Finish leaves
    // it closed.
    doc->serialPort.Close();
    EXPECT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    // Traced from the steps: the reader page 473, the release page 197 twice (once for the refused
    // Next), then the summary page 247.
    EXPECT_EQ(pages, (std::vector<int>{473, 197, 197, 247}));
    EXPECT_EQ(summary, "Manual Detection Mode.\n\nTest Reader Without Button Trigger\n\n\n\n"
                       "Software Release: 2.10\n\n");

    // Kind 2, PDF 1 and character 38 (Type) come from the Test Reader section. Release 210 comes
    // from the chosen answer, technology 1 from CCD, and trigger 0 from the cleared box. attached
    // is 0 because there is no gun.
    EXPECT_EQ(call.kind, 2);
    EXPECT_EQ(call.pdf, 1);
    EXPECT_EQ(call.release, 210);
    EXPECT_EQ(call.gunRelease, 210) << "no gun: the reader's own release";
    EXPECT_EQ(call.character, 38);
    EXPECT_EQ(call.setup.readerTechnology, 1);
    EXPECT_EQ(call.setup.trigger, 0);
    EXPECT_EQ(call.setup.attached, 0);

    ASSERT_NE(doc->currentModel, nullptr);
    EXPECT_EQ(doc->currentModel->deviceName, "Test Reader");
    EXPECT_EQ(doc->currentModel->identificationAnswer, "TEST READER 2.10");
    EXPECT_EQ(doc->currentModel->softwareReleaseText, "2.10");
    EXPECT_EQ(doc->currentModel->readerType, 2);
    EXPECT_EQ(doc->currentModel->readerCharacter, 38);
    EXPECT_EQ(doc->currentModel->triggerFlag, 0);
    // Finish writes the manual mode and the chosen reader row back to the document; the next run
    // starts from them.
    EXPECT_EQ(doc->connectionMode, 1);
    EXPECT_EQ(doc->manualListIndex, 0);
    EXPECT_EQ(doc->listening, 0);
    EXPECT_FALSE(doc->serialPort.IsOpen());
}

TEST_F(InitWizardFlowTest, BackTargetsAndTheSummaryOfTheLastPathOnly)
{
    auto wizard = MakeWizard();
    std::vector<int> pages;
    std::string summary;
    test::DialogDriver driver;
    // Row 1 below is Plain Reader, with Trigger=0 and no NumAnswer.
    driver.Then([&] { ChooseMode(*wizard, 1), wizard->PressNext(); })
        .Then([&] { ChooseReaderRow(*wizard, 1); })
        .Then([&] {
            // Trigger 0: unchecked, fixed.
            EXPECT_EQ(wizard->GetChooseReader().GetCheck(CChooseReader::kTriggerCheck), 0);
            EXPECT_FALSE(wizard->GetChooseReader().IsEnabled(CChooseReader::kTriggerCheck));
            wizard->PressNext();
        })
        .Then([&] {
            auto& list = wizard->GetReleaseListPage().List();
            ASSERT_EQ(list.Count(), 1) << "NumAnswer missing: one empty row";
            EXPECT_EQ(list.Text(0, 1), "");
            list.setCurrentItem(list.topLevelItem(0));
            wizard->PressNext();
        })
        .Then([&] { wizard->PressBack(); }) // 247 -> its return page 197
        .Then([&] { pages.push_back(Active(*wizard)), wizard->PressBack(); })
        .Then([&] { pages.push_back(Active(*wizard)), wizard->PressBack(); })
        .Then([&] {
            pages.push_back(Active(*wizard));
            // Now autodetection's path, left again at once, then manual with the other reader.
            ChooseMode(*wizard, 0);
            wizard->PressNext();
        })
        .Then([&] { pages.push_back(Active(*wizard)), wizard->PressBack(); })
        .Then([&] { pages.push_back(Active(*wizard)), ChooseMode(*wizard, 1), wizard->PressNext(); })
        .Then([&] { ChooseReaderRow(*wizard, 0); })
        .Then([&] { wizard->PressNext(); })
        .Then([&] {
            auto& list = wizard->GetReleaseListPage().List();
            list.setCurrentItem(list.topLevelItem(0));
            wizard->PressNext();
        })
        .Then([&] {
            summary = wizard->GetInfoRelease().SummaryText();
            wizard->PressCancel();
        });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
    // The order is release, reader, mode, serial, mode. This shows that Back follows the path
    // actually taken in each mode.
    EXPECT_EQ(pages, (std::vector<int>{197, 473, 425, 219, 425}));
    // Checked box, Trigger 2: no trigger phrase.
    EXPECT_EQ(summary, "Manual Detection Mode.\n\nTest Reader\n\nSoftware Release: 1.00\n\n");
}

TEST_F(InitWizardFlowTest, APortTheScanFoundHeldShowsBusyEachTimeThePageIsShown)
{
    // The fake backend's COM1 stands in for a real port. SetBusy makes it report itself held, as
    // another program would.
    platform::FakeSerialBackend backend;
    const std::shared_ptr<platform::FakeSerialPort> com1 = backend.AddPort("COM1");
    auto wizard = MakeWizard();
    CCheckSerialPage& page = wizard->GetCheckSerialPage();
    // Shown, not run modally: the scan's worker ends at once, and its end is waited for here.
    wizard->show();
    // Each press, then what it posted (the wizard's buttons).
    auto press = [](bool pressed) {
        QApplication::processEvents();
        return pressed;
    };
    // COM1's row each time the page is looked at: status, ticked, Next offered.
    std::vector<std::string> seen;
    auto look = [&] {
        ASSERT_EQ(wizard->ActivePage(), &page);
        // Each look records one string: the row's status, then ", ticked" if the row is ticked,
        // then ", Next" if Next is offered. A free port reads "Available, ticked, Next"; a held
        // one reads just "Busy".
        seen.push_back(page.PortList().Text(0, 1) + (portlist::Ticked(page.PortList())[0] ? ", ticked" : "") +
                       ((wizard->WizardButtons() & ui::PSWIZB_NEXT) ? ", Next" : ""));
    };
    ChooseMode(*wizard, 0);
    ASSERT_TRUE(press(wizard->PressNext()));
    look();
    com1->SetBusy(true); // another program takes the port after the page was drawn
    ASSERT_TRUE(press(wizard->PressNext()));
    // Waits for the scan started by the second Next to finish, hurrying its timers each turn. Only
    // then is the busy state on the page.
    ASSERT_TRUE(test::SpinUntil([&] {
        test::HurryTimers(page);
        return !page.IsScanning();
    }));
    QApplication::processEvents();
    look();
    // Back then Next shows the page again without a new scan. It must still show Busy rather than
    // the state from when it was first drawn.
    ASSERT_TRUE(press(wizard->PressBack()));
    ASSERT_TRUE(press(wizard->PressNext()));
    look();
    com1->SetBusy(false); // the other program let it go
    ASSERT_TRUE(press(wizard->PressBack()));
    ASSERT_TRUE(press(wizard->PressNext()));
    look();
    EXPECT_EQ(seen, (std::vector<std::string>{"Available, ticked, Next", "Busy", "Busy", "Available, ticked, Next"}));
    // Only the scan raised a box, even though the page was shown busy twice. The box names COM1
    // and says it is held.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.starts_with("COM1 (")) << boxes.Last().text;
    EXPECT_NE(boxes.Last().text.find(") is held by another program"), std::string::npos) << boxes.Last().text;
    wizard->PressCancel();
}

TEST_F(InitWizardFlowTest, RefusedChoicesKeepThePageWithAMessage)
{
    auto wizard = MakeWizard();
    std::vector<int> pages;
    test::DialogDriver driver;
    driver.Then([&] {
            ChooseMode(*wizard, 1);
            wizard->PressNext();
        })
        .Then([&] { ChooseReaderRow(*wizard, 3); })
        .Then([&] { wizard->PressNext(); })
        .Then([&] {
            pages.push_back(Active(*wizard));
            wizard->PressCancel();
        });
    driver.Run(*wizard);
    // The refused Next keeps the reader page 473 active and raises one box naming the device and
    // its kind.
    EXPECT_EQ(pages, (std::vector<int>{473}));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Boxes()[0].text.find("\"Odd Device\" has the kind 25"), std::string::npos);
    EXPECT_EQ(wizard->deviceName, "") << "a refused device is not taken";
}

TEST_F(InitWizardFlowTest, CancelLeavesTheDocumentAsItWas)
{
    // The document already has a model and settings. Cancelling midway must leave every one of
    // them untouched, including the model pointer itself.
    doc->SetMainModel(std::make_unique<CStandardReader>(0, 100, 1));
    CReaderModel* before = doc->currentModel;
    doc->connectionMode = 2;
    doc->manualListIndex = 4;
    doc->lastOpenFolder = "/somewhere/";
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    driver.Then([&] { ChooseMode(*wizard, 1), wizard->PressNext(); })
        .Then([&] { ChooseReaderRow(*wizard, 0); })
        .Then([&] { wizard->PressNext(); })
        .Then([&] { wizard->PressCancel(); });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
    EXPECT_EQ(doc->currentModel, before);
    EXPECT_EQ(doc->connectionMode, 2);
    EXPECT_EQ(doc->manualListIndex, 4);
    EXPECT_EQ(doc->lastOpenFolder, "/somewhere/");
}

TEST_F(InitWizardFlowTest, AModelTheFactoryRefusesKeepsTheOldOneAndTheWizardOpen)
{
    doc->SetMainModel(std::make_unique<CStandardReader>(0, 100, 1));
    CReaderModel* before = doc->currentModel;
    auto wizard = MakeWizard();
    // These fields are set directly, bypassing the pages, to drive OnFinish with kind 25. The
    // factory returns null for that kind, so OnFinish returns false and the current model stays.
    wizard->deviceName = "Odd Device";
    wizard->deviceKind = 25;
    EXPECT_FALSE(wizard->OnFinish());
    EXPECT_EQ(doc->currentModel, before);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Last().text.find("\"Odd Device\""), std::string::npos);
    EXPECT_NE(boxes.Last().text.find("25"), std::string::npos);
}

TEST_F(InitWizardFlowTest, FinishFillsTheSetupFromTheIdentity)
{
    struct Case {
        const char* answer;
        int ibm;
    };
    // The cases show how ibm is decided: answers containing "IBM", "H33" or "H34" set it to 1.
    // Lowercase "reader ibm" and "PLAIN" give 0, so the match is case-sensitive.
    for (const Case& c : {Case{"READER IBM 1.0", 1}, Case{"R H33", 1}, Case{"RH34X", 1}, Case{"reader ibm", 0},
                          Case{"PLAIN", 0}}) {
        // A new wizard is made for each case, and each OnFinish overwrites call.
        auto wizard = MakeWizard();
        wizard->deviceName = "Test Cradle";
        wizard->deviceKind = 5;
        wizard->identityAnswer = c.answer;
        wizard->cradleFlag = 1;
        wizard->gunPresent = 1;
        wizard->gunAnswer = "TEST READER 1.00";
        wizard->gunDeviceName = "Test Reader";
        wizard->gunReleaseText = "1.00";
        wizard->gunDeviceKind = 2;
        wizard->connectionMode = 0;
        ASSERT_TRUE(wizard->OnFinish());
        EXPECT_EQ(call.setup.ibm, c.ibm) << c.answer;
        EXPECT_EQ(call.setup.gunAnswer, 1);
        EXPECT_EQ(call.setup.attached, 1);
        EXPECT_EQ(call.setup.master, 0);
        EXPECT_EQ(call.setup.attachedType, 2);
        // With a gun present, the release comes from the gun answer TEST READER 1.00
        // (SWRelease=100), not from the cradle. attachedType 2 is the gun's kind.
        EXPECT_EQ(call.gunRelease, 100) << "the gun answer's release";
        EXPECT_EQ(doc->currentModel->attachedName, "Test Reader");
        EXPECT_EQ(doc->currentModel->gunAnswerFlag, 1);
    }
}

TEST_F(InitWizardFlowTest, TriggerPageOfASharedAnswerChoosesTheDevice)
{
    auto wizard = MakeWizard();
    int character = 0;
    std::string name;
    test::DialogDriver driver;
    driver.Then([&] {
            // SHARED 1.0 belongs to two devices (NumDevice=2), so the trigger page shows a device
            // list starting at the found device.
            wizard->SetFoundDevice("SHARED 1.0", "", "Shared Reader");
            wizard->ShowTriggerPage();
        })
        .Then([&] {
            auto& page = wizard->GetSelectTriggerPage();
            ASSERT_TRUE(page.IsVisible(CSelectTriggerPage::kDeviceList));
            EXPECT_EQ(page.GetCount(CSelectTriggerPage::kDeviceList), 2);
            EXPECT_EQ(wizard->deviceName, "Shared Reader");
            // Shared Reader has Trigger=1, which leaves the box disabled. Choosing Shared Twin
            // (Trigger=2) enables it and renames the device at once.
            EXPECT_FALSE(page.IsEnabled(CSelectTriggerPage::kTriggerCheck));
            page.ControlAs<QComboBox>(CSelectTriggerPage::kDeviceList)->setCurrentIndex(1);
            EXPECT_EQ(wizard->deviceName, "Shared Twin") << "at once";
            EXPECT_TRUE(page.IsEnabled(CSelectTriggerPage::kTriggerCheck));
            EXPECT_EQ(page.ShownDeviceName(), "Shared Twin");
            page.grab(); // paints the found device
            // readerCharacter still holds Shared Reader's Type 20 here. It only becomes the Twin's
            // 21 when Next is pressed.
            character = wizard->readerCharacter;
            wizard->PressNext();
        })
        .Then([&] {
            name = wizard->triggerText;
            wizard->PressCancel();
        });
    driver.Run(*wizard);
    EXPECT_EQ(character, 20) << "taken at Next";
    EXPECT_EQ(wizard->readerCharacter, 21);
    // The trigger text joins the device name, its trigger phrase and the release 1.0.
    EXPECT_EQ(name, "Shared Twin With Button Trigger\n\n 1.0");
}

TEST_F(InitWizardFlowTest, SharedAnswerWithoutADeviceListKeepsTheFoundDevice)
{
    // Replaces the database with one where LONE 1.0 has no NumDevice. The trigger page therefore
    // hides the device list and keeps the found device, whose Type 9 becomes the character.
    test::WriteText(folders->DataFolder() + "Devices.cfg",
                    "[Devices]\nDev1=Shared Reader\n[Shared Reader]\nKind=1\nType=9\nTrigger=1\n"
                    "[LONE 1.0]\nName_Device1=Shared Reader\nSW_Release=1.0\n");
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    driver.Then([&] {
            wizard->SetFoundDevice("LONE 1.0", "", "Shared Reader");
            wizard->ShowTriggerPage();
        })
        .Then([&] {
            EXPECT_FALSE(wizard->GetSelectTriggerPage().IsVisible(CSelectTriggerPage::kDeviceList));
            wizard->PressNext();
        })
        .Then([&] { wizard->PressCancel(); });
    driver.Run(*wizard);
    EXPECT_EQ(wizard->deviceName, "Shared Reader");
    EXPECT_EQ(wizard->readerCharacter, 9);
    EXPECT_EQ(wizard->returnPage, 225);
}

TEST_F(InitWizardFlowTest, SecondRunStartsWhereTheFirstEnded)
{
    {
        auto wizard = MakeWizard();
        test::DialogDriver driver;
        // Row 2 is Test Cradle. Finishing stores mode 1 and row 2 in the document.
        driver.Then([&] { ChooseMode(*wizard, 1), wizard->PressNext(); })
            .Then([&] { ChooseReaderRow(*wizard, 2); })
            .Then([&] { wizard->PressNext(); })
            .Then([&] {
                auto& list = wizard->GetReleaseListPage().List();
                list.setCurrentItem(list.topLevelItem(0));
                wizard->PressNext();
            })
            .Then([&] { wizard->PressFinish(); });
        ASSERT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    }
    EXPECT_EQ(doc->manualListIndex, 2);
    auto wizard = MakeWizard();
    int mode = -1, row = -1;
    test::DialogDriver driver;
    driver.Then([&] {
            // The second wizard is built from the same document, so it opens with manual mode
            // selected and, after Next, row 2 current.
            mode = wizard->GetChooseMode().GetMode();
            wizard->PressNext();
        })
        .Then([&] {
            row = wizard->GetChooseReader().List().currentRow();
            wizard->PressCancel();
        });
    driver.Run(*wizard);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(row, 2);
}

TEST_F(InitWizardFlowTest, ManualModeOverADatabaseWithoutDevicesNamesTheFile)
{
    // Replaces the database with one holding no [Devices] section. The reader list stays empty,
    // one Error box names the file path, and only Back is offered.
    test::WriteText(doc->devicesPath, "[VERSION]\nVersion=1\n");
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    driver.Then([&] {
            ChooseMode(*wizard, 1);
            wizard->PressNext();
        })
        .Then([&] {
            EXPECT_EQ(wizard->GetChooseReader().List().count(), 0);
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().caption, "Error");
            EXPECT_TRUE(boxes.Last().text.starts_with("The device database\n" + doc->devicesPath + "\nlists no reader"))
                << boxes.Last().text;
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
            wizard->PressCancel();
        });
    driver.Run(*wizard);
}

namespace {

// How the list draws the item's name: the text rectangle the style gives it in the icon view,
// the name wrapped at its width as the style wraps it. The name shows whole when every line
// fits that width and all lines its height.
std::string CutName(const QListWidget& list, int row)
{
    // Builds the same view-item option the list's delegate would paint with, in icon mode with the
    // icon on top. It is marked selected, so the selected state is measured too.
    const QListWidgetItem* item = list.item(row);
    const QModelIndex index = list.model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualRect(index);
    option.text = item->text();
    option.icon = item->icon();
    option.font = list.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    if (list.wordWrap())
        option.features |= QStyleOptionViewItem::WrapText;
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.decorationSize = item->icon().actualSize(list.iconSize());
    option.displayAlignment = Qt::AlignCenter;
    option.textElideMode = list.textElideMode();
    option.state |= QStyle::State_Selected;
    QStyle* style = list.style();
    // Takes the focus-frame margin plus one off each side of the text rectangle, matching the
    // inset the style applies when it draws item text. A margin of 1 makes the rectangle 4 pixels
    // narrower.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &list).adjusted(margin, 0, -margin, 0);

    QTextLayout layout(option.text, option.font);
    QTextOption wrap;
    // Without word wrap, ManualWrap breaks only at explicit newlines. A long name then stays on
    // one wide line, which the width check catches.
    wrap.setWrapMode(list.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    // Each line is laid out at the text width. Heights are summed and the widest natural width is
    // kept. A single word longer than the width, such as Multiinterfacecombinationreader, cannot
    // break under WordWrap, so its widest exceeds the width.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(text.width());
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // Reports the name with the measured size and the available size, for example "Pen: 180 x 32
    // in 150 x 28", so the failure shows how far it overflows.
    if (widest > text.width() || height > text.height())
        return item->text().toStdString() + ": " + std::to_string(static_cast<int>(widest)) + " x "
               + std::to_string(static_cast<int>(height)) + " in " + std::to_string(text.width()) + " x "
               + std::to_string(text.height());
    // Even when the name fits, the tooltip must carry the full name. An empty result means both
    // checks passed.
    if (item->toolTip() != item->text())
        return item->text().toStdString() + ": tooltip \"" + item->toolTip().toStdString() + "\"";
    return {};
}

} // namespace

// At the wizard's start size every device name shows whole, wrapped where it must be, the
// selected one too, and its tooltip is the full name: the shipped database's names, and names
// longer than any of them.
TEST_F(InitWizardFlowTest, TheReaderPageShowsEveryNameWhole)
{
    // The shipped database comes from the source tree and must be non-empty, or the loop would
    // test nothing.
    const std::string shipped = platform::ReadFileBytes(test::SourceDir() + "/data/Devices.cfg").value_or("");
    ASSERT_FALSE(shipped.empty());
    // Adds names longer than the shipped ones: a long multi-word name and a single long word. Only
    // Standard Reader has a section, yet all four names are listed.
    const std::string longNames =
        "[Devices]\nDev1=Talvor Base Station With Its Radio Gun And Charger\nDev2=Standard Reader\n"
        "Dev3=Multiinterfacecombinationreader\nDev4=Pen\n"
        "[Standard Reader]\nKind=1\nTrigger=1\n";
    for (const std::string& database : {shipped, longNames}) {
        test::WriteText(doc->devicesPath, database);
        auto wizard = MakeWizard();
        test::DialogDriver driver;
        std::vector<std::string> cut;
        int count = 0;
        driver.Then([&] {
                ChooseMode(*wizard, 1);
                wizard->PressNext();
            })
            .Then([&] {
                QListWidget& list = wizard->GetChooseReader().List();
                count = list.count();
                for (int row = 0; row < list.count(); ++row) {
                    // Selecting each row and processing events lets the view relayout before
                    // CutName measures it.
                    list.setCurrentRow(row);
                    QApplication::processEvents();
                    if (std::string why = CutName(list, row); !why.empty())
                        cut.push_back(why);
                }
                wizard->PressCancel();
            });
        driver.Run(*wizard);
        // At least four rows confirm that the list was filled. The empty cut list means every name
        // showed whole with a full-name tooltip.
        EXPECT_GE(count, 4);
        EXPECT_EQ(cut, std::vector<std::string>{});
    }
}
