/*
 * Checks a settings item that writes name and value rows into a two-column list: Show remembers a
 * list and empties it, AddRow and SetRowState then act on that list, AddRowTo writes into a list
 * it is given, and with no list every call does nothing.
 */
#include "model/items/SettingsItem.h"
#include "tests/support/FakeListRows.h"
#include "ui/DialogResult.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsItem, WithoutListEverythingIsANoOp)
{
    CSettingsItem item;
    item.AddRow(0, "Name", "Value");
    item.SetRowState(0, 2);
    item.Mark(nullptr, 1);
    EXPECT_EQ(item.GetList(), nullptr);
    // Edit returns cancel both with a null list here and with a shown list in the next test.
    EXPECT_EQ(item.Edit(nullptr), ui::IDCANCEL);
}

TEST(SettingsItem, ShowRemembersTheListAndEmptiesIt)
{
    test::FakeListRows list({"Parameter", "Value"});
    list.InsertRow(0, "old");
    CSettingsItem item;
    item.Show(&list);
    EXPECT_EQ(item.GetList(), &list);
    EXPECT_EQ(list.Count(), 0);
    item.AddRow(0, "Baud Rate", "9600");
    item.AddRow(1, "Parity", "None");
    item.SetRowState(1, ui::RowChanged);
    EXPECT_EQ(list.RowText(0), "Baud Rate|9600");
    EXPECT_EQ(list.RowText(1), "Parity|None");
    EXPECT_EQ(list.RowState(0), ui::RowUnchanged);
    EXPECT_EQ(list.RowState(1), ui::RowChanged);
    EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
}

// A row number past the end lands at the end, and its value goes with it.
TEST(SettingsItem, ARowPastTheEndKeepsItsValue)
{
    test::FakeListRows list({"Parameter", "Value"});
    CSettingsItem item;
    item.Show(&list);
    item.AddRow(0, "Family", "Code 39 Family");
    item.AddRow(3, "Late", "kept"); // no rows 1 and 2: the list puts it at 1, its value with it
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.RowText(1), "Late|kept");
}

TEST(SettingsItem, AddRowToUsesTheGivenList)
{
    test::FakeListRows shown({"Parameter", "Value"});
    test::FakeListRows other({"Parameter", "Value"});
    CSettingsItem item;
    item.Show(&shown);
    item.AddRowTo(0, "Name", "Value", &other);
    // A null target drops the row rather than falling back to the shown list, so shown stays
    // empty.
    item.AddRowTo(0, "Ignored", "", nullptr);
    EXPECT_EQ(shown.Count(), 0);
    EXPECT_EQ(other.RowText(0), "Name|Value");
}

} // namespace
