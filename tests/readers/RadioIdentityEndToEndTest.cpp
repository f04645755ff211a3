// The identity write of the Vorsk base station and the radio gun system through the transfer
// engine to the simulated reader, and the configuration write that follows it.
#include "readers/IdentityWrite.h"
#include "readers/RadioGunSystem.h"
#include "readers/VorskBaseStation.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/readers/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace readertest;

namespace {

using Frames = std::vector<std::string>;

class RadioIdentityEndToEnd : public SimReaderFixture {
protected:
    template <class Model>
    Model* Start(std::unique_ptr<Model> model)
    {
        sim::ReaderProfile profile;
        profile.identity = "ZR VORSK 2.00";
        return Plug(std::move(model), profile);
    }

    int Pauses(int ms) const
    {
        const std::vector<int> sleeps = clock.Sleeps();
        return static_cast<int>(std::count(sleeps.begin(), sleeps.end(), ms));
    }
};

} // namespace

TEST_F(RadioIdentityEndToEnd, StationSendsTheIdentitiesOnceThenItsConfiguration)
{
    CVorskBaseStation* station = Start(std::make_unique<CVorskBaseStation>(0, 200, 300, 5, MakeSetup()));
    station->zrVorskIdentity.SetValue(2, 1);
    station->vorskKIdentity.SetValue(1, 1);
    station->sendVorskKIdentity.SetValue(1, 1);
    station->sendZrVorskIdentity.SetValue(1, 1);
    station->batteryType.SetValue(0, 1);

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    // Only the two identity blocks, the gun's first, each saved and followed by its pause.
    EXPECT_EQ(Core().Frames(), (Frames{"BY1", "RZ2"}));
    EXPECT_EQ(Core().DefaultsRestored(), 0);
    EXPECT_EQ(Pauses(identitywrite::kSettleMs), 2);
    // What the technician waits: each command's pause and each block's settling time.
    const std::vector<int> sleeps = clock.Sleeps();
    EXPECT_EQ(std::accumulate(sleeps.begin(), sleeps.end(), 0), 4 * 1000 + 2 * identitywrite::kSettleMs);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(station->HasOwnWriteProcedure(), 0);

    // The next write is the configuration again, with the changed battery type.
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    const Frames& frames = Core().Frames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), "RB0"), frames.end()) << Core().Received();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "RZ2"), 1);
}

TEST_F(RadioIdentityEndToEnd, RadioGunSystemSendsTheGunIdentityAloneThenTheEightSections)
{
    CRadioGunSystem* system = Start(std::make_unique<CRadioGunSystem>(0, 108, 10, MakeSetup()));
    system->sendGunIdentity.SetValue(1, 1);
    system->displayBacklight.SetValue(1, 1);
    system->echelonFieldbus.SetValue(1, 1);

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().Frames(), (Frames{"BY0"}));
    EXPECT_NE(log.find("ZR8753 Identity: "), std::string::npos) << log;
    EXPECT_EQ(Pauses(identitywrite::kSettleMs), 1);

    ASSERT_EQ(transfer->Write(), 1);
    const Frames& frames = Core().Frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(Frames(frames.end() - 2, frames.end()), (Frames{"HW1", "HC3HK13C3D3E"})) << Core().Received();
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}
