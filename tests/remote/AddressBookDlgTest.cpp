/*
 * Drives the address book dialog and its contact dialog against a book file in a private data
 * folder, with message boxes recorded and answered by the test. Each test writes the file with
 * booktest::Book and opens the dialog with EnsureInitialised. It then acts through row selection,
 * button presses and menu commands, and compares the list's rows, the boxes shown and the file's
 * bytes with expected Book output. DrivenBookDlg stands in for the modal contact run: it counts
 * runs, lets a callback fill and apply the contact dialog, then cancels, so file changes come from
 * Apply presses inside that run. Box answers are queued before the press that asks.
 */
#include "remote/mail/AddressBookDlg.h"
#include "remote/mail/ContactDlg.h"
#include "ui/qt/IpAddressEdit.h"
#include "ui/qt/ListView.h"
#include "tests/engines/addressbook/BookBytes.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <QLineEdit>

#include <chrono>
#include <functional>

using booktest::Book;
using ::testing::ElementsAre;

namespace {

// Seven fields in the book's record order: the list shows fields 0, 6 and 3 as its columns, field
// 1 is what kCompany edits and field 3 what kMachineAddress edits, and every field but the machine
// address is built from the name.
std::vector<std::string> Person(const std::string& name, const std::string& machine = "10.0.0.1")
{
    return {name, "Co " + name, "1 Road", machine, "555", name + "@example.org", "www." + name + ".org"};
}

// The address book dialog with the contact dialog driven by the test instead of a person.
class DrivenBookDlg : public CAddressBookDlg {
public:
    // Runs on the open contact dialog; if it is left empty, the run only initialises the dialog
    // and cancels.
    std::function<void(CContactDlg&)> contact;
    int contactRuns = 0;

protected:
    // Initialises the dialog before the callback so its controls exist, and always returns
    // IDCANCEL, so the book dialog sees a cancel even after contacts were applied.
    int RunContactDlg(CContactDlg& dlg) override
    {
        ++contactRuns;
        dlg.EnsureInitialised();
        if (contact)
            contact(dlg);
        return ui::IDCANCEL;
    }
};

class AddressBookDlgTest : public ::testing::Test {
protected:
    // Every test needs the private data folders; if they are missing, the test stops before any
    // file is touched.
    void SetUp() override { ASSERT_TRUE(folders.Ok()); }
    std::string BookPath() const { return folders.DataFolder() + "AddressBook.adb"; }
    void WriteBook(const std::string& bytes) { test::WriteText(BookPath(), bytes); }
    std::string BookBytes() const { return test::ReadText(BookPath()); }

    // Reads the first three columns of every kList row, in row order.
    static std::vector<std::vector<std::string>> Rows(CAddressBookDlg& dlg)
    {
        std::vector<std::vector<std::string>> out;
        ui::IListRows* rows = dlg.ListRows(CAddressBookDlg::kList);
        for (int r = 0; r < rows->Count(); ++r)
            out.push_back({rows->Text(r, 0), rows->Text(r, 1), rows->Text(r, 2)});
        return out;
    }

    // Selects a row as the user's click does.
    static void Select(CAddressBookDlg& dlg, int row)
    {
        // Setting the view's current item is what updates the selection-dependent buttons, as the
        // Remove check after Select shows.
        auto* view = dlg.ControlAs<ui::qt::ListView>(CAddressBookDlg::kList);
        view->setCurrentItem(view->topLevelItem(row));
    }

    test::PrivateDataFolders folders{"addressbook"};
    test::MessageBoxRecorder boxes;
};

TEST_F(AddressBookDlgTest, ListsTheBook)
{
    WriteBook(Book({{1, Person("Ann")}, {2, Person("Bob", "192.168.1.9")}}));
    DrivenBookDlg dlg;
    dlg.EnsureInitialised();
    EXPECT_EQ(dlg.Caption(), "Address Book");
    EXPECT_THAT(Rows(dlg), ElementsAre(ElementsAre("Ann", "www.Ann.org", "10.0.0.1"),
                                       ElementsAre("Bob", "www.Bob.org", "192.168.1.9")));
    EXPECT_EQ(boxes.Count(), 0);
}

// With no file present, the dialog writes an empty book and still offers Add.
TEST_F(AddressBookDlgTest, ANewBookIsCreated)
{
    DrivenBookDlg dlg;
    dlg.EnsureInitialised();
    EXPECT_TRUE(Rows(dlg).empty());
    EXPECT_EQ(BookBytes(), Book({}));
    EXPECT_TRUE(dlg.IsEnabled(CAddressBookDlg::kAdd));
}

// Without a selection, Remove and Details are disabled and their menu commands do nothing; the
// context menu gains a separator and the two entries only when a selection exists.
TEST_F(AddressBookDlgTest, RemoveAndDetailsNeedASelection)
{
    WriteBook(Book({{1, Person("Ann")}, {2, Person("Bob")}}));
    DrivenBookDlg dlg;
    dlg.EnsureInitialised();
    EXPECT_FALSE(dlg.IsEnabled(CAddressBookDlg::kRemove));
    EXPECT_FALSE(dlg.IsEnabled(CAddressBookDlg::kDetails));
    dlg.RunCommand(CAddressBookDlg::kMenuDelete);
    dlg.RunCommand(CAddressBookDlg::kMenuDetails);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(dlg.contactRuns, 0);
    EXPECT_EQ(dlg.ContextMenu(false), (std::vector<CAddressBookDlg::MenuEntry>{{65535, "Add Contact"}}));
    EXPECT_EQ(dlg.ContextMenu(true), (std::vector<CAddressBookDlg::MenuEntry>{
                                         {65535, "Add Contact"}, {0, ""}, {32872, "Delete Contact"}, {32873, "Details"}}));
}

// Row 1 is Bob, id 2. The first press is cancelled and keeps three rows; the second confirms, and
// the file then holds ids 1 and 3 with no renumbering.
TEST_F(AddressBookDlgTest, RemovesTheSelectedContactAfterAsking)
{
    WriteBook(Book({{1, Person("Ann")}, {2, Person("Bob")}, {3, Person("Cid")}}));
    DrivenBookDlg dlg;
    dlg.EnsureInitialised();
    Select(dlg, 1);
    EXPECT_TRUE(dlg.IsEnabled(CAddressBookDlg::kRemove));

    boxes.Answer({ui::IDCANCEL});
    EXPECT_TRUE(dlg.Press(CAddressBookDlg::kRemove));
    EXPECT_EQ(Rows(dlg).size(), 3u);

    boxes.Answer({ui::IDOK});
    EXPECT_TRUE(dlg.Press(CAddressBookDlg::kRemove));
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, "Are you sure to delete the contact");
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    EXPECT_EQ(boxes.Last().buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(BookBytes(), Book({{1, Person("Ann")}, {3, Person("Cid")}}));
    EXPECT_EQ(Rows(dlg).size(), 2u);
    EXPECT_EQ(Rows(dlg)[1][0], "Cid");
    EXPECT_FALSE(dlg.IsEnabled(CAddressBookDlg::kRemove)); // the refilled list has no selection
}

// The file loses Bob after the list was filled, so removing the stale row 1 fails after the
// confirmation; the error box follows, and the list is refilled from the file's one contact.
TEST_F(AddressBookDlgTest, AFailedRemovalIsToldAndTheListShowsTheFile)
{
    WriteBook(Book({{1, Person("Ann")}, {2, Person("Bob")}}));
    DrivenBookDlg dlg;
    dlg.EnsureInitialised();
    Select(dlg, 1);
    WriteBook(Book({{1, Person("Ann")}})); // another program removed Bob meanwhile
    dlg.RunCommand(CAddressBookDlg::kMenuDelete);
    EXPECT_THAT(boxes.Texts(), ElementsAre("Are you sure to delete the contact", "Error removing the contact"));
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(Rows(dlg).size(), 1u);
}

// One contact dialog run adds two contacts: each Apply asks first, then empties name and machine
// address and disables Apply; the contacts get ids 1 and 2, with unset fields left empty.
TEST_F(AddressBookDlgTest, AddsSeveralContactsInOneRun)
{
    DrivenBookDlg dlg;
    dlg.contact = [&](CContactDlg& c) {
        EXPECT_EQ(c.Caption(), "Add User");
        EXPECT_EQ(c.GetText(CContactDlg::kApply), "Add");
        EXPECT_FALSE(c.IsEnabled(CContactDlg::kApply));
        for (const char* name : {"Ann", "Bob"}) {
            c.SetText(CContactDlg::kName, name);
            c.SetText(CContactDlg::kMachineAddress, "10.0.0.7");
            c.SetText(CContactDlg::kEMail, std::string(name) + "@example.org");
            c.Enable(CContactDlg::kApply, true); // as typing does
            ASSERT_TRUE(c.Press(CContactDlg::kApply));
            EXPECT_EQ(c.GetText(CContactDlg::kName), "");
            EXPECT_EQ(c.GetText(CContactDlg::kMachineAddress), "");
            EXPECT_FALSE(c.IsEnabled(CContactDlg::kApply));
        }
    };
    dlg.EnsureInitialised();
    EXPECT_TRUE(dlg.Press(CAddressBookDlg::kAdd));
    EXPECT_EQ(dlg.contactRuns, 1);
    EXPECT_THAT(boxes.Texts(), ElementsAre("Are you sure to add the contact ", "Are you sure to add the contact "));
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Question);
    EXPECT_EQ(BookBytes(), Book({{1, {"Ann", "", "", "10.0.0.7", "", "Ann@example.org", ""}},
                                 {2, {"Bob", "", "", "10.0.0.7", "", "Bob@example.org", ""}}}));
    EXPECT_EQ(Rows(dlg).size(), 2u);
}

// Details on row 1 opens the dialog on Bob's id 2 with Apply disabled; changing the company and
// applying rewrites only field 1 of that record.
TEST_F(AddressBookDlgTest, EditsTheSelectedContact)
{
    WriteBook(Book({{1, Person("Ann")}, {2, Person("Bob")}}));
    DrivenBookDlg dlg;
    dlg.contact = [&](CContactDlg& c) {
        EXPECT_EQ(c.Caption(), "User Detail");
        EXPECT_EQ(c.GetIndex(), 2u);
        EXPECT_EQ(c.GetText(CContactDlg::kName), "Bob");
        EXPECT_EQ(c.GetText(CContactDlg::kMachineAddress), "10.0.0.1");
        EXPECT_EQ(c.GetText(CContactDlg::kApply), "Apply");
        EXPECT_FALSE(c.IsEnabled(CContactDlg::kApply));
        c.SetText(CContactDlg::kCompany, "New Co");
        c.Enable(CContactDlg::kApply, true);
        ASSERT_TRUE(c.Press(CContactDlg::kApply));
        EXPECT_FALSE(c.IsEnabled(CContactDlg::kApply));
    };
    dlg.EnsureInitialised();
    Select(dlg, 1);
    ASSERT_TRUE(dlg.Press(CAddressBookDlg::kDetails));
    EXPECT_THAT(boxes.Texts(), ElementsAre("Are you sure to apply the chenges "));
    std::vector<std::string> bob = Person("Bob");
    bob[1] = "New Co";
    EXPECT_EQ(BookBytes(), Book({{1, Person("Ann")}, {2, bob}}));
}

// Each case builds the contact dialog directly in Add mode on an empty loaded book; after the add
// confirmation it warns "Please check the data" and leaves the file empty, including for machine
// address 0.0.0.0.
TEST_F(AddressBookDlgTest, TheContactDialogRefusesIncompleteData)
{
    const struct {
        const char* what;
        const char* name;
        const char* machine;
    } cases[] = {
        {"no name", "", "10.0.0.1"},
        {"no machine address", "Ann", ""},
        {"the unset machine address", "Ann", "0.0.0.0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Rewritten for every case, so each load starts from an empty book.
        WriteBook(Book({}));
        AddressBook book;
        ASSERT_EQ(book.Load(BookPath().c_str()), 1);
        Contact contact;
        CContactDlg c(contact, 0, book, CContactDlg::Add);
        c.EnsureInitialised();
        c.SetText(CContactDlg::kName, k.name);
        c.SetText(CContactDlg::kMachineAddress, k.machine);
        c.Enable(CContactDlg::kApply, true);
        boxes.Clear();
        ASSERT_TRUE(c.Press(CContactDlg::kApply));
        EXPECT_THAT(boxes.Texts(), ElementsAre("Are you sure to add the contact ", "Please check the data"));
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        EXPECT_EQ(BookBytes(), Book({}));
    }
}

TEST_F(AddressBookDlgTest, TheContactDialogEnablesApplyOnTheUsersChanges)
{
    WriteBook(Book({{1, Person("Ann")}}));
    AddressBook book;
    ASSERT_EQ(book.Load(BookPath().c_str()), 1);
    Contact contact;
    ASSERT_EQ(book.GetContact(1, &contact), 1);
    for (const int field : {CContactDlg::kTelephone, CContactDlg::kMachineAddress}) {
        CContactDlg c(contact, 1, book, CContactDlg::Edit);
        c.EnsureInitialised();
        EXPECT_FALSE(c.IsEnabled(CContactDlg::kApply));
        // Either a line edit or an address widget; for the address widget, the part at index 3 is
        // changed.
        auto* widget = c.Control(field);
        ASSERT_NE(widget, nullptr);
        // What a keystroke does: the widget's own text changes.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText("1");
        else
            qobject_cast<ui::qt::IpAddressEdit*>(widget)->Field(3)->setText("9");
        EXPECT_TRUE(c.IsEnabled(CContactDlg::kApply)) << field;
    }
    CContactDlg view(contact, 1, book, CContactDlg::View);
    view.EnsureInitialised();
    EXPECT_FALSE(view.IsVisible(CContactDlg::kApply));
    EXPECT_EQ(view.GetText(CContactDlg::kName), "Ann");
}

// A book written by Book(5, ...) fails to load: the dialog shows one error box, lists nothing,
// disables Add, ignores the Add menu command and never writes the file.
TEST_F(AddressBookDlgTest, ACorruptBookIsToldAndLeftAlone)
{
    const std::string corrupt = Book(5, {{1, Person("Ann")}});
    WriteBook(corrupt);
    DrivenBookDlg dlg;
    dlg.EnsureInitialised();
    EXPECT_THAT(boxes.Texts(), ElementsAre("Error loading address book data base"));
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Error);
    EXPECT_TRUE(Rows(dlg).empty());
    EXPECT_FALSE(dlg.IsEnabled(CAddressBookDlg::kAdd));
    dlg.RunCommand(CAddressBookDlg::kMenuAdd);
    EXPECT_EQ(dlg.contactRuns, 0);
    EXPECT_EQ(BookBytes(), corrupt);
}

// The figures the report gives: a book of 1000 contacts listed, then its first removed.
TEST_F(AddressBookDlgTest, AThousandContacts)
{
    std::vector<booktest::RecordSpec> records;
    // Ids run from 1 to 1000, named "Contact 1" to "Contact 1000".
    for (std::uint32_t i = 1; i <= 1000; ++i)
        records.push_back({i, Person("Contact " + std::to_string(i))});
    WriteBook(Book(records));
    using Clock = std::chrono::steady_clock;
    DrivenBookDlg dlg;
    // Listing is timed over EnsureInitialised, and removal over the Press that confirms and
    // refills the list; the row checks sit outside both timed spans.
    const auto start = Clock::now();
    dlg.EnsureInitialised();
    const auto listed = Clock::now();
    ASSERT_EQ(Rows(dlg).size(), 1000u);
    Select(dlg, 0);
    boxes.Answer({ui::IDOK});
    const auto removing = Clock::now();
    ASSERT_TRUE(dlg.Press(CAddressBookDlg::kRemove));
    const auto removed = Clock::now();
    ASSERT_EQ(Rows(dlg).size(), 999u);
    EXPECT_EQ(Rows(dlg)[0][0], "Contact 2");
    // Converts a steady-clock duration to milliseconds as a double; the figures are recorded as
    // test properties and printed, with no limit asserted.
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    RecordProperty("list_ms", std::to_string(ms(listed - start)));
    RecordProperty("remove_first_ms", std::to_string(ms(removed - removing)));
    std::printf("1000 contacts: listed in %.1f ms, first removed and list refilled in %.1f ms\n", ms(listed - start),
                ms(removed - removing));
}

} // namespace
