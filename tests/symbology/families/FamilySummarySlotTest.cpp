/*
 * Checks the rows a code selection slot writes into a settings summary list and how it marks them.
 * FillSummary writes Parameter|Value rows into the list a CSettingsItem shows. The parameterized
 * test compares those rows for several families, some after the case's change function alters the
 * current family. The SlotRows fixture fills the list and sets every row state to 7, and the tests
 * then expect MarkChangedRows with mode 1 or 2 to rewrite each state.
 */
#include "model/items/SettingsItem.h"
#include "symbology/families/Code128Family.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "tests/support/FakeListRows.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/symbology/families/FamilyTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Collects each row's text in list order, in the joined Parameter|Value form the cases expect.
std::vector<std::string> Rows(const test::FakeListRows& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i)
        rows.push_back(list.RowText(i));
    return rows;
}

std::vector<int> States(const test::FakeListRows& list)
{
    std::vector<int> states;
    for (int i = 0; i < list.Count(); ++i)
        states.push_back(list.RowState(i));
    return states;
}

struct SSummaryCase {
    const char* label;
    int type;
    int release;
    int code;
    // Applied to the current family after building and before the summary is filled; Defaults
    // leaves it unchanged.
    std::function<void(CCodeFamily&)> change;
    std::vector<std::string> rows;
};

void Defaults(CCodeFamily&)
{
}

// Rows a family lacks still appear as a lone |. Code 93 gives its family row followed by five such
// placeholder rows.
const SSummaryCase kSummaryCases[] = {
    {"Code39", 2, 204, 3, Defaults,
     {"Family|Code 39 Family", "Code 39 Family Code|[Standard Code 39]", "|",
      "Code 39 Check Digit table|[No check digit control]", "Code 39 Min Code Length|1",
      "Code 39 Max Code Length|99"}},
    {"Code25Cip", 2, 204, 1, [](CCodeFamily& f) { f.Members().SetValue(0, 0); },
     {"Family|Code 2/5 Family", "Code 25 Family Code|[Code CIP/HR]", "|"}},
    {"Code93", 2, 204, 6, Defaults, {"Family|Code 93 Family", "|", "|", "|", "|", "|"}},
    {"Msi", 2, 204, 7, Defaults,
     {"Family|MSI Family", "|", "Code MSI Check Digit Selections|[No check digit selection]", "|", "|", "|"}},
    {"Rss", 11, 310, 18, Defaults, {"Family|Code RSS Family", "Code RSS Family Code*|[Code RSS Expanded Linear and Stacked]"}},
    {"Pharmacode", 8, 210, 17, Defaults,
     {"Family|PHARMACODE Family", "|", "PHARMACODE|[Code TX Direction Normal]", "|", "Pharmacode Min Code Length|2",
      "Pharmacode Max Code Length|16", "Overflow Ratio|6"}},
    {"Code128WithLengths", 2, 204, 5, Defaults,
     {"Family|Code 128 Family", "Code 128 Family Code *|[Code 128 Standard]", "Family Option|[Disable GS Before Code]",
      "Code 128 Min Code Length|1", "Code 128 Max Code Length|99"}},
    {"Code128GsRows", 1, 600, 5, Defaults,
     {"Family|Code 128 Family", "Code 128 Family Code|[Code 128 Standard]", "Family Option|[Disable GS Before Code]",
      "|", "|", "|", "GS Substitution|Standard EAN128", "EAN128 GS Substitution Character|NUL"}},
    {"EanUpc", 2, 204, 2, Defaults,
     {"Family|EAN/UPC Family", "EAN/UPC Family Members|[EAN/UPC without ADD-ON]",
      "Code EAN/UPC Conversion Options|[Disable both ISBN and ISSN Conversion]",
      "EAN/UPC Check Digit TX Selections|[EAN 8 - TX Check][EAN 13 - TX Check][UPC E - TX Check][UPC A - TX Check]"}},
};

class FamilySummary : public ::testing::TestWithParam<SSummaryCase> {};

TEST_P(FamilySummary, Rows)
{
    const SSummaryCase& c = GetParam();
    test::MessageBoxRecorder boxes;
    CCodeSelectionSlot slot;
    familytest::Build(slot, c.type, c.release, 0, c.code);
    c.change(*slot.GetCurrentFamily());
    test::FakeListRows list({"Parameter", "Value"});
    CSettingsItem item;
    item.Show(&list);
    // A stray row is inserted before filling, so matching the expected rows shows that FillSummary
    // replaces what was there.
    list.InsertRow(0, "left over");
    slot.FillSummary(item);
    EXPECT_EQ(Rows(list), c.rows);
    EXPECT_EQ(boxes.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByFamily, FamilySummary, ::testing::ValuesIn(kSummaryCases),
                         [](const auto& info) { return std::string(info.param.label); });

class SlotRows : public ::testing::Test {
protected:
    // States are forced to 7 after filling, so any state other than 7 afterwards shows that
    // MarkChangedRows rewrote that row.
    void Show(CCodeSelectionSlot& slot)
    {
        item.Show(&list);
        slot.FillSummary(item);
        for (int row = 0; row < list.Count(); ++row)
            list.SetRowState(row, 7);
    }

    test::MessageBoxRecorder boxes;
    test::FakeListRows list{"Parameter", "Value"};
    CSettingsItem item;
};

TEST_F(SlotRows, MarksTheChoiceAndTheChangedParameters)
{
    CCodeSelectionSlot slot;
    familytest::Build(slot, 2, 204, 0, 3);
    CCodeFamily& family = *slot.GetCurrentFamily();
    const int flags[] = {1, 1, 0, 0};
    family.Members().SetValues(0, 4, flags);
    family.MaxLength().LoadValue(50); // the device's own value: not at default, not changed
    Show(slot);
    // In mode 1 only the members row, changed through SetValues, gets 1. In mode 2 the max-length
    // row, which holds the device value 50, is marked as well.
    slot.MarkChangedRows(item, 1);
    EXPECT_EQ(States(list), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    slot.MarkChangedRows(item, 2);
    EXPECT_EQ(States(list), (std::vector<int>{0, 2, 0, 0, 0, 2}));
}

TEST_F(SlotRows, FamilyWithoutParametersClearsRowsOneToFive)
{
    CCodeSelectionSlot slot;
    familytest::Build(slot, 2, 204, 0, 3);
    // Code 93 (code 6) has no parameters, so rows 1 to 5 are placeholders and only the family row
    // is ever marked.
    slot.SelectFamilyByCode(6);
    Show(slot);
    slot.MarkChangedRows(item, 2);
    EXPECT_EQ(States(list), (std::vector<int>{2, 0, 0, 0, 0, 0}));
    slot.MarkChangedRows(item, 1);
    EXPECT_EQ(States(list), (std::vector<int>{1, 0, 0, 0, 0, 0}));
}

TEST_F(SlotRows, Code128MarksItsGsRows)
{
    CCodeSelectionSlot slot;
    familytest::Build(slot, 1, 600, 0, 5);
    // Reader type 1, release 600 adds the GS rows, as in Code128GsRows. Setting the character to
    // 29 makes row 7 read GS, and in mode 2 row 7 is the only row marked.
    dynamic_cast<CCode128Family&>(*slot.GetCurrentFamily()).GsCharacter().SetValue(29, 0);
    Show(slot);
    EXPECT_EQ(list.RowText(7), "EAN128 GS Substitution Character|GS");
    slot.MarkChangedRows(item, 2);
    EXPECT_EQ(States(list), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 2}));
}

} // namespace
