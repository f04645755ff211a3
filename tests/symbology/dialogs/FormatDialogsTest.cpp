// The data-formatting dialogs on a Standard and an Advanced reader: each loads from the current
// model, applies its enable rules, refuses bad input with its message, stores on OK and leaves
// the model and the change list alone on Cancel; their settings items list and mark the rows.
#include "model/items/CharNames.h"
#include "symbology/dialogs/AddressStampingDlg.h"
#include "symbology/dialogs/CharReplacementDlg.h"
#include "symbology/dialogs/ConcatenationDlg.h"
#include "symbology/dialogs/CustomCodeIdDlg.h"
#include "symbology/dialogs/CustomCodeIdItem.h"
#include "symbology/dialogs/DataFormatDlg.h"
#include "symbology/dialogs/DataFormatItem.h"
#include "symbology/dialogs/FieldAdjustmentDlg.h"
#include "symbology/dialogs/FieldAdjustmentItem.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "ui/qt/ListView.h"

#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;
using D = CDataFormatDlg;

// Tests choose their reader with UseStandard or UseAdvanced from ModelDialogTest. That fixture
// also records message boxes in boxes and reports the change list through Changes().
class FormatDialogs : public symtest::ModelDialogTest {
protected:
    // The user's own actions: they fire the dialog's handlers.
    static void UserPick(ui::qt::ControlTable& dlg, int id, int index)
    {
        // Qt emits the index-change signal only when the index actually changes, so picking the
        // row that is already current runs no handler.
        dlg.ControlAs<QComboBox>(id)->setCurrentIndex(index);
    }
    static void UserClick(ui::qt::ControlTable& dlg, int id) { dlg.ControlAs<QAbstractButton>(id)->click(); }
    static void UserType(ui::qt::ControlTable& dlg, int id, const char* text)
    {
        // QLineEdit::setText emits textChanged. The concatenation test relies on this to re-apply
        // the enable rule while a value is being "typed".
        dlg.ControlAs<QLineEdit>(id)->setText(text);
    }
};

TEST_F(FormatDialogs, DataFormatEditsHeadersAndTerminatorsOnWorkingCopies)
{
    CAdvancedReader* model = UseAdvanced();
    const Ints crlf = {13, 10};
    // Gives the reader two terminators (CR LF), so the dialog opens with entries to delete and a
    // third delete meets an empty list.
    model->terminators.SetValues(0, 2, crlf.data());
    CDataFormatDlg dlg;
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(dlg.GetText(D::kTerminators), "[CR][LF]");
        // The combo index is the character code itself, which is why SetCurSel(kHeaderAdd, code)
        // adds exactly that code.
        EXPECT_EQ(dlg.GetCount(D::kHeaderAdd), 128) << "a serial interface offers 0 to 127";
        // Code 127 is the top of the serial range. The result below shows that a bracket character
        // is itself shown inside brackets.
        for (int code : {2, int('['), 127, int(']')}) {
            dlg.SetCurSel(D::kHeaderAdd, code);
            UserClick(dlg, D::kAddHeader);
        }
        EXPECT_EQ(dlg.GetText(D::kHeaders), "[STX][[][DEL][]]");
        UserClick(dlg, D::kDeleteTerminator);
        UserClick(dlg, D::kDeleteTerminator);
        UserClick(dlg, D::kDeleteTerminator); // on an empty list: nothing
        EXPECT_EQ(dlg.GetText(D::kTerminators), "");
        dlg.Press(ui::IDOK);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDOK);
    // The edits reach the model only on OK. The change list names Headers before Terminators, in
    // that order.
    EXPECT_EQ(model->headers.GetValueList(), (Ints{2, '[', 127, ']'}));
    EXPECT_EQ(model->terminators.GetValueList(), Ints{});
    EXPECT_EQ(Changes(), (std::vector<std::string>{"Headers", "Terminators"}));
}

TEST_F(FormatDialogs, DataFormatLimitAndWedgeKeysRoundTrip)
{
    CStandardReader* model = UseStandard();
    model->kindOfInterface.SetValue(2, 0); // keyboard wedge: keys up to 154
    ASSERT_EQ(model->GetInterfaceKind(), 2);
    CDataFormatDlg dlg;
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(dlg.GetCount(D::kHeaderAdd), 155);
        // Codes 128 to 154 are offered only because of the wedge interface. Four headers fill the
        // list, so the fifth add is refused.
        for (int code : {128, 129, 140, 154}) {
            dlg.SetCurSel(D::kHeaderAdd, code);
            UserClick(dlg, D::kAddHeader);
        }
        // The text is kept here to prove that the refused add leaves the shown headers unchanged.
        const std::string four = dlg.GetText(D::kHeaders);
        dlg.SetCurSel(D::kHeaderAdd, 65);
        UserClick(dlg, D::kAddHeader);
        EXPECT_EQ(dlg.GetText(D::kHeaders), four) << "a fifth character is refused";
        dlg.Press(ui::IDOK);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDOK);
    // The recorder keeps the boxes raised during Run, so the refusal message is checked after the
    // dialog has closed.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "No more characters allowed");
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(model->headers.GetValueList(), (Ints{128, 129, 140, 154})) << "every offered code reaches the model";
}

TEST_F(FormatDialogs, DataFormatCancelStoresNothing)
{
    CAdvancedReader* model = UseAdvanced();
    CDataFormatDlg dlg;
    test::DialogDriver driver;
    driver.Then([&] {
        dlg.SetCurSel(D::kHeaderAdd, 'A');
        UserClick(dlg, D::kAddHeader);
        // Cancel after a successful add: the model's headers stay empty and nothing enters the
        // change list.
        dlg.Press(ui::IDCANCEL);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDCANCEL);
    EXPECT_EQ(model->headers.GetValueList(), Ints{});
    EXPECT_TRUE(Changes().empty());
}

TEST_F(FormatDialogs, ItemsListNothingAndOpenNothingWithoutAModel)
{
    CDataFormatItem dataFormat;
    CCustomCodeIdItem codes;
    CFieldAdjustmentItem adjustment;
    // No model has been made current at this point. The "old" row is inserted before each Show, so
    // a count of 0 proves that Show clears stale rows. Edit returns IDCANCEL without any driver,
    // so no dialog opened.
    for (CSettingsItem* item : std::initializer_list<CSettingsItem*>{&dataFormat, &codes, &adjustment}) {
        list.InsertRow(0, "old");
        item->Show(&list);
        EXPECT_EQ(list.Count(), 0);
        item->Mark(&list, 1);
        EXPECT_EQ(item->Edit(&list), ui::IDCANCEL);
    }
    EXPECT_EQ(boxes.Count(), 0);

    UseAdvanced();
    dataFormat.Show(&list);
    // Once an Advanced reader is current, the same item lists rows, and the first one is "Code
    // Identifier".
    EXPECT_GT(list.Count(), 0);
    EXPECT_EQ(list.Text(0, 0), "Code Identifier");
}

TEST_F(FormatDialogs, CustomCodeIdentifierPairsFollowTheCombos)
{
    CStandardReader* model = UseStandard();
    model->codeIdentifier.SetValue(2, 0); // custom identifiers: the rows are listed
    CCustomCodeIdDlg dlg;
    // When the model has more than one default set, the first combo carries one row beyond 129.
    const int codeLength = model->GetDefaultSetCount() > 1 ? 1 : 0;
    test::DialogDriver driver;
    driver.Then([&] {
        ui::IListRows* rows = dlg.ListRows(CCustomCodeIdDlg::kList);
        ASSERT_GT(rows->Count(), 1);
        EXPECT_EQ(dlg.GetCount(CCustomCodeIdDlg::kFirst), 129 + codeLength);
        // Select alone does not notify the dialog. userSelectionChanged runs the handler that
        // loads the row's pair into the combos.
        rows->Select(1);
        dlg.ControlAs<ui::qt::ListView>(CCustomCodeIdDlg::kList)->userSelectionChanged();
        UserPick(dlg, CCustomCodeIdDlg::kFirst, 'Z');
        UserPick(dlg, CCustomCodeIdDlg::kSecond, CCustomCodeIdDlg::kDisabledPosition);
        EXPECT_EQ(rows->Text(1, 1), "Z");
        EXPECT_EQ(rows->Text(1, 2), "Disabled");
        // Moving to row 0 and back reloads row 1 from the dialog's working data. This proves the
        // edit was kept there and not only shown.
        rows->Select(0);
        dlg.ControlAs<ui::qt::ListView>(CCustomCodeIdDlg::kList)->userSelectionChanged();
        rows->Select(1);
        dlg.ControlAs<ui::qt::ListView>(CCustomCodeIdDlg::kList)->userSelectionChanged();
        EXPECT_EQ(dlg.GetCurSel(CCustomCodeIdDlg::kFirst), 'Z');
        EXPECT_EQ(dlg.GetCurSel(CCustomCodeIdDlg::kSecond), CCustomCodeIdDlg::kDisabledPosition);
        dlg.Press(ui::IDOK);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDOK);
    // Room for 60 pairs. Row 1's pair sits at indexes 2 and 3, and the Disabled choice is stored
    // as 255.
    int pairs[2 * 60] = {};
    model->customCodeIdentifier.GetPairs(nullptr, pairs);
    EXPECT_EQ(pairs[2], 'Z');
    EXPECT_EQ(pairs[3], 255);
}

TEST_F(FormatDialogs, FieldAdjustmentOpensTheRightEditorOrNone)
{
    CAdvancedReader* model = UseAdvanced();
    CFieldAdjustmentItem item;
    // Entry 2 opens CCodeFieldAdjustmentDlg on fieldNumberOfChars[2].
    item.m_entry = 2; // "FIELD 3"
    test::DialogDriver driver;
    driver.Then([&] {
        auto* dlg = test::DialogDriver::Shown<CCodeFieldAdjustmentDlg>();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetText(CCodeFieldAdjustmentDlg::kCharacters),
                  std::to_string(model->fieldNumberOfChars[2].GetCurrent()));
        // Two of these inputs fall outside 1 to 32, and "x" is no integer. Each OK keeps the
        // dialog open, and the three messages appear in this order.
        for (const char* bad : {"33", "0", "x"}) {
            dlg->SetText(CCodeFieldAdjustmentDlg::kCharacters, bad);
            dlg->Press(ui::IDOK);
            EXPECT_TRUE(dlg->isVisible()) << bad;
        }
        dlg->SetText(CCodeFieldAdjustmentDlg::kCharacters, "32");
        dlg->Press(ui::IDOK);
    });
    const std::vector<std::string> before = Changes();
    EXPECT_EQ(driver.RunWhile([&] { return item.Edit(&list); }), ui::IDOK);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please enter an integer between 1 and 32.",
                                                        "Please enter an integer between 1 and 32.",
                                                        "Please enter an integer."}));
    EXPECT_EQ(model->fieldNumberOfChars[2].GetCurrent(), 32);
    // Four OK presses were made but only one change is recorded, because the refused values never
    // reached the model.
    EXPECT_EQ(Changes(), (std::vector<std::string>{model->fieldNumberOfChars[2].GetName()}))
        << "the refused numbers never reached the change list";

    // Entry -1 opens the common CFieldAdjustmentDlg instead of the per-field editor.
    item.m_entry = -1;
    test::DialogDriver common;
    common.Then([&] { test::DialogDriver::Shown<CFieldAdjustmentDlg>()->Press(ui::IDCANCEL); });
    EXPECT_EQ(common.RunWhile([&] { return item.Edit(&list); }), ui::IDCANCEL);

    boxes.Clear();
    model->kindOfInterface.SetValue(2, 0);
    // With a wedge interface, every entry is refused with a message and no dialog. That is why
    // Edit returns IDCANCEL without a driver.
    for (int entry : {-1, 0, 9}) {
        item.m_entry = entry;
        EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(3, "Wedge interface is setted"));
    EXPECT_EQ(boxes.Last().caption, "Message");

    boxes.Clear();
    // Switching to a Standard reader refuses the edit with its own message.
    UseStandard();
    EXPECT_EQ(item.Edit(&list), ui::IDCANCEL);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"This is a Standard Reader configuration"}));
}

TEST_F(FormatDialogs, FieldAdjustmentRowsFollowTheEntry)
{
    UseAdvanced();
    CFieldAdjustmentItem item;
    item.Show(&list);
    // The default entry lists two rows; entry 4 lists three.
    EXPECT_EQ(list.Count(), 2);
    item.m_entry = 4;
    item.Show(&list);
    EXPECT_EQ(list.Count(), 3);
    item.Mark(&list, 2);
    // After marking with 2, row 0 is still shown as unchanged.
    EXPECT_EQ(list.RowState(0), ui::RowUnchanged);
}

TEST_F(FormatDialogs, ConcatenationEnableRuleAndRangesBeforeTheStore)
{
    CAdvancedReader* model = UseAdvanced();
    using C = CConcatenationDlg;
    CConcatenationDlg dlg;
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(dlg.GetCheck(C::kEnabled), 0);
        // Off, with a timeout of 5: everything off but the choice after the timeout.
        dlg.SetText(C::kTimeout, "5");
        UserClick(dlg, C::kEnabled);
        UserClick(dlg, C::kEnabled);
        for (int id : {C::kUseCode1Id, C::kUseCode2Id, C::kCode1, C::kCode2, C::kLength1, C::kLength2, C::kTimeout})
            EXPECT_FALSE(dlg.IsEnabled(id)) << id;
        EXPECT_TRUE(dlg.IsEnabled(C::kAfterTimeout));
        UserClick(dlg, C::kEnabled);
        // With the box back on, a timeout of 0 disables the choice after the timeout.
        UserType(dlg, C::kTimeout, "0");
        EXPECT_FALSE(dlg.IsEnabled(C::kAfterTimeout)) << "typing the timeout applies the rule";
        EXPECT_TRUE(dlg.IsEnabled(C::kLength1));
        // A length of 0 is refused on OK, which is why the first step ends with the dialog still
        // open.
        UserType(dlg, C::kLength1, "0");
        dlg.Press(ui::IDOK);
    });
    driver.Then([&] {
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(model->concatenationStatus.GetCurrent(), 0) << "nothing stored before the check";
        EXPECT_TRUE(Changes().empty());
        UserType(dlg, C::kLength1, "12");
        // The length 12 is valid, but the timeout 100 exceeds 99, so this OK is refused too.
        UserType(dlg, C::kTimeout, "100");
        dlg.Press(ui::IDOK);
    });
    driver.Then([&] {
        EXPECT_TRUE(dlg.isVisible());
        UserType(dlg, C::kTimeout, "7");
        dlg.Press(ui::IDOK);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDOK);
    // The length range starts at 1, while the timeout range starts at 0.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please enter an integer between 1 and 99.",
                                                        "Please enter an integer between 0 and 99."}));
    EXPECT_EQ(model->concatenationStatus.GetCurrent(), 1);
    EXPECT_EQ(model->concatCodeLength[0].GetCurrent(), 12);
    EXPECT_EQ(model->concatenationTimeOut.GetCurrent(), 7);
}

TEST_F(FormatDialogs, ReplacementEntryEnableRuleAndStore)
{
    CAdvancedReader* model = UseAdvanced();
    using R = CCharReplacementDlg;
    // The argument 1 selects replacement entry 1. Entry 0 is checked afterwards to show it was
    // left untouched.
    CCharReplacementDlg dlg(1);
    test::DialogDriver driver;
    driver.Then([&] {
        for (int id : {R::kCode, R::kReplaced, R::kReplacing})
            EXPECT_FALSE(dlg.IsEnabled(id)) << id;
        UserClick(dlg, R::kEnable);
        for (int id : {R::kCode, R::kReplaced, R::kReplacing})
            EXPECT_TRUE(dlg.IsEnabled(id)) << id;
        dlg.SetCurSel(R::kReplaced, '-');
        dlg.Press(ui::IDOK);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDOK);
    EXPECT_EQ(model->characterReplacementState[1].GetCurrent(), 1);
    EXPECT_EQ(model->charToBeReplace[1].GetCurrent(), '-');
    EXPECT_EQ(model->characterReplacementState[0].GetCurrent(), 0);
}

TEST_F(FormatDialogs, AddressStampingDelimiterRules)
{
    UseAdvanced();
    using A = CAddressStampingDlg;
    CAddressStampingDlg dlg;
    test::DialogDriver driver;
    driver.Then([&] {
        // Each delimiter box enables only its own character. Turning stamping on enables neither
        // character.
        UserClick(dlg, A::kGunStamping);
        EXPECT_FALSE(dlg.IsEnabled(A::kGunChar)) << "stamping enables nothing";
        UserClick(dlg, A::kGunDelimiter);
        EXPECT_TRUE(dlg.IsEnabled(A::kGunChar));
        EXPECT_TRUE(dlg.IsEnabled(A::kGunCharLabel));
        EXPECT_FALSE(dlg.IsEnabled(A::kCradleChar));
        UserClick(dlg, A::kCradleDelimiter);
        EXPECT_TRUE(dlg.IsEnabled(A::kCradleChar));
        dlg.Press(ui::IDCANCEL);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL);
}

} // namespace
