/*
 * Exercises CPairParamItem, an item whose values are pairs of character codes, one pair per
 * labelled row. Each test builds the same three-row item through MakeCustomIds. It then reads the
 * pairs back with the two-call GetPairs pattern in Pairs, or rewrites one pair through SetPair. It
 * checks the packed value list, the text forms, the commands sent, file text and the list-view
 * exchange. Pairs set by InitValues count as defaults, so only later changes reach a command.
 */
#include "model/items/PairParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

using itemtest::CommandOf;
using itemtest::Current;
using itemtest::XmlOf;

namespace {

// Control id shared by the item and by the fake list view in ListViewRowsCarryThePairs, so that
// Transfer finds a control under it.
constexpr int kPairs = 1450;
using Ints = std::vector<int>;

// A custom code identifier of three symbologies: one pair per row, code EH + letter.
void MakeCustomIds(CPairParamItem& item, int rows = 3)
{
    item.SetXmlKey("CustomCodeIdentifier");
    item.SetControlId(kPairs);
    const char* labels[] = {"EAN 8", "EAN 13", "UPC A"};
    const char* codes[] = {"EHA", "EHB", "EHC"};
    for (int i = 0; i < rows; ++i)
        item.AddChoice(labels[i], codes[i]);
    // Six values make three (first, second) pairs in row order: row 0 gets 'A','B', row 1 'C','D',
    // row 2 'E','F'.
    const int pairs[] = {'A', 'B', 'C', 'D', 'E', 'F'};
    item.InitValues(rows, pairs);
}

// The first call with a null buffer only reports the pair count; the buffer is then sized at two
// ints per pair and filled by the second call.
Ints Pairs(const CPairParamItem& item)
{
    int count = 0;
    item.GetPairs(&count, nullptr);
    Ints out(2 * count);
    item.GetPairs(&count, out.data());
    return out;
}

// Reads the whole list, changes one pair and writes every pair back, so the other rows keep their
// values; index must be below the pair count.
void SetPair(CPairParamItem& item, int index, int first, int second)
{
    Ints pairs = Pairs(item);
    pairs[2 * index] = first;
    pairs[2 * index + 1] = second;
    item.SetValues(0, static_cast<int>(pairs.size() / 2), pairs.data());
}

} // namespace

TEST(PairItem, ElementsHoldSecondAboveFirst)
{
    CPairParamItem item;
    MakeCustomIds(item);
    EXPECT_EQ(item.GetControlKind(), ControlKind::PairList);
    // Each element packs the second character above the first: 'B' is 0x42 and 'A' is 0x41, so row
    // 0 becomes 0x4241.
    EXPECT_EQ(item.GetValueList(), (Ints{0x4241, 0x4443, 0x4645}));
    EXPECT_EQ(Pairs(item), (Ints{'A', 'B', 'C', 'D', 'E', 'F'}));
    std::string text;
    item.FormatPairs(text, 1);
    EXPECT_EQ(text, "C - D");
    // Index 3 is past the last row, so the text comes back empty.
    item.FormatPairs(text, 3);
    EXPECT_EQ(text, "");
    EXPECT_EQ(Current(item), "[A,B][C,D][E,F]");
}

TEST(PairItem, OnlyPairsThatDifferFromTheirDefaultsAreSent)
{
    CPairParamItem item;
    MakeCustomIds(item);
    EXPECT_EQ(CommandOf(item, 0), "");
    // '1' and '2' go out as two hex digits each after the row's code, 0x31 and 0x32, giving
    // EHC3132; rows 0 and 1 stay at their defaults and send nothing, whichever second argument is
    // passed.
    SetPair(item, 2, '1', '2');
    EXPECT_EQ(CommandOf(item, 0), "EHC3132");
    EXPECT_EQ(CommandOf(item, 1), "EHC3132");
}

TEST(PairItem, MappedCharactersGoOutMapped)
{
    CPairParamItem item;
    MakeCustomIds(item);
    item.AddValueMapping(128, 255);
    item.AddValueMapping(129, 254);
    item.SetMappingEnabled(1);
    SetPair(item, 0, 128, 129);
    // With mapping enabled, 128 and 129 become 255 and 254 and are sent as FF and FE.
    EXPECT_EQ(CommandOf(item), "EHAFFFE");
    EXPECT_EQ(Current(item), "[Disabled,Code Length][C,D][E,F]");
}

TEST(PairItem, RowsWithoutACodeAreNeverSent)
{
    CPairParamItem item;
    MakeCustomIds(item);
    // Row 2 loses its code, so its changed pair is dropped and only row 1 ('u' 0x75, 'v' 0x76) is
    // sent.
    item.SetCodes({"EHA", "EHB"});
    SetPair(item, 2, 'x', 'y');
    SetPair(item, 1, 'u', 'v');
    EXPECT_EQ(CommandOf(item), "EHB7576");
}

TEST(PairItem, PairTextInFiles)
{
    CPairParamItem item;
    MakeCustomIds(item);
    item.SetFromText("[65,66][67,68]");
    EXPECT_EQ(Pairs(item), (Ints{65, 66, 67, 68}));
    // Text from a file counts as the device's value as well, so the item is not marked as changed.
    EXPECT_EQ(item.IsChangedFromDevice(), 0);
    EXPECT_EQ(XmlOf(item), "<CustomCodeIdentifier>\n[65,66][67,68]</CustomCodeIdentifier>\n");
}

namespace {
struct PairFileCase {
    const char* text;
    Ints pairs; // empty = unchanged
};
} // namespace

class PairItemFile : public ::testing::TestWithParam<PairFileCase> {};

TEST_P(PairItemFile, ClampedToTheRowsAndCharacterCodes)
{
    const PairFileCase& c = GetParam();
    CPairParamItem item;
    MakeCustomIds(item);
    item.SetFromText(c.text);
    EXPECT_EQ(Pairs(item), c.pairs.empty() ? (Ints{'A', 'B', 'C', 'D', 'E', 'F'}) : c.pairs);
}

// Five pairs are cut to the three rows; "[ 49 ,50]" sets a single pair and the list shrinks to it;
// an incomplete pair, a value above 255 or a negative one leaves all three default pairs.
INSTANTIATE_TEST_SUITE_P(Texts, PairItemFile,
                         ::testing::Values(PairFileCase{"[1,2][3,4][5,6][7,8][9,10]", {1, 2, 3, 4, 5, 6}},
                                           PairFileCase{"[ 49 ,50]", {49, 50}},
                                           PairFileCase{"[49]", {}},
                                           PairFileCase{"[300,1]", {}},
                                           PairFileCase{"[1,-1]", {}}));

TEST(PairItem, ListViewRowsCarryThePairs)
{
    test::FakeControls dialog;
    dialog.Add(kPairs, ui::ControlKind::ListView);
    test::FakeListRows* rows = dialog.ListView(kPairs);
    rows->InsertColumn(0, "Code", 80);
    rows->InsertColumn(1, "First", 40);
    rows->InsertColumn(2, "Second", 40);

    CPairParamItem item;
    MakeCustomIds(item);
    SetPair(item, 1, 13, 255);
    // Load fills one row per label with the code label and the text of each character, 13 shown as
    // CR and 255 as Disabled; the row's item data packs the pair as 0xFF0D.
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    ASSERT_EQ(rows->Count(), 3);
    EXPECT_EQ(rows->RowText(1), "EAN 13|CR|Disabled");
    EXPECT_EQ(rows->GetItemData(1), 0xFF0D);

    // 0x3231 unpacks to '1' from the low byte and '2' from the high byte for row 2 on the next
    // store.
    rows->SetItemData(2, 0x3231);
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(Pairs(item), (Ints{'A', 'B', 13, 255, '1', '2'}));

    rows->InsertRow(3, "extra"); // more rows than labelled rows are not taken
    rows->SetItemData(3, 0x4141);
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetValueList().size(), 3u);

    // An empty list view stores an empty value list.
    rows->DeleteAll();
    item.Transfer(dialog, 1, 0);
    EXPECT_TRUE(item.GetValueList().empty());
}

TEST(PairItem, DialogWithoutTheListView)
{
    test::FakeControls dialog;
    CPairParamItem item;
    MakeCustomIds(item);
    // Without the list view both directions return 1 and the three pairs stay.
    EXPECT_EQ(item.Transfer(dialog, 1, 1), 1);
    EXPECT_EQ(item.GetValueList().size(), 3u);
}
