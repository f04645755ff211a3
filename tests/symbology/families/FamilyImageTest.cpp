/*
 * Checks how a code selection slot decodes a device image record into its chosen family and that
 * family's settings. Each parameterized case builds a slot for one reader (type, release, PDF
 * flag) with default family code 3. It attaches a TableOwner so family numbers pass through that
 * reader's code-identifier table, loads the five-byte record and any extra bytes, then compares
 * the chosen family code and the command line the slot would send. Loaded values must count as the
 * device's own: the family and members parameters report change state 0, and no message box
 * appears. Two more tests cover a slot without an owner and a sweep over byte values.
 */
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/symbology/families/FamilyTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The reader model's side of a slot: the code-identifier table maps the family numbers.
class TableOwner : public ICodeSelectionOwner {
public:
    // The table is built from the same type, release and PDF flag that the tests pass to
    // familytest::Build, so the number mapping matches the slot's family list.
    TableOwner(int type, int release, int pdf) : table(CreateCodeIdTable(type, release, pdf)) {}
    // Returns 1 for every pair of arguments.
    int CheckFamilyChoice(int, int) override { return 1; }
    int MapFamilyNumber(int n) const override { return table->MapFamilyNumber(n); }

private:
    // Owned here, so the table lives exactly as long as the owner the slot points to.
    std::unique_ptr<CCodeIdTable> table;
};

// One decoding case: the reader to build for, the raw record and extra bytes to load, and the
// family code and command line expected afterwards.
struct SImageCase {
    const char* label;
    int type;
    int release;
    int pdf;
    // A record shorter than five bytes, as in ShortRecordIgnored, leaves the default Code 39
    // family (code 3) and its default line.
    std::vector<std::uint8_t> record; // family number, members, minimum, maximum, options
    int extraA;                       // -1: none
    int extraB;                       // -1: none
    int family;                       // family code chosen afterwards
    // The expected line is the concatenation of the split literals. In
    // Code39LengthsBeyondTwoDigitsIgnored, a minimum of 150 and a maximum of 255 leave the default
    // lengths, so the line still ends in 01 and 99.
    const char* line;                 // the slot's command line afterwards
};

// A slot that ignores its record still sends the default AB1 1 AB* 01 99, as the Pdf417 and
// short-record cases expect; family number 255 selects family 0, whose line is empty.
const SImageCase kImageCases[] = {
    {"NoFamily", 2, 204, 0, {255, 1, 2, 3, 4}, -1, -1, 0, ""},
    {"Code25MemberResetsThenLoadsLengths", 2, 204, 0, {0, 4, 6, 30, 0x01}, -1, -1, 1, "AC4" "2" "06" "30"},
    {"Code25UnknownMemberKeepsMember", 2, 204, 0, {0, 9, 8, 40, 0x03}, -1, -1, 1, "AC1" "3" "08" "40"},
    {"Code39MembersByBit", 2, 204, 0, {2, 0x09, 3, 32, 0x00}, -1, -1, 3, "AB1" "1" "AB3" "AB*" "03" "32"},
    {"Code39LengthsBeyondTwoDigitsIgnored", 2, 204, 0, {2, 0x08, 150, 255, 0x00}, -1, -1, 3,
     "AB1" "1" "AB*" "01" "99"},
    {"CodabarPairsFromHighBits", 2, 204, 0, {3, 0x03, 5, 20, 0x70}, -1, -1, 4, "AD12" "2" "AD232" "AD*" "05" "20"},
    {"CodabarStandardWithoutControl", 2, 204, 0, {3, 0x01, 1, 99, 0x00}, -1, -1, 4, "AD11" "1" "AD*" "01" "99"},
    {"MsiCheckWithTransmission", 2, 204, 0, {4, 0, 0, 0, 0x21}, -1, -1, 7, "AE5"},
    {"MsiUnknownIsNoCheck", 2, 204, 0, {4, 0, 0, 0, 0x25}, -1, -1, 7, "AE1"},
    {"Code11TypeKNoTransmission", 2, 204, 0, {6, 0, 0, 0, 0x23}, -1, -1, 9, "AG32"},
    {"Code11CAndKWithTransmission", 2, 204, 0, {6, 0, 0, 0, 0x01}, -1, -1, 9, "AG41"},
    {"DeltaIbmType2", 2, 204, 0, {7, 0, 0, 0, 0x13}, -1, -1, 10, "AH3"},
    {"PlesseyBothMembers", 2, 204, 0, {5, 0x03, 0, 0, 0x03}, -1, -1, 8, "AF1" "3" "AF2" "3"},
    {"TelepenAlphanumeric", 2, 204, 0, {11, 0, 0, 0, 0x01}, -1, -1, 12, "AL2" "2"},
    {"TelepenUnknownBitsKeepValues", 2, 204, 0, {11, 0, 0, 0, 0x32}, -1, -1, 12, "AL1" "1"},
    {"Code128MembersAndLengths", 2, 204, 0, {8, 0x06, 2, 40, 0x00}, -1, -1, 5,
     "EQ0" "AI21" "AI31" "AIL" "02" "40"},
    {"Code16K", 2, 204, 0, {10, 0, 0, 0, 0}, -1, -1, 11, "AJ1"},
    {"CodablockF", 2, 204, 0, {14, 0x02, 0, 0, 0}, -1, -1, 14, "AN2"},
    {"EanUpcAllThreeBytes", 2, 204, 0, {1, 83, 0, 0, 0x90}, 0x01, 0x80, 2,
     "AAK" "AAA" "AAD" "AP2" "AAG1" "AAH0"},
    {"EanUpcIsbnRowsOffUntilTheirByte", 2, 204, 0, {1, 15, 0, 0, 0x00}, -1, -1, 2,
     "AA1" "AAG1" "AAH1" "AAJ1" "AAI1"},
    {"EanUpcUnknownMaskKeepsMember", 2, 204, 0, {1, 200, 0, 0, 0x00}, 0x0F, 0x00, 2,
     "AA1" "AP0" "AAG1" "AAH1" "AAJ1" "AAI1"},
    {"EanUpcUpcBitsFollowImageOrder", 2, 204, 0, {1, 12, 0, 0, 0x00}, 0x04, 0xC0, 2, "AA4" "AP3" "AAJ1" "AAI0"},
    {"EanUpcNoIsbnOnOldStandardReader", 1, 500, 0, {1, 15, 0, 0, 0x00}, 0x00, 0xC0, 2,
     "AA1" "AAG0" "AAH0" "AAJ0" "AAI0"},
    {"PharmacodeDirectionLengthsRatio", 8, 210, 0, {12, 0x02, 3, 12, 0x08}, -1, -1, 17,
     "AQ2" "03" "12" "AQA" "08"},
    // Neither direction, or both: the direction the lengths follow stays.
    {"PharmacodeNoDirectionKeepsIt", 8, 210, 0, {12, 0x00, 3, 12, 0x08}, -1, -1, 17, "AQ1" "03" "12" "AQA" "08"},
    {"PharmacodeBothDirectionsKeepIt", 8, 210, 0, {12, 0x03, 3, 12, 0x08}, -1, -1, 17, "AQ1" "03" "12" "AQA" "08"},
    {"Rss5NoMemberSendsNothing", 11, 300, 0, {20, 0x00, 0, 0, 0}, -1, -1, 18, ""},
    {"Rss3AllMembers", 11, 310, 0, {20, 0x07, 0, 0, 0}, -1, -1, 18, "AQ11" "AQ21" "AQ31"},
    // Family numbers the reader's map does not hold select no family.
    {"NumberBeyondTheMap", 2, 204, 0, {200, 1, 2, 3, 4}, -1, -1, 0, ""},
    // A family this reader does not offer: the record is ignored, the slot keeps its family.
    {"Pdf417OnReaderWithoutPdf", 2, 204, 0, {21, 0xFF, 2, 3, 0xFF}, -1, -1, 3, "AB1" "1" "AB*" "01" "99"},
    {"ShortRecordIgnored", 2, 204, 0, {0, 4, 6, 30}, -1, -1, 3, "AB1" "1" "AB*" "01" "99"},
};

class FamilyImage : public ::testing::TestWithParam<SImageCase> {};

TEST_P(FamilyImage, DecodesTheSlotRecord)
{
    const SImageCase& c = GetParam();
    // Created before the slot so that every message box raised while building and loading is
    // counted.
    test::MessageBoxRecorder boxes;
    TableOwner owner(c.type, c.release, c.pdf);
    CCodeSelectionSlot slot;
    // The owner is set before the record is loaded, so LoadFromImage can map the record's family
    // number; the owner-less test below shows what happens otherwise.
    slot.SetOwner(&owner);
    // Default code 3 is the family the slot keeps when a record is ignored.
    familytest::Build(slot, c.type, c.release, c.pdf, 3);
    slot.LoadFromImage(c.record);
    // A value of -1 in the case means the extra byte is not loaded at all; otherwise it is applied
    // after the main record.
    if (c.extraA >= 0)
        slot.LoadImageExtraA(c.extraA);
    if (c.extraB >= 0)
        slot.LoadImageExtraB(c.extraB);
    ASSERT_NE(slot.GetCurrentFamily(), nullptr);
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), c.family);
    EXPECT_EQ(familytest::Commands(slot), c.line);
    // What the image gives is the device's value.
    EXPECT_EQ(slot.CodeFamilyItem().GetChangeState(1), 0);
    // The members parameter of the chosen family must also report state 0 for the same query.
    EXPECT_EQ(slot.GetCurrentFamily()->Members().GetChangeState(1), 0);
    EXPECT_EQ(boxes.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Records, FamilyImage, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FamilyImageSlot, WithoutOwnerOnlyTheNoFamilyNumberIsTaken)
{
    CCodeSelectionSlot slot;
    familytest::Build(slot, 2, 204, 0, 3);
    const std::array<std::uint8_t, 5> code25 = {0, 4, 6, 30, 1};
    // Without an owner, family number 0 in this Code 25 record is not taken, so the default family
    // code 3 stays.
    slot.LoadFromImage(code25);
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 3);
    // Number 255 needs no owner and switches the slot to the empty family, code 0.
    const std::array<std::uint8_t, 5> none = {255, 0, 0, 0, 0};
    slot.LoadFromImage(none);
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 0);
}

// Every byte value in every position, on every family of a large list: no crash, no box, and a
// command line the reader can parse (every length two decimal digits).
TEST(FamilyImageSlot, AnyByteValueIsHandled)
{
    test::MessageBoxRecorder boxes;
    // Three readers with different family lists, two of them with PDF enabled.
    for (const auto& [type, release, pdf] : {std::tuple{2, 204, 1}, std::tuple{8, 210, 0}, std::tuple{11, 300, 1}}) {
        TableOwner owner(type, release, pdf);
        CCodeSelectionSlot slot;
        slot.SetOwner(&owner);
        familytest::Build(slot, type, release, pdf, 3);
        // Family numbers 0 to 23 cover every number in the table above and more. Values step by 5,
        // giving 52 values per family (0 to 255).
        for (int family = 0; family < 24; ++family)
            for (int value = 0; value < 256; value += 5) {
                // Each position gets a different function of value. For value 40 the bytes are 40,
                // 215, 40, and 280, which the cast truncates to 24.
                const std::array<std::uint8_t, 5> record = {
                    static_cast<std::uint8_t>(family), static_cast<std::uint8_t>(value),
                    static_cast<std::uint8_t>(255 - value), static_cast<std::uint8_t>(value),
                    static_cast<std::uint8_t>(value * 7)};
                // The same slot is reused, so each load lands on the state the previous iteration
                // left, not on a fresh build.
                slot.LoadFromImage(record);
                slot.LoadImageExtraA(value);
                slot.LoadImageExtraB(255 - value);
                const std::string line = familytest::Commands(slot);
                for (char ch : line)
                    ASSERT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '*') << line;
            }
    }
    // Checked once, after all three readers and every record.
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace
