#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/symbology/families/FamilyTestSupport.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

namespace ids = CodeSelectionIds;
using familytest::Build;
using familytest::SlotDialog;

// A reader model's five slots and its family-choice check.
class FiveSlots : public ICodeSelectionOwner {
public:
    FiveSlots(int type, int release, int pdf)
    {
        // The fifth slot gets code 16 only when pdf is set. Slot numbers 1 to 5 go to Build, and
        // setting the owner routes each slot's family choice through CheckFamilyChoice.
        const int codes[] = {1, 2, 3, 5, pdf ? 16 : 0};
        for (int i = 0; i < 5; ++i) {
            slots[i].SetOwner(this);
            Build(slots[i], type, release, pdf, codes[i], i + 1);
        }
    }

    // List indexes up to 2 are always accepted; the test shows EAN/UPC at index 2 allowed in
    // several slots. Any other index is refused with a warning naming the other slot, if a slot
    // with a different number holds it. Example: slot 4 holds Code 39, so choosing Code 39 in slot
    // 2 returns 0 with the text "… Slot 4".
    int CheckFamilyChoice(int listIndex, int slotNumber) override
    {
        if (listIndex <= 2)
            return 1;
        for (CCodeSelectionSlot& other : slots)
            if (other.GetSlotNumber() != slotNumber && other.CodeFamilyItem().GetCurrent() == listIndex) {
                char text[64];
                std::snprintf(text, sizeof text, "This family is already selected in the Slot %d", other.GetSlotNumber());
                ui::MessageBox(text, "Attention", ui::MsgIcon::Warning);
                return 0;
            }
        return 1;
    }
    int MapFamilyNumber(int) const override { return 0; }

    std::array<CCodeSelectionSlot, 5> slots;
};

class FamilyDialog : public ::testing::Test {
protected:
    // Opens the dialog on a slot of a reader and shows the family of the code.
    void Open(int type, int release, int code)
    {
        // The fixture's slot is rebuilt and the dialog replaced on each call, so one test can open
        // several readers in turn.
        Build(slot, type, release, 0, code);
        dialog = std::make_unique<SlotDialog>(slot);
        slot.Exchange(*dialog, 0);
    }

    test::MessageBoxRecorder boxes;
    CCodeSelectionSlot slot;
    std::unique_ptr<SlotDialog> dialog;
};

TEST_F(FamilyDialog, LoadingShowsTheFamilysControls)
{
    Open(2, 204, 3);
    // The family combo offers every family of the slot. Code 39 shows four member rows with row 0
    // selected and no family options.
    EXPECT_EQ(dialog->GetCount(ids::Family), slot.GetFamilyCount());
    EXPECT_EQ(dialog->GetText(ids::Family), "Code 39 Family");
    EXPECT_EQ(dialog->Items(ids::Members).size(), 4u);
    EXPECT_EQ(dialog->Selected(ids::Members), "0");
    EXPECT_EQ(dialog->Selected(ids::GeneralOptions), "0");
    EXPECT_EQ(dialog->GetCount(ids::FamilyOptions), 0);
    EXPECT_FALSE(dialog->IsEnabled(ids::FamilyOptions));
    EXPECT_TRUE(dialog->IsEnabled(ids::Members));
    EXPECT_EQ(dialog->GetText(ids::MinLength), "1");
    EXPECT_EQ(dialog->GetText(ids::MaxLength), "99");
    EXPECT_TRUE(dialog->IsEnabled(ids::MaxLength));
    for (int id : {ids::Code128Group, ids::GsSubstitution, ids::GsCharacter, ids::PharmacodeGroup, ids::OverflowRatio})
        EXPECT_FALSE(dialog->IsVisible(id)) << id;
}

TEST_F(FamilyDialog, LengthsAreJudgedOnStore)
{
    Open(2, 204, 3);
    // Min 10 with max 9 is accepted while typing and refused only on store. Once max becomes 10,
    // the store succeeds and the line carries 10 and 10.
    dialog->UserType(ids::MinLength, "10");
    dialog->UserType(ids::MaxLength, "9");
    EXPECT_EQ(slot.Exchange(*dialog, 1), 0);
    dialog->UserType(ids::MaxLength, "10");
    EXPECT_EQ(slot.Exchange(*dialog, 1), 1);
    EXPECT_EQ(familytest::Commands(slot), "AB1" "1" "AB*" "10" "10");
}

TEST_F(FamilyDialog, Code39MaximumOnType5)
{
    Open(5, 200, 3);
    // On reader type 5, 32 is the highest maximum the store accepts.
    dialog->UserType(ids::MaxLength, "33");
    EXPECT_EQ(slot.Exchange(*dialog, 1), 0);
    dialog->UserType(ids::MaxLength, "32");
    EXPECT_EQ(slot.Exchange(*dialog, 1), 1);
}

TEST_F(FamilyDialog, PharmacodeRatioLimits)
{
    Open(8, 210, 17);
    EXPECT_TRUE(dialog->IsVisible(ids::PharmacodeGroup));
    EXPECT_TRUE(dialog->IsVisible(ids::OverflowRatio));
    EXPECT_FALSE(dialog->IsVisible(ids::Code128Group));
    // Ratios from 2 to 10 are stored, while 1 and 11 are refused.
    for (const auto& [text, valid] : {std::pair{"11", 0}, std::pair{"1", 0}, std::pair{"2", 1}, std::pair{"10", 1}}) {
        dialog->UserType(ids::OverflowRatio, text);
        EXPECT_EQ(slot.Exchange(*dialog, 1), valid) << text;
    }
}

TEST_F(FamilyDialog, PlesseyKeepsAtLeastOneMember)
{
    Open(2, 204, 8);
    // Deselecting the only member is undone. The added member reaches the family at once, without
    // an Exchange.
    dialog->UserSetSel(ids::Members, 0, false);
    EXPECT_EQ(dialog->Selected(ids::Members), "0");
    dialog->UserSetSel(ids::Members, 1, true);
    EXPECT_EQ(dialog->Selected(ids::Members), "0 1");
    EXPECT_EQ(familytest::Flags(slot.GetCurrentFamily()->Members()), "0 1");
}

TEST_F(FamilyDialog, TelepenMembersAreASingleChoice)
{
    Open(2, 204, 12);
    dialog->UserSetSel(ids::Members, 1, true);
    EXPECT_EQ(dialog->Selected(ids::Members), "1");
    // Deselecting the single chosen row leaves it selected.
    dialog->UserSetSel(ids::Members, 1, false);
    EXPECT_EQ(dialog->Selected(ids::Members), "1");
}

TEST_F(FamilyDialog, Code25MemberSetsLengthsAndTheirLimits)
{
    Open(2, 204, 1);
    dialog->UserSetSel(ids::Members, 4, true); // Matrix 2/5
    EXPECT_EQ(dialog->Selected(ids::Members), "4");
    EXPECT_EQ(dialog->GetText(ids::MinLength), "1");
    dialog->UserSetSel(ids::Members, 1, true); // Interleaved 2/5
    // Choosing Interleaved 2/5 sets the minimum to 4. Going back to Matrix 2/5 and typing 1 then
    // stores 01.
    EXPECT_EQ(dialog->GetText(ids::MinLength), "4");
    dialog->UserSetSel(ids::Members, 4, true);
    dialog->UserType(ids::MinLength, "1");
    EXPECT_EQ(slot.Exchange(*dialog, 1), 1);
    EXPECT_EQ(familytest::Commands(slot), "AC4" "2" "01" "99");

    dialog->UserSetSel(ids::Members, 0, true); // Code CIP/HR: no check digit, no lengths
    EXPECT_FALSE(dialog->IsEnabled(ids::MinLength));
    EXPECT_FALSE(dialog->IsEnabled(ids::MaxLength));
    EXPECT_FALSE(dialog->IsEnabled(ids::GeneralOptions));
    // The line has changed without a store, because selecting a member writes into the family at
    // once.
    EXPECT_EQ(familytest::Commands(slot), "AC5");
}

TEST_F(FamilyDialog, CodabarPairsExcludeEachOther)
{
    Open(2, 204, 4);
    dialog->UserSetSel(ids::Members, 1, true);
    EXPECT_EQ(dialog->Selected(ids::Members), "1");
    dialog->UserSetSel(ids::Members, 2, true);
    EXPECT_EQ(dialog->Selected(ids::Members), "1 2");
    dialog->UserSetSel(ids::Members, 3, true);
    // Rows 2 and 3 exclude each other, so selecting 3 drops 2. Deselecting both 3 and 1 still
    // leaves 1, so at least one member remains.
    EXPECT_EQ(dialog->Selected(ids::Members), "1 3");
    dialog->UserSetSel(ids::Members, 3, false);
    dialog->UserSetSel(ids::Members, 1, false);
    EXPECT_EQ(dialog->Selected(ids::Members), "1");
}

TEST_F(FamilyDialog, CodabarMembersByReader)
{
    // All three readers run at release 300 and differ only in type, which sets the number of
    // Codabar rows.
    for (const auto& [type, rows] : {std::pair{19, 2u}, std::pair{1, 3u}, std::pair{2, 4u}}) {
        Open(type, 300, 4);
        EXPECT_EQ(dialog->Items(ids::Members).size(), rows) << type;
    }
}

TEST_F(FamilyDialog, Code128LengthsFollowTheMembers)
{
    Open(2, 204, 5);
    dialog->UserSetSel(ids::Members, 2, true);
    dialog->UserSetSel(ids::Members, 0, false);
    EXPECT_EQ(dialog->Selected(ids::Members), "2");
    // With only the ISBT member selected, the lengths are disabled and the line carries no
    // lengths.
    EXPECT_FALSE(dialog->IsEnabled(ids::MinLength));
    EXPECT_EQ(slot.Exchange(*dialog, 1), 1);
    EXPECT_EQ(familytest::Commands(slot), "EQ0" "AI31");
}

TEST_F(FamilyDialog, Code128GsControlsOnStandardReader600)
{
    Open(1, 600, 5);
    EXPECT_TRUE(dialog->IsVisible(ids::Code128Group));
    EXPECT_TRUE(dialog->IsVisible(ids::GsSubstitution));
    EXPECT_TRUE(dialog->IsVisible(ids::GsCharacter));
    EXPECT_FALSE(dialog->IsVisible(ids::PharmacodeGroup));
    EXPECT_EQ(dialog->GetText(ids::GsCharacter), "NUL");
    dialog->UserClick(ids::GsSubstitution);
    // Selecting 29 (hex 1D) gives EP1D on the line.
    dialog->UserSelect(ids::GsCharacter, 29);
    EXPECT_EQ(slot.Exchange(*dialog, 1), 1);
    EXPECT_EQ(familytest::Commands(slot), "EQ0" "AI11" "Aa1" "EP1D");
}

TEST_F(FamilyDialog, EanUpcMemberLimitsTheCheckDigitRows)
{
    Open(2, 204, 2);
    dialog->UserSetSel(ids::Members, 3, true); // EAN8/EAN13 without ADD-ON
    EXPECT_EQ(dialog->Selected(ids::Members), "3");
    // Selecting this member leaves option rows 0 and 2 selected, and row 6 cannot be added.
    EXPECT_EQ(dialog->Selected(ids::GeneralOptions), "0 2");
    dialog->UserSetSel(ids::GeneralOptions, 6, true); // UPC A - TX Check
    EXPECT_EQ(dialog->Selected(ids::GeneralOptions), "0 2");
    dialog->UserSetSel(ids::GeneralOptions, 3, true); // EAN 13 - NO TX Check replaces TX
    EXPECT_EQ(dialog->Selected(ids::GeneralOptions), "0 3");
    dialog->UserSetSel(ids::GeneralOptions, 0, false); // a deselection stays
    EXPECT_EQ(dialog->Selected(ids::GeneralOptions), "3");
    EXPECT_EQ(familytest::Commands(slot), "AA3" "AP0" "AAH0");
}

TEST_F(FamilyDialog, EanUpcIsbnRowsAreOneChoice)
{
    Open(2, 204, 2);
    dialog->UserSetSel(ids::FamilyOptions, 0, true);
    dialog->UserSetSel(ids::FamilyOptions, 5, true);
    // Rows 0 and 5 both stay selected.
    EXPECT_EQ(dialog->Selected(ids::FamilyOptions), "0 5");
}

TEST_F(FamilyDialog, EanUpcFamilyOptionsByReader)
{
    Open(1, 500, 2);
    // Type 1 shows four family option rows at release 500 and eight at release 600.
    EXPECT_EQ(dialog->Items(ids::FamilyOptions).size(), 4u);
    Open(1, 600, 2);
    EXPECT_EQ(dialog->Items(ids::FamilyOptions).size(), 8u);
}

TEST(FamilyChoice, RefusedChoiceComesBack)
{
    test::MessageBoxRecorder boxes;
    FiveSlots model(2, 204, 0);
    CCodeSelectionSlot& slot2 = model.slots[1];
    SlotDialog dialog(slot2);
    slot2.Exchange(dialog, 0);
    model.slots[2].SelectFamilyByCode(6); // slot 3 gives Code 39 to slot 4
    model.slots[3].SelectFamilyByCode(3);
    // The list index is read from slot 4, so the refused choice is the one slot 4 really holds.
    const int code39 = model.slots[3].CodeFamilyItem().GetCurrent();
    dialog.UserSelect(ids::Family, code39);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "This family is already selected in the Slot 4");
    EXPECT_EQ(boxes.Last().caption, "Attention");
    // After the refusal, the combo goes back to the slot's family and the family itself is
    // unchanged.
    EXPECT_EQ(dialog.GetText(ids::Family), "EAN/UPC Family");
    EXPECT_EQ(slot2.GetCurrentFamily()->GetFamilyCode(), 2);

    // EAN/UPC may stand in several slots.
    SlotDialog dialog1(model.slots[0]);
    model.slots[0].Exchange(dialog1, 0);
    dialog1.UserSelect(ids::Family, 2);
    // No new box appears, and choosing EAN/UPC loads its defaults: member 0 and eight general
    // options.
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(model.slots[0].GetCurrentFamily()->GetFamilyCode(), 2);
    EXPECT_EQ(dialog1.Selected(ids::Members), "0");
    EXPECT_EQ(dialog1.GetCount(ids::GeneralOptions), 8);
}

// The settings item's backup: a copy of the slot's choice and current family, put back on Cancel.
TEST(FamilyChoice, BackupBringsBackTheOldFamilyAndValues)
{
    test::MessageBoxRecorder boxes;
    FiveSlots model(2, 204, 0);
    CCodeSelectionSlot& slot = model.slots[2]; // Code 39
    CCodeSelectionSlot backup;
    // The backup is built for the same reader, so CopyFrom has a matching set of families to copy
    // into.
    backup.BuildFamilies(2, 204, 0, 0);
    backup.CopyFrom(slot);

    SlotDialog dialog(slot);
    slot.Exchange(dialog, 0);
    dialog.UserType(ids::MaxLength, "20");
    // The maximum of 20 is stored into Code 39 before the family switches to Code 2/5.
    ASSERT_EQ(slot.Exchange(dialog, 1), 1);
    dialog.UserSelect(ids::Family, 1); // Code 2/5
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 1);

    slot.CopyFrom(backup);
    // Restoring from the backup brings back Code 39 with its default maximum of 99 and page id 14.
    // The stored 20 is undone, and the slot reports itself default.
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 3);
    EXPECT_EQ(slot.GetCurrentFamily()->MaxLength().GetCurrent(), 99);
    EXPECT_EQ(slot.GetCurrentFamily()->MaxLength().GetPageId(), 14);
    EXPECT_TRUE(slot.IsDefault());
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace
