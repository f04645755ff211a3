/*
 * Checks ApplyConfigurationImage and ApplyAdvancedFormatsImage, which decode a 512-byte
 * configuration image into the reader's items. QuietImage builds an image whose areas decode to
 * factory values; each test then sets bytes at the fixed offsets below, and Record places a
 * 46-byte format record into the formats area. After the image is applied, tests read items back
 * with GetCurrent, and some also check that the loaded values produce commands through WriteGroup
 * or WriteAll. Releases without a known layout return 0, leave items as they were and show a
 * warning box, which the fixture counts in boxes.
 */
#include "tests/model/readers/AdvancedReaderTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using advreadertest::Hex;
using advreadertest::MakeReader;
using advreadertest::RowNamed;

namespace {

// Adds nothing to the fixture; boxes, the clock and the write helpers come from
// AdvancedReaderFixture.
class AdvancedReaderImage : public advreadertest::AdvancedReaderFixture {};

using Image = std::array<std::uint8_t, 512>;

// Offsets of the areas in the layout of releases 206 and 207.
constexpr int kSerial = 7;
// The four 46-byte format records from kFormats end exactly at kFormatStatus: 71 + 4 * 46 = 255.
constexpr int kDecoding = 43;
constexpr int kCodeIdentifier = 49;
constexpr int kFieldIdentifiers = 50;
constexpr int kAdjustmentCharacter = 70;
constexpr int kFormats = 71;
constexpr int kFormatStatus = 255;
constexpr int kCodeSelection2 = 257;
constexpr int kReplacement = 498;

// An image whose areas decode to the factory values of the areas these tests read.
Image QuietImage()
{
    // Bytes that no area below sets stay zero.
    Image image{};
    image[kSerial] = 0x40;                         // 9600
    image[kSerial + 2] = 0x05;                     // 8 data bits
    image[kSerial + 5] = 50;                       // RX timeout
    // 255 in both trigger bytes stands for no character; the loaded items then read 255.
    image[kSerial + 8] = image[kSerial + 9] = 255; // no trigger characters
    for (int e = 0; e < 3; ++e)
        image[static_cast<std::size_t>(kReplacement + 3 * e)] = 255;
    return image;
}

// A 46-byte format record.
struct Record {
    std::array<std::uint8_t, 46> bytes{};
    void Put(Image& image, int format) const
    {
        // Formats are numbered from 1: format 3 starts at 71 + 46 * 2 = 163.
        std::copy(bytes.begin(), bytes.end(), image.begin() + kFormats + 46 * (format - 1));
    }
};

// Match "AB" at position 3 on EAN 8 codes of 13 characters; three fields sent as 2, 1, 3 and
// fixed field 1 "XY" last; standard formatting on.
Record SampleRecord()
{
    // Byte 1 is the code length, bytes 2 and 3 the match characters and byte 6 the position; the
    // field bytes keep the kind in their low bits, the include flag in bit 2 and the order from
    // bit 3 up.
    Record r;
    auto& b = r.bytes;
    b[0] = 'A';
    b[1] = 13;
    b[2] = 'A';
    b[3] = 'B';
    b[6] = 3;
    b[7] = 3;
    b[8] = (2 << 3) | 4 | 0; // separator kind, include, order 2
    b[9] = ',';
    b[11] = ';';
    b[13] = (1 << 3) | 1; // length kind, order 1
    b[15] = 5;
    b[18] = (3 << 3) | 2; // last field, order 3
    b[33] = 'X';
    b[34] = 'Y';
    // Bit 7 turns standard formatting on, and the low bits give fixed field 1 its order 4.
    b[45] = 0x80 | 4; // standard formatting, fixed field 1 at 4
    return r;
}

} // namespace

TEST_F(AdvancedReaderImage, LayoutByRelease)
{
    // Each of these releases reads the layout, returns 1 and shows no box.
    for (int release : {200, 201, 204, 206, 207}) {
        auto reader = MakeReader(0, release);
        EXPECT_EQ(reader->ApplyConfigurationImage(Hex(QuietImage())), 1) << release;
    }
    EXPECT_EQ(boxes.Count(), 0);
    // Releases 205, 208 and 199 return 0, leave kolvix at the 1 set before, and each shows one
    // warning box, so three in all.
    for (int release : {205, 208, 199}) {
        auto reader = MakeReader(0, release);
        reader->kolvix.SetValue(1, 0);
        Image image = QuietImage();
        EXPECT_EQ(reader->ApplyConfigurationImage(Hex(image)), 0) << release;
        EXPECT_EQ(reader->kolvix.GetCurrent(), 1);
    }
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "Gun Configuration not supported");
    EXPECT_EQ(boxes.Last().caption, "Warning");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
}

TEST_F(AdvancedReaderImage, SerialDecodingCodeIdentifierAndFieldIdentifiers)
{
    auto reader = MakeReader();
    const CCodeIdTable& table = *reader->GetCodeIdTable();
    Image image = QuietImage();
    // 0xC0 loads as baudRate 8, where the quiet image's 0x40 loads as 9600.
    image[kSerial] = 0xC0; // 38400
    image[kSerial + 7] = 1;
    image[kSerial + 8] = 0x0D;
    image[kDecoding] = 0x40;
    image[kCodeIdentifier] = 0x70; // safety 3, code length TX, FIFO off
    image[kFieldIdentifiers] = 'A';
    // Each field takes two bytes, the code letter and then the adjustment type in the top two bits
    // with the count in the low six: (1 << 6) | 5 gives type 1 and count 5.
    image[kFieldIdentifiers + 1] = (1 << 6) | 5;
    image[kFieldIdentifiers + 2] = '!'; // no code has it
    // 63 is the largest count six bits hold.
    image[kFieldIdentifiers + 3] = (3 << 6) | 63;
    // Offset 18 is the letter byte of field 10, since 18 / 2 = 9.
    image[kFieldIdentifiers + 18] = 'V';
    image[kFieldIdentifiers + 19] = (2 << 6) | 12;
    image[kAdjustmentCharacter] = '*';
    // Field 3's preset code 4 is replaced by the image's zero bytes, which load as 0.
    reader->fieldCodeIdentifier[2].SetValue(4, 0);
    ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);

    EXPECT_EQ(reader->baudRate.GetCurrent(), 8);
    EXPECT_EQ(reader->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(reader->serialTriggerEnableCharacter.GetCurrent(), 0x0D);
    EXPECT_EQ(reader->serialTriggerDisableCharacter.GetCurrent(), 255);
    EXPECT_EQ(reader->serialTriggerLock.GetCurrent(), 1);
    EXPECT_EQ(reader->kolvix.GetCurrent(), 1);
    EXPECT_EQ(reader->decodingSafety.GetCurrent(), 3);
    EXPECT_EQ(reader->codeLengthTx.GetCurrent(), 1);
    EXPECT_EQ(reader->fifoMode.GetCurrent(), 0);

    EXPECT_EQ(reader->fieldCodeIdentifier[0].GetCurrent(), table.FindRowByLetter('A') + 1);
    EXPECT_EQ(reader->fieldAdjustmentType[0].GetCurrent(), 1);
    EXPECT_EQ(reader->fieldNumberOfChars[0].GetCurrent(), 5);
    // An unknown letter falls on "Disabled"; the rest of the field still loads.
    EXPECT_EQ(reader->fieldCodeIdentifier[1].GetCurrent(), 0);
    EXPECT_EQ(reader->fieldAdjustmentType[1].GetCurrent(), 3);
    EXPECT_EQ(reader->fieldNumberOfChars[1].GetCurrent(), 63);
    // The zero letter of field 3 loads as 0, over the preset 4.
    EXPECT_EQ(reader->fieldCodeIdentifier[2].GetCurrent(), 0);
    EXPECT_EQ(reader->fieldCodeIdentifier[9].GetCurrent(), table.FindRowByLetter('V') + 1);
    EXPECT_EQ(reader->fieldNumberOfChars[9].GetCurrent(), 12);
    EXPECT_EQ(reader->fieldAdjustmentCharacter.GetCurrent(), '*');
    // Loaded values are device values: nothing reads as changed.
    EXPECT_EQ(reader->fieldCodeIdentifier[0].IsChangedFromDevice(), 0);
}

TEST_F(AdvancedReaderImage, TheAdjustmentCharacterLoadsOnlyWithACodedField)
{
    auto reader = MakeReader();
    Image image = QuietImage();
    // No field in the quiet image has a code, so the '*' is not loaded.
    image[kAdjustmentCharacter] = '*';
    ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);
    // The adjustment character keeps 0 because every field code loaded as 0.
    EXPECT_EQ(reader->fieldAdjustmentCharacter.GetCurrent(), 0);
}

TEST_F(AdvancedReaderImage, ReplacementEntriesAndUnknownPositions)
{
    auto reader = MakeReader();
    const CCodeIdTable& table = *reader->GetCodeIdTable();
    Image image = QuietImage();
    // Entry 1 has position 1, '-' to be replaced and '/' replacing it.
    image[kReplacement] = 1;
    image[kReplacement + 1] = '-';
    image[kReplacement + 2] = '/';
    // 255 in entry 2's position byte gives state 0 and code 0, yet its characters still load.
    image[kReplacement + 3] = 255;
    image[kReplacement + 4] = 'a';
    image[kReplacement + 5] = 'b';
    image[kReplacement + 6] = 200; // a position outside the letter order
    image[kReplacement + 7] = 0;
    image[kReplacement + 8] = 255;
    // These presets show which codes the image overwrites and which it leaves.
    reader->replaceCode[1].SetValue(2, 0);
    reader->replaceCode[2].SetValue(3, 0);
    ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);

    EXPECT_EQ(reader->characterReplacementState[0].GetCurrent(), 1);
    EXPECT_EQ(reader->replaceCode[0].GetCurrent(), table.FindRowByPosition(1));
    EXPECT_EQ(reader->charToBeReplace[0].GetCurrent(), '-');
    EXPECT_EQ(reader->charToReplace[0].GetCurrent(), '/');
    EXPECT_EQ(reader->characterReplacementState[1].GetCurrent(), 0);
    EXPECT_EQ(reader->replaceCode[1].GetCurrent(), 0);
    EXPECT_EQ(reader->charToBeReplace[1].GetCurrent(), 'a');
    // The unknown position leaves the code as it was: nothing out of range reaches the item.
    EXPECT_EQ(reader->characterReplacementState[2].GetCurrent(), 1);
    EXPECT_EQ(reader->replaceCode[2].GetCurrent(), 3);
    EXPECT_EQ(reader->charToReplace[2].GetCurrent(), 255);
}

TEST_F(AdvancedReaderImage, ConcatenationAndUnknownLetters)
{
    auto reader = MakeReader();
    const CCodeIdTable& table = *reader->GetCodeIdTable();
    Image image = QuietImage();
    image[kCodeSelection2] = 'C';
    // '?' is a letter no code has, so the second code identifier keeps its preset 5.
    image[kCodeSelection2 + 1] = '?';
    image[kCodeSelection2 + 2] = 12;
    image[kCodeSelection2 + 3] = 8;
    image[kCodeSelection2 + 4] = 30;
    // 0x08 sets the status, and together with 0x04 and the low bits 2 it loads result code ID 1
    // and transmission after timeout 2.
    image[kCodeSelection2 + 5] = 0x08 | 0x04 | 2;
    reader->concatCodeIdentifier[1].SetValue(5, 0);
    ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);
    EXPECT_EQ(reader->concatenationStatus.GetCurrent(), 1);
    // Concatenation code identifiers hold the table row itself, without the plus one of the field
    // codes.
    EXPECT_EQ(reader->concatCodeIdentifier[0].GetCurrent(), table.FindRowByLetter('C'));
    EXPECT_EQ(reader->concatCodeIdentifier[1].GetCurrent(), 5);
    EXPECT_EQ(reader->concatCodeLength[0].GetCurrent(), 12);
    EXPECT_EQ(reader->concatCodeLength[1].GetCurrent(), 8);
    EXPECT_EQ(reader->concatenationResultCodeId.GetCurrent(), 1);
    EXPECT_EQ(reader->concatenationTimeOut.GetCurrent(), 30);
    EXPECT_EQ(reader->transmissionAfterTimeOut.GetCurrent(), 2);

    // Disabled: only the status loads.
    image[kCodeSelection2 + 5] = 0x04;
    // With the status bit clear, the new length 40 is not loaded and code 1 keeps 12.
    image[kCodeSelection2 + 2] = 40;
    ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);
    EXPECT_EQ(reader->concatenationStatus.GetCurrent(), 0);
    EXPECT_EQ(reader->concatCodeLength[0].GetCurrent(), 12);

    // What was loaded is sent as commands the reader can parse.
    reader->concatenationStatus.SetValue(1, 0);
    // The loaded rows map back to table letters, so each EK command carries a letter.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Concatenation),
              "$+EI1EK0" + table.GetLetter(table.FindRowByLetter('C')) + "EL012EK1" + table.GetLetter(5)
                  + "EL108EN1EJ30EM2$-\r");
}

TEST_F(AdvancedReaderImage, FormatRecordsFieldByField)
{
    auto reader = MakeReader();
    const CCodeIdTable& table = *reader->GetCodeIdTable();
    Image image = QuietImage();
    SampleRecord().Put(image, 1);
    // Record starts all zero, so only these two bytes and the zero match characters make it bad.
    Record bad; // field count 0 and a match length without characters: refused parts
    bad.bytes[7] = 0;
    bad.bytes[6] = 150;
    bad.Put(image, 3);
    // Formats 1 and 3 load as enabled, format 2 as disabled and the no-match result as 1.
    image[kFormatStatus] = 0x01 | 0x04 | 0x10;
    ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);

    CAdvFormat& f = reader->formats[0];
    EXPECT_EQ(f.MatchCodeType().GetCurrent(), table.FindRowByLetter('A') + 1);
    EXPECT_EQ(f.CodeLength().GetCurrent(), 13);
    EXPECT_EQ(f.MatchLength().GetCurrent(), 2);
    EXPECT_EQ(f.MatchChars().GetValueList(), (std::vector<int>{'A', 'B'}));
    EXPECT_EQ(f.Position().GetCurrent(), 3);
    // The field-count byte is 3, but FieldCount loads as 2.
    EXPECT_EQ(f.FieldCount().GetCurrent(), 2);
    EXPECT_EQ(f.Field(0).Kind().GetCurrent(), 0);
    EXPECT_EQ(f.Field(0).Include().GetCurrent(), 1);
    EXPECT_EQ(f.Field(0).Separator().GetCurrent(), ',');
    EXPECT_EQ(f.Field(0).TerminatorCount().GetCurrent(), 1);
    EXPECT_EQ(f.Field(0).Terminators().GetValueList(), (std::vector<int>{';'}));
    EXPECT_EQ(f.Field(1).Kind().GetCurrent(), 1);
    EXPECT_EQ(f.Field(1).Length().GetCurrent(), 5);
    EXPECT_EQ(f.Field(2).Kind().GetCurrent(), 2);
    EXPECT_EQ(f.Fixed(0).Length().GetCurrent(), 2);
    EXPECT_EQ(f.Fixed(0).Chars().GetValueList(), (std::vector<int>{'X', 'Y'}));
    EXPECT_EQ(f.Fixed(1).Length().GetCurrent(), 0);
    // Positions: field 2 first, then field 1, field 3 and the fixed field.
    EXPECT_EQ(f.Order().GetValueList(), (std::vector<int>{2, 1, 3, 6}));
    EXPECT_EQ(f.FieldsToTransmit().GetCurrent(), 3);
    EXPECT_EQ(f.StandardFormatting().GetCurrent(), 1);

    EXPECT_EQ(reader->status[0].GetCurrent(), 1);
    EXPECT_EQ(reader->status[1].GetCurrent(), 0);
    EXPECT_EQ(reader->status[2].GetCurrent(), 1);
    EXPECT_EQ(reader->noMatchResult.GetCurrent(), 1);
    // The refused parts of format 3 keep their defaults: field count 0 and position 0.
    EXPECT_EQ(reader->formats[2].FieldCount().GetCurrent(), 0);
    EXPECT_EQ(reader->formats[2].Position().GetCurrent(), 0);
}

TEST_F(AdvancedReaderImage, ExtendedFlagReadsTheOrderAsAListWithRepeats)
{
    // Class type 2 at release 310 has the extended flag, as
    // MatchCharacterFieldKindOnlyWithTheExtendedFlag also shows.
    auto reader = MakeReader(2, 310);
    ASSERT_EQ(reader->extendedAdvancedFormatting, 1);
    // ApplyAdvancedFormatsImage takes raw bytes: four records back to back and a separate status
    // byte, with no hex text.
    std::array<std::uint8_t, 4 * 46> records{};
    Record r = SampleRecord();
    // Order codes 1, 2, 1 then none: field 1 goes out twice.
    r.bytes[8] = (1 << 3) | 4;
    r.bytes[13] = (2 << 3) | 1;
    r.bytes[18] = (1 << 3) | 3; // the match-character kind
    // With 0x04 the standard-formatting bit 7 is clear, so it loads as 0.
    r.bytes[45] = 0x04;         // the fixed field's code is never reached
    std::copy(r.bytes.begin(), r.bytes.end(), records.begin());
    const std::uint8_t status = 0x01;
    reader->ApplyAdvancedFormatsImage(records.data(), &status);

    CAdvFormat& f = reader->formats[0];
    // With the flag the order codes are read as a list, so field 1 can appear twice.
    EXPECT_EQ(f.Order().GetValueList(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(f.FieldsToTransmit().GetCurrent(), 2);
    EXPECT_EQ(f.Field(2).Kind().GetCurrent(), 3);
    EXPECT_EQ(f.StandardFormatting().GetCurrent(), 0);
    EXPECT_EQ(reader->status[0].GetCurrent(), 1);
    // Only bit 0 of the status byte is set, so format 1 is enabled and the no-match result stays
    // 0.
    EXPECT_EQ(reader->noMatchResult.GetCurrent(), 0);

    // The same record without the flag: codes are positions, and the kind 3 does not exist.
    auto plain = MakeReader(2, 309);
    plain->ApplyAdvancedFormatsImage(records.data(), &status);
    // Without the flag kind 3 does not exist and loads as 0, and three fields go out.
    EXPECT_EQ(plain->formats[0].Field(2).Kind().GetCurrent(), 0);
    EXPECT_EQ(plain->formats[0].FieldsToTransmit().GetCurrent(), 3);
}

TEST_F(AdvancedReaderImage, AnyImageGivesCommandsTheReaderCanParse)
{
    // Hostile bytes in every area the advanced reader reads: every value stays within its item,
    // so every choice sent has its command.
    std::uint32_t seed = 12345;
    // A linear congruential step with a fixed seed, so every run sees the same 40 images; each
    // byte comes from bits 16 to 23.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 40; ++round) {
        auto reader = MakeReader(0, 206);
        Image image;
        for (std::uint8_t& byte : image)
            byte = next();
        // A random image of release 206 is still accepted: the layout alone decides, not the byte
        // values.
        ASSERT_EQ(reader->ApplyConfigurationImage(Hex(image)), 1);
        // Turning on every format status and the concatenation makes WriteAll send every format
        // and concatenation command.
        for (int n = 0; n < 4; ++n)
            reader->status[static_cast<std::size_t>(n)].SetValue(1, 0);
        reader->concatenationStatus.SetValue(1, 0);
        for (const CParamItem* item :
             {&reader->concatCodeIdentifier[0], &reader->concatCodeIdentifier[1], &reader->replaceCode[0],
              &reader->replaceCode[1], &reader->replaceCode[2], &reader->fieldCodeIdentifier[0],
              &reader->fieldAdjustmentType[0], &reader->transmissionAfterTimeOut, &reader->codeLengthTx,
              &reader->decodingSafety, &reader->kolvix, &reader->noMatchResult, &reader->ackNackProtocol,
              &reader->baudRate}) {
            const int v = item->GetCurrent();
            // Each listed item's value must index one of its labels, so every choice has a
            // command.
            ASSERT_TRUE(v >= 0 && v < static_cast<int>(item->GetLabels().size())) << item->GetName() << " " << v;
        }
        for (const CParamItem& chars : reader->fieldNumberOfChars)
            ASSERT_LE(chars.GetCurrent(), 63);
        const std::string wire = WriteAll(*reader);
        // Neither an "EK0" followed straight by "\r" nor an "EK" followed straight by "EL" appears
        // in the expected concatenation text.
        EXPECT_EQ(wire.find("EK0\r"), std::string::npos);
        EXPECT_EQ(wire.find("EKEL"), std::string::npos);
    }
}
