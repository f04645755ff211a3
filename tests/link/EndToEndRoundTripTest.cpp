// A write followed by a read through the simulated reader. The simulator serves a fixed image
// (it cannot encode what it was sent); this one carries the values written, so they come back
// as they went out and nothing is left changed against the device.
#include "model/readers/AdvancedReader.h"
#include "tests/link/AdvancedReaderImage.h"
#include "tests/link/SimReaderFixture.h"

namespace {

constexpr const char* kIdentity = "ADVANCED 2.06";

} // namespace

class EndToEndRoundTrip : public SimReaderFixture {
protected:
    void SetUp() override
    {
        SimReaderFixture::SetUp();
        sim::ReaderProfile profile;
        profile.identity = kIdentity;
        profile.image = linktest::KolvixTwoReadsImage();
        model = Plug(
            std::make_unique<CAdvancedReader>(0, 206, 0, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0)),
            profile);
    }

    CAdvancedReader* model = nullptr;
};

TEST_F(EndToEndRoundTrip, TheWrittenValuesComeBackWithNothingChangedAgainstTheDevice)
{
    model->kolvix.SetValue(1, 0);
    model->decodingSafety.SetValue(1, 0);
    EXPECT_EQ(model->kolvix.GetChangeState(1), 1);

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    ASSERT_EQ(transfer->ReadConfiguration(Port(), 0), 0);

    EXPECT_EQ(model->kolvix.GetCurrent(), 1);
    EXPECT_EQ(model->decodingSafety.GetCurrent(), 1);
    EXPECT_EQ(model->kolvix.GetChangeState(1), 0);
    EXPECT_EQ(model->decodingSafety.GetChangeState(1), 0);
    EXPECT_EQ(doc->GetChangeCount(), 0);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}
