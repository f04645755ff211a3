/*
 * Builds a CParamGroup from four real CParamItem objects owned by the fixture and checks that
 * selection, keyed lookup and Dump treat them as plain members. Hidden items stay in page
 * selections. Every item has an open release window and answers key 0. Dump shows each item's
 * current text form.
 */
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/items/ParamItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small registry of real parameter items, as a model builds it.
class RegistryOfItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument is the initial value, an index into the labels, so baud reads "9600"
        // in Dump.
        Define(baud, "Baud Rate", GroupCode::Interface, {"4800", "9600"}, 1);
        Define(beeper, "Beeper Tone", GroupCode::Reading, {"Low", "High"}, 0);
        Define(hidden, "Parameter1", GroupCode::Reading, {"Data", "Code ID"}, 1);
        hidden.SetHidden(1);
        timeout.SetName("RX Timeout");
        timeout.SetPageId(GroupCode::Interface);
        timeout.InitValue(50);
        for (CParamItem* item : {&baud, &beeper, &hidden, &timeout})
            registry.Add(item);
    }

    static void Define(CParamItem& item, const char* name, int page, std::vector<std::string> labels, int value)
    {
        item.SetName(name);
        item.SetPageId(page);
        item.SetLabels(std::move(labels));
        item.InitValue(value);
    }

    // The group stores the addresses added in SetUp; the registry is declared after the items, so
    // it is destroyed before them.
    CParamItem baud, beeper, hidden, timeout;
    CParamGroup registry{0, "READER MEMEBERS"};
};

TEST_F(RegistryOfItems, SelectionOfAPageKeepsHiddenMembersForTheDispatchersToSkip)
{
    const auto reading = registry.SelectByPage(GroupCode::Reading);
    ASSERT_EQ(reading->Count(), 2);
    EXPECT_EQ(reading->GetAt(0), &beeper);
    EXPECT_EQ(reading->GetAt(1), &hidden);

    const auto interface = registry.SelectByPage(GroupCode::Interface);
    ASSERT_EQ(interface->Count(), 2);
    EXPECT_EQ(interface->GetAt(0), &baud);
    EXPECT_EQ(interface->GetAt(1), &timeout);
}

TEST_F(RegistryOfItems, ItemsHaveNoReleaseWindowAndAllAnswerKeyZero)
{
    // Both 0 and 999 select all four, since none of the items limits its release.
    EXPECT_EQ(registry.SelectByRelease(0)->Count(), 4);
    EXPECT_EQ(registry.SelectByRelease(999)->Count(), 4);
    EXPECT_EQ(registry.FindByKey(0), &baud);
    // Removing by key 0 takes out the first member at index 0, so the next lookup finds beeper.
    EXPECT_EQ(registry.RemoveByKey(0), 0);
    EXPECT_EQ(registry.FindByKey(0), &beeper);
}

TEST_F(RegistryOfItems, DumpDescribesEveryItemWithItsCurrentText)
{
    registry.RemovePage(GroupCode::Reading);
    EXPECT_EQ(registry.Dump(), "[group name]READER MEMEBERS\n"
                               "\t[member name][Baud Rate]9600\n"
                               "\t[member name][RX Timeout]50\n");
}

} // namespace
