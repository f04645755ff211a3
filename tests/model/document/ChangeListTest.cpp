/*
 * Checks how the document's change list follows parameter items. A notifying SetValue that leaves
 * an item different from its device value lists the item. A return to that value, an undo or the
 * item's destruction removes it. The fixture builds one document marked in sync, MakeTimeout gives
 * each item its name, page and device value, and Row reads a listed change back as texts by
 * position.
 */
#include "model/document/TVCConfigDoc.h"
#include "model/items/MultiParamItem.h"
#include "model/items/ParamItem.h"
#include "tests/model/document/DocFixture.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kEdit = 1540;

// Each item starts with device value 10, so a later SetValue(10, 1) puts it back in step and takes
// it off the list.
void MakeTimeout(CParamItem& item, const char* name, int page)
{
    item.Define({"RXTimeout", name, page, ControlKind::Edit, kEdit, ValueKind::DecimalByte, 0, 99, "sec.", "CL", {}});
    item.InitValue(10);
}

class ChangeList : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        MakeDoc();
        // The flag is set here so the tests can see a listed change clear it. It stays cleared
        // even once the list is empty again.
        doc->inSync = 1;
    }

    std::vector<std::string> Row(int position)
    {
        // The "-" prefill shows which texts GetChangeText leaves untouched. Positions outside the
        // list leave all three as they were.
        std::string name = "-", device = "-", current = "-";
        doc->GetChangeText(position, name, device, current);
        return {name, device, current};
    }
};

} // namespace

TEST_F(ChangeList, FollowsItemsThatDifferFromTheDevice)
{
    CParamItem a;
    CParamItem b;
    MakeTimeout(a, "RX Timeout", 17);
    MakeTimeout(b, "Beeper Length", 37);

    a.SetValue(20, 1);
    b.SetValue(30, 1);
    ASSERT_EQ(doc->GetChangeCount(), 2);
    EXPECT_EQ(doc->changeList[0], &a);
    EXPECT_EQ(doc->HasChanges(), 1);
    EXPECT_EQ(doc->IsInSync(), 0);

    a.SetValue(25, 1); // already listed: keeps its place
    ASSERT_EQ(doc->GetChangeCount(), 2);
    EXPECT_EQ(doc->changeList[0], &a);

    // Back at device value 10, a leaves the list while b keeps it non-empty.
    a.SetValue(10, 1);
    ASSERT_EQ(doc->GetChangeCount(), 1);
    EXPECT_EQ(doc->HasChanges(), 1);
    b.SetValue(10, 1);
    EXPECT_EQ(doc->GetChangeCount(), 0);
    EXPECT_EQ(doc->HasChanges(), 0);
    // An emptied list does not bring the in-sync flag back.
    EXPECT_EQ(doc->IsInSync(), 0);
}

TEST_F(ChangeList, ANotificationWithoutChangeAddsNothing)
{
    CParamItem a;
    MakeTimeout(a, "RX Timeout", 17);
    a.SetValue(10, 1);
    EXPECT_EQ(doc->GetChangeCount(), 0);
    // A notifying set that equals the device value leaves the flag as SetUp left it.
    EXPECT_EQ(doc->IsInSync(), 1);
    a.SetValue(11, 0); // no notification asked
    EXPECT_EQ(doc->GetChangeCount(), 0);
}

// A value set without notification reaches the list when the same value is set again with it.
TEST_F(ChangeList, SettingTheSameValueStillNotifies)
{
    CParamItem a;
    MakeTimeout(a, "RX Timeout", 17);
    a.SetValue(20, 0);
    EXPECT_EQ(doc->GetChangeCount(), 0);
    a.SetValue(20, 1);
    ASSERT_EQ(doc->GetChangeCount(), 1);
    EXPECT_EQ(doc->changeList[0], &a);
}

TEST_F(ChangeList, DialogStoresReportTheirChanges)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CParamItem a;
    MakeTimeout(a, "RX Timeout", 17);
    dialog.SetText(kEdit, "42");
    // The text "42" from the fake edit control is stored in the item, and with these arguments the
    // store lists it like a notifying SetValue.
    ASSERT_EQ(a.Transfer(dialog, 1, 1), 1);
    EXPECT_EQ(doc->GetChangeCount(), 1);

    CMultiParamItem headers;
    headers.SetControlId(kEdit);
    headers.SetValueKind(ValueKind::Character);
    headers.InitValues(0, nullptr);
    dialog.SetText(kEdit, "[CR]");
    ASSERT_EQ(headers.Transfer(dialog, 1, 0), 1); // a list store always notifies
    EXPECT_EQ(doc->GetChangeCount(), 2);
}

TEST_F(ChangeList, TextsAndPagesByPosition)
{
    CParamItem a;
    MakeTimeout(a, "RX Timeout", 17);
    a.SetValue(20, 1);
    // The columns are name, device value and current value as text, and the page is MakeTimeout's
    // third argument.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"RX Timeout", "10", "20"}));
    EXPECT_EQ(doc->GetChangePage(0), 17);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(Row(-1), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(doc->GetChangePage(1), -1);
    EXPECT_EQ(doc->GetChangePage(-1), -1);
}

TEST_F(ChangeList, UndoRevertsToTheDeviceValue)
{
    CParamItem a;
    CParamItem b;
    MakeTimeout(a, "RX Timeout", 17);
    MakeTimeout(b, "Beeper Length", 37);
    // LoadValue moves a's device value to 12, so undoing returns a to 12 rather than to the 10
    // from InitValue.
    a.LoadValue(12);
    a.SetValue(20, 1);
    b.SetValue(30, 1);

    doc->UndoChange(2); // outside: nothing
    EXPECT_EQ(doc->GetChangeCount(), 2);
    // Undoing position 0 removes a, and b moves up to position 0.
    doc->UndoChange(0);
    EXPECT_EQ(a.GetCurrent(), 12);
    ASSERT_EQ(doc->GetChangeCount(), 1);
    EXPECT_EQ(doc->changeList[0], &b);
    EXPECT_EQ(doc->HasChanges(), 1);
    doc->UndoChange(0);
    EXPECT_EQ(b.GetCurrent(), 10);
    EXPECT_EQ(doc->GetChangeCount(), 0);
    EXPECT_EQ(doc->HasChanges(), 0);
}

TEST_F(ChangeList, ADestroyedItemLeavesTheList)
{
    auto a = std::make_unique<CParamItem>();
    CParamItem b;
    MakeTimeout(*a, "RX Timeout", 17);
    MakeTimeout(b, "Beeper Length", 37);
    a->SetValue(20, 1);
    b.SetValue(30, 1);
    // a's destructor must take its pointer off the list, otherwise changeList would keep an
    // address that no longer holds an item.
    a.reset();
    ASSERT_EQ(doc->GetChangeCount(), 1);
    EXPECT_EQ(doc->changeList[0], &b);
}

TEST_F(ChangeList, ItemsOutliveNoDocument)
{
    CParamItem a;
    MakeTimeout(a, "RX Timeout", 17);
    a.SetValue(20, 1);
    // Once the document is gone, a notifying set still has to store the value in the item.
    DestroyDoc();
    a.SetValue(30, 1); // no document: nothing to tell
    EXPECT_EQ(a.GetCurrent(), 30);
}
