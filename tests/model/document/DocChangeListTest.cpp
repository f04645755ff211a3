/*
 * Checks the same change-list rules by looking at changeList itself, with items that start at
 * different device values, including an item destroyed while it is listed.
 */
#include "tests/model/document/DocFixture.h"

#include "model/items/ParamItem.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace doctest {
namespace {

// How the document keeps items in its change list as they report changes.
using DocChangeList = DocFixture;

TEST_F(DocChangeList, FollowsTheItemsAgainstTheirDeviceValues)
{
    CTVCConfigDoc& d = MakeDoc();
    CParamItem first, second;
    first.InitValue(0);
    second.InitValue(5);

    first.SetValue(1, 1);
    second.SetValue(6, 1);
    first.SetValue(2, 1); // already listed: keeps its place
    EXPECT_THAT(d.changeList, ElementsAre(&first, &second));
    EXPECT_EQ(d.HasChanges(), 1);
    EXPECT_EQ(d.IsInSync(), 0);

    first.SetValue(0, 1);
    EXPECT_THAT(d.changeList, ElementsAre(&second));
    EXPECT_EQ(d.HasChanges(), 1);
    // The in-sync flag is set again here, yet the notifying set that empties the list still leaves
    // IsInSync at 0.
    d.SetInSync();
    second.SetValue(5, 1); // back at the device value: the list empties
    EXPECT_THAT(d.changeList, IsEmpty());
    EXPECT_EQ(d.HasChanges(), 0);
    EXPECT_EQ(d.IsInSync(), 0);
}

TEST_F(DocChangeList, AnUnchangedItemIsNotListed)
{
    CTVCConfigDoc& d = MakeDoc();
    CParamItem item;
    item.InitValue(3);
    item.SetValue(3, 1);
    EXPECT_THAT(d.changeList, IsEmpty());
    EXPECT_EQ(d.HasChanges(), 0);
    // A set to the item's own device value neither lists the item nor clears the in-sync flag.
    EXPECT_EQ(d.IsInSync(), 1);
}

TEST_F(DocChangeList, ADyingItemLeavesTheList)
{
    CTVCConfigDoc& d = MakeDoc();
    CParamItem kept;
    kept.InitValue(0);
    kept.SetValue(1, 1);
    {
        CParamItem dying;
        dying.InitValue(0);
        dying.SetValue(1, 1);
        EXPECT_EQ(d.changeList.size(), 2u);
    }
    // dying's destructor ran at the end of the block and removed it, leaving only kept.
    EXPECT_THAT(d.changeList, ElementsAre(&kept));
}

} // namespace
} // namespace doctest
