/*
 * Checks the command text that CAdvFormat produces through the fixture's Commands helper. The text
 * is three lines, each ending in a carriage return. The first holds the match settings HA to HF.
 * The second holds one HG/HH block per field, then HI to HL for the fixed fields, the order and
 * standard formatting. The third holds HM. A count goes out with its character list, each
 * character as two hex digits. A list longer than its count is cut to the count, and a count its
 * list cannot fill goes out as 0 with no characters.
 */
#include "symbology/formats/AdvFormat.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using advtest::Build;
using advtest::SetList;

namespace {

class AdvFormatCommands : public advtest::CommandFixture {};

} // namespace

TEST_F(AdvFormatCommands, TwoFieldsInReverseOrder)
{
    CAdvFormat format;
    Build(format, 2, 0);
    // FieldCount 1 means two fields, hence HF2 and two blocks. Field 0 separates on ',' (hex 2C)
    // with include 1, giving HG02C1; field 1 is kind 2, giving HG2.
    format.FieldCount().SetValue(1, 0);
    format.Field(0).Separator().SetValue(',', 0);
    format.Field(0).Include().SetValue(1, 0);
    format.Field(1).Kind().SetValue(2, 0);
    // FieldsToTransmit 1 gives a count of 2 after HK, followed by the order digits 2 and 1.
    format.FieldsToTransmit().SetValue(1, 0);
    SetList(format.Order(), {2, 1});
    EXPECT_EQ(Commands(format), "HA1HB0HC00HD0HE00HF2\r"
                                "HG02C1HH0HG2HH0HI0HJ0HK221HL0\r"
                                "HM1\r");
}

TEST_F(AdvFormatCommands, FactoryValuesOfEachFormat)
{
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        CAdvFormat format;
        Build(format, n, 1);
        // HA and HM both carry the format number minus one, so format 3 writes HA2 and HM2; the
        // rest is the same default text for every format.
        const std::string d = std::to_string(n - 1);
        EXPECT_EQ(Commands(format), "HA" + d + "HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM" + d + "\r");
    }
}

TEST_F(AdvFormatCommands, FieldCountWritesCountPlusOneAndThatManyFieldBlocks)
{
    CAdvFormat format;
    Build(format, 1, 0);
    // A count of 4 writes HF5 and five default HG0000HH0 blocks.
    format.FieldCount().SetValue(4, 0);
    EXPECT_EQ(Commands(format), "HA0HB0HC00HD0HE00HF5\r"
                                "HG0000HH0HG0000HH0HG0000HH0HG0000HH0HG0000HH0HI0HJ0HK11HL0\r"
                                "HM0\r");
}

namespace {

struct FieldCase {
    const char* label;
    std::function<void(CAdvField&)> set;
    const char* block; // what the field writes
};

} // namespace

class AdvFieldBlock : public advtest::CommandFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(AdvFieldBlock, WritesTheFieldByItsKind)
{
    CAdvFormat format;
    Build(format, 1, 1);
    // Only field 0 changes. Build's extended flag is 1, so kind 3 is allowed. The expected block
    // sits between the default first and last parts.
    GetParam().set(format.Field(0));
    EXPECT_EQ(Commands(format), std::string("HA0HB0HC00HD0HE00HF1\r") + GetParam().block
                                    + "HI0HJ0HK11HL0\rHM0\r");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdvFieldBlock,
    ::testing::Values(
        FieldCase{"SeparatorDiscarded", [](CAdvField& f) { f.Separator().SetValue('/', 0); }, "HG02F0HH0"},
        FieldCase{"SeparatorIncluded",
                  [](CAdvField& f) {
                      // 13 is hex 0D, so with include set the block is HG0, 0D, 1. The previous
                      // case writes '/' as 2F with include 0.
                      f.Separator().SetValue(13, 0);
                      f.Include().SetValue(1, 0);
                  },
                  "HG00D1HH0"},
        FieldCase{"Length",
                  [](CAdvField& f) {
                      // A length field writes its two-digit length, 07, and no separator even
                      // though one is set.
                      f.Kind().SetValue(1, 0);
                      f.Length().SetValue(7, 0);
                      f.Separator().SetValue('/', 0);
                  },
                  "HG107HH0"},
        FieldCase{"Last", [](CAdvField& f) { f.Kind().SetValue(2, 0); }, "HG2HH0"},
        FieldCase{"MatchCharacterHasNoIncludeFlag",
                  [](CAdvField& f) {
                      // Kind 3 writes the separator '-' as 2D and drops the include flag, even
                      // though it is set.
                      f.Kind().SetValue(3, 0);
                      f.Separator().SetValue('-', 0);
                      f.Include().SetValue(1, 0);
                  },
                  "HG32DHH0"},
        FieldCase{"TwoTerminators",
                  [](CAdvField& f) {
                      f.Kind().SetValue(2, 0);
                      // A count of 2 with two characters gives HH2 followed by 0D0A.
                      f.TerminatorCount().SetValue(2, 0);
                      SetList(f.Terminators(), {13, 10});
                  },
                  "HG2HH20D0A"},
        FieldCase{"OneTerminatorOfTwoListed",
                  [](CAdvField& f) {
                      f.Kind().SetValue(2, 0);
                      // A count of 1 sends only the first listed character, 0D.
                      f.TerminatorCount().SetValue(1, 0);
                      SetList(f.Terminators(), {13, 10});
                  },
                  "HG2HH10D"},
        // A count whose characters are missing would leave the reader waiting for them.
        FieldCase{"TerminatorsMissing",
                  [](CAdvField& f) {
                      f.Kind().SetValue(2, 0);
                      f.TerminatorCount().SetValue(2, 0);
                      SetList(f.Terminators(), {13});
                  },
                  "HG2HH0"},
        FieldCase{"TerminatorsWithoutCount",
                  [](CAdvField& f) {
                      // Characters without a count are not sent, leaving HH0.
                      f.Kind().SetValue(2, 0);
                      SetList(f.Terminators(), {13});
                  },
                  "HG2HH0"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.label; });

namespace {

struct CountedCase {
    const char* label;
    std::function<void(CAdvFormat&)> set;
    const char* expected;
};

} // namespace

class AdvCountedChars : public advtest::CommandFixture, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(AdvCountedChars, CountGoesOutWithExactlyItsCharacters)
{
    CAdvFormat format;
    Build(format, 1, 0);
    GetParam().set(format);
    EXPECT_EQ(Commands(format), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AdvCountedChars,
    ::testing::Values(
        CountedCase{"MatchTwo",
                    [](CAdvFormat& f) {
                        // Match length 2 with 'A','B' gives HD2 then 4142; position 3 gives HE03,
                        // and code length 12 gives HC12.
                        f.MatchLength().SetValue(2, 0);
                        SetList(f.MatchChars(), {'A', 'B'});
                        f.Position().SetValue(3, 0);
                        f.CodeLength().SetValue(12, 0);
                    },
                    "HA0HB0HC12HD24142HE03HF1\rHG0000HH0HI0HJ0HK11HL0\rHM0\r"},
        CountedCase{"MatchCharsBeyondTheCountStayHome",
                    [](CAdvFormat& f) {
                        // A count of 1 sends only the first of the three characters: HD141.
                        f.MatchLength().SetValue(1, 0);
                        SetList(f.MatchChars(), {'A', 'B', 'C'});
                    },
                    "HA0HB0HC00HD141HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM0\r"},
        CountedCase{"MatchCharsMissing",
                    [](CAdvFormat& f) { f.MatchLength().SetValue(3, 0); },
                    "HA0HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM0\r"},
        CountedCase{"FixedFields",
                    [](CAdvFormat& f) {
                        // '#','$' give HI2 then 2324. Six bytes with 255 as FF give HJ6 then
                        // 0102030405FF.
                        f.Fixed(0).Length().SetValue(2, 0);
                        SetList(f.Fixed(0).Chars(), {'#', '$'});
                        f.Fixed(1).Length().SetValue(6, 0);
                        SetList(f.Fixed(1).Chars(), {1, 2, 3, 4, 5, 255});
                    },
                    "HA0HB0HC00HD0HE00HF1\rHG0000HH0HI22324HJ60102030405FFHK11HL0\rHM0\r"},
        CountedCase{"FixedCharsMissing",
                    [](CAdvFormat& f) {
                        // Fixed field 0 asks for three characters but holds two, and fixed field 1
                        // asks for one with none, so both go out as 0.
                        f.Fixed(0).Length().SetValue(3, 0);
                        SetList(f.Fixed(0).Chars(), {'#', '$'});
                        f.Fixed(1).Length().SetValue(1, 0);
                    },
                    "HA0HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM0\r"},
        CountedCase{"OrderShorterThanTheCountSendsNoDigits",
                    [](CAdvFormat& f) {
                        // FieldsToTransmit 2 calls for three order digits but the list holds two,
                        // so HK3 goes out alone; HL1 is the standard formatting value.
                        f.FieldsToTransmit().SetValue(2, 0);
                        SetList(f.Order(), {2, 1});
                        f.StandardFormatting().SetValue(1, 0);
                    },
                    "HA0HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK3HL1\rHM0\r"},
        CountedCase{"OrderLongerThanTheCountSendsItsHead",
                    [](CAdvFormat& f) {
                        // A count of 1 needs two digits, taken from the front of the list: HK2
                        // then 76, and the trailing 1 is dropped.
                        f.FieldsToTransmit().SetValue(1, 0);
                        SetList(f.Order(), {7, 6, 1});
                    },
                    "HA0HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK276HL0\rHM0\r"}),
    [](const ::testing::TestParamInfo<CountedCase>& info) { return info.param.label; });

TEST_F(AdvFormatCommands, MatchCodeTypeSendsTheRowsLetter)
{
    // Build's fourth argument is the table's row count. The value is row+1 because index 0 is Any
    // Code Type, so letter A follows HB, after HA2 for format 3.
    const auto table = CreateCodeIdTable(0, 200, 0);
    ASSERT_TRUE(table);
    CAdvFormat format;
    Build(format, 3, 0, table->GetRowCount());
    format.SetCodeTypes(*table);
    const int row = table->FindRowByLetter('A');
    ASSERT_GE(row, 0);
    format.MatchCodeType().SetValue(row + 1, 0);
    EXPECT_EQ(Commands(format).substr(0, 7), "HA2HBA" + std::string("H"));
}
