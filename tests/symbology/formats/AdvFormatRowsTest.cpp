/*
 * Checks the rows CAdvFormat writes into a settings item and the marks it sets on them.
 * FillSummary adds named rows and MarkChangedRows sets a state per row, both for the field number
 * held in the item's sub-index. That number is -1 for the format page, 1 to 5 for a field, and 6
 * or 7 for the fixed fields; any other number adds nothing. As the expectations show, mode 1 marks
 * with 1 the rows whose value differs from the device's, and mode 2 marks with 2 the rows that
 * differ from the factory value.
 */
#include "model/items/SettingsItem.h"
#include "symbology/formats/AdvFormat.h"
#include "tests/support/FakeListRows.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using advtest::Build;
using advtest::RowRecorder;
using advtest::SetList;
using Row = RowRecorder::Row;
using Rows = std::vector<Row>;
using States = std::vector<std::pair<int, int>>;

TEST(AdvFormatRows, FormatPageAtFactoryValues)
{
    CAdvFormat format;
    Build(format, 1, 0);
    RowRecorder rec;
    format.FillSummary(rec.Field(-1));
    // At factory values the match string row reads No Match with empty characters. Rows 7 and 9
    // come with an empty name and an empty value.
    EXPECT_EQ(rec.rows, (Rows{{1, "Match Code Type", "Any Code Type"},
                              {2, "Match Code Length", "0"},
                              {3, "Match String Length", "No Match"},
                              {4, "Match Characters", ""},
                              {5, "Position of First Character", "0"},
                              {6, "Number of fields to transmit", "Transmit 1 field"},
                              {7, "", ""},
                              {8, "Field Order Transmission", "[Field 1]"},
                              {9, "", ""},
                              {10, "Standard Formatting", "Do not apply standard formatting"}}));
}

TEST(AdvFormatRows, FormatPageMarks)
{
    CAdvFormat format;
    Build(format, 1, 0);
    // SetValue with 0 changes only the current value, so rows 3 and 4 differ from both the device
    // value and the factory value.
    format.MatchLength().SetValue(1, 0);
    SetList(format.MatchChars(), {'A'});
    SetList(format.Order(), {1});
    format.StandardFormatting().SetValue(1, 0);
    format.StandardFormatting().LoadValue(1); // the device has it too
    // Mode 1 leaves row 10 unmarked because the device already holds 1; mode 2 marks it because 1
    // is not the factory value. Row 8 stays unmarked in both modes, since [1] is the factory
    // order.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        RowRecorder rec;
        format.MarkChangedRows(rec.Field(-1), mode);
        const int changed = mode;
        const int standard = mode == 2 ? 2 : 0;
        EXPECT_EQ(rec.states, (States{{1, 0}, {2, 0}, {3, changed}, {4, changed}, {5, 0}, {6, 0}, {7, 0},
                                      {8, 0}, {9, 0}, {10, standard}}));
    }
}

namespace {

struct FieldRowsCase {
    const char* label;
    // The changes applied to field 2 before its rows are taken.
    std::function<void(CAdvField&)> set;
    Rows rows;
    States marks; // mode 2
};

void Terminate(CAdvField& f)
{
    // Sets a terminator count of 2 holding 13 and 10, which the terminator row shows as [CR][LF].
    f.TerminatorCount().SetValue(2, 0);
    SetList(f.Terminators(), {13, 10});
}

} // namespace

class AdvFieldRows : public ::testing::TestWithParam<FieldRowsCase> {};

TEST_P(AdvFieldRows, RowsAndMarksByKind)
{
    CAdvFormat format;
    // Format 2 is built with the extended flag, so kind 3 is accepted.
    Build(format, 2, 1);
    // Field(1) is field 2, the same field that rec.Field(2) asks for below.
    GetParam().set(format.Field(1));
    RowRecorder rec;
    format.FillSummary(rec.Field(2));
    format.MarkChangedRows(rec.Field(2), 2);
    EXPECT_EQ(rec.rows, GetParam().rows);
    EXPECT_EQ(rec.states, GetParam().marks);
}

// Kind 0 is the factory kind, so its row 0 stays unmarked. Rows that do not apply to a kind come
// out blank and unmarked even when their value was set, as with the separator of the length and
// last fields. Kind 3 shows its match character in row 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdvFieldRows,
    ::testing::Values(
        FieldRowsCase{"Separator",
                      [](CAdvField& f) {
                          f.Separator().SetValue(',', 0);
                          f.Include().SetValue(1, 0);
                          Terminate(f);
                      },
                      {{0, "Define Field 2", "Field Separator"},
                       {1, "Field 2 Separator Character", ","},
                       {2, "Field 2 Include - Discard Seprator", "Include Separator"},
                       {3, "Field 2 Terminator Characters", "[CR][LF]"}},
                      {{0, 0}, {1, 2}, {2, 2}, {3, 2}}},
        FieldRowsCase{"Length",
                      [](CAdvField& f) {
                          f.Kind().SetValue(1, 0);
                          f.Length().SetValue(5, 0);
                          f.Separator().SetValue(',', 0);
                      },
                      {{0, "Define Field 2", "Field Length"},
                       {1, "", ""},
                       {2, "Field 2 Length", "5"},
                       {3, "Field 2 Terminator Characters", ""}},
                      {{0, 2}, {1, 0}, {2, 2}, {3, 0}}},
        FieldRowsCase{"Last",
                      [](CAdvField& f) {
                          f.Kind().SetValue(2, 0);
                          f.Separator().SetValue(',', 0);
                      },
                      {{0, "Define Field 2", "Last Field"},
                       {1, "", ""},
                       {2, "", ""},
                       {3, "Field 2 Terminator Characters", ""}},
                      {{0, 2}, {1, 0}, {2, 0}, {3, 0}}},
        // The match character shows in the separator's row; the terminators keep row 3.
        FieldRowsCase{"MatchCharacter",
                      [](CAdvField& f) {
                          f.Kind().SetValue(3, 0);
                          f.Separator().SetValue('-', 0);
                          Terminate(f);
                      },
                      {{0, "Define Field 2", "Match Charcter"},
                       {1, "Field 2 Separator Character", "-"},
                       {2, "", ""},
                       {3, "Field 2 Terminator Characters", "[CR][LF]"}},
                      {{0, 2}, {1, 2}, {2, 0}, {3, 2}}}),
    [](const ::testing::TestParamInfo<FieldRowsCase>& info) { return info.param.label; });

TEST(AdvFormatRows, FixedFieldRowsAndMarks)
{
    CAdvFormat format;
    Build(format, 1, 0);
    // Fixed field 1 is the second fixed field. Length 2 keeps only its first two characters.
    ASSERT_EQ(format.SetFixedField(1, 2, '#', '$', 0, 0, 0, 0), 1);
    RowRecorder rec;
    format.FillSummary(rec.Field(7));
    EXPECT_EQ(rec.rows, (Rows{{0, "Second Additional Fixed Field", "2 Character Second Fixed Field"},
                              {1, "Second Fixed Filed Characters", "[#][$]"}}));
    // Read from the reader: no change against the device, but not the default.
    format.MarkChangedRows(rec.Field(7), 1);
    // Mode 2 marks both rows because they differ from the factory values. The untouched first
    // fixed field, number 6, stays unmarked.
    format.MarkChangedRows(rec.Field(7), 2);
    format.MarkChangedRows(rec.Field(6), 2);
    EXPECT_EQ(rec.states, (States{{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 0}, {1, 0}}));
}

TEST(AdvFormatRows, UnknownFieldNumbersAddNothing)
{
    CAdvFormat format;
    Build(format, 1, 0);
    RowRecorder rec;
    // These numbers fall outside -1, the fields 1 to 5 and the fixed fields 6 and 7.
    for (int field : {-2, 0, 8, 100}) {
        format.FillSummary(rec.Field(field));
        format.MarkChangedRows(rec.Field(field), 1);
    }
    EXPECT_TRUE(rec.rows.empty());
    EXPECT_TRUE(rec.states.empty());
}

TEST(AdvFormatRows, IntoASettingsItemByItsSubIndex)
{
    CAdvFormat format;
    Build(format, 1, 0);
    format.Field(0).Kind().SetValue(1, 0);
    format.Field(0).Length().SetValue(12, 0);
    test::FakeListRows list({"Parameter", "Value"});
    CSettingsItem item;
    item.Show(&list);
    // m_subIndex picks field 1, and the rows reach the list the item shows.
    item.m_index = 1;
    item.m_subIndex = 1;
    format.FillSummary(item);
    format.MarkChangedRows(item, 1);
    // A row's columns come out joined with a bar. Rows 1 and 3 stay unmarked because a length
    // field has no separator row and no terminators were set.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.RowText(0), "Define Field 1|Field Length");
    EXPECT_EQ(list.RowText(2), "Field 1 Length|12");
    EXPECT_EQ(list.RowState(0), 1);
    EXPECT_EQ(list.RowState(1), 0);
    EXPECT_EQ(list.RowState(2), 1);
    EXPECT_EQ(list.RowState(3), 0);
}
