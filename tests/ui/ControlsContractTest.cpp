// The controls seam as the fake and the Qt dialog both keep it: the same
// cases run against each, so tests of other folders can trust the fake.
#include "TestDialogTable.h"
#include "tests/support/FakeControls.h"
#include "ui/qt/IpAddressEdit.h"
#include "ui/qt/TableDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace testdlg;
using ui::ControlEvent;

namespace {

// Gives each contract test the controls seam to drive as the program, plus separate entry points
// that act as the user would. Each implementation supplies both for one kind of dialog.
class Harness {
public:
    virtual ~Harness() = default;
    virtual ui::IDialogControls& Controls() = 0;
    virtual void UserType(int id, const std::string& text) = 0;
    virtual bool UserClick(int id) = 0;
    virtual void UserSelect(int id, int index) = 0;
    virtual void UserSetSel(int id, int index, bool selected) = 0;
};

// Runs the contract against test::FakeControls, whose own User* calls simulate input.
class FakeHarness : public Harness {
public:
    ui::IDialogControls& Controls() override { return fake_; }
    void UserType(int id, const std::string& text) override { fake_.UserType(id, text); }
    bool UserClick(int id) override { return fake_.UserClick(id); }
    void UserSelect(int id, int index) override { fake_.UserSelect(id, index); }
    void UserSetSel(int id, int index, bool selected) override { fake_.UserSetSel(id, index, selected); }

private:
    // Built from the same kDialog description as the Qt dialog, so both harnesses see the same
    // control ids.
    test::FakeControls fake_{kDialog};
};

// The user's changes reach the widgets directly, not through the seam.
class QtHarness : public Harness {
public:
    ui::IDialogControls& Controls() override { return dlg_; }
    // Picks the widget by type and writes to it as typing would, so the widget's own signals reach
    // the seam; ids of other kinds are ignored.
    void UserType(int id, const std::string& text) override
    {
        const QString t = QString::fromStdString(text);
        // The address widget takes dot-separated parts, one per field. Missing parts clear their
        // field, so 10.0 fills the first two fields and blanks the last two, and parts beyond four
        // are dropped.
        if (auto* address = dlg_.ControlAs<ui::qt::IpAddressEdit>(id)) {
            const QStringList parts = t.split(QLatin1Char('.'));
            for (int i = 0; i < 4; ++i)
                address->Field(i)->setText(i < parts.size() ? parts[i] : QString());
        } else if (auto* edit = dlg_.ControlAs<QLineEdit>(id))
            edit->setText(t);
        else if (auto* combo = dlg_.ControlAs<QComboBox>(id))
            combo->setEditText(t);
        else if (auto* memo = dlg_.ControlAs<QPlainTextEdit>(id))
            memo->setPlainText(t);
    }
    // Press reports whether the click happened; it is false for disabled, hidden or unknown
    // controls.
    bool UserClick(int id) override { return dlg_.Press(id); }
    // Combos are picked by index and lists by current row with ClearAndSelect, which replaces any
    // earlier selection as a click would; other kinds are ignored.
    void UserSelect(int id, int index) override
    {
        if (auto* combo = dlg_.ControlAs<QComboBox>(id))
            combo->setCurrentIndex(index);
        else if (auto* list = dlg_.ControlAs<QListWidget>(id))
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    // Changes the selection of one list item directly and leaves the others as they are, which
    // multi-selection lists need.
    void UserSetSel(int id, int index, bool selected) override
    {
        if (auto* list = dlg_.ControlAs<QListWidget>(id))
            list->item(index)->setSelected(selected);
    }

private:
    ui::qt::TableDialog dlg_{kDialog};
};

using Factory = std::unique_ptr<Harness> (*)();

// Plain functions, so the test parameter can be compared by address when the instances are named.
std::unique_ptr<Harness> MakeFake() { return std::make_unique<FakeHarness>(); }
std::unique_ptr<Harness> MakeQt() { return std::make_unique<QtHarness>(); }

// Parameterized over the two factories. SetUp builds a fresh harness for every test, and
// UserChangesFireTheirHandler calls it again to start each case clean.
class ControlsContract : public ::testing::TestWithParam<Factory> {
protected:
    void SetUp() override { harness_ = GetParam()(); }
    ui::IDialogControls& c() { return harness_->Controls(); }

    // Counts every event of every control from now on.
    void CountEvents()
    {
        // Hooks a counter onto each of the four events of each of the 17 listed controls, keyed by
        // control and event. Connect replaces an earlier handler, so this also displaces whatever
        // the dialog connected before, such as Cancel's.
        for (int id : {Ok, Cancel, Edit, Check, Tristate, RadioA, RadioB, RadioC, RadioD, Combo, ComboEdit, List, MultiList,
                       SortedList, Rows, Memo, Address})
            for (ControlEvent ev : {ControlEvent::Clicked, ControlEvent::TextChanged, ControlEvent::SelChanged,
                                    ControlEvent::DoubleClicked})
                c().Connect(id, ev, [this, id, ev] { ++fired_[{id, ev}]; });
    }
    // Sums every counted event across all controls.
    int Fired() const
    {
        int total = 0;
        for (const auto& [key, count] : fired_)
            total += count;
        return total;
    }

    std::unique_ptr<Harness> harness_;
    // Reading through operator[] inserts a zero entry, which leaves Fired unchanged.
    std::map<std::pair<int, ControlEvent>, int> fired_;
};

// The text mixes ASCII with bytes above 0x7F; each control kind must hand back the same bytes it
// was given.
TEST_P(ControlsContract, TextsRoundTripAsWindows1252)
{
    // The initial texts come from the kDialog description.
    EXPECT_EQ("Delay", c().GetText(Label));
    EXPECT_EQ(" SETTINGS ", c().GetText(Group));
    EXPECT_EQ("OK", c().GetText(Ok));
    const std::string text = "Caf\xE9 VEYRAGATE\x99 \x80";
    for (int id : {Edit, Label, Group, Check, RadioA, Ok}) {
        c().SetText(id, text);
        EXPECT_EQ(text, c().GetText(id)) << id;
    }
}

TEST_P(ControlsContract, MultiLineEditSpeaksCrLf)
{
    // Lines are separated by CR LF on both sides of the seam.
    c().SetText(Memo, "first\r\nsecond");
    EXPECT_EQ("first\r\nsecond", c().GetText(Memo));
}

TEST_P(ControlsContract, IpAddressControl)
{
    const struct {
        const char* set;
        const char* read;
    } cases[] = {
        {"192.168.1.20", "192.168.1.20"},
        {"0.0.0.0", ""}, // the unset address shows blank
        {"", ""},
        {"10.0.0.256", ""},
        {"10.0.0", ""},
        {"10.0.0.1.2", ""},
        {"a.b.c.d", ""},
        {"0.0.0.1", "0.0.0.1"},
    };
    for (const auto& k : cases) {
        c().SetText(Address, k.set);
        EXPECT_EQ(c().GetText(Address), k.read) << k.set;
    }
    CountEvents();
    // A program's write fires nothing. The user's typing must fire TextChanged at least once, not
    // exactly once, since the Qt harness writes the four fields in turn.
    c().SetText(Address, "1.2.3.4");
    EXPECT_EQ(Fired(), 0);
    harness_->UserType(Address, "10.1.2.3");
    EXPECT_GE((fired_[{Address, ControlEvent::TextChanged}]), 1);
    EXPECT_EQ(c().GetText(Address), "10.1.2.3");
}

TEST_P(ControlsContract, CheckBoxesKeepThreeStates)
{
    // A tristate box keeps 0, 1 and 2, and each step of this order changes the state.
    for (int state : {1, 2, 0}) {
        c().SetCheck(Tristate, state);
        EXPECT_EQ(state, c().GetCheck(Tristate));
    }
    c().SetCheck(Check, 1);
    EXPECT_EQ(1, c().GetCheck(Check));
}

TEST_P(ControlsContract, RadioGroupsByConsecutiveIds)
{
    // GetRadio(first, count) answers the index of the checked button among count consecutive ids
    // from first, or -1 when none is checked. SetRadio(RadioA, 3, 2) checks RadioC.
    EXPECT_EQ(-1, c().GetRadio(RadioA, 3));
    c().SetRadio(RadioA, 3, 2);
    EXPECT_EQ(2, c().GetRadio(RadioA, 3));
    EXPECT_EQ(1, c().GetCheck(RadioC));

    // D starts a group of its own and leaves A..C alone.
    c().SetCheck(RadioD, 1);
    EXPECT_EQ(2, c().GetRadio(RadioA, 3));

    // Checking a button unchecks the rest of its group.
    c().SetCheck(RadioA, 1);
    EXPECT_EQ(0, c().GetRadio(RadioA, 3));
    EXPECT_EQ(0, c().GetCheck(RadioC));

    // Index -1 clears the whole group and leaves RadioD, which is outside it, checked.
    c().SetRadio(RadioA, 3, -1);
    EXPECT_EQ(-1, c().GetRadio(RadioA, 3));
    EXPECT_EQ(1, c().GetCheck(RadioD));
}

TEST_P(ControlsContract, ComboContentSelectionAndData)
{
    // AddString answers the new entry's index; an unsorted combo appends.
    EXPECT_EQ(0, c().AddString(Combo, "a"));
    EXPECT_EQ(1, c().AddString(Combo, "b"));
    EXPECT_EQ(2, c().AddString(Combo, "c"));
    EXPECT_EQ(3, c().GetCount(Combo));
    EXPECT_EQ(-1, c().GetCurSel(Combo)) << "adding selects nothing";
    EXPECT_EQ("", c().GetText(Combo));

    EXPECT_EQ(1, c().SetCurSel(Combo, 1));
    EXPECT_EQ("b", c().GetText(Combo));
    c().SetItemData(Combo, 2, 0x1234);
    EXPECT_EQ(0x1234, c().GetItemData(Combo, 2));
    EXPECT_EQ(0, c().GetItemData(Combo, 0));

    // Inserting at 0 shifts the later entries: the selection moves from 1 to 2, and the data of
    // index 2 now sits at 3.
    EXPECT_EQ(0, c().InsertString(Combo, 0, "z"));
    EXPECT_EQ(2, c().GetCurSel(Combo)) << "the selection follows its entry";
    EXPECT_EQ("z", c().GetItemText(Combo, 0));
    EXPECT_EQ(0x1234, c().GetItemData(Combo, 3));

    // DeleteString answers the count left, 3 of 4. Indexes past the end make every call answer -1
    // or empty and change nothing.
    EXPECT_EQ(3, c().DeleteString(Combo, 2));
    EXPECT_EQ(-1, c().GetCurSel(Combo)) << "deleting the selected entry clears the selection";
    EXPECT_EQ(-1, c().DeleteString(Combo, 9));
    EXPECT_EQ(-1, c().InsertString(Combo, 9, "x"));
    EXPECT_EQ(-1, c().SetCurSel(Combo, 7));
    EXPECT_EQ("", c().GetItemText(Combo, 7));

    c().ResetContent(Combo);
    EXPECT_EQ(0, c().GetCount(Combo));
}

TEST_P(ControlsContract, EditableComboTextFollowsSelection)
{
    // The edit text of an editable combo stands apart from its entries until a selection
    // overwrites it.
    c().SetText(ComboEdit, "typed");
    EXPECT_EQ("typed", c().GetText(ComboEdit));
    c().AddString(ComboEdit, "x");
    EXPECT_EQ("typed", c().GetText(ComboEdit));
    c().SetCurSel(ComboEdit, 0);
    EXPECT_EQ("x", c().GetText(ComboEdit));
}

TEST_P(ControlsContract, SortedListKeepsCaseInsensitiveOrder)
{
    // In a sorted list AddString answers the sorted position, not the append index: A lands at 0
    // before b, and c lands at 2 after both.
    EXPECT_EQ(0, c().AddString(SortedList, "b"));
    EXPECT_EQ(0, c().AddString(SortedList, "A"));
    EXPECT_EQ(2, c().AddString(SortedList, "c"));
    EXPECT_EQ("A", c().GetItemText(SortedList, 0));
    EXPECT_EQ("b", c().GetItemText(SortedList, 1));
}

TEST_P(ControlsContract, ListSelections)
{
    for (const char* t : {"r0", "r1", "r2"}) {
        c().AddString(MultiList, t);
        c().AddString(List, t);
    }
    // Index -1 selects every entry of a multi-selection list at once.
    c().SetSel(MultiList, -1, true);
    c().SetSel(MultiList, 1, false);
    EXPECT_TRUE(c().GetSel(MultiList, 0));
    EXPECT_FALSE(c().GetSel(MultiList, 1));
    EXPECT_TRUE(c().GetSel(MultiList, 2));

    EXPECT_EQ(-1, c().GetCurSel(List));
    c().SetCurSel(List, 1);
    EXPECT_TRUE(c().GetSel(List, 1));
    // On a single-selection list SetSel moves the one selection, and the current selection moves
    // with it.
    c().SetSel(List, 0, true);
    EXPECT_EQ(0, c().GetCurSel(List));
    EXPECT_FALSE(c().GetSel(List, 1)) << "a single-selection list keeps one entry";
}

TEST_P(ControlsContract, EnableAndShow)
{
    EXPECT_TRUE(c().IsEnabled(Edit));
    EXPECT_TRUE(c().IsVisible(Edit));
    c().Enable(Edit, false);
    c().Show(Combo, false);
    EXPECT_FALSE(c().IsEnabled(Edit));
    EXPECT_FALSE(c().IsVisible(Combo));
    c().Enable(Edit, true);
    c().Show(Combo, true);
    EXPECT_TRUE(c().IsEnabled(Edit));
    EXPECT_TRUE(c().IsVisible(Combo));
}

TEST_P(ControlsContract, MissingIdIsSilentNoOp)
{
    // Every operation on an id the dialog lacks, and on -1, does nothing and answers a neutral
    // value: empty text, 0, -1, false or null.
    EXPECT_FALSE(c().Has(Missing));
    EXPECT_FALSE(c().Has(-1)) << "unnamed labels are not addressable";
    c().SetText(Missing, "x");
    c().SetCheck(Missing, 1);
    c().SetRadio(Missing, 3, 1);
    c().ResetContent(Missing);
    c().SetItemData(Missing, 0, 5);
    c().SetSel(Missing, -1, true);
    c().Enable(Missing, false);
    c().Show(Missing, false);
    EXPECT_EQ("", c().GetText(Missing));
    EXPECT_EQ(0, c().GetCheck(Missing));
    EXPECT_EQ(-1, c().GetRadio(Missing, 3));
    EXPECT_EQ(-1, c().AddString(Missing, "x"));
    EXPECT_EQ(-1, c().InsertString(Missing, 0, "x"));
    EXPECT_EQ(-1, c().DeleteString(Missing, 0));
    EXPECT_EQ(0, c().GetCount(Missing));
    EXPECT_EQ(-1, c().GetCurSel(Missing));
    EXPECT_EQ(-1, c().SetCurSel(Missing, 0));
    EXPECT_EQ(0, c().GetItemData(Missing, 0));
    EXPECT_FALSE(c().GetSel(Missing, 0));
    EXPECT_FALSE(c().IsEnabled(Missing));
    EXPECT_FALSE(c().IsVisible(Missing));
    EXPECT_EQ(nullptr, c().ListRows(Missing));
    // ListRows answers only for a list-view control, so a combo yields null too.
    EXPECT_EQ(nullptr, c().ListRows(Combo));
    EXPECT_EQ(-1, c().GetCurSel(Edit)) << "box operations on another kind are no-ops too";
}

TEST_P(ControlsContract, ListViewRows)
{
    ui::IListRows* rows = c().ListRows(Rows);
    ASSERT_NE(nullptr, rows);
    rows->InsertColumn(0, "Parameter", 100);
    rows->InsertColumn(1, "Value", 100);
    // An index past the end appends the row, and writes to rows that do not exist are dropped, so
    // the count stays 1.
    EXPECT_EQ(0, rows->InsertRow(5, "Baud")) << "beyond the end goes to the end";
    rows->SetText(0, 1, "9600");
    rows->SetText(5, 1, "lost");
    rows->SetRowState(0, ui::RowNotDefault);
    EXPECT_EQ(1, rows->Count());
    EXPECT_EQ("9600", rows->Text(0, 1));
    EXPECT_EQ(ui::RowNotDefault, rows->RowState(0));
}

TEST_P(ControlsContract, ProgramChangesFireNothing)
{
    // Every programmatic change made after CountEvents, across text, checks, radios, all box kinds
    // and the list view, must leave the total at 0.
    CountEvents();
    c().SetText(Edit, "1");
    c().SetText(Memo, "x");
    c().SetText(ComboEdit, "y");
    c().SetCheck(Check, 1);
    c().SetRadio(RadioA, 3, 1);
    for (int id : {Combo, ComboEdit, List, MultiList, SortedList}) {
        c().AddString(id, "a");
        c().AddString(id, "b");
        c().SetCurSel(id, 1);
        c().InsertString(id, 0, "c");
        c().DeleteString(id, 2);
    }
    c().SetSel(MultiList, -1, true);
    c().SetSel(List, 0, true);
    c().ResetContent(List);
    c().ListRows(Rows)->InsertRow(0, "r");
    c().ListRows(Rows)->Select(0);
    EXPECT_EQ(0, Fired());
}

// One simulated user action, with the only control and event it may fire.
struct UserCase {
    const char* name;
    std::function<void(Harness&)> act;
    int id;
    ControlEvent event;
};

TEST_P(ControlsContract, UserChangesFireTheirHandler)
{
    const UserCase cases[] = {
        {"type in edit", [](Harness& h) { h.UserType(Edit, "12"); }, Edit, ControlEvent::TextChanged},
        {"type in combo", [](Harness& h) { h.UserType(ComboEdit, "t"); }, ComboEdit, ControlEvent::TextChanged},
        {"click check", [](Harness& h) { h.UserClick(Check); }, Check, ControlEvent::Clicked},
        {"click radio", [](Harness& h) { h.UserClick(RadioB); }, RadioB, ControlEvent::Clicked},
        {"click button", [](Harness& h) { h.UserClick(Cancel); }, Cancel, ControlEvent::Clicked},
        {"pick combo", [](Harness& h) { h.UserSelect(Combo, 1); }, Combo, ControlEvent::SelChanged},
        {"pick list", [](Harness& h) { h.UserSelect(List, 1); }, List, ControlEvent::SelChanged},
        {"toggle multi", [](Harness& h) { h.UserSetSel(MultiList, 0, true); }, MultiList, ControlEvent::SelChanged},
    };
    for (const UserCase& uc : cases) {
        // A fresh harness per case keeps earlier clicks and entries from carrying over, and the
        // counts from the previous case are cleared.
        SetUp();
        fired_.clear();
        // Two entries give the pick and toggle cases a row to select; adding them before
        // CountEvents keeps them out of the count.
        for (int id : {Combo, List, MultiList}) {
            c().AddString(id, "a");
            c().AddString(id, "b");
        }
        CountEvents();
        // Cancel's own reaction would close the dialog; the counter replaces it.
        uc.act(*harness_);
        // Exactly one event in all, so a pick must not also report a click or a text change.
        EXPECT_EQ(1, Fired()) << uc.name;
        EXPECT_EQ(1, (fired_[{uc.id, uc.event}])) << uc.name;
    }
}

TEST_P(ControlsContract, UserClicksChangeState)
{
    // A check box toggles on each click. A radio button clicked twice stays checked, and clicking
    // another button of its group moves the choice.
    harness_->UserClick(Check);
    EXPECT_EQ(1, c().GetCheck(Check));
    harness_->UserClick(Check);
    EXPECT_EQ(0, c().GetCheck(Check));
    harness_->UserClick(RadioB);
    harness_->UserClick(RadioB);
    EXPECT_EQ(1, c().GetRadio(RadioA, 3)) << "a checked radio stays checked";
    harness_->UserClick(RadioC);
    EXPECT_EQ(2, c().GetRadio(RadioA, 3));
}

TEST_P(ControlsContract, UserCannotClickDisabledOrHidden)
{
    // Clicks on a disabled, hidden or unknown control report false, fire nothing and leave the
    // check unchanged.
    CountEvents();
    c().Enable(Check, false);
    c().Show(RadioA, false);
    EXPECT_FALSE(harness_->UserClick(Check));
    EXPECT_FALSE(harness_->UserClick(RadioA));
    EXPECT_FALSE(harness_->UserClick(Missing));
    EXPECT_EQ(0, Fired());
    EXPECT_EQ(0, c().GetCheck(Check));
}

TEST_P(ControlsContract, ConnectReplacesAndRemoves)
{
    int first = 0, second = 0;
    // A second Connect for the same control and event replaces the first, and an empty function
    // removes it: the first handler never runs and the second runs once.
    c().Connect(Check, ControlEvent::Clicked, [&] { ++first; });
    c().Connect(Check, ControlEvent::Clicked, [&] { ++second; });
    harness_->UserClick(Check);
    c().Connect(Check, ControlEvent::Clicked, {});
    harness_->UserClick(Check);
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, second);
}

// As an edit of a drop-down ends (Return, the focus leaving) the toolkit selects the entry the
// text equals: the typing was reported, the selection is no pick of the user's.
TEST(QtControls, TheEntryADropDownSelectsAsAnEditEndsIsNoPickOfTheUsers)
{
    // Showing the dialog and making it active lets real focus changes and key events reach the
    // combo.
    ui::qt::TableDialog dlg{kDialog};
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.AddString(ComboEdit, "/data/a.xml");
    dlg.AddString(ComboEdit, "/data/b.xml");
    std::map<ControlEvent, int> fired;
    for (ControlEvent ev : {ControlEvent::TextChanged, ControlEvent::SelChanged})
        dlg.Connect(ComboEdit, ev, [&fired, ev] { ++fired[ev]; });
    auto* combo = dlg.ControlAs<QComboBox>(ComboEdit);
    combo->setFocus();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    // An editable combo may pass the focus to its inner line edit, so either widget is accepted.
    ASSERT_TRUE(focused == combo || focused == combo->lineEdit());

    // The typed text equals entry 1. Pressing Return and then leaving lets the toolkit select that
    // entry on its own, which must raise no SelChanged and no TextChanged beyond the typing.
    QTest::keyClicks(focused, "/data/b.xml");
    const int typed = fired[ControlEvent::TextChanged];
    EXPECT_GT(typed, 0);
    QTest::keyClick(focused, Qt::Key_Return);
    dlg.ControlAs<QLineEdit>(Edit)->setFocus(); // the focus leaves
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), 1) << "the toolkit's own match stays";
    EXPECT_EQ(fired[ControlEvent::SelChanged], 0);
    EXPECT_EQ(fired[ControlEvent::TextChanged], typed);

    // A program's rewrite of the box, then the focus coming and going: still nothing.
    dlg.ResetContent(ComboEdit);
    // A refill and text set by the program, followed by the focus coming and going, must also
    // raise no SelChanged.
    dlg.AddString(ComboEdit, "/data/c.xml");
    dlg.SetText(ComboEdit, "/data/c.xml");
    combo->setFocus();
    QApplication::processEvents();
    dlg.ControlAs<QLineEdit>(Edit)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fired[ControlEvent::SelChanged], 0);

    // A pick in the list (the list sets the entry) is the user's, also while the field has the focus.
    dlg.AddString(ComboEdit, "/data/d.xml");
    combo->setFocus();
    QApplication::processEvents();
    // Setting the index while the field holds the focus stands for a pick in the drop-down list,
    // which counts once.
    combo->setCurrentIndex(1);
    EXPECT_EQ(fired[ControlEvent::SelChanged], 1);
}

// Runs every ControlsContract test once per implementation, named Fake or Qt by comparing the
// factory's address.
INSTANTIATE_TEST_SUITE_P(Impl, ControlsContract, ::testing::Values(&MakeFake, &MakeQt),
                         [](const ::testing::TestParamInfo<Factory>& info) {
                             return info.param == &MakeFake ? std::string("Fake") : std::string("Qt");
                         });

} // namespace
