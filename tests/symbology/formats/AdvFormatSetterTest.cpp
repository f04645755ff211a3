/*
 * Checks the setters that take values from a configuration image. Each setter accepts a whole
 * group of values or none, keeps the low byte of type and character values, and stores accepted
 * values as the device's, so nothing shows as changed. Parameterised cases give the inputs with
 * the expected stored values, or no result when the call must return 0 and leave the earlier
 * values in place. The two order builders are checked for how they rank positions or take a list,
 * and how they then add enabled elements.
 */
#include "symbology/formats/AdvFormat.h"
#include "symbology/formats/AdvOrder.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

using advtest::Build;
using Ints = std::vector<int>;
using Seven = std::array<int, 7>;

namespace {

struct MatchValues {
    int type;
    int codeLength;
    int matchLength;
    Ints chars;
    int position;
    bool operator==(const MatchValues&) const = default;
};

// Gathers the current match values into one struct, so each case compares them in a single
// expectation.
MatchValues Match(CAdvFormat& f)
{
    return {f.MatchCodeType().GetCurrent(), f.CodeLength().GetCurrent(), f.MatchLength().GetCurrent(),
            f.MatchChars().GetValueList(), f.Position().GetCurrent()};
}

// True when no match item differs from its device value, which every case must keep.
bool AllAtDevice(CAdvFormat& f)
{
    return !f.MatchCodeType().IsChangedFromDevice() && !f.CodeLength().IsChangedFromDevice()
        && !f.MatchLength().IsChangedFromDevice() && !f.MatchChars().IsChangedFromDevice()
        && !f.Position().IsChangedFromDevice();
}

struct MatchCase {
    int type, codeLength, matchLength, c1, c2, c3, c4, position;
    std::optional<MatchValues> result; // none: refused
};

// The values set before every case; a refused call must leave exactly these.
const MatchValues kBefore{7, 5, 1, {'Z'}, 2};

} // namespace

class AdvSetMatchCode : public ::testing::TestWithParam<MatchCase> {};

TEST_P(AdvSetMatchCode, AppliesOnlyValuesInRange)
{
    const MatchCase& c = GetParam();
    CAdvFormat format;
    Build(format, 1, 0, 20); // 20 code types: values 0 to 20
    ASSERT_EQ(format.SetMatchCode(7, 5, 1, 'Z', 0, 0, 0, 2), 1);
    EXPECT_EQ(format.SetMatchCode(c.type, c.codeLength, c.matchLength, c.c1, c.c2, c.c3, c.c4, c.position),
              c.result ? 1 : 0);
    // On refusal value_or yields kBefore, so a partly applied refused call fails this check.
    EXPECT_EQ(Match(format), c.result.value_or(kBefore));
    EXPECT_TRUE(AllAtDevice(format));
}

// Accepted cases: match length 2 keeps only 'A' and 'B'; 0x141 keeps its low byte 0x41; type 0x105
// is taken as 5; and 255 gives type 0. Refused cases: a type above 20 or below 0, a code length
// outside 0 to 99, a match length outside 0 to 4, a position outside 0 to 99, and a nonzero
// position with no match.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvSetMatchCode,
    ::testing::Values(MatchCase{0, 12, 2, 'A', 'B', 'C', 0, 3, MatchValues{0, 12, 2, {'A', 'B'}, 3}},
                      MatchCase{20, 99, 4, 1, 2, 3, 0x141, 99, MatchValues{20, 99, 4, {1, 2, 3, 0x41}, 99}},
                      MatchCase{0x105, 0, 0, 0, 0, 0, 0, 0, MatchValues{5, 0, 0, {}, 0}},
                      // 255 is the image's "any code"; no match leaves no characters behind.
                      MatchCase{255, 8, 0, 'A', 0, 0, 0, 0, MatchValues{0, 8, 0, {}, 0}},
                      MatchCase{21, 0, 0, 0, 0, 0, 0, 0, std::nullopt},
                      MatchCase{-2, 0, 0, 0, 0, 0, 0, 0, std::nullopt},
                      MatchCase{0, 100, 0, 0, 0, 0, 0, 0, std::nullopt},
                      MatchCase{0, -1, 0, 0, 0, 0, 0, 0, std::nullopt},
                      MatchCase{0, 0, 5, 1, 2, 3, 4, 1, std::nullopt},
                      MatchCase{0, 0, -1, 0, 0, 0, 0, 0, std::nullopt},
                      MatchCase{0, 0, 1, 'A', 0, 0, 0, 100, std::nullopt},
                      MatchCase{0, 0, 1, 'A', 0, 0, 0, -1, std::nullopt},
                      MatchCase{0, 0, 0, 0, 0, 0, 0, 5, std::nullopt}));

TEST(AdvSetMatchCodeTypes, NoValueBeyondTheChoicesEvenWithALargerCount)
{
    CAdvFormat format;
    Build(format, 1, 0, 100); // the choices hold 38 codes
    // With 100 passed as the count, 39 is still refused and 38 accepted, so the bound comes from
    // the choices.
    EXPECT_EQ(format.SetMatchCode(39, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(format.SetMatchCode(38, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(format.MatchCodeType().GetCurrent(), 38);
}

TEST(AdvSetFieldCount, ZeroToFourOnly)
{
    CAdvFormat format;
    Build(format, 1, 0);
    // Values outside 0 to 4 return 0 and keep the factory count of 0.
    for (int v : {-1, 5, 16}) {
        EXPECT_EQ(format.SetFieldCount(v), 0);
        EXPECT_EQ(format.FieldCount().GetCurrent(), 0);
    }
    EXPECT_EQ(format.SetFieldCount(4), 1);
    EXPECT_EQ(format.FieldCount().GetCurrent(), 4);
    EXPECT_EQ(format.FieldCount().IsChangedFromDevice(), 0);
}

namespace {

struct FieldValues {
    int kind, include, separator, length, terminatorCount;
    Ints terminators;
    bool operator==(const FieldValues&) const = default;
};

// Gathers one field's current values for a single comparison.
FieldValues Values(CAdvField& f)
{
    return {f.Kind().GetCurrent(),   f.Include().GetCurrent(),         f.Separator().GetCurrent(),
            f.Length().GetCurrent(), f.TerminatorCount().GetCurrent(), f.Terminators().GetValueList()};
}

struct FieldCase {
    int extended;
    int f, kind, include, separator, length, terminatorCount, t1, t2;
    std::optional<FieldValues> result;
};

// The factory field values: kind 0, include 0, separator 0, length 1 and no terminators.
const FieldValues kFieldBefore{0, 0, 0, 1, 0, {}};

} // namespace

class AdvSetField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(AdvSetField, AppliesOnlyValuesInRange)
{
    const FieldCase& c = GetParam();
    CAdvFormat format;
    Build(format, 1, c.extended);
    EXPECT_EQ(format.SetField(c.f, c.kind, c.include, c.separator, c.length, c.terminatorCount, c.t1, c.t2),
              c.result ? 1 : 0);
    // Every field is checked, so a call that changes the wrong field fails too.
    for (int f = 0; f < CAdvFormat::kFields; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Values(format.Field(f)), f == c.f && c.result ? *c.result : kFieldBefore);
        EXPECT_EQ(format.Field(f).Terminators().IsChangedFromDevice(), 0);
        EXPECT_EQ(format.Field(f).Kind().IsChangedFromDevice(), 0);
    }
}

// Accepted cases: terminators beyond the count are dropped, so 'x' and 'y' with count 0 give an
// empty list; include 4 is stored as 1; 0x10D keeps 13; and 0x17F keeps 127. Refused cases: kind 4
// even with the flag, kind -1, separator 128, a length outside 0 to 99, a terminator count outside
// 0 to 2, and field numbers outside 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvSetField,
    ::testing::Values(FieldCase{0, 0, 0, 1, ',', 0, 0, 'x', 'y', FieldValues{0, 1, ',', 0, 0, {}}},
                      FieldCase{0, 4, 1, 0, 0, 99, 2, 13, 10, FieldValues{1, 0, 0, 99, 2, {13, 10}}},
                      FieldCase{0, 2, 2, 4, 127, 7, 1, 0x10D, 10, FieldValues{2, 1, 127, 7, 1, {13}}},
                      FieldCase{0, 1, 0, 0, 0x17F, 1, 0, 0, 0, FieldValues{0, 0, 127, 1, 0, {}}},
                      FieldCase{1, 1, 3, 0, '-', 1, 0, 0, 0, FieldValues{3, 0, '-', 1, 0, {}}},
                      // Without the extended-format flag the reader knows no fourth kind.
                      FieldCase{0, 1, 3, 0, '-', 1, 0, 0, 0, std::nullopt},
                      FieldCase{1, 1, 4, 0, 0, 1, 0, 0, 0, std::nullopt},
                      FieldCase{0, 1, -1, 0, 0, 1, 0, 0, 0, std::nullopt},
                      FieldCase{0, 1, 0, 0, 128, 1, 0, 0, 0, std::nullopt},
                      FieldCase{0, 1, 0, 0, 0, 100, 0, 0, 0, std::nullopt},
                      FieldCase{0, 1, 0, 0, 0, -1, 0, 0, 0, std::nullopt},
                      FieldCase{0, 1, 0, 0, 0, 1, 3, 1, 2, std::nullopt},
                      FieldCase{0, 1, 0, 0, 0, 1, -1, 1, 2, std::nullopt},
                      FieldCase{0, 5, 0, 0, 0, 1, 0, 0, 0, std::nullopt},
                      FieldCase{0, -1, 0, 0, 0, 1, 0, 0, 0, std::nullopt}));

TEST(AdvSetFixedField, LengthAndItsFirstCharacters)
{
    CAdvFormat format;
    Build(format, 1, 0);
    // Length 3 keeps only the first three of the six characters.
    EXPECT_EQ(format.SetFixedField(0, 3, 'a', 'b', 'c', 'd', 'e', 'f'), 1);
    // 0x106 keeps its low byte, 6.
    EXPECT_EQ(format.SetFixedField(1, 6, 1, 2, 3, 4, 5, 0x106), 1);
    EXPECT_EQ(format.Fixed(0).Length().GetCurrent(), 3);
    EXPECT_EQ(format.Fixed(0).Chars().GetValueList(), (Ints{'a', 'b', 'c'}));
    EXPECT_EQ(format.Fixed(1).Chars().GetValueList(), (Ints{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(format.Fixed(0).Length().IsChangedFromDevice(), 0);
    EXPECT_EQ(format.Fixed(0).Chars().IsChangedFromDevice(), 0);

    // An index outside 0 and 1, or a length outside 0 to 6, is refused and changes neither fixed
    // field.
    for (const Ints& bad : {Ints{2, 1}, Ints{-1, 1}, Ints{0, 7}, Ints{1, -1}}) {
        EXPECT_EQ(format.SetFixedField(bad[0], bad[1], 9, 9, 9, 9, 9, 9), 0);
    }
    EXPECT_EQ(format.Fixed(0).Chars().GetValueList(), (Ints{'a', 'b', 'c'}));
    EXPECT_EQ(format.Fixed(1).Length().GetCurrent(), 6);

    // Length 0 is accepted and empties the characters.
    EXPECT_EQ(format.SetFixedField(0, 0, 'a', 'b', 'c', 'd', 'e', 'f'), 1);
    EXPECT_TRUE(format.Fixed(0).Chars().GetValueList().empty());
}

namespace {

struct PositionsCase {
    const char* label;
    int count;
    Seven positions;
    Seven enabled;
    Ints order;
};

} // namespace

class AdvOrderFromPositions : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(AdvOrderFromPositions, BuildsTheOrder)
{
    const PositionsCase& c = GetParam();
    // Copies are kept so that the inputs can be compared against the case after the call.
    const Seven positions = c.positions;
    const Seven enabled = c.enabled;
    CAdvFormat format;
    Build(format, 1, 0);
    format.SetOrderFromPositions(c.count, positions, enabled);
    EXPECT_EQ(format.Order().GetValueList(), c.order);
    EXPECT_EQ(format.Order().IsChangedFromDevice(), 0);
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(enabled, c.enabled);
}

// Elements with a position of 1 or more are taken in position order, enabled or not, with the
// lower element first on a tie, until count of them are taken. If fewer than count were taken,
// every enabled element not yet taken is added, even past count. A negative position keeps an
// element out of both steps. For example, PositionsThenEnabled takes 2 and 7 at positions 1 and 2,
// then adds the enabled 1 and 6, giving {2,7,1,6}.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvOrderFromPositions,
    ::testing::Values(
        PositionsCase{"ByPosition", 3, {2, 1, 3, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}, {2, 1, 3}},
        PositionsCase{"TiesLowerFirst", 2, {1, 1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}, {1, 2}},
        PositionsCase{"OnlyCountPositionsTaken", 1, {3, 2, 1, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}, {3}},
        PositionsCase{"EnabledFillAndMayOvershoot", 2, {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}, {1, 2, 3}},
        PositionsCase{"PositionsThenEnabled", 4, {0, 1, 0, 0, 0, 0, 2}, {1, 1, 0, 0, 0, 1, 1}, {2, 7, 1, 6}},
        // Not enough elements for the count: the order ends with those there are.
        PositionsCase{"CountBeyondWhatExists", 7, {0, 3, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {2, 1, 3}},
        PositionsCase{"NegativePositionNeverTaken", 2, {-1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}, {2}},
        PositionsCase{"ZeroCount", 0, {1, 2, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}, {}}),
    [](const ::testing::TestParamInfo<PositionsCase>& info) { return info.param.label; });

namespace {

struct ListCase {
    const char* label;
    int maxCount;
    int count;
    Seven list;
    Seven enabled;
    std::optional<Ints> order; // none: refused, the order stays [1]
};

} // namespace

class AdvOrderFromList : public ::testing::TestWithParam<ListCase> {};

TEST_P(AdvOrderFromList, BuildsOrRefusesTheOrder)
{
    const ListCase& c = GetParam();
    CAdvFormat format;
    // Format 1 with the extended flag; the factory order is [1].
    Build(format, 1, 1);
    EXPECT_EQ(format.SetOrderFromList(c.maxCount, c.count, c.list, c.enabled), c.order ? 1 : 0);
    EXPECT_EQ(format.Order().GetValueList(), c.order.value_or(Ints{1}));
    EXPECT_EQ(format.Order().IsChangedFromDevice(), 0);
}

// CompletedByEnabled: the list {2} for a maximum of 3 gets the enabled 1 and 6 added, giving
// {2,1,6}. A list that repeats 1 is kept exactly as listed, and an empty list gives the enabled
// elements. Refused: a count outside 0 to 7, an entry of 0 within the first count, or an entry
// above 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvOrderFromList,
    ::testing::Values(
        ListCase{"CompletedByEnabled", 3, 1, {2, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 1, 0}, Ints{2, 1, 6}},
        ListCase{"RepeatsStayAsListed", 3, 2, {1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}, Ints{1, 1}},
        ListCase{"FullListStays", 2, 2, {2, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}, Ints{2, 1}},
        ListCase{"EmptyList", 7, 0, {0, 0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 1, 0}, Ints{1, 3, 6}},
        ListCase{"SevenEntries", 7, 7, {7, 6, 5, 4, 3, 2, 1}, {1, 1, 1, 1, 1, 1, 1}, Ints{7, 6, 5, 4, 3, 2, 1}},
        ListCase{"CountBeyondTheList", 9, 8, {1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1}, std::nullopt},
        ListCase{"NegativeCount", 3, -1, {1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, std::nullopt},
        ListCase{"EntryNamesNoElement", 3, 2, {1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, std::nullopt},
        ListCase{"EntryBeyondSeven", 3, 1, {9, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.label; });

TEST(AdvSetters, NotifyWithoutADocumentIsHarmless)
{
    CAdvFormat format;
    Build(format, 1, 0);
    // The added trailing argument 1 runs with no document set up, and the calls still return 1.
    EXPECT_EQ(format.SetFieldCount(2, 1), 1);
    EXPECT_EQ(format.SetField(0, 1, 0, 0, 9, 0, 0, 0, 1), 1);
    const Seven none{};
    format.SetOrderFromPositions(1, Seven{1, 0, 0, 0, 0, 0, 0}, none, 1);
    // Element 1 at position 1 with count 1 gives [1].
    EXPECT_EQ(format.Order().GetValueList(), Ints{1});
}
