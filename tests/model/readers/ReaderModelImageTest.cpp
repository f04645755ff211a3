// The root model's image appliers, availability and serial settings.
#include "model/image/ConfigImageAdv.h"
#include "model/image/ConfigImageLayouts.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/image/ConfigImageTestSupport.h"

#include <random>

namespace {

using namespace imagetest;
using imagelayout::ImageOp;

// Bytes of one applier's area.
struct Area {
    // Sixteen bytes, the widest area any applier here reads; positions the initializer list does
    // not reach stay zero, since the array is value-initialised.
    std::array<std::uint8_t, 16> bytes{};
    // Copies the given values to the front of the array, so each list has to stay within sixteen
    // values or it writes past the end.
    Area(std::initializer_list<std::uint8_t> values) { std::copy(values.begin(), values.end(), bytes.begin()); }
    const std::uint8_t* data() const { return bytes.data(); }
};

// The items whose value is an index into a label list. The random-image test and the change-state
// check both walk this list, so a labelled item added to the model belongs here too.
std::vector<CParamItem*> LabelledItems(CReaderModel& m)
{
    return {&m.kindOfInterface, &m.baudRate,    &m.parity,          &m.dataBits,        &m.stopBits,
            &m.handShaking,     &m.keyboardType, &m.keyboardNationality, &m.capsLock,    &m.numLock,
            &m.conversionToCode39, &m.outputLevel, &m.idleLevel,     &m.outputPulse,     &m.overflow,
            &m.codeIdentifier,  &m.triggerSignal, &m.readPerCycle,   &m.beeperIntensity, &m.beeperTone,
            &m.inkSpread,       &m.overflowControl, &m.interdigitControl};
}

TEST(ReaderModelImageTest, DecodingByte)
{
    ImageTestModel m;
    // Two bytes are applied in turn so that each of the three items is seen both set and cleared
    // by the decoding byte alone.
    m.ApplyDecodingImage(Area{0x18}.data());
    EXPECT_EQ(m.inkSpread.GetCurrent(), 1);
    EXPECT_EQ(m.overflowControl.GetCurrent(), 0);
    EXPECT_EQ(m.overflowControl.ValueText(0), "Disabled");
    EXPECT_EQ(m.interdigitControl.GetCurrent(), 0);

    m.ApplyDecodingImage(Area{0x20}.data());
    EXPECT_EQ(m.inkSpread.GetCurrent(), 0);
    EXPECT_EQ(m.overflowControl.GetCurrent(), 1);
    EXPECT_EQ(m.interdigitControl.GetCurrent(), 1);
}

TEST(ReaderModelImageTest, PenByte)
{
    ImageTestModel m;
    m.ApplyPenImage(Area{0xE6}.data());
    EXPECT_EQ(m.conversionToCode39.GetCurrent(), 1);
    EXPECT_EQ(m.outputLevel.GetCurrent(), 1);
    EXPECT_EQ(m.idleLevel.GetCurrent(), 1);
    EXPECT_EQ(m.outputPulse.ValueText(0), "400 us");
    // Labels are compared exactly, padding included, so "Wide  " keeps its two trailing spaces.
    EXPECT_EQ(m.overflow.ValueText(0), "Wide  ");

    // Pulse 7 and overflow 3 name no label: those two keep their values.
    m.ApplyPenImage(Area{0x1F}.data());
    // Conversion clears, while pulse and overflow still hold the 1 and 2 that the 0xE6 call left,
    // so these checks rely on the order of the two calls.
    EXPECT_EQ(m.conversionToCode39.GetCurrent(), 0);
    EXPECT_EQ(m.outputPulse.GetCurrent(), 1);
    EXPECT_EQ(m.overflow.GetCurrent(), 2);
}

TEST(ReaderModelImageTest, WedgeBytesAndTheNationalityBound)
{
    ImageTestModel m;
    // The second byte goes straight into the code delay, 25 here.
    m.ApplyWedgeImage(Area{0x45, 25}.data());
    EXPECT_EQ(m.keyboardType.GetCurrent(), 1);
    EXPECT_EQ(m.keyboardNationality.ValueText(0), "Swedish");
    EXPECT_EQ(m.capsLock.GetCurrent(), 0);
    EXPECT_EQ(m.numLock.GetCurrent(), 0);
    EXPECT_EQ(m.codeDelay.GetCurrent(), 25);

    // A 4-bit nationality of 10 against eight labels is not taken; the other bits are.
    m.ApplyWedgeImage(Area{0x3A, 7}.data());
    EXPECT_EQ(m.keyboardType.GetCurrent(), 0);
    EXPECT_EQ(m.keyboardNationality.GetCurrent(), 5);
    EXPECT_EQ(m.capsLock.GetCurrent(), 1);
    EXPECT_EQ(m.numLock.GetCurrent(), 1);
    EXPECT_EQ(m.codeDelay.GetCurrent(), 7);

    // Nationality 7 gives "Belgian"; then 200, past the label count, leaves index 7 in place.
    m.ApplyNationalityImage(Area{0}.data(), Area{7}.data());
    EXPECT_EQ(m.keyboardNationality.ValueText(0), "Belgian");
    m.ApplyNationalityImage(Area{0}.data(), Area{200}.data());
    EXPECT_EQ(m.keyboardNationality.GetCurrent(), 7);
}

TEST(ReaderModelImageTest, CodeIdentifierTakesTheLowTwoBits)
{
    ImageTestModel m;
    // 0x82 has low bits 2, the index of "AIM standard"; the high bits play no part.
    m.ApplyCodeIdentifierImage(Area{0x82}.data());
    EXPECT_EQ(m.codeIdentifier.ValueText(0), "AIM standard");
    m.ApplyCodeIdentifierImage(Area{0x7F}.data()); // 3: no label
    EXPECT_EQ(m.codeIdentifier.GetCurrent(), 2);
}

TEST(ReaderModelImageTest, HeadersAndTerminatorsUpToTheEndMark)
{
    ImageTestModel m;
    // Eight header bytes are followed by eight terminator bytes, and each half is cut at its first
    // 0xFF. Headers 0x41, 0x42 stop at index 2; terminators start at index 8 with 0x0D and stop at
    // index 9. Bytes after a mark are never taken.
    m.ApplyHeadersTerminatorsImage(
        Area{0x41, 0x42, 0xFF, 0x43, 0x44, 0x45, 0x46, 0x47, 0x0D, 0xFF, 1, 2, 3, 4, 5, 6}.data());
    EXPECT_EQ(m.headers.GetValueList(), (std::vector<int>{0x41, 0x42}));
    EXPECT_EQ(m.terminators.GetValueList(), (std::vector<int>{0x0D}));
    // Values read in from the device do not count as changed from it.
    EXPECT_EQ(m.headers.IsChangedFromDevice(), 0);

    // With no 0xFF anywhere, each list takes all eight of its bytes.
    m.ApplyHeadersTerminatorsImage(Area{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}.data());
    EXPECT_EQ(m.headers.GetValueList(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.terminators.GetValueList(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));

    // A mark in the first byte of each half gives two empty lists.
    m.ApplyHeadersTerminatorsImage(Area{0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF}.data());
    EXPECT_TRUE(m.headers.GetValueList().empty());
    EXPECT_TRUE(m.terminators.GetValueList().empty());
}

TEST(ReaderModelImageTest, AListLongerThanTheItemHasCountCodesForIsNotTaken)
{
    // The root counts at most four characters.
    CReaderModel m(0, 600, 1);
    // Six headers exceed the root's count of four, so the whole header list is refused rather than
    // cut short. The terminator half is judged on its own and takes 9.
    m.ApplyHeadersTerminatorsImage(Area{1, 2, 3, 4, 5, 6, 0xFF, 0, 9, 0xFF}.data());
    EXPECT_TRUE(m.headers.GetValueList().empty());
    EXPECT_EQ(m.terminators.GetValueList(), (std::vector<int>{9}));
}

TEST(ReaderModelImageTest, SerialBytesByTable)
{
    // Seven serial bytes per row, then the index each item should hold afterwards.
    struct Case {
        std::array<std::uint8_t, 7> b;
        int baud, stop, data, parity, handshake, rx, delay;
    };
    // -1: the item keeps the value it had (the defaults 6, 0, 1, 0, 0, 50, 0).
    const Case cases[] = {
        {{0x40, 0x00, 0x05, 0x00, 0x02, 30, 4}, 6, 0, 1, 0, 0, 30, 4},
        {{0x80, 0x10, 0x04, 0x60, 0x00, 0, 0}, 7, 1, 0, 1, 1, 0, 0},
        {{0xC2, 0x00, 0x06, 0x40, 0x01, 99, 99}, 0, 0, 2, 2, 2, 99, 99},
        {{0x20, 0x00, 0x05, 0x00, 0x07, 0, 0}, 5, 0, 1, 0, 3, 0, 0}, // "Always ON" on this model
        // Bytes in no table, and delays past two digits: nothing without a label is taken.
        {{0xC0, 0x20, 0x07, 0x41, 0x02, 150, 200}, -1, -1, -1, -1, 0, -1, -1},
    };
    // Each row gets a fresh model, so no row inherits another's values.
    for (const Case& c : cases) {
        // Prints the row's bytes so a failure names its case.
        SCOPED_TRACE(testing::PrintToString(c.b));
        ImageTestModel m;
        m.ApplySerialImage(c.b.data());
        auto expect = [](const CParamItem& item, int value) {
            // A -1 compares against GetDefault, so the rows still hold if a default changes.
            EXPECT_EQ(item.GetCurrent(), value == -1 ? item.GetDefault() : value) << item.GetName();
            // Every item, whether taken or kept, must still read as equal to the device.
            EXPECT_EQ(item.IsChangedFromDevice(), 0) << item.GetName();
        };
        expect(m.baudRate, c.baud);
        expect(m.stopBits, c.stop);
        expect(m.dataBits, c.data);
        expect(m.parity, c.parity);
        expect(m.handShaking, c.handshake);
        expect(m.rxTimeout, c.rx);
        expect(m.characterDelay, c.delay);
    }
}

TEST(ReaderModelImageTest, SerialLookupsFallOnLabelsThatDerivedModelsAdd)
{
    ImageTestModel m;
    // The lookup uses the item's labels at the time of the call. A label added later, here "38400"
    // for 0xC0, becomes a match that the root table alone lacks; compare the fifth row of the
    // serial table.
    m.baudRate.AddChoice("38400", "CD8");
    m.ApplySerialImage(Area{0xC0, 0, 5, 0, 2, 0, 0}.data());
    EXPECT_EQ(m.baudRate.ValueText(0), "38400");

    // Without "Always ON" the handshake's no-match index is not taken.
    CReaderModel plain(0, 100, 1);
    // On the test model 0x07 picks handshake index 3. This root has no "Always ON" label, so
    // nothing matches and handshake stays 0.
    plain.ApplySerialImage(Area{0x40, 0, 5, 0, 0x07, 0, 0}.data());
    EXPECT_EQ(plain.handShaking.GetCurrent(), 0);
}

TEST(ReaderModelImageTest, ReadingBytes)
{
    ImageTestModel m;
    // The two 0xEE bytes sit between the checked fields and are not asserted on.
    m.ApplyReadingImage(Area{0x30, 12, 0xEE, 0xEE, 7}.data());
    EXPECT_EQ(m.readPerCycle.GetCurrent(), 1);
    EXPECT_EQ(m.triggerSignal.GetCurrent(), 1);
    EXPECT_EQ(m.triggerTimeOut.GetCurrent(), 12);
    EXPECT_EQ(m.safetyTime.GetCurrent(), 7);

    // Time-outs the item cannot send are not taken.
    m.ApplyReadingImage(Area{0x00, 120, 0, 0, 255}.data());
    EXPECT_EQ(m.readPerCycle.GetCurrent(), 0);
    EXPECT_EQ(m.triggerTimeOut.GetCurrent(), 12);
    EXPECT_EQ(m.safetyTime.GetCurrent(), 7);
}

TEST(ReaderModelImageTest, BeeperToneAndIntensity)
{
    struct Case {
        std::uint8_t tone, intensity;
        int wantTone, wantIntensity; // -1: unchanged (defaults 1 and 3)
    };
    // Intensity bytes 0xFF, 12, 32 and 127 give indices 0 to 3. A tone byte is taken as its own
    // index only when it is under four.
    const Case cases[] = {
        {0, 0xFF, 0, 0}, {3, 12, 3, 1}, {2, 32, 2, 2}, {1, 127, 1, 3},
        {0, 0x21, 0, -1}, // intensity byte in no table
        {4, 0x20, -1, 2}, // a whole byte of tone against four labels
        {255, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tone) + "/" + std::to_string(c.intensity));
        ImageTestModel m;
        // Tone goes in the first byte and intensity in the second.
        m.ApplyBeeperImage(Area{c.tone, c.intensity}.data());
        EXPECT_EQ(m.beeperTone.GetCurrent(), c.wantTone == -1 ? 1 : c.wantTone);
        EXPECT_EQ(m.beeperIntensity.GetCurrent(), c.wantIntensity == -1 ? 3 : c.wantIntensity);
    }
    ImageTestModel m;
    m.ApplyBeeperImage(Area{0, 0x20}.data());
    // 0x20 is 32, which is index 2.
    EXPECT_EQ(m.beeperIntensity.ValueText(0), "Medium intens.");
}

TEST(ReaderModelImageTest, InterfaceKindRuleOfTheThreeAppliers)
{
    using Applier = void (CReaderModel::*)(CReaderModel::Bytes);
    // The same sequence runs through all three appliers by member pointer, holding them to one
    // rule.
    const Applier appliers[] = {&CReaderModel::ApplyInterfaceKindImage, &CReaderModel::ApplyInterfaceKindImage2,
                                &CReaderModel::ApplyInterfaceKindImage3};
    for (Applier apply : appliers) {
        // Within one applier, each step starts from what the last step left, so the expected
        // values depend on the order of the calls.
        ImageTestModel m;
        (m.*apply)(Area{3}.data());
        EXPECT_EQ(m.kindOfInterface.ValueText(0), "PEN Emulation");
        (m.*apply)(Area{2}.data());
        EXPECT_EQ(m.kindOfInterface.GetCurrent(), 1);
        (m.*apply)(Area{1}.data());
        EXPECT_EQ(m.kindOfInterface.ValueText(0), "Serial RS232");
        (m.*apply)(Area{3}.data());
        (m.*apply)(Area{0}.data());
        EXPECT_EQ(m.kindOfInterface.GetCurrent(), 0);
        (m.*apply)(Area{0xF3}.data());
        EXPECT_EQ(m.kindOfInterface.GetCurrent(), 0);
    }
    ImageTestModel m;
    m.ApplyInterfaceKindImage4(Area{3}.data()); // the root's is empty
    EXPECT_EQ(m.kindOfInterface.GetCurrent(), 0);
}

TEST(ReaderModelImageTest, CodeSelectionRecordsGoToTheirSlots)
{
    ImageTestModel m;
    // A family number maps to a family code, and 0 means no family, which the search skips.
    const CCodeIdTable* table = m.GetCodeIdTable();
    ASSERT_NE(table, nullptr);
    // A family number that names a family slot 3 offers.
    CCodeSelectionSlot& slot3 = m.codeSlots[2];
    int number = -1;
    int code = 0;
    // Tries numbers 0 to 254 until one maps to a family that slot 3 offers but does not currently
    // hold, so applying it must visibly change the slot. The number < 0 condition ends the search
    // after the first number that finds one.
    for (int n = 0; n < 255 && number < 0; ++n) {
        const int c = table->MapFamilyNumber(n);
        if (c == 0)
            continue;
        for (int i = 0; i < slot3.GetFamilyCount(); ++i)
            if (slot3.GetFamily(i)->GetFamilyCode() == c && i != slot3.CodeFamilyItem().GetCurrent())
                number = n, code = c;
    }
    ASSERT_GE(number, 0) << "no family number of this reader names a family of slot 3";

    // Twenty-five record bytes, all 0xFF except byte 10, which carries the family number the test
    // expects slot 3 (codeSlots[2]) to read.
    std::array<std::uint8_t, 25> records{};
    records.fill(0xFF);
    records[10] = static_cast<std::uint8_t>(number);
    m.ApplyCodeSelectionImage(records.data());
    ASSERT_NE(slot3.GetCurrentFamily(), nullptr);
    EXPECT_EQ(slot3.GetCurrentFamily()->GetFamilyCode(), code);
    EXPECT_EQ(slot3.CodeFamilyItem().IsChangedFromDevice(), 0);
    // The slots that received 0xFF must not end up with slot 3's new family code.
    for (int s : {0, 1, 3, 4}) {
        ASSERT_NE(m.codeSlots[s].GetCurrentFamily(), nullptr);
        EXPECT_NE(m.codeSlots[s].GetCurrentFamily()->GetFamilyCode(), code) << "slot " << s + 1;
    }
}

TEST(ReaderModelImageTest, RootEntryPointsTakeNoImage)
{
    ImageTestModel m;
    const std::string image = ImageBuilder(0x55).Hex();
    // On the root, both entry points answer 1 for a built image and for non-hex text alike. The
    // baud rate keeps its default 6 and no interface change is pending.
    EXPECT_EQ(m.ApplyConfigurationImage(image), 1);
    EXPECT_EQ(m.ApplyGunConfigurationImage(image), 1);
    EXPECT_EQ(m.ApplyConfigurationImage("garbage"), 1);
    EXPECT_EQ(m.baudRate.GetCurrent(), 6);
    EXPECT_EQ(m.HasInterfaceChanges(), 0);
    EXPECT_EQ(m.NeedsDeviceQuery(0), 0);
    EXPECT_EQ(m.NeedsDeviceQuery(1), 0);
    // Nothing is asserted here; the call only has to return.
    m.QueryDevice(1, 1);
}

// --- Images built from the layout tables, decoded into the root model ----------------------

TEST(ReaderModelImageTest, Adv200ImageDecodesFieldByField)
{
    const auto& L = imagelayout::kAdv200;
    // Each area is placed at the offset the Adv200 layout gives its operation, so decoding reaches
    // every applier through the layout table.
    ImageBuilder image;
    image.SetArea(L, ImageOp::Reading, {0x20, 15, 0, 0, 9})
        .SetArea(L, ImageOp::Serial, {0x80, 0x10, 0x04, 0x60, 0x01, 40, 3})
        .SetArea(L, ImageOp::Wedge, {0x43, 11})
        .SetArea(L, ImageOp::Beeper, {2, 127})
        .SetArea(L, ImageOp::Decoding, {0x10})
        .SetArea(L, ImageOp::Pen, {0x89})
        .SetArea(L, ImageOp::CodeIdentifierWithFlag, {0x81})
        .SetArea(L, ImageOp::HeadersTerminators, {0x02, 0xFF, 0, 0, 0, 0, 0, 0, 0x03, 0x0D, 0x0A, 0xFF})
        .SetArea(L, ImageOp::InterfaceKind, {3});
    ImageTestModel m;
    // Moving baud off its default first means "19200" proves the serial area was decoded rather
    // than left alone.
    m.baudRate.SetValue(2, 0);
    CConfigImageAdv200 decoder;
    // Decode answers 1 when it succeeds.
    ASSERT_EQ(decoder.Decode(image.Hex(), m), 1);

    EXPECT_EQ(m.readPerCycle.GetCurrent(), 1);
    EXPECT_EQ(m.triggerSignal.GetCurrent(), 0);
    EXPECT_EQ(m.triggerTimeOut.GetCurrent(), 15);
    EXPECT_EQ(m.safetyTime.GetCurrent(), 9);
    EXPECT_EQ(m.baudRate.ValueText(0), "19200");
    EXPECT_EQ(m.stopBits.ValueText(0), "2");
    EXPECT_EQ(m.dataBits.ValueText(0), "7");
    EXPECT_EQ(m.parity.ValueText(0), "Even");
    EXPECT_EQ(m.handShaking.ValueText(0), "XON/XOFF");
    EXPECT_EQ(m.rxTimeout.GetCurrent(), 40);
    EXPECT_EQ(m.characterDelay.GetCurrent(), 3);
    EXPECT_EQ(m.keyboardType.GetCurrent(), 1);
    EXPECT_EQ(m.keyboardNationality.ValueText(0), "German ");
    EXPECT_EQ(m.codeDelay.GetCurrent(), 11);
    EXPECT_EQ(m.beeperTone.ValueText(0), "Tone 3");
    EXPECT_EQ(m.beeperIntensity.ValueText(0), "High intensity");
    EXPECT_EQ(m.inkSpread.GetCurrent(), 0);
    EXPECT_EQ(m.overflowControl.GetCurrent(), 0);
    EXPECT_EQ(m.interdigitControl.GetCurrent(), 0);
    EXPECT_EQ(m.conversionToCode39.GetCurrent(), 1);
    EXPECT_EQ(m.outputPulse.ValueText(0), "600 us");
    EXPECT_EQ(m.overflow.ValueText(0), "Medium");
    EXPECT_EQ(m.codeIdentifier.ValueText(0), "Orvane standard");
    EXPECT_EQ(m.headers.GetValueList(), (std::vector<int>{2}));
    EXPECT_EQ(m.terminators.GetValueList(), (std::vector<int>{3, 13, 10}));
    EXPECT_EQ(m.kindOfInterface.ValueText(0), "PEN Emulation");

    // Read from the device: nothing differs from it any more.
    for (CParamItem* item : LabelledItems(m))
        EXPECT_EQ(item->GetChangeState(1), 0) << item->GetName();
}

TEST(ReaderModelImageTest, TheAdvancedLayoutsPlaceTheSameFieldsAtTheirOwnOffsets)
{
    // The beeper: 45 in the 200 and 201 layouts, 47 from 206; the interface kind through the
    // second applier at 362 from 206.
    struct Case {
        // Each row pairs a decoder with the offsets its layout gives the beeper and the second
        // interface-kind applier.
        std::unique_ptr<CConfigImageDecoder> decoder;
        std::size_t beeper, kind;
    };
    Case cases[] = {{std::make_unique<CConfigImageAdv200>(), 45, 362},
                    {std::make_unique<CConfigImageAdv201>(), 45, 364},
                    {std::make_unique<CConfigImageAdv206>(), 47, 362}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.decoder->GetLayout()->name);
        ImageBuilder image;
        // Tone byte 3, and intensity byte 12, which the beeper table maps to index 1; kind byte 3
        // becomes index 1.
        image.Set(c.beeper, {3, 12}).Set(c.kind, {3});
        ImageTestModel m;
        ASSERT_EQ(c.decoder->Decode(image.Hex(), m), 1);
        EXPECT_EQ(m.beeperTone.GetCurrent(), 3);
        EXPECT_EQ(m.beeperIntensity.GetCurrent(), 1);
        EXPECT_EQ(m.kindOfInterface.GetCurrent(), 1);
    }
}

TEST(ReaderModelImageTest, Adv201TakesTheNationalityLastFromItsOwnByte)
{
    ImageBuilder image;
    // The wedge byte 0x03 alone gives "German ", as the Adv200 check below shows. The separate
    // nationality byte 6 gives "Spanish" on Adv201, which applies it last.
    image.SetArea(imagelayout::kAdv201, ImageOp::Wedge, {0x03})
        .SetArea(imagelayout::kAdv201, ImageOp::Nationality, {6}, true);
    ImageTestModel with;
    ASSERT_EQ(CConfigImageAdv201().Decode(image.Hex(), with), 1);
    EXPECT_EQ(with.keyboardNationality.ValueText(0), "Spanish");

    ImageTestModel without;
    ASSERT_EQ(CConfigImageAdv200().Decode(image.Hex(), without), 1);
    EXPECT_EQ(without.keyboardNationality.ValueText(0), "German ");
}

TEST(ReaderModelImageTest, NoImageValueEverFallsPastALabel)
{
    // A fixed seed makes every run build the same images, so a failure can be repeated.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const imagelayout::ImageLayout* layout : imagelayout::kAllLayouts) {
        SCOPED_TRACE(layout->name);
        for (int round = 0; round < 20; ++round) {
            ImageBuilder image;
            for (std::uint8_t& b : image.bytes)
                b = static_cast<std::uint8_t>(byte(random));
            ImageTestModel m;
            // Each layout in kAllLayouts drives a TableDecoder over 20 random images.
            TableDecoder decoder(*layout);
            ASSERT_EQ(decoder.Decode(image.Hex(), m), 1);
            for (CParamItem* item : LabelledItems(m)) {
                EXPECT_GE(item->GetCurrent(), 0) << item->GetName();
                // The index must lie in [0, label count) and name a non-empty label.
                EXPECT_LT(item->GetCurrent(), static_cast<int>(item->GetLabels().size())) << item->GetName();
                EXPECT_FALSE(item->ValueText(0).empty()) << item->GetName();
            }
            // The numeric items never go past 99, two decimal digits.
            for (CParamItem* item : {&m.rxTimeout, &m.characterDelay, &m.codeDelay, &m.triggerTimeOut, &m.safetyTime})
                EXPECT_LE(item->GetCurrent(), 99) << item->GetName();
        }
    }
}

// --- Availability and the serial settings after a write ------------------------------------

TEST(ReaderModelImageTest, KeyboardTypeIsAvailableOnlyOnTheWedgesThatHaveOne)
{
    // The IBM 31xx wedges (CP501, CP502) have a keyboard type, known by their command wherever
    // a model's list puts them.
    for (const bool shifted : {false, true}) {
        ImageTestModel probe;
        // before is the model's label count, plus one when "USB-COM" is inserted ahead of the
        // wedges appended next.
        const int before = static_cast<int>(probe.kindOfInterface.GetLabels().size()) + (shifted ? 1 : 0);
        for (int kind = 0; kind <= before + 7; ++kind) {
            ImageTestModel m;
            if (shifted)
                m.kindOfInterface.AddChoice("USB-COM", "UA02");
            for (const ParamChoice& wedge : stdreadercat::kIbmWedges)
                m.kindOfInterface.AddChoice(wedge.label, wedge.code);
            // Keyboard type is expected to be enabled only for kinds before+1 and before+2; the
            // loop goes to before+7 to cover kinds past the list as well.
            const int expected = kind == before + 1 || kind == before + 2 ? 1 : 0;
            // LoadValue alone does not set availability; UpdateAvailability computes it from the
            // loaded kind.
            m.kindOfInterface.LoadValue(kind);
            m.UpdateAvailability();
            EXPECT_EQ(m.keyboardType.IsEnabled(), expected) << kind << " " << shifted;
            // Forcing the opposite state shows that OnConfigurationLoaded recomputes availability
            // rather than keeping it.
            m.keyboardType.SetEnabled(1 - expected);
            m.OnConfigurationLoaded();
            EXPECT_EQ(m.keyboardType.IsEnabled(), expected) << kind << " " << shifted;
        }
    }
}

TEST(ReaderModelImageTest, SerialSettingsFollowTheInterfaceItems)
{
    ImageTestModel m;
    // Index 10 and the out-of-range -1 both give 57600, the last entry.
    const int bauds[] = {150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 57600};
    for (int value = 0; value <= 10; ++value) {
        m.baudRate.LoadValue(value);
        EXPECT_EQ(m.GetSerialBaud(), bauds[value]) << value;
    }
    m.baudRate.LoadValue(-1);
    EXPECT_EQ(m.GetSerialBaud(), 57600);

    // Parity index paired with the value GetSerialParity returns: 1 and 2 swap, and 3 gives 0,
    // like 0.
    const int parities[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 0}};
    for (const auto& p : parities) {
        m.parity.LoadValue(p[0]);
        EXPECT_EQ(m.GetSerialParity(), p[1]) << p[0];
    }
    // Stop-bits index 0 gives 0 and index 1 gives 2.
    m.stopBits.LoadValue(0);
    EXPECT_EQ(m.GetSerialStopBits(), 0);
    m.stopBits.LoadValue(1);
    EXPECT_EQ(m.GetSerialStopBits(), 2);
    // Data-bits indices 1 and 2 give 8; index 0 gives 7.
    for (int bits : {1, 2}) {
        m.dataBits.LoadValue(bits);
        EXPECT_EQ(m.GetSerialDataBits(), 8);
    }
    m.dataBits.LoadValue(0);
    EXPECT_EQ(m.GetSerialDataBits(), 7);
}

TEST(ReaderModelImageTest, AReaderAt19200EvenReopensThePortSo)
{
    ImageTestModel m;
    // The bytes give indices 7, 1, 1 and 0. Parity index 1, which shows as "Even" in the Adv200
    // test, becomes 2 for the port.
    m.ApplySerialImage(Area{0x80, 0x00, 0x05, 0x60, 0x02, 50, 0}.data());
    EXPECT_EQ(m.baudRate.GetCurrent(), 7);
    EXPECT_EQ(m.parity.GetCurrent(), 1);
    EXPECT_EQ(m.dataBits.GetCurrent(), 1);
    EXPECT_EQ(m.stopBits.GetCurrent(), 0);
    EXPECT_EQ(m.GetSerialBaud(), 19200);
    EXPECT_EQ(m.GetSerialParity(), 2);
    EXPECT_EQ(m.GetSerialDataBits(), 8);
    EXPECT_EQ(m.GetSerialStopBits(), 0);
}

} // namespace
