// The group settings items and the dialogs they open, on models made directly: which item and
// editor a group code gets, loading, enable rules, refusals that keep a dialog open and store
// nothing, and the interface sheet's tabs.
#include "readers/VeyraModem.h"
#include "shell/dialogs/DeviceInterfaceSheet.h"
#include "shell/dialogs/InterfacePages.h"
#include "shell/dialogs/ModemDlgs.h"
#include "shell/dialogs/ReadingDlgs.h"
#include "shell/views/GroupSettingsItems.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"

#include <QComboBox>

#include <string>

namespace {

class ParamDialogs : public symtest::ModelDialogTest {
protected:
    // Makes a radio modem of release 103 with the reader test setup and hands it to Use, which
    // installs it as the document's model and gives back the typed pointer the tests read and
    // change.
    CVeyraModem* UseModem() { return Use(std::make_unique<CVeyraModem>(0, 103, 7, readertest::MakeSetup(), 0)); }

    // Runs the group's editor through its item with the steps.
    int EditGroup(int code, test::DialogDriver& driver)
    {
        // The item is chosen by the group code together with the current model's reader type, so
        // one code can give a different item per type. Show fills the list before Edit, because
        // Edit opens the dialog for the row selected in that list.
        std::unique_ptr<CSettingsItem> item = CreateSettingsItem(code, doc->currentModel->readerType);
        item->Show(&list);
        // Edit runs inside RunWhile so that the queued steps act on each dialog it opens. The
        // value returned is Edit's own result, IDOK or IDCANCEL.
        return driver.RunWhile([&] { return item->Edit(&list); });
    }
};

// Checks which item class the factory gives each pair of group code and reader type, which groups
// rebuild the tree after an edit, and that code 37 on a standard reader opens the reading dialog.
TEST_F(ParamDialogs, EachGroupCodeGetsItsEditor)
{
    UseStandard(1);
    // Codes without an editor answer IDCANCEL at once and show nothing.
    for (int code : {1, 5, 83, 84, 89}) {
        // Every code here is tried with reader type 1. Showing the item first gives Edit rows to
        // work on, so IDCANCEL comes from having no editor, not from an empty list.
        std::unique_ptr<CSettingsItem> item = CreateSettingsItem(code, 1);
        item->Show(&list);
        EXPECT_EQ(item->Edit(&list), ui::IDCANCEL) << code;
    }
    EXPECT_NE(dynamic_cast<CGroupItem*>(CreateSettingsItem(37, 15).get()), nullptr);
    EXPECT_NE(dynamic_cast<CGroupItem*>(CreateSettingsItem(35, 1).get()), nullptr);
    // Code 9 on type 1 and code 37 on type 3 give items that are not model settings items. The
    // message gives the reason for code 9: that type has no operating rows.
    EXPECT_EQ(dynamic_cast<CModelSettingsItem*>(CreateSettingsItem(9, 1).get()), nullptr) << "no operating rows";
    EXPECT_EQ(dynamic_cast<CModelSettingsItem*>(CreateSettingsItem(37, 3).get()), nullptr);
    // EditRebuildsTree tells whether an edit of the group causes the tree to be built again. The
    // seven codes in the first loop do, and the five in the second loop do not.
    for (int code : {39, 40, 43, 44, 51, 58, 65})
        EXPECT_TRUE(EditRebuildsTree(code)) << code;
    for (int code : {45, 50, 52, 17, 37})
        EXPECT_FALSE(EditRebuildsTree(code)) << code;

    // The reading dialog of each device type.
    test::DialogDriver driver;
    // A single step: the reading dialog must be the one shown, and Cancel closes it, so Edit
    // answers IDCANCEL.
    driver.Then([] {
        ASSERT_NE(test::DialogDriver::Shown<CReadingParamsDlg>(), nullptr);
        test::DialogDriver::Shown<CReadingParamsDlg>()->Press(ui::IDCANCEL);
    });
    EXPECT_EQ(EditGroup(37, driver), ui::IDCANCEL);
}

TEST_F(ParamDialogs, GroupItemWithoutSelectionOpensNothing)
{
    UseStandard(1);
    CGroupItem item(37);
    item.Show(&list);
    ASSERT_GT(list.Count(), 0);
    // Select(-1) clears the selection, so Edit has no row to open; it answers IDCANCEL and records
    // no change.
    list.Select(-1);
    EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(ParamDialogs, ReadingRefusesAFlashOfZeroAndStoresNothing)
{
    CStandardReader* model = UseStandard(1);
    // The safety time is taken first so the test can show that the refused OK leaves it untouched.
    const int safety = model->safetyTime.GetCurrent();
    test::DialogDriver driver;
    driver.Then([] {
        auto* dlg = test::DialogDriver::Shown<CReadingParamsDlg>();
        dlg->SetText(CReadingParamsDlg::kSafetyTime, "42");
        // A flash-on time of 0 falls outside 1..99, as the message says. The OK is refused and the
        // dialog stays open, and the second step then cancels it.
        dlg->SetText(CReadingParamsDlg::kFlashOn, "0");
        dlg->Press(ui::IDOK);
    });
    driver.Then([] { test::DialogDriver::Shown<CReadingParamsDlg>()->Press(ui::IDCANCEL); });
    EXPECT_EQ(EditGroup(37, driver), ui::IDCANCEL);
    // Exactly one message box appears, with the range text. The 42 typed into the safety time in
    // the same dialog is not stored either.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please enter an integer between 1 and 99."});
    EXPECT_EQ(model->safetyTime.GetCurrent(), safety) << "refused OK stores nothing";
    EXPECT_TRUE(Changes().empty());

    // A separate driver: this time only the safety time changes, so the first OK is accepted and
    // the value is stored.
    test::DialogDriver ok;
    ok.Then([] {
        auto* dlg = test::DialogDriver::Shown<CReadingParamsDlg>();
        dlg->SetText(CReadingParamsDlg::kSafetyTime, "42");
        dlg->Press(ui::IDOK);
    });
    EXPECT_EQ(EditGroup(37, ok), ui::IDOK);
    EXPECT_EQ(model->safetyTime.GetCurrent(), 42);
}

TEST_F(ParamDialogs, OperatingModeGreysTheUnusedModeList)
{
    // The dialog is built with no model. The three mode strings are added by hand so the combo has
    // the indices 0, 1 and 2.
    CReadingModesDlg dlg;
    for (const char* mode : {"Hand held", "Stand", "Both"})
        dlg.AddString(CReadingModesDlg::kOperatingMode, mode);
    const struct {
        int mode;
        bool handHeld, stand;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        // The index is changed on the combo itself so that the dialog's enable rule runs. Mode 0
        // enables only the hand-held list, 1 only the stand list, and 2 both.
        dlg.ControlAs<QComboBox>(CReadingModesDlg::kOperatingMode)->setCurrentIndex(c.mode); // as the user
        EXPECT_EQ(dlg.IsEnabled(CReadingModesDlg::kHandHeldMode), c.handHeld) << c.mode;
        EXPECT_EQ(dlg.IsEnabled(CReadingModesDlg::kStandMode), c.stand) << c.mode;
    }
}

TEST_F(ParamDialogs, ModemSheetHasTwoTabsLoadedBeforeItShows)
{
    CVeyraModem* modem = UseModem();
    ASSERT_EQ(modem->GetInterfaceKind(), 0);
    std::unique_ptr<CDeviceInterfaceSheet> sheet = CDeviceInterfaceSheet::MakeSettingsSheet();
    ASSERT_NE(sheet, nullptr);
    test::DialogDriver driver;
    driver.Then([&] {
        ASSERT_EQ(sheet->PageCount(), 2);
        EXPECT_EQ(sheet->TabText(0), "RS232 Interface");
        EXPECT_EQ(sheet->TabText(1), "RS232 VEYRA*Modem");
        EXPECT_TRUE(sheet->HasTabIcon(0));
        EXPECT_TRUE(sheet->HasTabIcon(1));
        // Both pages already hold the model's values when the sheet shows, including the tab that
        // has not been opened yet.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(static_cast<CInterfacePage*>(sheet->Page(i))->IsLoaded()) << i;
        EXPECT_EQ(sheet->ActiveIndex(), 0);
        auto* page = static_cast<CInterfacePage*>(sheet->Page(1));
        const int count = page->GetCount(CModemRs232Page::kFramePacking);
        ASSERT_GT(count, 1);
        // Picks the next Frame Packing entry, wrapping to 0 after the last. For example, with 3
        // entries and 2 selected it picks 0, so the new value always differs from the loaded one,
        // given the count is above 1.
        page->SetCurSel(CModemRs232Page::kFramePacking, (page->GetCurSel(CModemRs232Page::kFramePacking) + 1) % count);
        sheet->SetActivePage(0); // switching back keeps the edit
        sheet->PressOk();
    });
    // The value is read before the run, because pressing OK on the sheet is what stores the new
    // value.
    const int before = modem->framePacking.GetCurrent();
    EXPECT_EQ(driver.Run(*sheet), ui::IDOK);
    EXPECT_NE(modem->framePacking.GetCurrent(), before);
}

TEST_F(ParamDialogs, InterfaceSheetTabsByKindAndDeviceType)
{
    UseStandard(1);
    std::unique_ptr<CDeviceInterfaceSheet> sheet = CDeviceInterfaceSheet::MakeSettingsSheet();
    ASSERT_NE(sheet, nullptr);
    test::DialogDriver driver;
    driver.Then([&] {
        // A standard reader of type 1 gets only the RS232 tab.
        EXPECT_EQ(sheet->PageCount(), 1);
        EXPECT_EQ(sheet->TabText(0), "RS232 Interface");
        sheet->PressCancel();
    });
    EXPECT_EQ(driver.Run(*sheet), ui::IDCANCEL);
    // With no model, both static entry points answer IDCANCEL, even though no driver step is
    // queued for them.
    NoModel();
    EXPECT_EQ(CDeviceInterfaceSheet::EditInterfaceSettings(), ui::IDCANCEL);
    EXPECT_EQ(CDeviceInterfaceSheet::EditInterfaceSelection(), ui::IDCANCEL);
}

TEST_F(ParamDialogs, ModemAddressesRefusedKeepTheDialogOpen)
{
    CVeyraModem* modem = UseModem();
    test::DialogDriver driver;
    driver.Then([] {
        auto* dlg = test::DialogDriver::Shown<CModemAddressPar>();
        // For this device the address dialog shows the modem icon and hides the card icon.
        EXPECT_EQ(dlg->Caption(), "VEYRA-Modem Addresses");
        EXPECT_TRUE(dlg->IsVisible(CModemAddressPar::kModemIcon));
        EXPECT_FALSE(dlg->IsVisible(CModemAddressPar::kCardIcon));
        // These three addresses are refused together with one message. The dialog stays open for
        // the second step, which cancels it.
        dlg->SetText(CModemAddressPar::kModemAddress, "50");
        dlg->SetText(CModemAddressPar::kMinAddress, "10");
        dlg->SetText(CModemAddressPar::kMaxAddress, "100");
        dlg->Press(ui::IDOK);
    });
    driver.Then([] { test::DialogDriver::Shown<CModemAddressPar>()->Press(ui::IDCANCEL); });
    std::string before;
    // The address is compared as formatted text before and after the edit, so the refusal is shown
    // to change nothing.
    modem->veyraModemAddress.FormatCurrent(before);
    EXPECT_EQ(EditGroup(75, driver), ui::IDCANCEL);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Check the range of the addresses"});
    std::string after;
    modem->veyraModemAddress.FormatCurrent(after);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Changes().empty());
}

} // namespace
