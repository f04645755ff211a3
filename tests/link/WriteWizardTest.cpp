/*
 * Tests the write configuration wizard on top of the write fixture: its two pages, the results and
 * texts of RunWrite and RunWriteStep, and the modal path in which Next starts the serial page's
 * write timer, the write runs when the timer fires, and the string page shows the outcome.
 * DialogDriver runs each Then step inside the wizard's modal loop, in order. RunWriteWizard, run
 * through the installed dialogs, must return 0 on Cancel and 1 on Finish.
 */
#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/SerialStringPage.h"
#include "link/dialogs/TransferDialogs.h"
#include "link/dialogs/WriteCfgWizard.h"
#include "tests/link/WriteTestSupport.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/HurryTimers.h"
#include "tests/support/SpinUntil.h"
#include "ui/qt/QtWindowTimer.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using writetest::RecordingProgress;
using writetest::RecordingStatus;

namespace {

constexpr const char* kCaption = "Write Configuration Wizard ...";
// The same wire as the beeper-tone write in WriteSequenceTest: restore at 19200 7E2, then the
// reset to 9600 8N1, the interface selection and the beeper group.
constexpr const char* kWireOfBeeperTone = "[19200 7E2]\r$+$*\r[9600 8N1]$+CP0$-\r$+BH2$-\r";

// Cancel is disabled while a write is pending and enabled again when it ends.
bool CancelEnabled(const CWriteCfgWizard& wizard)
{
    return wizard.Button(ui::IDCANCEL)->isEnabled();
}

} // namespace

class WriteWizard : public writetest::WriteFixture {
protected:
    void SetUp() override
    {
        WriteFixture::SetUp();
        transfer->SetMode(TransferMode::WriteWizard, 0);
        // Every write in these tests carries exactly one changed group.
        model->beeperTone.SetValue(2, 0);
        wizard = std::make_unique<CWriteCfgWizard>(kCaption, nullptr, 0);
        wizard->SetWizardMode();
        wizard->SetTransfer(transfer.get());
    }
    void TearDown() override
    {
        wizard.reset();
        WriteFixture::TearDown();
    }

    // Builds the result text around the engine's log and turns each LF into CRLF, so "a\nb"
    // becomes "a\r\nb". It reads log at call time, so it must be called after the write.
    std::string ExpectedResult() const
    {
        std::string text = "The reader has been programmed with these commands:\n\n" + log
                           + "\n\nYou can plug out the reader from the serial port";
        std::string crlf;
        for (char c : text) {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        return crlf;
    }

    std::unique_ptr<CWriteCfgWizard> wizard;
    RecordingProgress progress;
    RecordingStatus status;
};

TEST_F(WriteWizard, HoldsTheSerialPageInItsWriteRoleAndTheStringPage)
{
    EXPECT_EQ(wizard->windowTitle().toStdString(), kCaption);
    ASSERT_EQ(wizard->PageCount(), 2);
    EXPECT_EQ(wizard->Page(0)->DialogId(), 219);
    EXPECT_EQ(wizard->Page(1)->DialogId(), 226);
    EXPECT_EQ(wizard->Page(1)->Title().toStdString(), "String sent through serial port");
    EXPECT_EQ(wizard->SerialPage().wizardMode, 0);
    EXPECT_EQ(wizard->GetTransfer(), transfer.get());
}

TEST_F(WriteWizard, ASuccessfulWriteListsTheCommandsWithCrLf)
{
    ASSERT_EQ(wizard->RunWrite(&progress, &status), 1);
    EXPECT_EQ(wizard->resultText, ExpectedResult());
    EXPECT_EQ(wizard->resultText.rfind("The reader has been programmed with these commands:\r\n\r\nRestore Default: ", 0),
              0u);
    EXPECT_TRUE(wizard->resultText.ends_with("\r\n\r\nYou can plug out the reader from the serial port"));
    EXPECT_EQ(wizard->writeResult, 1);
    EXPECT_EQ(progress.steps, 4);
}

TEST_F(WriteWizard, AFailedWriteLeavesNoResultText)
{
    // A stale result text must be cleared by a failed write.
    wizard->resultText = "old";
    Port().Close();
    EXPECT_EQ(wizard->RunWrite(&progress, &status), 0);
    EXPECT_EQ(wizard->resultText, "");
    EXPECT_EQ(wizard->writeResult, 0);
}

// The whole road: Next, the 500 ms window timer, the write, the string page.
TEST_F(WriteWizard, NextWritesOnTheWindowTimerAndShowsTheOutcome)
{
    CCheckSerialPage& page = wizard->SerialPage();
    test::DialogDriver driver;
    driver.Then([&] { EXPECT_TRUE(wizard->PressNext()); })
        .Then([&] {
            // Right after Next the wizard stays on the serial page with no buttons and Cancel
            // disabled, and nothing is sent until the write timer fires.
            EXPECT_EQ(wizard->ActiveIndex(), 0);
            EXPECT_EQ(wizard->WizardButtons(), 0);
            EXPECT_FALSE(CancelEnabled(*wizard));
            EXPECT_TRUE(page.Timers().IsRunning(CCheckSerialPage::kWriteTimer));
            EXPECT_EQ(wire, "");
            // Hurrying the timers fires the write at once; spinning waits until the timer has
            // stopped.
            test::HurryTimers(page);
            EXPECT_TRUE(test::SpinUntil([&] { return !page.Timers().IsRunning(CCheckSerialPage::kWriteTimer); }));
        })
        .Then([&] {
            EXPECT_FALSE(page.Timers().IsRunning(CCheckSerialPage::kWriteTimer));
            EXPECT_EQ(wire, kWireOfBeeperTone);
            EXPECT_EQ(wizard->ActiveIndex(), 1);
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
            EXPECT_TRUE(CancelEnabled(*wizard));
            // The status text ends in CR only, while the string page shows it followed by CRLF and
            // the result text.
            EXPECT_EQ(wizard->statusText, "Configuration was wrote successfully.\r");
            EXPECT_EQ(wizard->StringPage().ShownText(), "Configuration was wrote successfully.\r\n" + ExpectedResult());
            EXPECT_EQ(wizard->StringPage().GetText(CSerialStringPage::kTextEdit),
                      wizard->StringPage().ShownText());
            // The serial page's status keeps the name of the write's last step.
            EXPECT_EQ(page.GetText(CCheckSerialPage::kStatus), "Exit and Save configuration");
            EXPECT_TRUE(wizard->PressFinish());
        });
    EXPECT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    // The write's pauses went through the clock seam.
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000, 1000, 1000, 1000, 1000}));
}

TEST_F(WriteWizard, AfterAFailureNextWritesAgainFromTheStart)
{
    test::DialogDriver driver;
    driver
        .Then([&] {
            Port().Close();
            // A failed step keeps the wizard on the serial page with Back and Next, and puts the
            // error, without the CR, on the status window.
            EXPECT_EQ(wizard->RunWriteStep(&progress, &status), 0);
            EXPECT_EQ(wizard->ActiveIndex(), 0);
            EXPECT_EQ(wizard->statusText, "Error writing Configuration.\r");
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            EXPECT_TRUE(CancelEnabled(*wizard));
            EXPECT_EQ(status.texts.back(), "Error writing Configuration.");
        })
        .Then([&] {
            ASSERT_EQ(Port().Open(1, 19200, 2, 7, 2, 2000), 0);
            // Cleared so the retry's wire starts with its settings bracket again and can equal the
            // full expected wire.
            wire.clear();
            lastSettings.clear();
            EXPECT_EQ(wizard->RunWriteStep(&progress, &status), 1);
            EXPECT_EQ(wire, kWireOfBeeperTone);
            EXPECT_EQ(wizard->ActiveIndex(), 1);
        })
        .Then([&] {
            // Back on the string page returns to the serial page, ready for another write.
            EXPECT_TRUE(wizard->PressBack());
            EXPECT_EQ(wizard->ActiveIndex(), 0);
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            EXPECT_TRUE(wizard->PressCancel());
        });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
}

TEST_F(WriteWizard, AReaderThatVanishesIsAFailureOnTheSerialPage)
{
    // Replaces the fixture's recorder; the reader vanishes right after the interface selection.
    com1->SetResponder([](platform::FakeSerialPort& port, const std::string& written) {
        if (written == "$+CP0$-")
            port.Vanish();
    });
    // Taken before the run to show that the failed write leaves the model's value and its text
    // unchanged.
    const std::string before = model->beeperTone.ValueText(0);
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(wizard->RunWriteStep(&progress, &status), 0);
        EXPECT_EQ(wizard->ActiveIndex(), 0);
        EXPECT_EQ(status.texts.back(), "Error writing Configuration.");
        EXPECT_TRUE(wizard->PressCancel());
    });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(model->beeperTone.GetCurrent(), 2);
    EXPECT_EQ(model->beeperTone.ValueText(0), before);
}

class RunWriteWizard : public writetest::WriteFixture {
protected:
    void SetUp() override
    {
        WriteFixture::SetUp();
        // Lets RunWriteWizard open the real wizard.
        InstallTransferDialogs(); // as the program does at start
    }
};

TEST_F(RunWriteWizard, CancelGivesZeroAndFinishOne)
{
    model->beeperTone.SetValue(2, 0);
    // A zero-delay shot posted before the call fires inside the wizard's modal loop.
    QTimer::singleShot(0, [] {
        auto* wizard = dynamic_cast<CWriteCfgWizard*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(wizard->PressCancel());
    });
    EXPECT_EQ(transfer->RunWriteWizard(), 0);
    // Cancelling must leave the engine in write-wizard mode, with nothing sent.
    EXPECT_EQ(transfer->GetMode(), TransferMode::WriteWizard);
    EXPECT_EQ(wire, "");

    QTimer::singleShot(0, [] {
        auto* wizard = dynamic_cast<CWriteCfgWizard*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        // The write step also runs with no progress or status windows.
        EXPECT_EQ(wizard->RunWriteStep(nullptr, nullptr), 1);
        EXPECT_TRUE(wizard->PressFinish());
    });
    EXPECT_EQ(transfer->RunWriteWizard(), 1);
    EXPECT_EQ(wire, kWireOfBeeperTone);
}
