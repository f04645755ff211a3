/*
 * Exercises CConfigGroupSet, an ordered list of configuration groups keyed by integer group code,
 * where each entry carries a state, a display name and an XML key. Add and AddNamed append an
 * entry and return its new index. Lookups scan from the front, so the first of equal codes wins,
 * and removals shift later entries down while the rest keep their add order. Entries added by code
 * alone take their texts from a catalogue and get empty texts when the catalogue has no row for
 * the code.
 */
#include "model/items/ConfigGroupSet.h"
#include "model/items/GroupCodes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Collects the group codes in index order, so a test can compare the whole set with one vector.
std::vector<int> Codes(const CConfigGroupSet& set)
{
    std::vector<int> codes;
    for (int i = 0; i < set.Count(); ++i)
        codes.push_back(set.GetAt(i)->GetKey());
    return codes;
}

// Adds each code with state 0, in the order given.
void AddAll(CConfigGroupSet& set, std::initializer_list<int> codes)
{
    for (int code : codes)
        set.Add(code, 0);
}

TEST(ConfigGroupSet, BluetoothReaderSetKeepsAddOrderAfterRemoval)
{
    CConfigGroupSet set;
    AddAll(set, {17, 18, 37, 36, 11, 35, 31, 20, 72, 38, 73, 79, 81});
    // The code at index 10 is 73, so RemoveByKey reports 10 and the set drops to 12 entries; the
    // two later Adds therefore return 12 and 13, putting 87 and 88 at the end.
    EXPECT_EQ(set.RemoveByKey(GroupCode::Radio), 10);
    EXPECT_EQ(set.Add(GroupCode::Printer, 1), 12);
    EXPECT_EQ(set.Add(GroupCode::RadioBT, 1), 13);
    EXPECT_EQ(Codes(set), (std::vector<int>{17, 18, 37, 36, 11, 35, 31, 20, 72, 38, 79, 81, 87, 88}));
    EXPECT_EQ(set.RemoveByKey(88), 13);
    EXPECT_EQ(Codes(set).back(), 87);
}

TEST(ConfigGroupSet, EntriesCarryCatalogueTextsAndFullSendFlag)
{
    CConfigGroupSet set;
    set.Add(GroupCode::Interface, 1);
    set.Add(GroupCode::Operating, 0); // the Vorsk base station's group without a catalogue row
    const CConfigGroup* interface = set.FindByKey(17);
    ASSERT_NE(interface, nullptr);
    EXPECT_STREQ(interface->GetName(), "Interface");
    EXPECT_STREQ(interface->GetXmlKey(), "Interface");
    EXPECT_EQ(interface->GetState(), 1);
    const CConfigGroup* operating = set.FindByKey(9);
    ASSERT_NE(operating, nullptr);
    // With no catalogue row the name comes back as an empty string rather than null, which STREQ
    // needs in order to match "".
    EXPECT_STREQ(operating->GetName(), "");
    EXPECT_EQ(operating->GetState(), 0);
}

TEST(ConfigGroupSet, MissingKeysAndIndexesChangeNothing)
{
    CConfigGroupSet set;
    EXPECT_EQ(set.FindByKey(17), nullptr);
    EXPECT_EQ(set.GetAt(0), nullptr);
    EXPECT_EQ(set.RemoveByKey(17), -1);
    set.RemoveAt(0);

    AddAll(set, {17, 18});
    EXPECT_EQ(set.FindByKey(37), nullptr);
    EXPECT_EQ(set.RemoveByKey(37), -1);
    for (int index : {-1, 2, 100}) {
        EXPECT_EQ(set.GetAt(index), nullptr);
        set.RemoveAt(index);
    }
    EXPECT_EQ(Codes(set), (std::vector<int>{17, 18}));
}

TEST(ConfigGroupSet, RemoveAtAndRemoveAllEmptyTheSet)
{
    CConfigGroupSet set;
    AddAll(set, {17, 18, 37});
    set.RemoveAt(1);
    EXPECT_EQ(Codes(set), (std::vector<int>{17, 37}));
    set.RemoveAll();
    EXPECT_EQ(set.Count(), 0);
    // The charger empties the set and fills it anew.
    EXPECT_EQ(set.Add(GroupCode::Charger, 0), 0);
    EXPECT_EQ(Codes(set), (std::vector<int>{86}));
}

TEST(ConfigGroupSet, DuplicateCodesFindTheFirstEntry)
{
    CConfigGroupSet set;
    set.Add(17, 0);
    set.Add(18, 0);
    set.Add(17, 1);
    EXPECT_EQ(set.FindByKey(17), set.GetAt(0));
    // Only the first 17 goes, at index 0; the later duplicate with state 1 then becomes the one
    // FindByKey returns.
    EXPECT_EQ(set.RemoveByKey(17), 0);
    EXPECT_EQ(set.FindByKey(17)->GetState(), 1);
}

TEST(ConfigGroupSet, AGroupWithoutCatalogueRowTakesTheNameItsModelGives)
{
    CConfigGroupSet set;
    set.Add(GroupCode::Operating, 0);
    EXPECT_STREQ(set.GetAt(0)->GetXmlKey(), "");
    // AddNamed appends like Add and returns index 1 here, but takes the name and XML key from its
    // arguments instead of the catalogue.
    EXPECT_EQ(set.AddNamed(GroupCode::Operating, 1, "Time Stamping", "OperatingParameters"), 1);
    const CConfigGroup* named = set.GetAt(1);
    EXPECT_EQ(named->GetKey(), GroupCode::Operating);
    EXPECT_EQ(named->GetState(), 1);
    EXPECT_STREQ(named->GetName(), "Time Stamping");
    EXPECT_STREQ(named->GetXmlKey(), "OperatingParameters");
}

} // namespace
