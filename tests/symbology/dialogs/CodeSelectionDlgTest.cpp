// The code selection dialog through its settings item, on the current model's slots: loading,
// the family check, the lower-left groups, refusals on OK and a Cancel that puts everything back.
#include "symbology/dialogs/CodeSelectionDlg.h"
#include "symbology/dialogs/CodeSelectionItem.h"
#include "symbology/families/CodeFamily.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"
#include "tests/symbology/families/FamilyTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include <string>
#include <vector>

namespace {

namespace ids = CodeSelectionIds;

// Opens the code selection dialog via CCodeSelectionItem::Edit on the fixture's list; Dlg() finds
// whichever code selection dialog is shown, so it serves only inside driver steps.
class CodeSelection : public symtest::ModelDialogTest {
protected:
    // Opens slot n through its settings item and runs the steps on the dialog.
    int Edit(int slot, test::DialogDriver& driver)
    {
        item.m_slotNumber = slot;
        // The driver's steps act on the dialog while Edit has it open, and Edit's result comes
        // back.
        return driver.RunWhile([&] { return item.Edit(&list); });
    }
    // The user's own actions on the real controls: they fire the dialog's handlers.
    static void UserPick(int id, int index) { Dlg().ControlAs<QComboBox>(id)->setCurrentIndex(index); }
    static void UserSelectRow(int id, int row) { Dlg().ControlAs<QListWidget>(id)->item(row)->setSelected(true); }
    static void UserClick(int id) { Dlg().ControlAs<QAbstractButton>(id)->click(); }
    static CCodeSelectionDlg& Dlg() { return *test::DialogDriver::Shown<CCodeSelectionDlg>(); }
    // Looks up a family's index in a slot's family labels. Slots count from 1, so slot 3 reads
    // codeSlots[2]. Returns -1 when the label is absent.
    static int IndexOf(CReaderModel& model, int slot, const std::string& name)
    {
        const auto& labels = model.codeSlots[slot - 1].CodeFamilyItem().GetLabels();
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == name)
                return static_cast<int>(i);
        return -1;
    }

    CCodeSelectionItem item;
};

TEST_F(CodeSelection, OpensOnTheSlotWithItsFamilyAndCaption)
{
    CStandardReader* model = UseStandard();
    test::DialogDriver driver;
    driver.Then([&] {
        // Slot 3 of the standard model starts on Code 39 with lengths 1 to 32.
        EXPECT_EQ(Dlg().Caption(), "Code Selection for SLOT 3");
        EXPECT_EQ(Dlg().GetText(ids::Family), "Code 39 Family");
        EXPECT_EQ(Dlg().GetCount(ids::Family), model->codeSlots[2].GetFamilyCount());
        EXPECT_EQ(Dlg().GetText(ids::MinLength), "1");
        EXPECT_EQ(Dlg().GetText(ids::MaxLength), "32");
        Dlg().Press(ui::IDOK);
    });
    EXPECT_EQ(Edit(3, driver), ui::IDOK);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(Changes().empty()) << "OK with nothing changed changes nothing";
}

TEST_F(CodeSelection, CancelPutsBackTheSlotEveryFamilyAndTheChangeList)
{
    CStandardReader* model = UseStandard();
    CCodeSelectionSlot& slot = model->codeSlots[2];
    // A change made before the dialog must survive the Cancel, so the change list is compared
    // whole later, not just checked empty.
    model->beeperTone.SetValue(1, 1); // a change from before stays listed
    test::DialogDriver first;
    first.Then([&] {
        Dlg().SetText(ids::MinLength, "4");
        Dlg().SetText(ids::MaxLength, "20");
        Dlg().Press(ui::IDOK);
    });
    ASSERT_EQ(Edit(3, first), ui::IDOK);
    const std::vector<std::string> before = Changes();
    const std::string commands = familytest::Commands(slot);
    // The lengths 4 and 20 given before OK end the slot's command string.
    EXPECT_EQ(commands, "AB1" "1" "AB*" "04" "20");

    // Changes that reach the slot while the dialog is open: a member click, a family switch
    // and the new family's lengths; then Cancel.
    test::DialogDriver cancelled;
    // Selecting a member row changes the slot at once, before OK or Cancel.
    cancelled.Then([&] { UserSelectRow(ids::Members, 1); });
    cancelled.Then([&] {
        EXPECT_NE(familytest::Commands(slot), commands) << "the member click went straight into the slot";
        UserPick(ids::Family, IndexOf(*model, 3, "Code 2/5 Family"));
    });
    cancelled.Then([&] {
        EXPECT_EQ(slot.GetCurrentFamily()->GetName(), "Code 2/5 Family");
        Dlg().SetText(ids::MaxLength, "30");
        // Exchange carries the new maximum into the now Code 2/5 slot while the dialog is still
        // open, so Cancel has a third change to undo.
        slot.Exchange(Dlg(), 1);
        Dlg().Press(ui::IDCANCEL);
    });
    EXPECT_EQ(Edit(3, cancelled), ui::IDCANCEL);
    EXPECT_EQ(slot.GetCurrentFamily()->GetName(), "Code 39 Family");
    EXPECT_EQ(familytest::Commands(slot), commands) << "Code 39 with its lengths and members of before";
    EXPECT_EQ(Changes(), before);
    // Cancel must also restore the family that was switched to, not only the slot's current one.
    EXPECT_EQ(slot.GetFamily(IndexOf(*model, 3, "Code 2/5 Family"))->IsDefault(), 1)
        << "Code 2/5 has its values of before too";
}

TEST_F(CodeSelection, ARefusedFamilyChoiceComesBack)
{
    CStandardReader* model = UseStandard();
    test::DialogDriver driver;
    // Slot 2 starts on EAN/UPC, and Code 39 is already taken by slot 3. The pick is refused with
    // one box, and the combo goes back to EAN/UPC.
    driver.Then([&] { UserPick(ids::Family, IndexOf(*model, 2, "Code 39 Family")); });
    driver.Then([&] {
        EXPECT_EQ(Dlg().GetText(ids::Family), "EAN/UPC Family");
        UserPick(ids::Family, IndexOf(*model, 2, "Code 2/5 Family")); // offered in any number of slots
    });
    driver.Then([&] { Dlg().Press(ui::IDOK); });
    EXPECT_EQ(Edit(2, driver), ui::IDOK);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "This family is already selected in the Slot 3");
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(model->codeSlots[1].GetCurrentFamily()->GetName(), "Code 2/5 Family");
}

TEST_F(CodeSelection, TheLowerLeftCornerShowsTheFamilysGroup)
{
    struct Case {
        int classType, release, slot;
        const char* family;
        bool code128, pharmacode;
    };
    // Each row names a model (class type and release), a slot and a family, and which lower-left
    // group shows. Code 128 shows its group and GS substitution, PHARMACODE its group and overflow
    // ratio, Code 39 neither.
    const Case cases[] = {
        {8, 210, 2, "PHARMACODE Family", false, true},
        {1, 600, 4, "Code 128 Family", true, false},
        {1, 600, 3, "Code 39 Family", false, false},
    };
    for (const Case& c : cases) {
        CStandardReader* model = UseStandard(c.classType, c.release);
        test::DialogDriver driver;
        driver.Then([&] { UserPick(ids::Family, IndexOf(*model, c.slot, c.family)); });
        driver.Then([&] {
            EXPECT_EQ(Dlg().GetText(ids::Family), c.family);
            EXPECT_EQ(Dlg().IsVisible(ids::Code128Group), c.code128) << c.family;
            EXPECT_EQ(Dlg().IsVisible(ids::GsSubstitution), c.code128) << c.family;
            EXPECT_EQ(Dlg().IsVisible(ids::PharmacodeGroup), c.pharmacode) << c.family;
            EXPECT_EQ(Dlg().IsVisible(ids::OverflowRatio), c.pharmacode) << c.family;
            if (c.code128) {
                // The box is set checked first, so the first click unchecks it and the second
                // checks it again.
                Dlg().SetCheck(ids::GsSubstitution, 1);
                UserClick(ids::GsSubstitution);
                EXPECT_FALSE(Dlg().IsEnabled(ids::GsCharacter)) << "unchecked: the character is off at once";
                UserClick(ids::GsSubstitution);
                EXPECT_TRUE(Dlg().IsEnabled(ids::GsCharacter));
            }
            Dlg().Press(ui::IDCANCEL);
        });
        EXPECT_EQ(Edit(c.slot, driver), ui::IDCANCEL);
    }
}

TEST_F(CodeSelection, BadLengthsKeepTheDialogOpenWithTheirMessage)
{
    CStandardReader* model = UseStandard();
    const std::string commands = familytest::Commands(model->codeSlots[2]);
    struct Case {
        const char* min;
        const char* max;
        const char* message;
    };
    // 10 over 9 fails the min/max check; text, empty input and values outside 0..99 fail the
    // integer checks.
    const Case cases[] = {
        {"10", "9", "Code data settings are not valid"},
        {"1", "abc", "Please enter an integer."},
        {"1", "150", "Please enter an integer between 0 and 99."},
        {"-1", "20", "Please enter an integer between 0 and 99."},
        {"", "20", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        // The box record is cleared for each case, so each case counts exactly its own warning.
        boxes.Clear();
        test::DialogDriver driver;
        driver.Then([&] {
            Dlg().SetText(ids::MinLength, c.min);
            Dlg().SetText(ids::MaxLength, c.max);
            Dlg().Press(ui::IDOK);
        });
        driver.Then([&] {
            EXPECT_TRUE(Dlg().isVisible()) << c.min << "-" << c.max;
            Dlg().Press(ui::IDCANCEL);
        });
        EXPECT_EQ(Edit(3, driver), ui::IDCANCEL);
        ASSERT_EQ(boxes.Count(), 1) << c.min << "-" << c.max;
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        // A refused OK must leave the slot's commands and the change list as they were before the
        // dialog.
        EXPECT_EQ(familytest::Commands(model->codeSlots[2]), commands);
        EXPECT_TRUE(Changes().empty());
    }
}

TEST_F(CodeSelection, RowsComeFromTheSlotAndNothingWithoutAModel)
{
    UseStandard();
    item.m_slotNumber = 3;
    item.Show(&list);
    ASSERT_GT(list.Count(), 0);
    // The first row pairs the setting's label and value with '|'.
    EXPECT_EQ(list.RowText(0), "Family|Code 39 Family");
    item.Mark(&list, 2);
    EXPECT_EQ(list.RowState(0), ui::RowUnchanged);

    // Without a model Show adds no rows, Mark is accepted and Edit returns IDCANCEL.
    NoModel();
    item.Show(&list);
    EXPECT_EQ(list.Count(), 0);
    item.Mark(&list, 1);
    EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
}

} // namespace
