/*
 * Tests CMultiSelParamItem, which keeps one 0/1 flag per labelled choice, each choice with its own
 * command. The command joins the codes of the set flags in row order, and the file form lists the
 * labels of the set flags. A multi-select list box shows and stores the flags row by row.
 */
#include "model/items/MultiSelParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

using itemtest::CommandOf;
using itemtest::Current;
using itemtest::XmlOf;

namespace {

constexpr int kList = 1620;
using Ints = std::vector<int>;

void MakeCodeTypes(CMultiSelParamItem& item)
{
    item.SetXmlKey("MatchCodeType");
    item.SetControl(ControlKind::ListBox, kList);
    const char* labels[] = {"Any", "EAN 8", "EAN 13", "UPC A", "Code 39"};
    const char* codes[] = {"HB0", "HBA", "HBB", "HBC", "HBV"};
    for (int i = 0; i < 5; ++i)
        item.AddChoice(labels[i], codes[i]);
    // InitValue(0) sets flag 0 alone, so the initial flags are 1, 0, 0, 0, 0, and these serve as
    // the default.
    item.InitValue(0);
}

// Clears every row, then selects the rows given.
void Select(test::FakeControls& dialog, const Ints& rows)
{
    for (int row = 0; row < dialog.GetCount(kList); ++row)
        dialog.SetSel(kList, row, false);
    for (int row : rows)
        dialog.SetSel(kList, row, true);
}

} // namespace

TEST(MultiSelItem, OneFlagPerLabel)
{
    CMultiSelParamItem item;
    MakeCodeTypes(item);
    EXPECT_EQ(item.GetValueList(), (Ints{1, 0, 0, 0, 0}));
    // SetValue sets one flag and clears the rest. An index with no label, such as 9, clears them
    // all, leaving no first selected row and no command.
    item.SetValue(3, 0);
    EXPECT_EQ(item.GetValueList(), (Ints{0, 0, 0, 1, 0}));
    EXPECT_EQ(item.GetFirstSelected(), 3);
    EXPECT_EQ(Current(item), "[UPC A]");
    // The flags differ from the initial ones, so even a changes-only command carries HBC.
    EXPECT_EQ(CommandOf(item, 1), "HBC");
    item.SetValue(9, 0);
    EXPECT_EQ(item.GetFirstSelected(), -1);
    EXPECT_EQ(CommandOf(item), "");
}

TEST(MultiSelItem, CommandPerSetFlagInRowOrder)
{
    CMultiSelParamItem item;
    MakeCodeTypes(item);
    EXPECT_EQ(CommandOf(item, 1), "");
    EXPECT_EQ(CommandOf(item, 0), "HB0");
    const Ints flags{0, 1, 0, 1, 1};
    item.SetValues(0, 5, flags.data());
    // Flags 1, 3 and 4 give HBA, HBC and HBV, in that order.
    EXPECT_EQ(CommandOf(item), "HBAHBCHBV");
}

TEST(MultiSelItem, FileTokensSetTheFlagsOfTheirLabels)
{
    CMultiSelParamItem item;
    MakeCodeTypes(item);
    // Unknown labels are ignored.
    item.SetFromText("[EAN 13][Nothing][Code 39]");
    EXPECT_EQ(item.GetValueList(), (Ints{0, 0, 1, 0, 1}));
    EXPECT_EQ(XmlOf(item), "<MatchCodeType>\n[EAN 13][Code 39]</MatchCodeType>\n");
}

TEST(MultiSelItem, ListBoxLoadAndStore)
{
    test::FakeControls dialog;
    dialog.Add(kList, ui::ControlKind::ListBox, {}, ui::style::MultiSel);
    CMultiSelParamItem item;
    MakeCodeTypes(item);
    item.SetValue(2, 0);
    item.Transfer(dialog, 0, 0);
    ASSERT_EQ(dialog.GetCount(kList), 5);
    EXPECT_TRUE(dialog.GetSel(kList, 2));
    EXPECT_FALSE(dialog.GetSel(kList, 0));
    Select(dialog, {1, 4});
    // Storing reads the selection state of every row and replaces all the flags.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item.GetValueList(), (Ints{0, 1, 0, 0, 1}));
}

TEST(MultiSelItem, OnlyNewSelectionActsAsASingleChoice)
{
    test::FakeControls dialog;
    dialog.Add(kList, ui::ControlKind::ListBox, {}, ui::style::MultiSel);
    CMultiSelParamItem item;
    MakeCodeTypes(item);
    item.SetValue(2, 0);
    item.Transfer(dialog, 0, 0);

    dialog.UserSetSel(kList, 4, true); // rows 2 and 4 selected now; 4 is new
    // With arguments 0 and 1, the newly selected row replaces the old one, row 2 is deselected in
    // the control too, and an empty selection restores the last choice. With 1 and 0, an empty
    // selection clears all the flags.
    item.TransferSelection(dialog, 0, 1);
    EXPECT_EQ(item.GetValueList(), (Ints{0, 0, 0, 0, 1}));
    EXPECT_FALSE(dialog.GetSel(kList, 2));
    EXPECT_TRUE(dialog.GetSel(kList, 4));

    dialog.UserSetSel(kList, 4, false); // nothing selected: the last choice stays
    item.TransferSelection(dialog, 0, 1);
    EXPECT_EQ(item.GetValueList(), (Ints{0, 0, 0, 0, 1}));
    EXPECT_TRUE(dialog.GetSel(kList, 4));

    Select(dialog, {});
    item.TransferSelection(dialog, 1, 0); // an empty choice allowed
    EXPECT_EQ(item.GetValueList(), (Ints{0, 0, 0, 0, 0}));
}

TEST(MultiSelItem, CopyFromTakesListsAndRowData)
{
    CMultiSelParamItem source;
    MakeCodeTypes(source);
    // RowData is a writable list kept beside the flags; CopyFrom copies it and Clear empties it
    // along with them.
    source.RowData() = {5, 6, 7, 8, 9};
    source.SetValue(1, 0);
    CMultiSelParamItem copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetValueList(), source.GetValueList());
    EXPECT_EQ(copy.GetDefaultList(), source.GetDefaultList());
    EXPECT_EQ(copy.RowData(), source.RowData());
    EXPECT_EQ(copy.GetLabels(), source.GetLabels());
    copy.Clear();
    EXPECT_TRUE(copy.RowData().empty());
}
