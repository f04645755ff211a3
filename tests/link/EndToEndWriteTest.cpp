// A model written to the simulated reader and read back, in process: the reader hears every
// byte at the line settings the program applied, so the test sees the link follow it.
#include "link/IdentifyReader.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/readers/TestReaderModel.h"

#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class EndToEnd : public SimReaderFixture {
protected:
    void SetUp() override
    {
        SimReaderFixture::SetUp();
        sim::ReaderProfile profile;
        profile.line = sim::Line{4800, 7, 2, 2};
        // The reader is found where it listens.
        model = Plug(std::make_unique<rmtest::TestReaderModel>(), profile);
    }

    rmtest::TestReaderModel* model = nullptr;
};

TEST_F(EndToEnd, WriteFollowsTheReaderToItsNewSettingsAndReadsItBack)
{
    model->beeperTone.SetValue(2, 0);    // BH2
    model->baudRate.SetValue(7, 0);      // 19200
    model->parity.SetValue(1, 0);        // even
    model->standby.SetValue(30, 0);      // PA30
    const std::string before = Saved();

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r$+BH2$-\r$+PA30$-\r$+CD7CC1$-\r");
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    EXPECT_EQ(Core().Frames(), (Lines{"CP0", "BH2", "PA30", "CD7CC1"}));
    EXPECT_EQ(Core().GarbledChunks(), 0);
    // Every command's one-second pause and the wizard's two step pauses, none of them real.
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 8, 0, 2000}));
    EXPECT_EQ(boxes.Count(), 0);

    // The reader answers at the settings the port followed it to.
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(answer, "TEST READER 1.00");
    EXPECT_EQ(sim::FakeReaderLink::ToLine(com1->Settings()), (sim::Line{19200, 8, 2, 0}));

    clock.ClearSleeps();
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
    EXPECT_TRUE(Core().Received().ends_with("$+$!\r$+ZZ0$-\r"));
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{500}));
    EXPECT_EQ(Core().GarbledChunks(), 0);
    // Back at the reader's settings after the image was read at 9600 baud.
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 8, 0, 2000}));
    EXPECT_EQ(Saved(), before);
}

TEST_F(EndToEnd, APeersCommandsReachTheReaderAndThePortFollowsItsDefaults)
{
    ASSERT_EQ(transfer->ApplyRemoteCommands("$+BH2$-$+PA30$-~$+RC07RP2$-"), 1);
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r$+BH2$-$+PA30$-\r$+RC07RP2$-\r");
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(Core().GarbledChunks(), 0);
}

TEST_F(EndToEnd, AProgrammingSheetLeavesTheReaderAlone)
{
    model->beeperTone.SetValue(2, 0);
    ASSERT_EQ(transfer->BuildProgrammingSheet(), 1);
    EXPECT_EQ(Core().Received(), "");
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 4800, 2, 7, 2, 2000}));
}
