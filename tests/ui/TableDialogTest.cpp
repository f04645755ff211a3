/*
 * Tests TableDialog's life cycle through DelayDialog, which fills its edit in OnInitDialog,
 * refuses OK with a warning while the edit is empty, and can refuse Cancel. test::DialogDriver
 * runs the dialog and executes its queued Then steps once it is up. test::MessageBoxRecorder takes
 * the warning so that no real box blocks the test. Control ids and kDialog come from
 * TestDialogTable.h. The flat setting is a process-wide default on ControlTable that a dialog
 * copies when it initialises.
 */
#include "TestDialogTable.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"
#include "ui/MessageBox.h"
#include "ui/qt/HoverFrame.h"
#include "ui/qt/TableDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace testdlg;

namespace {

// A dialog that loads its edit when shown and refuses OK while it is empty,
// as the system's parameter dialogs do.
class DelayDialog : public ui::qt::TableDialog {
public:
    DelayDialog() : TableDialog(kDialog) {}

    // stored is set only by an accepted OK, inits counts OnInitDialog calls, and cancels counts
    // every OnCancel call, refused ones included.
    std::string stored;
    int inits = 0;
    int cancels = 0;
    bool refuseCancel = false;

protected:
    bool OnInitDialog() override
    {
        ++inits;
        SetText(Edit, "5");
        return true;
    }
    void OnOK() override
    {
        // Returning before the base OnOK keeps the dialog open.
        if (GetText(Edit).empty()) {
            ui::MessageBox("Please enter a value", "Attention", ui::MsgIcon::Warning);
            return;
        }
        stored = GetText(Edit);
        TableDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        // Skipping the base OnCancel keeps the dialog open; the call is still counted.
        if (!refuseCancel)
            TableDialog::OnCancel();
    }
};

TEST(TableDialog, OkStoresAfterRefusingAnEmptyValue)
{
    test::MessageBoxRecorder boxes;
    DelayDialog dlg;
    test::DialogDriver driver;
    driver
        .Then([&] {
            // The first step runs after initialisation, and initialisation happens only once
            // during Run.
            EXPECT_EQ(1, dlg.inits) << "initialised before the first step";
            EXPECT_EQ("5", dlg.GetText(Edit));
            dlg.SetText(Edit, "");
            dlg.Press(Ok);
            EXPECT_TRUE(dlg.isVisible()) << "refused";
        })
        .Then([&] {
            dlg.SetText(Edit, "12");
            dlg.Press(Ok);
        });
    // Run returns the result the dialog closed with.
    EXPECT_EQ(ui::IDOK, driver.Run(dlg));
    EXPECT_EQ("12", dlg.stored);
    EXPECT_EQ(1, dlg.inits);
    ASSERT_EQ(1, boxes.Count());
    EXPECT_EQ("Please enter a value", boxes.Last().text);
    EXPECT_EQ("Attention", boxes.Last().caption);
    EXPECT_EQ(ui::MsgIcon::Warning, boxes.Last().icon);
}

TEST(TableDialog, EscapeAndCloseGoThroughOnCancel)
{
    DelayDialog dlg;
    dlg.refuseCancel = true;
    test::DialogDriver driver;
    driver
        .Then([&] {
            // reject goes through OnCancel. It is refused here, which counts as the first of the
            // two cancels.
            dlg.reject(); // Escape or the close box
            EXPECT_TRUE(dlg.isVisible());
            dlg.refuseCancel = false;
        })
        .Then([&] { dlg.Press(Cancel); });
    EXPECT_EQ(ui::IDCANCEL, driver.Run(dlg));
    EXPECT_EQ(2, dlg.cancels);
    EXPECT_TRUE(dlg.stored.empty());
}

TEST(TableDialog, InitialisesOnceWithoutShowing)
{
    DelayDialog dlg;
    EXPECT_FALSE(dlg.IsInitialised());
    // EnsureInitialised runs OnInitDialog once without showing the dialog, and Press works on the
    // unshown dialog and sets its result.
    dlg.EnsureInitialised();
    dlg.EnsureInitialised();
    EXPECT_EQ(1, dlg.inits);
    EXPECT_EQ("5", dlg.GetText(Edit));
    dlg.SetText(Edit, "9");
    dlg.Press(Ok);
    EXPECT_EQ("9", dlg.stored);
    EXPECT_EQ(ui::IDOK, dlg.result());
}

TEST(TableDialog, DriverClosesADialogLeftOpen)
{
    DelayDialog dlg;
    test::DialogDriver driver;
    driver.Then([&] { dlg.SetText(Edit, "7"); });
    int result = 0;
    // When the steps run out with the dialog still up, the driver closes it with IDCANCEL and
    // reports a nonfatal failure containing "still open".
    EXPECT_NONFATAL_FAILURE(result = driver.Run(dlg), "still open");
    EXPECT_EQ(ui::IDCANCEL, result);
    EXPECT_TRUE(driver.LeftOpen());
}

TEST(TableDialog, FlatSettingIsCopiedWhenTheDialogInitialises)
{
    for (bool flat : {true, false}) {
        // The default is the opposite of flat while the dialog is constructed and flat afterwards.
        // The checks therefore show that the value is read when the dialog initialises during Run.
        ui::qt::ControlTable::SetFlatDefault(!flat);
        DelayDialog dlg;
        ui::qt::ControlTable::SetFlatDefault(flat);
        test::DialogDriver driver;
        driver.Then([&] {
            EXPECT_EQ(flat, dlg.IsFlat());
            EXPECT_EQ(flat, dlg.HoverFrameOf(Ok)->IsFlat());
            EXPECT_EQ(flat, dlg.HoverFrameOf(Edit)->IsFlat());
            EXPECT_FALSE(dlg.ControlAs<QPushButton>(Ok)->isFlat()) << "a flat button still looks a button";
            EXPECT_EQ(flat, dlg.Control(Edit)->property("flat").toBool());
            EXPECT_EQ(flat, dlg.Control(Combo)->property("flat").toBool());
            dlg.Press(Cancel);
        });
        driver.Run(dlg);
    }
    // Leaves the process-wide default on for the tests that follow.
    ui::qt::ControlTable::SetFlatDefault(true);
}

TEST(TableDialog, CaptionIdAndDialogUnits)
{
    DelayDialog dlg;
    EXPECT_EQ(361, dlg.DialogId());
    EXPECT_EQ("Serial Settings", dlg.Caption());
    dlg.SetCaption("VALUE \x99");
    EXPECT_EQ("VALUE \x99", dlg.Caption());
    // Controls keep the table's proportions: B sits right of A by its width.
    const QRect a = dlg.Control(RadioA)->geometry();
    const QRect b = dlg.Control(RadioB)->geometry();
    EXPECT_NEAR(a.width(), b.x() - a.x(), 1);
    // ToPixels maps table coordinates the same way the dialog placed RadioA, and the dialog is
    // wider than 250 table units.
    EXPECT_EQ(dlg.ToPixels(10, 44, 30, 10), a);
    EXPECT_GT(dlg.width(), dlg.ToPixels(0, 0, 250, 0).width());
}

} // namespace
