/*
 * Checks that the transfer engine hands its write wizard, remote wizard, synchronize dialog and
 * wait progress to whichever ITransferWindows is installed, and returns their answer.
 * RecordingWindows logs every request and returns a set answer. The fixture saves the program's
 * windows in SetUp, starts each test with none, and puts them back in TearDown so later tests see
 * the program's windows. The tests compare the log with the returned values and check that the
 * engine itself writes nothing to the wire.
 */
#include "link/ConfigTransfer.h"
#include "link/TransferWindows.h"
#include "link/WaitProgress.h"
#include "tests/link/WriteTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Windows that answer from the test and note what the engine asked of them.
class RecordingWindows final : public ITransferWindows {
public:
    int RunWriteWizard(CConfigTransfer& transfer) override
    {
        // The mode is logged as its integer, which the expected log spells out.
        asked.push_back("write wizard in mode " + std::to_string(static_cast<int>(transfer.GetMode())));
        return answer;
    }
    int RunRemoteWriteWizard(CConfigTransfer& transfer) override
    {
        asked.push_back("remote wizard on " + transfer.GetRemoteText());
        return answer;
    }
    int RunSynchronizeDialog() override
    {
        asked.push_back("synchronize");
        return answer;
    }
    std::unique_ptr<IWaitProgress> CreateWaitProgress(int kind) override
    {
        asked.push_back("wait " + std::to_string(kind));
        // Returning null lets a test show that a wait made through these windows is null.
        return nullptr;
    }

    int answer = 1;
    std::vector<std::string> asked;
};

// The engine with the windows of the test, or none; the program's are put back afterwards.
class TransferWindows : public writetest::WriteFixture {
protected:
    void SetUp() override
    {
        WriteFixture::SetUp();
        installed = GetTransferWindows();
        // Every test starts with no windows, which the no-windows test relies on.
        SetTransferWindows(nullptr);
    }
    void TearDown() override
    {
        SetTransferWindows(installed);
        WriteFixture::TearDown();
    }

    ITransferWindows* installed = nullptr;
};

} // namespace

TEST_F(TransferWindows, TheEngineOpensTheInstalledWindowsAndPassesOnTheirAnswer)
{
    RecordingWindows windows;
    SetTransferWindows(&windows);
    model->beeperTone.SetValue(2, 0);
    // Both answers are run to show that the engine returns the windows' answer rather than a fixed
    // value.
    for (const int answer : {1, 0}) {
        windows.answer = answer;
        EXPECT_EQ(transfer->RunWriteWizard(), answer);
        EXPECT_EQ(transfer->WriteToRemote(), answer);
        EXPECT_EQ(transfer->SynchronizeDevice(), answer);
    }
    // The remote text carries the beeper-tone group set above.
    const std::vector<std::string> once = {"write wizard in mode 2", "remote wizard on $+BH2$-", "synchronize"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(windows.asked, twice);
    EXPECT_EQ(wire, "") << "the windows, not the engine, send";
}

TEST_F(TransferWindows, WithoutWindowsAWizardOrTheDialogCountsAsCancelledAndAWaitShowsNothing)
{
    model->beeperTone.SetValue(2, 0);
    EXPECT_EQ(transfer->RunWriteWizard(), 0);
    EXPECT_EQ(transfer->WriteToRemote(), 0);
    EXPECT_EQ(transfer->SynchronizeDevice(), 0);
    EXPECT_EQ(wire, "");

    // Even without windows, a wait object is returned and its calls can be made.
    std::unique_ptr<IWaitProgress> wait = CreateWaitProgress(kWaitReading);
    ASSERT_NE(wait, nullptr);
    wait->SetRange(0, 10, 1);
    wait->Step();
}

TEST_F(TransferWindows, AWaitFactoryOfATestGoesBeforeTheWindows)
{
    RecordingWindows windows;
    SetTransferWindows(&windows);
    EXPECT_EQ(CreateWaitProgress(kWaitWriting), nullptr);
    int made = 0;
    // A test factory takes precedence over the windows. The single "wait 0" entry comes from the
    // call made before the factory was set.
    const WaitProgressFactory previous = SetWaitProgressFactory([&](int) {
        ++made;
        return std::unique_ptr<IWaitProgress>();
    });
    CreateWaitProgress(kWaitReading);
    // Restores the previous factory so later tests are not affected by this one.
    SetWaitProgressFactory(previous);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(windows.asked, (std::vector<std::string>{"wait 0"}));
}
