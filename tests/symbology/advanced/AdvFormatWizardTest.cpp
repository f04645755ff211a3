// The advanced formatting wizard on an Advanced reader's format 1: the page flow for one to five
// fields, Back after the field count shrinks, the pages' own rules and checks, and a Finish that
// stores the pages in use and nothing before it.
#include "symbology/advanced/AdditionalFieldsPage.h"
#include "symbology/advanced/AdvFormattingDlg.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/advanced/DivideCodePage.h"
#include "symbology/advanced/FieldSeparatorPage.h"
#include "symbology/advanced/FieldsOrderPage.h"
#include "symbology/advanced/MatchCodePage.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;
using W = CAdvFormatWizard;
using S = CFieldSeparatorPage;

// Each test gets an Advanced reader model with format 1 switched on and a fresh wizard in wizard
// mode. TearDown destroys the wizard before the base fixture tears down.
class FormatWizard : public symtest::ModelDialogTest {
protected:
    void SetUp() override
    {
        ModelDialogTest::SetUp();
        model = UseAdvanced();
        // Status 1 turns format 1 on; FormattingDialogEnablesFormats reads this back as a checked
        // box.
        model->status[0].SetValue(1, 0);
        wizard = std::make_unique<W>("Advanced Formatting", 0);
        wizard->SetWizardMode();
    }
    void TearDown() override
    {
        wizard.reset();
        ModelDialogTest::TearDown();
    }

    // The dialog id of the page on show, or -1 while no page is active.
    int Active() const { return wizard->ActivePage() ? wizard->ActivePage()->DialogId() : -1; }
    CAdvFormatPage& Page(int id) const { return wizard->PageById(id); }
    // setCurrentIndex and click() emit the controls' own signals, so the page's handlers run as
    // they would for a user.
    static void UserPick(ui::qt::ControlTable& page, int id, int index)
    {
        page.ControlAs<QComboBox>(id)->setCurrentIndex(index);
    }
    static void UserClick(ui::qt::ControlTable& page, int id) { page.ControlAs<QAbstractButton>(id)->click(); }
    // On DIVIDE CODE: the field count, then Next.
    void DivideInto(int fields)
    {
        // The radio index is the field count minus one, so five fields select the fifth radio
        // (index 4).
        Page(W::kDivideCode).SetRadio(CDivideCodePage::kFirstRadio, CDivideCodePage::kRadios, fields - 1);
        wizard->PressNext();
    }
    // On a separator page: the field is the last, then Next.
    void LastFieldNext()
    {
        // Kind index 2 marks the field as the last one; the flow test later expects every field in
        // use to be stored with kind 2.
        Page(wizard->ActivePage()->DialogId()).SetCurSel(S::kKind, 2);
        wizard->PressNext();
    }
    CAdvFormat& Format() { return model->formats[0]; }

    CAdvancedReader* model = nullptr;
    std::unique_ptr<W> wizard;
};

// For each count the visit order must be MATCH CODE, DIVIDE CODE, one separator page per field,
// ADDITIONAL FIELDS, FIELDS ORDER. Three fields, for example, give seven pages.
TEST_F(FormatWizard, FlowForOneToFiveFieldsStoresOnlyAtFinish)
{
    for (int fields = 1; fields <= 5; ++fields) {
        // TearDown then SetUp rebuild the model and the wizard, so each count starts with nothing
        // stored and an empty change list.
        if (fields > 1) { // a fresh model and wizard for each count
            TearDown();
            SetUp();
        }
        std::vector<int> visited;
        test::DialogDriver driver;
        driver.Then([&] {
            visited.push_back(Active());
            wizard->PressNext();
        });
        driver.Then([&] {
            visited.push_back(Active());
            DivideInto(fields);
        });
        // One step per separator page in use, each left through LastFieldNext.
        for (int n = 1; n <= fields; ++n)
            driver.Then([&] {
                visited.push_back(Active());
                LastFieldNext();
            });
        driver.Then([&] {
            visited.push_back(Active());
            wizard->PressNext();
        });
        driver.Then([&] {
            visited.push_back(Active());
            EXPECT_TRUE(wizard->Button(ui::ID_WIZFINISH)->isVisible());
            EXPECT_EQ(Format().GetFieldCount(), 0) << "nothing stored before Finish";
            EXPECT_TRUE(Changes().empty());
            wizard->PressFinish();
        });
        // The run must end through Finish; all checks on stored values below depend on it.
        ASSERT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
        std::vector<int> expected = {W::kMatchCode, W::kDivideCode};
        for (int n = 1; n <= fields; ++n)
            expected.push_back(W::kSeparatorIds[n - 1]);
        expected.push_back(W::kAdditionalFields);
        expected.push_back(W::kFieldsOrder);
        EXPECT_EQ(visited, expected) << fields << " fields";
        // The stored count equals the radio index, one less than the fields: one field stores 0
        // and five store 4.
        EXPECT_EQ(Format().GetFieldCount(), fields - 1);
        // Pages past the count keep the fresh model's kind 0, so three fields give kinds 2, 2, 2,
        // 0, 0.
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(Format().Field(f).Kind().GetCurrent(), f < fields ? 2 : 0)
                << "only the separator pages in use are stored: field " << f + 1 << " of " << fields;
        // The additional fields page is left at its defaults here, and the order list holds
        // exactly one entry per field.
        EXPECT_EQ(Format().Order().GetValueList().size(), static_cast<std::size_t>(fields));
    }
}

TEST_F(FormatWizard, CancelStoresNothing)
{
    test::DialogDriver driver;
    // Cancel comes on the first separator page, after DIVIDE CODE has taken three fields, so
    // values already set on pages must not reach the model.
    driver.Then([&] { wizard->PressNext(); });
    driver.Then([&] { DivideInto(3); });
    driver.Then([&] { wizard->PressCancel(); });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
    EXPECT_EQ(Format().GetFieldCount(), 0);
    EXPECT_TRUE(Changes().empty());
}

// After three separator pages and a way back to DIVIDE CODE, a count of two must make Back from
// ADDITIONAL FIELDS land on separator 2 and skip the unused page of field 3.
TEST_F(FormatWizard, BackAfterTheFieldCountShrinksLeadsToASeparatorInUse)
{
    test::DialogDriver driver;
    driver.Then([&] { wizard->PressNext(); });
    driver.Then([&] { DivideInto(3); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] {
        EXPECT_EQ(Active(), W::kAdditionalFields);
        wizard->PressBack();
    });
    driver.Then([&] {
        EXPECT_EQ(Active(), W::kSeparatorIds[2]);
        wizard->PressBack();
    });
    // These two Backs pass separator 2 and then separator 1, which leads to DIVIDE CODE.
    driver.Then([&] { wizard->PressBack(); });
    driver.Then([&] { wizard->PressBack(); });
    driver.Then([&] {
        EXPECT_EQ(Active(), W::kDivideCode);
        DivideInto(2);
    });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] {
        EXPECT_EQ(Active(), W::kAdditionalFields);
        wizard->PressBack();
    });
    driver.Then([&] {
        EXPECT_EQ(Active(), W::kSeparatorIds[1]) << "the last separator page in use, not field 3's";
        wizard->PressCancel();
    });
    driver.Run(*wizard);
}

TEST_F(FormatWizard, MatchCodeChecks)
{
    using M = CMatchCodePage;
    test::DialogDriver driver;
    driver.Then([&] {
        CAdvFormatPage& page = Page(W::kMatchCode);
        EXPECT_FALSE(page.IsEnabled(M::kAddChar)) << "no match: nothing to add";
        // The index is the match length in characters: with index 2 two characters fill the list,
        // and index 1 below cuts it to one.
        UserPick(page, M::kMatchLength, 2);
        EXPECT_TRUE(page.IsEnabled(M::kAddChar));
        // Adding NUL (0) is refused at once with the first message, so only 'A' gets stored.
        page.SetCurSel(M::kAddChar, 0);
        UserClick(page, M::kAdd);
        page.SetCurSel(M::kAddChar, 'A');
        UserClick(page, M::kAdd);
        // One character of two: Next shows the second message and stays on the page.
        wizard->PressNext(); // one character of two
        EXPECT_EQ(Active(), W::kMatchCode);
        page.SetCurSel(M::kAddChar, ']');
        UserClick(page, M::kAdd);
        // The list already holds two characters, so this Add stores nothing; ']' shows as "[]]".
        UserClick(page, M::kAdd); // full
        EXPECT_EQ(page.GetText(M::kMatchChars), "[A][]]");
        // 100 lies outside 0..99, so Next gives the third message and the page stays.
        page.SetText(M::kCodeLength, "100");
        wizard->PressNext();
        EXPECT_EQ(Active(), W::kMatchCode);
        page.SetText(M::kCodeLength, "13");
        // Shrinking the match length to one drops the trailing ']'.
        UserPick(page, M::kMatchLength, 1);
        EXPECT_EQ(page.GetText(M::kMatchChars), "[A]") << "cut to the new length";
        wizard->PressNext();
        EXPECT_EQ(Active(), W::kDivideCode);
        wizard->PressCancel();
    });
    driver.Run(*wizard);
    // The messages come in the order of the three refused steps above: NUL added, list incomplete,
    // code length out of range.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please, select a match character different from [NUL].",
                                                        "Please, Check the match characters data",
                                                        "Please enter an integer between 0 and 99."}));
    EXPECT_EQ(boxes.Boxes()[0].caption, "Check Data");
}

TEST_F(FormatWizard, SeparatorPageRules)
{
    // All kinds are set to 0 first, so the first separator page opens on kind 0, where the length
    // box is off and the separator box is on.
    for (int f = 0; f < 5; ++f)
        Format().Field(f).Kind().SetValue(0, 0);
    test::DialogDriver driver;
    driver.Then([&] { wizard->PressNext(); });
    driver.Then([&] { DivideInto(2); });
    driver.Then([&] {
        CAdvFormatPage& page = Page(W::kSeparatorIds[0]);
        EXPECT_FALSE(page.IsEnabled(S::kAddChar)) << "no terminators: the add combo is off on first show";
        EXPECT_FALSE(page.IsEnabled(S::kLength));
        // The length box is emptied, so the switch to kind 1 has to fill in "1" itself.
        page.SetText(S::kLength, "");
        UserPick(page, S::kKind, 1);
        EXPECT_EQ(page.GetText(S::kLength), "1") << "a length kind gets a usable length";
        EXPECT_TRUE(page.IsEnabled(S::kLength));
        EXPECT_FALSE(page.IsEnabled(S::kSeparator));
        UserPick(page, S::kKind, 0);
        EXPECT_TRUE(page.IsEnabled(S::kSeparator));
        EXPECT_TRUE(page.IsEnabled(S::kInclude));
        // A NUL separator is refused on Next with the first message.
        page.SetCurSel(S::kSeparator, 0);
        wizard->PressNext(); // NUL separator
        // Count index 2 asks for two terminators; with only one CR (13) added, Next gives the
        // second message.
        UserPick(page, S::kTerminatorCount, 2);
        page.SetCurSel(S::kSeparator, '/');
        page.SetCurSel(S::kAddChar, 13);
        UserClick(page, S::kAdd);
        wizard->PressNext(); // one terminator of two
        UserClick(page, S::kAdd);
        EXPECT_EQ(page.GetText(S::kTerminators), "[CR][CR]");
        // Count index 0 empties the list and turns the add combo off again.
        UserPick(page, S::kTerminatorCount, 0);
        EXPECT_EQ(page.GetText(S::kTerminators), "");
        EXPECT_FALSE(page.IsEnabled(S::kAddChar));
        UserPick(page, S::kKind, 1);
        // Length 0 gives the third message: the range here is 1..99, while the match page allows
        // 0.
        page.SetText(S::kLength, "0");
        wizard->PressNext(); // length 0
        EXPECT_EQ(Active(), W::kSeparatorIds[0]);
        page.SetText(S::kLength, "12");
        wizard->PressNext();
        EXPECT_EQ(Active(), W::kSeparatorIds[1]);
        // The second separator page also opens with its add combo off, like the first.
        EXPECT_FALSE(Page(W::kSeparatorIds[1]).IsEnabled(S::kAddChar));
        wizard->PressCancel();
    });
    driver.Run(*wizard);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please, select a separator character different from [NUL].",
                                                        "Please, complete the FIELD TERMINATOR box",
                                                        "Please enter an integer between 1 and 99."}));
}

TEST_F(FormatWizard, AdditionalFieldsAndOrder)
{
    using A = CAdditionalFieldsPage;
    using O = CFieldsOrderPage;
    test::DialogDriver driver;
    driver.Then([&] { wizard->PressNext(); });
    driver.Then([&] { DivideInto(3); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] { LastFieldNext(); });
    driver.Then([&] {
        CAdvFormatPage& page = Page(W::kAdditionalFields);
        // Fixed field 1 gets one character and fixed field 2 three; as on the match page, the
        // index is the character count.
        UserPick(page, A::kLength[0], 1);
        UserPick(page, A::kLength[1], 3);
        page.SetCurSel(A::kAddChar[0], '#');
        UserClick(page, A::kAdd[0]);
        for (int c : {'x', 'y', 'z'}) {
            page.SetCurSel(A::kAddChar[1], c);
            UserClick(page, A::kAdd[1]);
        }
        // Shrinking field 2 to one character keeps only 'x' and leaves field 1 untouched.
        UserPick(page, A::kLength[1], 1);
        EXPECT_EQ(page.GetText(A::kChars[1]), "[x]");
        EXPECT_EQ(page.GetText(A::kChars[0]), "[#]");
        // Length two holding one character: Next is refused with the test's only message box.
        UserPick(page, A::kLength[1], 2);
        wizard->PressNext();
        EXPECT_EQ(Active(), W::kAdditionalFields);
        // Length 0 drops fixed field 2, so only Fixed Field 1 joins the order list.
        UserPick(page, A::kLength[1], 0);
        wizard->PressNext();
    });
    driver.Then([&] {
        ASSERT_EQ(Active(), W::kFieldsOrder);
        CAdvFormatPage& page = Page(W::kFieldsOrder);
        std::vector<std::string> rows;
        for (int i = 0; i < page.GetCount(O::kOrder); ++i)
            rows.push_back(page.GetItemText(O::kOrder, i));
        EXPECT_EQ(rows, (std::vector<std::string>{"Field 1", "Field 2", "Field 3", "Fixed Field 1"}));
        // Moving row 3 up swaps it with Field 3, and the selection follows it to row 2.
        page.SetCurSel(O::kOrder, 3);
        UserClick(page, O::kUp);
        EXPECT_EQ(page.GetItemText(O::kOrder, 2), "Fixed Field 1");
        EXPECT_EQ(page.GetCurSel(O::kOrder), 2);
        // Up on row 0 has nowhere to go, so the list is unchanged.
        page.SetCurSel(O::kOrder, 0);
        UserClick(page, O::kUp); // the first stays
        EXPECT_EQ(page.GetItemText(O::kOrder, 0), "Field 1");
        wizard->PressFinish();
    });
    ASSERT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please, complete the 2nd additional fixed field"}));
    // Fixed field 2 is stored with length 0. In the order, Fixed Field 1 is stored as 6 and, after
    // the move, sits between fields 2 and 3.
    EXPECT_EQ(Format().Fixed(0).Length().GetCurrent(), 1);
    EXPECT_EQ(Format().Fixed(0).Chars().GetValueList(), Ints{'#'});
    EXPECT_EQ(Format().Fixed(1).Length().GetCurrent(), 0);
    EXPECT_EQ(Format().Order().GetValueList(), (Ints{1, 2, 6, 3}));
}

// The formatting dialog opens with format 1 checked from SetUp and offers two no-match results.
// Checking format 2 and picking result 1 are stored on OK.
TEST_F(FormatWizard, FormattingDialogEnablesFormats)
{
    CAdvFormattingDlg dlg;
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(dlg.GetCheck(CAdvFormattingDlg::kFormat1), 1);
        EXPECT_EQ(dlg.GetCount(CAdvFormattingDlg::kNoMatch), 2);
        dlg.SetCheck(CAdvFormattingDlg::kFormat2, 1);
        dlg.SetCurSel(CAdvFormattingDlg::kNoMatch, 1);
        dlg.Press(ui::IDOK);
    });
    ASSERT_EQ(driver.Run(dlg), ui::IDOK);
    EXPECT_EQ(model->status[1].GetCurrent(), 1);
    EXPECT_EQ(model->noMatchResult.GetCurrent(), 1);
}

} // namespace
