// A Talvor reader written to the simulated reader and read back from the image it serves, in
// process on the fake port.
#include "readers/TalvorReader.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace readertest;

namespace {

// Each test gets a release-310 reader of type 2 plugged into a simulator with the identity TALVOR
// 3.10. The simulator serves the given image hex, which is empty unless the test passes one.
class TalvorEndToEnd : public SimReaderFixture {
protected:
    CTalvorReader* Start(const std::string& image = {})
    {
        sim::ReaderProfile profile;
        profile.identity = "TALVOR 3.10";
        profile.image = image;
        return Plug(Spec{310}.Make<CTalvorReader>(2), profile);
    }
};

} // namespace

TEST_F(TalvorEndToEnd, WriteSendsTheTalvorGroupsInTheirFrames)
{
    CTalvorReader* model = Start();
    model->scanRate.SetValue(0, 0);
    model->handHeldMode.SetValue(3, 0);
    model->beeperType.SetValue(1, 0);
    model->kindOfInterface.SetValue(2, 0);
    model->capsLockAutoRecognition.SetValue(0, 0);

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    const std::string& wire = Core().Received();
    // Traced from the values set: the hand-held mode 3 and the beeper type 1 share one frame as
    // BK3BJ1. The scan rate 0 goes out alone as BT0.
    EXPECT_NE(wire.find("$+BK3BJ1$-\r"), std::string::npos) << wire;
    EXPECT_NE(wire.find("$+BT0$-\r"), std::string::npos) << wire;
    // The interface kind 2 gives CP500, and the caps-lock value 0 is sent as FP0 in the same
    // frame.
    EXPECT_NE(wire.find("$+CP500FJ0FP0$-\r"), std::string::npos) << wire;
    // The write wizard has the simulator restore its defaults exactly once before the groups are
    // sent.
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(TalvorEndToEnd, ReadBackFromTheImageTheReaderServes)
{
    imagetest::ImageBuilder image;
    image.SetArea(imagelayout::kTalvor, imagelayout::PackedSerial2, {0x06, 0x01, 50, 0xFF, 0xFF, 0x80});
    image.SetArea(imagelayout::kTalvor, imagelayout::Reading2, {0x0C, 0x02 | 0x00, 0x01, 0, 6, 10, 5, 6});
    image.SetArea(imagelayout::kTalvor, imagelayout::Beeper2, {0x40 | (3 << 1)});
    image.SetArea(imagelayout::kTalvor, imagelayout::InterfaceKind4, {2});
    image.SetArea(imagelayout::kTalvor, imagelayout::WedgeSelection2, {0x02, 0});
    image.SetArea(imagelayout::kTalvor, imagelayout::WedgeSelection2, {0x00}, true);
    const int lists = imagetest::ImageBuilder::AreaOf(imagelayout::kTalvor, imagelayout::HeadersTerminators);
    // All sixteen bytes of the header and terminator lists are set to 0xFF first. Then the two
    // bytes at offset 8 are set to CR LF, giving terminators and no headers.
    for (int i = 0; i < 16; ++i)
        image.Set(static_cast<std::size_t>(lists + i), {0xFF}); // no headers
    image.Set(static_cast<std::size_t>(lists + 8), {0x0D, 0x0A}); // terminators CR LF
    CTalvorReader* model = Start(image.Hex(504));

    // ReadConfiguration reads the image that the simulator serves and returns 0 here.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(model->baudRate.ValueText(0), "9600");
    EXPECT_EQ(model->handHeldMode.ValueText(0), "Always ON");
    EXPECT_EQ(model->goodReadSpotDuration.ValueText(0), "Medium");
    EXPECT_EQ(model->operatingMode.ValueText(0), "Stand Operation");
    EXPECT_EQ(model->beeperType.ValueText(0), "Bitonal");
    // The beeper byte 0x40 | (3 << 1) gives the type Bitonal and the intensity 3.
    EXPECT_EQ(model->beeperIntensity.GetCurrent(), 3);
    EXPECT_EQ(model->capsLockAutoRecognition.GetCurrent(), 0);
    // A value read from the device has change state 0 against the device.
    EXPECT_EQ(model->operatingMode.GetChangeState(1), 0);

    // Written back after the reader's defaults, what differs from them goes out again.
    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    const std::string& wire = Core().Received();
    // After the simulator restores its defaults, the values read from the image still differ from
    // them, so their commands are sent again.
    EXPECT_NE(wire.find("BK3"), std::string::npos) << wire;
    EXPECT_NE(wire.find("BP1"), std::string::npos) << wire;
    EXPECT_NE(wire.find("BJ1"), std::string::npos) << wire;
    EXPECT_EQ(Core().GarbledChunks(), 0);
}
