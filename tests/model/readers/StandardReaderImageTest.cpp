// Configuration-image appliers of the Standard reader, driven through a reader layout.
#include "model/image/ConfigImageAdv.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/readers/StandardReaderTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using stdtest::Hex;
using stdtest::MakeReader;

using Image = std::array<std::uint8_t, 512>;

// An image whose every area reads as the items' defaults would not: 0xFF lists, 0 elsewhere.
Image BlankImage()
{
    Image image{};
    for (int i = 346; i < 362; ++i)
        image[static_cast<std::size_t>(i)] = 0xFF;
    return image;
}

// Offsets of the 512-byte layout of release 201 to 204.
constexpr int kReading = 0;
constexpr int kSerial = 7;
constexpr int kWedge = 42;
constexpr int kCodeIdentifier = 47;
constexpr int kCustomCodes = 261;
constexpr int kNationalityFirst = 343;
constexpr int kNationality = 366;

template <class Layout>
void Decode(CStandardReader& model, const Image& image)
{
    Layout layout;
    ASSERT_EQ(layout.Decode(Hex(image), model), 1);
}

TEST(StandardReaderImage, TheStandardReaderTakesNoImageOfItsOwn)
{
    auto model = MakeReader();
    const auto fresh = stdtest::Values(*model);
    EXPECT_EQ(model->ApplyConfigurationImage(Hex(BlankImage())), 1);
    EXPECT_EQ(stdtest::Values(*model), fresh);
}

TEST(StandardReaderImage, FieldByFieldThroughTheReaderLayout)
{
    auto model = MakeReader();
    model->readerCharacter = 1;
    Image image = BlankImage();
    // Reading: sleep on, multiple reads, level trigger, software trigger, focus 3.
    const std::uint8_t reading[] = {0x40 | 0x20 | 0x03, 7, 8, 25, 9, 40, 1};
    std::copy(std::begin(reading), std::end(reading), image.begin() + kReading);
    // Serial: 19200, 2 stop bits, 8 data bits, even, RTS/CTS, RX 30, delay 4, then ACK/NACK.
    const std::uint8_t serial[] = {0x80, 0x10, 0x05, 0x60, 0x00, 30, 4, 1};
    std::copy(std::begin(serial), std::end(serial), image.begin() + kSerial);
    // Wedge: emulation bit 7, nationality 2; inter-code delay 5.
    image[kWedge] = 0x82;
    image[kWedge + 1] = 5;
    // Code identifier 3 ("Custom Code"), FIFO bit 2 clear.
    image[kCodeIdentifier] = 0x03;
    // Standby bit 1 of the first nationality block; nationality 4.
    image[kNationalityFirst] = 0x02;
    image[kNationality] = 4;
    // Custom code identifiers: two bytes per position of the letter order.
    const CCodeIdTable& table = *model->GetCodeIdTable();
    std::vector<std::pair<int, int>> expected(26, {0, 0});
    for (int position = 0; position < table.GetLetterCount(); ++position) {
        const int row = table.FindRowByPosition(position);
        const int first = 0x21 + position;
        const int second = position % 3 == 0 ? 255 : 0x41 + position;
        image[static_cast<std::size_t>(kCustomCodes + 2 * position)] = static_cast<std::uint8_t>(first);
        image[static_cast<std::size_t>(kCustomCodes + 2 * position + 1)] = static_cast<std::uint8_t>(second);
        if (row >= 0 && row < 26)
            expected[static_cast<std::size_t>(row)] = {first, second};
    }

    Decode<CConfigImageAdv201>(*model, image);

    EXPECT_EQ(model->sleepEnabled.GetCurrent(), 1);
    EXPECT_EQ(model->readPerCycle.GetCurrent(), 1);
    EXPECT_EQ(model->triggerSignal.GetCurrent(), 0);
    EXPECT_EQ(model->triggerType.GetCurrent(), 0);
    EXPECT_EQ(model->softwareFocusLevel.GetCurrent(), 3);
    EXPECT_EQ(model->triggerTimeOut.GetCurrent(), 7);
    EXPECT_EQ(model->flashOffDuration.GetCurrent(), 8);
    EXPECT_EQ(model->flashOnDuration.GetCurrent(), 25);
    EXPECT_EQ(model->safetyTime.GetCurrent(), 9);
    EXPECT_EQ(model->sleepTimeOut.GetCurrent(), 40);
    EXPECT_EQ(model->softwareFocusRange.GetCurrent(), 1);

    EXPECT_EQ(model->baudRate.GetCurrent(), 7);
    EXPECT_EQ(model->parity.GetCurrent(), 1);
    EXPECT_EQ(model->handShaking.GetCurrent(), 1);
    EXPECT_EQ(model->rxTimeout.GetCurrent(), 30);
    EXPECT_EQ(model->characterDelay.GetCurrent(), 4);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 1);

    EXPECT_EQ(model->controlCharacterEmulation.GetCurrent(), 1);
    EXPECT_EQ(model->codeDelay.GetCurrent(), 5);
    EXPECT_EQ(model->codeIdentifier.GetCurrent(), 3);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 0);
    EXPECT_EQ(model->standby.GetCurrent(), 1);
    EXPECT_EQ(model->keyboardNationality.GetCurrent(), 4);

    int pairs[52];
    ASSERT_EQ(model->customCodeIdentifier.GetPairs(nullptr, pairs), 26);
    for (int row = 0; row < 26; ++row) {
        EXPECT_EQ(pairs[2 * row], expected[static_cast<std::size_t>(row)].first) << row;
        EXPECT_EQ(pairs[2 * row + 1], expected[static_cast<std::size_t>(row)].second) << row;
    }
    // "2/5 interleaved" is the letter N, the second position of the order.
    EXPECT_EQ(pairs[0], 0x22);
    EXPECT_EQ(pairs[1], 0x42);

    // What an image gives is the device's value too.
    for (CParamItem* item : {&model->sleepEnabled, &model->flashOnDuration, &model->ackNackProtocol,
                             &model->fifoMode, &model->controlCharacterEmulation,
                             static_cast<CParamItem*>(&model->customCodeIdentifier)})
        EXPECT_EQ(item->GetChangeState(1), 0) << item->GetXmlKey();
}

TEST(StandardReaderImage, StandbyAndEmulationBitsClearAndElsewhere)
{
    auto model = MakeReader();
    model->readerCharacter = 8; // no emulation bit on this reader
    Image image = BlankImage();
    image[kWedge] = 0x80;
    image[kNationalityFirst] = 0xFD; // every bit but the standby bit
    Decode<CConfigImageAdv201>(*model, image);
    EXPECT_EQ(model->controlCharacterEmulation.GetCurrent(), 0);
    EXPECT_EQ(model->standby.GetCurrent(), 0);
}

TEST(StandardReaderImage, CodeIdentifierByteOf0x44GivesDisableAndFifo)
{
    auto model = MakeReader();
    model->fifoMode.InitValue(0);
    const std::uint8_t byte[] = {0x44};
    model->ApplyCodeIdentifierImage(byte);
    EXPECT_EQ(model->codeIdentifier.GetCurrent(), 0);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 1);
}

TEST(StandardReaderImage, BytesAnItemCannotCarryLeaveItAsItIs)
{
    auto model = MakeReader();
    // Focus level 7, flash off 0 and on 100, time-out 100, focus range 5; ACK/NACK byte 3.
    const std::uint8_t reading[] = {0x07, 0, 0, 100, 5, 100, 5};
    model->ApplyReadingImage(reading);
    const std::uint8_t serial[] = {0x40, 0x00, 0x05, 0x00, 0x02, 50, 0, 3};
    model->ApplySerialImage(serial);
    EXPECT_EQ(model->softwareFocusLevel.GetCurrent(), 0);
    EXPECT_EQ(model->flashOffDuration.GetCurrent(), 6);
    EXPECT_EQ(model->flashOnDuration.GetCurrent(), 10);
    EXPECT_EQ(model->sleepTimeOut.GetCurrent(), 6);
    EXPECT_EQ(model->softwareFocusRange.GetCurrent(), 0);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 0);
}

} // namespace
