// A write followed by a read through the simulated reader. The simulator serves a fixed image
// (it cannot encode what it was sent); this one carries the values written, so they come back
// as they went out and nothing is left changed against the device.
#include "model/readers/AdvancedReader.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/readers/StandardReaderTestSupport.h"

#include <array>
#include <cstdint>

namespace {

constexpr const char* kIdentity = "ADVANCED 2.06";

// The image of a reader at 9600 8N1 without headers and terminators, with Kolvix on and the
// decoding safety at "Two Reads".
std::string WrittenImage()
{
    std::array<std::uint8_t, 512> image{};
    const std::uint8_t serial[] = {0x40, 0x00, 0x05, 0x00, 0x02, 50, 0, 0, 0x0D, 0x0A};
    std::copy(std::begin(serial), std::end(serial), image.begin() + 7);
    for (int i = 346; i < 362; ++i)
        image[static_cast<std::size_t>(i)] = 0xFF;
    image[43] = 0x40;
    image[49] = 0x20;
    return stdtest::Hex(image);
}

} // namespace

class EndToEndRoundTrip : public SimReaderFixture {
protected:
    void SetUp() override
    {
        SimReaderFixture::SetUp();
        sim::ReaderProfile profile;
        profile.identity = kIdentity;
        profile.image = WrittenImage();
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
