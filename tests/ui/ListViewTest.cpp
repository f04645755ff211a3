/*
 * Covers three things: the list view's row colours by state and highlight mode, its row and cell
 * editing, and one tree-navigation script run against both the Qt tree view and a fake tree. The
 * first test pins the ColorRef packing that every other colour constant here relies on. The
 * settings fixture gives each of its three rows a state equal to its index and sets up two
 * highlight colour sets. The typed suite drives both tree kinds only through ui::ITreeNodes, so
 * the fake and the real view must agree on insertion order, parent and sibling links, and
 * depth-first search.
 */
#include "tests/support/FakeTreeNodes.h"
#include "ui/qt/ListView.h"
#include "ui/qt/TreeView.h"

#include <gtest/gtest.h>

namespace {

using ui::qt::ColorRef;
using ui::qt::FromColorRef;

// These follow the packing pinned below, with red in the low byte and blue in the high byte:
// 0xFF0000 is blue and 0x0000FF is red.
constexpr ColorRef Blue = 0xFF0000;
constexpr ColorRef Black = 0x000000;
constexpr ColorRef White = 0xFFFFFF;
constexpr ColorRef Red = 0x0000FF;
constexpr ColorRef Yellow = 0x00FFFF;
constexpr ColorRef Green = 0x00FF00;
constexpr ColorRef Grey = 0xC0C0C0;

TEST(ColorRef, IsBlueGreenRed)
{
    // 0x563412 unpacks to red 0x12, green 0x34 and blue 0x56, and ToColorRef packs the same colour
    // back to the same value.
    EXPECT_EQ(QColor(0x12, 0x34, 0x56), FromColorRef(0x563412));
    EXPECT_EQ(0x563412u, ui::qt::ToColorRef(QColor(0x12, 0x34, 0x56)));
}

class SettingsList : public ::testing::Test {
protected:
    // Plain colours are given as name text, value text and background, as the Paint cases below
    // read them. Highlight set 1 is red text on yellow and set 2 is green text on grey.
    SettingsList()
    {
        list.InsertColumn(0, "Parameter", 150);
        list.InsertColumn(1, "Value", 100);
        list.SetPlainColours(Blue, Black, White);
        list.SetHighlightColours(1, Red, Yellow);
        list.SetHighlightColours(2, Green, Grey);
        const char* names[] = {"Baud Rate", "Parity", "Data Bits"};
        for (int row = 0; row < 3; ++row) {
            list.InsertRow(row, names[row]);
            list.SetText(row, 1, "x");
            list.SetRowState(row, row); // states 0, 1, 2
        }
    }
    ui::qt::ListView list;
};

// Expected colours for the name column, the value column and the row background, for one highlight
// mode and one row.
struct Paint {
    int mode;
    int row;
    ColorRef name, value, back;
};

TEST_F(SettingsList, RowsColouredByStateInTheHighlightMode)
{
    // Mode 0 paints every row plain. In mode n, a row with a nonzero state takes set n's text
    // colour in both columns and set n's background; a row with state 0 stays plain. For example,
    // mode 2 with row 1 (state 1) gives green on grey, not set 1's colours.
    const Paint cases[] = {
        {0, 0, Blue, Black, White},  {0, 1, Blue, Black, White},  {0, 2, Blue, Black, White},
        {1, 0, Blue, Black, White},  {1, 1, Red, Red, Yellow},     {1, 2, Red, Red, Yellow},
        {2, 0, Blue, Black, White},  {2, 1, Green, Green, Grey},   {2, 2, Green, Green, Grey},
    };
    for (const Paint& p : cases) {
        list.SetHighlightMode(p.mode);
        EXPECT_EQ(FromColorRef(p.name), list.RowTextColour(p.row, 0)) << p.mode << "/" << p.row;
        EXPECT_EQ(FromColorRef(p.value), list.RowTextColour(p.row, 1)) << p.mode << "/" << p.row;
        EXPECT_EQ(FromColorRef(p.back), list.RowBackColour(p.row)) << p.mode << "/" << p.row;
    }
}

TEST_F(SettingsList, StateChangeRepaintsTheRow)
{
    list.SetHighlightMode(1);
    // SetRowState alone repaints the row, with no further SetHighlightMode call: RowUnchanged
    // turns row 1 back to the plain white background and RowChanged turns row 0 yellow.
    list.SetRowState(1, ui::RowUnchanged);
    EXPECT_EQ(FromColorRef(White), list.RowBackColour(1));
    list.SetRowState(0, ui::RowChanged);
    EXPECT_EQ(FromColorRef(Yellow), list.RowBackColour(0));
}

TEST_F(SettingsList, InsertAtIndexOrAtTheEnd)
{
    // InsertRow returns the index it actually used. An index past the end appends, so 40 becomes 4
    // once there are four rows.
    EXPECT_EQ(1, list.InsertRow(1, "Stop Bits"));
    EXPECT_EQ(4, list.InsertRow(40, "Last"));
    EXPECT_EQ("Stop Bits", list.Text(1, 0));
    // The rows below the insert point shift down, so Parity moves from row 1 to row 2.
    EXPECT_EQ("Parity", list.Text(2, 0));
    EXPECT_EQ(1, list.RowState(2)) << "item data moves with its row";
    // SetText on a missing row or column changes nothing; the count afterwards is still five.
    list.SetText(40, 1, "nowhere"); // a row that does not exist
    list.SetText(0, 5, "no column");
    EXPECT_EQ(5, list.Count());
    list.DeleteAll();
    EXPECT_EQ(0, list.Count());
    // After DeleteAll nothing is selected, which Selected reports as -1.
    EXPECT_EQ(-1, list.Selected());
}

TEST(SettingsListColours, UnsetPlainColoursFollowThePalette)
{
    // Without SetPlainColours, rows take the widget palette's Text and Base colours.
    ui::qt::ListView list;
    list.InsertColumn(0, "A", 50);
    list.InsertRow(0, "r");
    EXPECT_EQ(list.palette().color(QPalette::Text), list.RowTextColour(0, 0));
    EXPECT_EQ(list.palette().color(QPalette::Base), list.RowBackColour(0));
}

// Both trees answer the same navigation; FindByData walks depth first.
template <class Tree> class TreeNodes : public ::testing::Test {
protected:
    Tree tree;
};
using TreeKinds = ::testing::Types<ui::qt::TreeView, test::FakeTreeNodes>;
TYPED_TEST_SUITE(TreeNodes, TreeKinds);

TYPED_TEST(TreeNodes, BuildNavigateAndFind)
{
    ui::ITreeNodes& t = this->tree;
    // InsertNode takes a parent, text, image and data. TreeNone as the parent makes a top-level
    // node, which FirstChild(TreeNone) then returns.
    const ui::TreeHandle root = t.InsertNode(ui::TreeNone, "Reader \x99", 1, 1);
    const ui::TreeHandle config = t.InsertNode(root, "CONFIGURATION", 11, 2);
    const ui::TreeHandle iface = t.InsertNode(config, "INTERFACE", 3, 17);
    const ui::TreeHandle props = t.InsertNode(root, "PROPERTIES", 10, 82);
    // 0xFFFF0000 + 17 is 0xFFFF0011, so the full unsigned value must survive the round trip
    // through the node's data.
    const ui::TreeHandle gun = t.InsertNode(props, "GUN", 2, 0xFFFF0000u + 17);

    EXPECT_EQ("Reader \x99", t.NodeText(root));
    EXPECT_EQ(11, t.NodeImage(config));
    EXPECT_EQ(0xFFFF0011u, t.NodeData(gun));
    EXPECT_EQ(root, t.FirstChild(ui::TreeNone));
    EXPECT_EQ(config, t.FirstChild(root));
    EXPECT_EQ(props, t.NextSibling(config));
    EXPECT_EQ(ui::TreeNone, t.NextSibling(props));
    EXPECT_EQ(config, t.Parent(iface));
    EXPECT_EQ(root, t.Parent(config));
    EXPECT_EQ(ui::TreeNone, t.Parent(root));

    // gun's data has the same low 16 bits as 17, so finding iface requires comparing the whole
    // value. iface also comes first because config's subtree is searched before props.
    EXPECT_EQ(iface, t.FindByData(17)) << "the first in depth-first order";
    EXPECT_EQ(gun, t.FindByData(0xFFFF0011u));
    EXPECT_EQ(ui::TreeNone, t.FindByData(99));

    t.EnsureVisible(iface);
    t.Select(iface);
    EXPECT_EQ(iface, t.Selected());
    t.DeleteAll();
    EXPECT_EQ(ui::TreeNone, t.FirstChild(ui::TreeNone));
    // After DeleteAll the tree has no top-level node, and searches for data that existed before
    // return TreeNone.
    EXPECT_EQ(ui::TreeNone, t.FindByData(1));
}

TEST(TreeView, ProgramSelectionNotifiesLikeTheUsers)
{
    ui::qt::TreeView tree;
    const ui::TreeHandle a = tree.InsertNode(ui::TreeNone, "a", 0, 5);
    const ui::TreeHandle b = tree.InsertNode(a, "b", 0, 6);
    std::vector<ui::TreeHandle> seen;
    // The slot records every nodeSelected emission, so the expected list shows that Select from
    // code emits it once per call, just as a user's selection would.
    QObject::connect(&tree, &ui::qt::TreeView::nodeSelected, [&](ui::TreeHandle n) { seen.push_back(n); });
    tree.Select(a);
    tree.EnsureVisible(b);
    tree.Select(b);
    EXPECT_EQ((std::vector<ui::TreeHandle>{a, b}), seen);
    // EnsureVisible on b must have expanded its parent a.
    EXPECT_TRUE(ui::qt::TreeView::Item(a)->isExpanded());
}

} // namespace
