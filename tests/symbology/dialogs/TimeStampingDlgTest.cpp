// The TIME STAMPING dialog and its settings item on a radio gun model: the delimiter rule, the
// store on OK, and nothing on a model that is no radio gun.
#include "readers/VorskRadioGun.h"
#include "symbology/dialogs/TimeStampingDlg.h"
#include "symbology/dialogs/TimeStampingItem.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"

#include <QAbstractButton>

#include <memory>

namespace {

using T = CTimeStampingDlg;

class TimeStamping : public symtest::ModelDialogTest {
protected:
    // Makes a CVorskRadioGun the current model, with release 310, class type 6 and the same reader
    // setup arguments as the fixture.
    CVorskRadioGun* UseGun()
    {
        return Use(std::make_unique<CVorskRadioGun>(0, 310, 6, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0)));
    }
    // One item serves the whole test, so the Show and Mark calls after the edit see what that edit
    // stored.
    CTimeStampingItem item;
};

TEST_F(TimeStamping, DelimiterRuleAndStore)
{
    CVorskRadioGun* gun = UseGun();
    // Precondition: the delimiter starts off, so the dialog must open with the delimiter combo
    // disabled.
    ASSERT_EQ(gun->timeStampingDelimiter.GetCurrent(), 0);
    test::DialogDriver driver;
    driver.Then([&] {
        T& dlg = *test::DialogDriver::Shown<T>();
        EXPECT_EQ(dlg.GetCheck(T::kDelimiterOn), 0);
        EXPECT_FALSE(dlg.IsEnabled(T::kDelimiter)) << "opened with the delimiter off";
        // Clicking through the Qt button runs the handler that enables the delimiter combo.
        dlg.ControlAs<QAbstractButton>(T::kDelimiterOn)->click();
        EXPECT_TRUE(dlg.IsEnabled(T::kDelimiter));
        dlg.SetCurSel(T::kFormat, 3);
        dlg.SetCurSel(T::kDelimiter, '/');
        dlg.Press(ui::IDOK);
    });
    EXPECT_EQ(driver.RunWhile([&] { return item.Edit(&list); }), ui::IDOK);
    EXPECT_EQ(gun->timeStampingFormat.GetCurrent(), 3);
    // The delimiter flag is stored as 1 because the box was turned on, and the character is stored
    // in its own parameter.
    EXPECT_EQ(gun->timeStampingDelimiter.GetCurrent(), 1);
    EXPECT_EQ(gun->timeStampingDelimiterCharacter.GetCurrent(), '/');

    item.Show(&list);
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list.Text(0, 0), "Time Stamping Format");
    item.Mark(&list, 1);
    // Marking with 1 flags the first listed row as changed.
    EXPECT_EQ(list.RowState(0), ui::RowChanged);

    test::DialogDriver cancelled;
    // The format is changed to 0 and then cancelled, so the stored 3 must stay.
    cancelled.Then([&] {
        T& dlg = *test::DialogDriver::Shown<T>();
        dlg.SetCurSel(T::kFormat, 0);
        dlg.Press(ui::IDCANCEL);
    });
    EXPECT_EQ(cancelled.RunWhile([&] { return item.Edit(&list); }), ui::IDCANCEL);
    EXPECT_EQ(gun->timeStampingFormat.GetCurrent(), 3);
}

TEST_F(TimeStamping, NothingOnAnotherModelOrNone)
{
    UseAdvanced();
    item.Show(&list);
    EXPECT_EQ(list.Count(), 0);
    // No driver is queued, so the IDCANCEL result shows that Edit returned without showing a
    // dialog. The same holds when no model is current.
    EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
    NoModel();
    item.Show(&list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
}

} // namespace
