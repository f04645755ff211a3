// A Standard reader written to the simulated reader and read back from the image the reader
// serves, in process on the fake port.
#include "link/IdentifyReader.h"
#include "model/image/ConfigImageAdv.h"
#include "model/readers/StandardReader.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/readers/StandardReaderTestSupport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

constexpr const char* kIdentity = "STANDARD 6.00";

std::unique_ptr<CReaderSetup> ReaderSetup()
{
    return std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0);
}

// A reader line whose image follows the 512-byte layout of releases 201 to 204, so that the
// Standard reader's appliers read the image the simulator serves.
class LayoutReader : public CStandardReader {
public:
    LayoutReader() : CStandardReader(0, 600, 1, ReaderSetup()) {}

    int ApplyConfigurationImage(const std::string& hex) override
    {
        CConfigImageAdv201 layout;
        return layout.Decode(hex, *this);
    }
};

} // namespace

class StandardReaderEndToEnd : public SimReaderFixture {
protected:
    void Start(std::unique_ptr<CStandardReader> owned, const std::string& image = {})
    {
        sim::ReaderProfile profile;
        profile.identity = kIdentity;
        profile.image = image;
        model = Plug(std::move(owned), profile);
    }

    CStandardReader* model = nullptr;
};

TEST_F(StandardReaderEndToEnd, WriteSendsEveryChangedGroupAndReadBackKeepsTheModel)
{
    Start(std::make_unique<CStandardReader>(0, 600, 1, ReaderSetup()));
    model->flashOnDuration.SetValue(20, 0);
    model->sleepTimeOut.SetValue(50, 0);
    model->standby.SetValue(0, 0);
    model->baudRate.SetValue(7, 0);
    model->fifoMode.SetValue(0, 0);
    model->ackNackProtocol.SetValue(1, 0);
    model->serialTriggerLock.SetValue(1, 0);
    model->serialTriggerEnableCharacter.SetValue(0x0D, 0);
    model->codeIdentifier.SetValue(3, 0);
    int pairs[52];
    model->customCodeIdentifier.GetPairs(nullptr, pairs);
    pairs[2] = '#';
    model->customCodeIdentifier.SetValues(0, 26, pairs);
    const std::string before = Saved();

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r"
                                 "$+BB020$-\r"
                                 "$+BR50BM0$-\r"
                                 "$+CD7EC0CF3CR10DFFEB3EHP23FF$-\r");
    EXPECT_EQ(Core().Frames(), (Lines{"CP0", "BB020", "BR50BM0", "CD7EC0CF3CR10DFFEB3EHP23FF"}));
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
    // The port followed the reader to 19200 baud.
    EXPECT_EQ(sim::FakeReaderLink::ToLine(com1->Settings()), (sim::Line{19200, 8, 0, 0}));
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(answer, kIdentity);

    // The Standard reader takes no image of its own: the read succeeds and changes nothing.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
    EXPECT_TRUE(Core().Received().ends_with("$+ZZ0$-\r"));
    EXPECT_EQ(Saved(), before);
}

TEST_F(StandardReaderEndToEnd, ReadBackFromTheImageTheReaderServes)
{
    std::array<std::uint8_t, 512> image{};
    for (int i = 346; i < 362; ++i)
        image[static_cast<std::size_t>(i)] = 0xFF;       // no headers, no terminators
    const std::uint8_t reading[] = {0x40 | 0x01, 0, 8, 25, 5, 40, 1};
    std::copy(std::begin(reading), std::end(reading), image.begin());
    const std::uint8_t serial[] = {0x40, 0x00, 0x05, 0x00, 0x02, 50, 0, 1}; // 9600 8N1, ACK/NACK on
    std::copy(std::begin(serial), std::end(serial), image.begin() + 7);
    image[47] = 0x03;                                     // custom code, FIFO off
    image[343] = 0x00;                                    // standby enabled
    image[261 + 2] = '#';                                 // position 1 (letter N): '#', '!'
    image[261 + 3] = '!';
    Start(std::make_unique<LayoutReader>(), stdtest::Hex(image));

    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(model->sleepEnabled.GetCurrent(), 1);
    EXPECT_EQ(model->softwareFocusLevel.GetCurrent(), 1);
    EXPECT_EQ(model->flashOffDuration.GetCurrent(), 8);
    EXPECT_EQ(model->flashOnDuration.GetCurrent(), 25);
    EXPECT_EQ(model->sleepTimeOut.GetCurrent(), 40);
    EXPECT_EQ(model->softwareFocusRange.GetCurrent(), 1);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 0);
    EXPECT_EQ(model->codeIdentifier.GetCurrent(), 3);
    EXPECT_EQ(model->standby.GetCurrent(), 0);
    int pairs[52];
    ASSERT_EQ(model->customCodeIdentifier.GetPairs(nullptr, pairs), 26);
    EXPECT_EQ(pairs[0], '#');
    EXPECT_EQ(pairs[1], '!');
    // Read values are the device's: nothing shows as changed against the reader.
    EXPECT_EQ(model->HasInterfaceChanges(), 1);
    EXPECT_EQ(model->ackNackProtocol.GetChangeState(1), 0);
    EXPECT_EQ(model->customCodeIdentifier.IsChangedFromDevice(), 0);
}
