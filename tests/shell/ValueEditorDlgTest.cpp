// The one-value editor on items of its own: texts, layout by control kind, refusals worded
// with the item's bounds, and the mode without Cancel.
#include "model/items/ParamItem.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Page id given to both items; SetItemBindsTheItemAndShowsItsTexts expects the caption "READING
// PARAMETERS" for an item on this page when no SetTexts call is made.
constexpr int kReadingPage = 37;

// Each test gets a fresh pair of items, so values stored by one test never reach another. The
// recorder catches every message box the dialog raises.
class ValueEditorTest : public ::testing::Test {
protected:
    // Builds an integer item with an edit control, range 1 to 99 and a unit, starting at 10. It
    // also builds a list item with four choices, starting at index 1. Tests compare against these
    // starting values to prove that nothing was stored.
    ValueEditorTest()
    {
        number.SetName("Flash On Duration");
        number.SetPageId(kReadingPage);
        // The id 1787 does not last: SetItem replaces an edit item's control id with the dialog's
        // kEdit.
        number.SetControl(ControlKind::Edit, 1787);
        // These bounds appear in every refusal as "between 1 and 99" and in the range text as
        // "(1-99)".
        number.SetRange(1, 99);
        number.SetUnit("x100 ms.");
        number.SetCommandPrefix("BB0");
        number.InitValue(10);

        choice.SetName("Baud Rate");
        choice.SetPageId(kReadingPage);
        choice.SetControl(ControlKind::Combo, 1878);
        // All four choices share the code "CD"; the list later shows exactly these four entries.
        for (const char* label : {"300", "600", "1200", "2400"})
            choice.AddChoice(label, "CD");
        // Index 1 is the second label, "600", which the list shows as its current selection.
        choice.InitValue(1);
    }

    test::MessageBoxRecorder boxes;
    CParamItem number;
    CParamItem choice;
};

TEST_F(ValueEditorTest, SetItemBindsTheItemAndShowsItsTexts)
{
    CValueEditorDlg dlg;
    dlg.SetItem(&number);
    // The control id is rewritten at SetItem, before the dialog is ever shown.
    EXPECT_EQ(number.GetControlId(), CValueEditorDlg::kEdit);
    test::DialogDriver driver;
    // Steps given to Then run while Run keeps the dialog open; Run returns the code the dialog
    // ended with.
    driver.Then([&] {
        EXPECT_EQ(dlg.Caption(), "READING PARAMETERS");
        EXPECT_EQ(dlg.GetText(CValueEditorDlg::kGroup), "Flash On Duration");
        // The label stays empty because no SetTexts call gave one.
        EXPECT_EQ(dlg.GetText(CValueEditorDlg::kLabel), "");
        EXPECT_EQ(dlg.GetText(CValueEditorDlg::kEdit), "10");
        // The range text is the unit, a space, then the bounds as "(min-max)".
        EXPECT_EQ(dlg.GetText(CValueEditorDlg::kRange), "x100 ms. (1-99)");
        EXPECT_TRUE(dlg.IsVisible(CValueEditorDlg::kEdit));
        EXPECT_FALSE(dlg.IsVisible(CValueEditorDlg::kList));
        EXPECT_TRUE(dlg.IsVisible(ui::IDCANCEL));
        EXPECT_FALSE(dlg.IsVisible(CValueEditorDlg::kBitmap));
        EXPECT_FALSE(dlg.IsVisible(CValueEditorDlg::kPrefix));
        // 25 lies within 1 to 99, so OK stores it and raises no box.
        dlg.SetText(CValueEditorDlg::kEdit, "25");
        dlg.Press(ui::IDOK);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDOK);
    EXPECT_EQ(number.GetCurrent(), 25);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ValueEditorTest, RefusedInputKeepsTheDialogOpenWithItsMessage)
{
    struct Case {
        const char* typed;
        const char* message;
    };
    // "abc" is not a number, so it gets the invalid-integer text. The 30-digit number, the empty
    // text, 0 and 100 all get the out-of-range text instead.
    const Case cases[] = {
        {"abc", "Invalid integer.\nPlease enter an integer between 1 and 99."},
        {"100", "Value out of range.\nPlease enter an integer between 1 and 99."},
        {"0", "Value out of range.\nPlease enter an integer between 1 and 99."},
        {"123456789012345678901234567890", "Value out of range.\nPlease enter an integer between 1 and 99."},
        {"", "Value out of range.\nPlease enter an integer between 1 and 99."},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so the single box counted below belongs to this case alone.
        boxes.Clear();
        CValueEditorDlg dlg;
        dlg.SetItem(&number);
        test::DialogDriver driver;
        driver.Then([&] {
            dlg.SetText(CValueEditorDlg::kEdit, c.typed);
            dlg.Press(ui::IDOK);
        });
        // This second step only runs because a refused OK leaves the dialog open.
        driver.Then([&] {
            EXPECT_TRUE(dlg.isVisible()) << c.typed;
            EXPECT_EQ(dlg.GetText(CValueEditorDlg::kEdit), c.typed) << "the entered text stays";
            // Cancel ends the run, since the refused text would block OK forever.
            dlg.Press(ui::IDCANCEL);
        });
        EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL) << c.typed;
        ASSERT_EQ(boxes.Count(), 1) << c.typed;
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().caption, "OV Quendrix");
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        EXPECT_EQ(number.GetCurrent(), 10) << "nothing stored for " << c.typed;
    }
}

TEST_F(ValueEditorTest, EveryRefusalHasItsWording)
{
    // ErrorText takes a minimum and a maximum: TooShort words the first bound and TooLong words
    // the second.
    EXPECT_EQ(CValueEditorDlg::ErrorText(ParamError::TooLong, 2, 20), "You entered a string too long.\nMax length is 20.");
    EXPECT_EQ(CValueEditorDlg::ErrorText(ParamError::TooShort, 2, 20), "You entered a string too short.\nMin length is 2.");
    EXPECT_EQ(CValueEditorDlg::ErrorText(ParamError::InvalidChars, 0, 0),
              "You entered text containing invalid characters.\nPlease enter only printable ASCII characters in the "
              "range.");
    EXPECT_EQ(CValueEditorDlg::ErrorText(ParamError::FixedLength, 8, 8),
              "For this field a fixed length is required.\nPlease enter a text long 8 characters.");
    EXPECT_EQ(CValueEditorDlg::ErrorText(ParamError::NotHex, 0, 0), "Please enter an hexadecimal value.");
    // A code that no ParamError names falls back to the generic wording.
    EXPECT_EQ(CValueEditorDlg::ErrorText(42, 0, 0), "Invalid input.\nPlease try again.");
}

// The range text is empty without a unit, with both bounds open (-1), or with equal bounds. An
// open minimum with maximum 50 reads "(0-50)".
TEST_F(ValueEditorTest, RangeTextNeedsAUnitAndARange)
{
    EXPECT_EQ(CValueEditorDlg::RangeText(number), "x100 ms. (1-99)");
    number.SetUnit(nullptr);
    EXPECT_EQ(CValueEditorDlg::RangeText(number), "");
    number.SetUnit("s");
    number.SetRange(-1, -1);
    EXPECT_EQ(CValueEditorDlg::RangeText(number), "");
    number.SetRange(-1, 50);
    EXPECT_EQ(CValueEditorDlg::RangeText(number), "s (0-50)") << "an open minimum shows as 0";
    number.SetRange(5, 5);
    EXPECT_EQ(CValueEditorDlg::RangeText(number), "");
}

TEST_F(ValueEditorTest, ListItemAndOtherKinds)
{
    {
        CValueEditorDlg dlg;
        dlg.SetItem(&choice);
        // A combo item is bound to the dialog's list control.
        EXPECT_EQ(choice.GetControlId(), CValueEditorDlg::kList);
        test::DialogDriver driver;
        driver.Then([&] {
            EXPECT_FALSE(dlg.IsVisible(CValueEditorDlg::kEdit));
            EXPECT_TRUE(dlg.IsVisible(CValueEditorDlg::kList));
            EXPECT_EQ(dlg.GetCount(CValueEditorDlg::kList), 4);
            EXPECT_EQ(dlg.GetCurSel(CValueEditorDlg::kList), 1);
            // Selecting index 3 ("2400") and pressing OK stores 3.
            dlg.SetCurSel(CValueEditorDlg::kList, 3);
            dlg.Press(ui::IDOK);
        });
        EXPECT_EQ(driver.Run(dlg), ui::IDOK);
        EXPECT_EQ(choice.GetCurrent(), 3);
    }
    // A check box item has no place in the editor: neither control shows.
    CParamItem check;
    check.SetControl(ControlKind::Check, 1200);
    CValueEditorDlg dlg;
    dlg.SetItem(&check);
    EXPECT_EQ(check.GetControlId(), 1200);
    // Builds the controls without running the dialog, so their visibility can be read directly.
    dlg.EnsureInitialised();
    EXPECT_FALSE(dlg.IsVisible(CValueEditorDlg::kEdit));
    EXPECT_FALSE(dlg.IsVisible(CValueEditorDlg::kList));
}

TEST_F(ValueEditorTest, SixteenCodeListSitsBetweenItsPrefixAndSuffix)
{
    CParamItem format;
    // The id 0 is replaced by kList when the item is bound.
    format.SetControl(ControlKind::Combo, 0);
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
        format.AddChoice(digit, "FM");
    // Guards the count of 16 codes that the layout below depends on.
    ASSERT_EQ(format.GetCodes().size(), 16u);
    CValueEditorDlg dlg;
    dlg.SetItem(&format);
    dlg.EnsureInitialised();
    const QRect list = dlg.Control(CValueEditorDlg::kList)->geometry();
    // The list starts at (110, 50) and is 40 wide, narrowed between the two side texts.
    EXPECT_EQ(list.topLeft(), QPoint(110, 50));
    EXPECT_EQ(list.width(), 40);
    const QRect prefix = dlg.Control(CValueEditorDlg::kPrefix)->geometry();
    const QRect suffix = dlg.Control(CValueEditorDlg::kSuffix)->geometry();
    EXPECT_TRUE(dlg.IsVisible(CValueEditorDlg::kPrefix));
    EXPECT_TRUE(dlg.IsVisible(CValueEditorDlg::kSuffix));
    // The prefix must end left of the list and the suffix begin right of it, with no overlap.
    EXPECT_LT(prefix.right(), list.left());
    EXPECT_GT(suffix.left(), list.right());
    EXPECT_FALSE(prefix.intersects(list) || suffix.intersects(list));
}

TEST_F(ValueEditorTest, WithoutCancelEscapeAcceptsWhatIsShown)
{
    number.SetRange(1, 99);
    {
        CValueEditorDlg dlg;
        dlg.SetItem(&choice);
        // The final 0, 0 give the mode without Cancel checked below; WithCancelEscapeStoresNothing
        // passes 1, 1 instead.
        dlg.SetTexts("Radio Nationality", "Choose the radio nationality", "Radio Nationality", 0, 0);
        test::DialogDriver driver;
        driver.Then([&] {
            EXPECT_EQ(dlg.Caption(), "Radio Nationality");
            EXPECT_FALSE(dlg.IsVisible(ui::IDCANCEL));
            // Cancel is hidden, and OK moves into Cancel's place.
            EXPECT_EQ(dlg.Control(ui::IDOK)->geometry(), dlg.Control(ui::IDCANCEL)->geometry())
                << "OK alone takes the corner";
            dlg.SetCurSel(CValueEditorDlg::kList, 2);
            // In this mode reject ends the dialog with IDOK, and selection 2 is stored.
            dlg.reject(); // Escape
        });
        EXPECT_EQ(driver.Run(dlg), ui::IDOK) << "the caller applies the choice shown";
        EXPECT_EQ(choice.GetCurrent(), 2);
    }
    // A value the item refuses is dropped without a message; nothing is stored.
    CValueEditorDlg dlg;
    dlg.SetItem(&number);
    dlg.SetTexts("Title", "Group", "Label", 0, 0);
    test::DialogDriver driver;
    driver.Then([&] {
        // 500 lies outside 1 to 99, so reject ends with IDCANCEL, shows no box and stores nothing.
        dlg.SetText(CValueEditorDlg::kEdit, "500");
        dlg.reject();
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL);
    EXPECT_EQ(number.GetCurrent(), 10);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ValueEditorTest, WithCancelEscapeStoresNothing)
{
    CValueEditorDlg dlg;
    dlg.SetItem(&number);
    // With 1, 1 the label and bitmap show, and Escape stores nothing.
    dlg.SetTexts("Restore Default", "Choose the default type", "Default type :", 1, 1);
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(dlg.GetText(CValueEditorDlg::kLabel), "Default type :");
        EXPECT_TRUE(dlg.IsVisible(CValueEditorDlg::kBitmap));
        dlg.SetText(CValueEditorDlg::kEdit, "30");
        dlg.reject();
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL);
    EXPECT_EQ(number.GetCurrent(), 10);
}

} // namespace
