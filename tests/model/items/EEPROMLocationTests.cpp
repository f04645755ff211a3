/*
 * Tests the EEPROM location kinds, each reading an int from a byte image at a fixed offset: a bit
 * range of one byte, a little-endian run of one to four bytes, a run of decimal digits with the
 * lowest first, and a single byte. A location can also read a list starting at its offset, which
 * ends at a byte 255 or at the end of the image. Every read outside the image throws
 * CExtractionOutOfBounds instead of reading past it.
 */
#include "model/items/EEPROMLocation.h"
#include "model/items/QuendryxException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One decode case: a label, the location, the image it reads and the value expected.
struct ValueCase {
    const char* what;
    std::shared_ptr<CEEPROMLocation> location;
    Bytes image;
    int value;
    // Lets gtest print the label instead of the raw bytes when a case fails.
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }
};

class LocationValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LocationValue, Decodes)
{
    const ValueCase& c = GetParam();
    EXPECT_EQ(c.location->GetValue(c.image), c.value) << c.what;
}

// Worked decodes: 0xA5 is 1010 0101, so bits 4 to 7 give 0xA; a last bit of 200 is cut to bit 7,
// leaving bits 6 and 7 of 0xC0, which is 3; a first bit above the last or past bit 7 gives 0.
// Multibyte is little-endian, so 0x34 then 0x12 gives 0x1234, and four 0xFF bytes fill the int to
// -1. Decimal digits weigh 1, 10 and 100, so {1, 2, 3} is 321 and {15, 2} is 35. Names use the
// index because gtest parameter names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Encodings, LocationValue,
    ::testing::Values(
        ValueCase{"bit 0 set", std::make_shared<CBitFieldLocation>(5, 0, 0), {0, 0, 0, 0, 0, 3}, 1},
        ValueCase{"bit 0 clear", std::make_shared<CBitFieldLocation>(5, 0, 0), {0, 0, 0, 0, 0, 2}, 0},
        ValueCase{"bits 2-4", std::make_shared<CBitFieldLocation>(0, 2, 4), {0xFF}, 7},
        ValueCase{"bits 4-7", std::make_shared<CBitFieldLocation>(0, 4, 7), {0xA5}, 0xA},
        ValueCase{"first above last", std::make_shared<CBitFieldLocation>(0, 4, 2), {0xFF}, 0},
        ValueCase{"bits past the byte", std::make_shared<CBitFieldLocation>(0, 6, 200), {0xC0}, 3},
        ValueCase{"first bit past the byte", std::make_shared<CBitFieldLocation>(0, 9, 12), {0xFF}, 0},
        ValueCase{"two bytes little-endian", std::make_shared<CMULTIBYTELocation>(0, 2), {0x34, 0x12}, 4660},
        ValueCase{"four 0xFF wrap", std::make_shared<CMULTIBYTELocation>(0, 4), {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        ValueCase{"one byte at offset", std::make_shared<CMULTIBYTELocation>(1, 1), {9, 200}, 200},
        ValueCase{"decimal digits", std::make_shared<CDecimalLocation>(0, 3), {1, 2, 3}, 321},
        ValueCase{"decimal full bytes", std::make_shared<CDecimalLocation>(0, 2), {15, 2}, 35},
        ValueCase{"byte", std::make_shared<CByteLocation>(2), {0, 0, 254}, 254}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EEPROMLocation, ByteCountMustBeOneToFour)
{
    // A count of 0, a negative count and 5 are each refused at construction; the multibyte kind's
    // message is checked word for word.
    for (int count : {0, -1, 5}) {
        try {
            CMULTIBYTELocation location(0, count);
            ADD_FAILURE() << "multibyte accepted " << count;
        } catch (const CInvalidParameter& e) {
            EXPECT_STREQ(e.GetMessage(), "CMULTIBYTELocation : how many bytes must be between 1 and 4.");
        }
        EXPECT_THROW(CDecimalLocation(0, count), CInvalidParameter);
    }
    EXPECT_NO_THROW(CMULTIBYTELocation(0, 1));
    EXPECT_NO_THROW(CDecimalLocation(0, 4));
}

TEST(EEPROMLocation, FieldsAndAddress)
{
    const CBitFieldLocation bits(7, 1, 3);
    EXPECT_EQ(bits.GetOffset(), 7);
    // A bit field has no byte count and reports -1, while a multibyte location reports 255 as its
    // first bit.
    EXPECT_EQ(bits.GetByteCount(), -1);
    EXPECT_EQ(bits.GetFirstBit(), 1);
    EXPECT_EQ(bits.GetLastBit(), 3);
    // GetAddress adds the offset to the base given: 0x100 + 7 = 0x107.
    EXPECT_EQ(bits.GetAddress(0x100), 0x107);
    const CMULTIBYTELocation multi(2, 3);
    EXPECT_EQ(multi.GetByteCount(), 3);
    EXPECT_EQ(multi.GetFirstBit(), 255);
}

TEST(EEPROMLocation, LengthAndGetAtFollowTheEndMark)
{
    // A 255 marks the end of a list. At offset 1 the mark itself gives length 0, and from offset 2
    // the bytes 7 and 8 give length 2.
    const Bytes image{1, 255, 7, 8, 255, 4};
    const CByteLocation atMark(1);
    EXPECT_EQ(atMark.GetLength(image), 0);
    // getAt accepts indexes from 0 through the length, where the last one returns the 255 mark,
    // and throws above that or below 0.
    EXPECT_EQ(atMark.getAt(image, 0), 255);
    EXPECT_THROW(atMark.getAt(image, 1), CExtractionOutOfBounds);

    const CByteLocation list(2);
    EXPECT_EQ(list.GetLength(image), 2);
    EXPECT_EQ(list.getAt(image, 1), 8);
    EXPECT_EQ(list.getAt(image, 2), 255);
    EXPECT_THROW(list.getAt(image, 3), CExtractionOutOfBounds);
    EXPECT_THROW(list.getAt(image, -1), CExtractionOutOfBounds);
}

TEST(EEPROMLocation, NothingReadsPastTheImage)
{
    // No end mark after the offset: the list ends with the image.
    const Bytes image{255, 1, 2};
    const CByteLocation tail(1);
    // From offset 1 the image ends after bytes 1 and 2 with no mark, so the length is 2 and index
    // 2, where a mark would sit, throws.
    EXPECT_EQ(tail.GetLength(image), 2);
    EXPECT_EQ(tail.getAt(image, 1), 2);
    EXPECT_THROW(tail.getAt(image, 2), CExtractionOutOfBounds);

    const CByteLocation outside(3);
    EXPECT_EQ(outside.GetLength(image), 0);
    EXPECT_THROW(outside.getAt(image, 0), CExtractionOutOfBounds);
    EXPECT_THROW(outside.GetValue(image), CExtractionOutOfBounds);

    // Each of these needs a byte outside the image: bytes 2 and 3, bytes 1 to 3, offset -1, or any
    // byte of an empty image.
    EXPECT_THROW(CMULTIBYTELocation(2, 2).GetValue(image), CExtractionOutOfBounds);
    EXPECT_THROW(CDecimalLocation(1, 3).GetValue(image), CExtractionOutOfBounds);
    EXPECT_THROW(CBitFieldLocation(-1, 0, 7).GetValue(image), CExtractionOutOfBounds);
    EXPECT_THROW(CByteLocation(0).GetValue(Bytes{}), CExtractionOutOfBounds);
    // Bytes 1 and 2 lie inside the image, giving 0x02 * 256 + 0x01.
    EXPECT_EQ(CMULTIBYTELocation(1, 2).GetValue(image), 0x0201);
}

} // namespace
