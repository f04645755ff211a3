/*
 * The address book dialog is laid out from a control table. OnInitDialog loads the book, sets up
 * the three columns and connects the buttons and the list. Buttons, double clicks and context menu
 * entries (through RunCommand) all lead to OnAdd, OnRemove or OnDetails. Each of these changes the
 * book and then calls Fill, which rereads every contact. List row r always stands for contact r +
 * 1 of the book. UpdateButtons enables Add only for a loaded book, and Remove and Details only
 * while a row is selected.
 */
#include "remote/mail/AddressBookDlg.h"

#include "remote/mail/ContactDlg.h"
#include "remote/services/DataFile.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {CAddressBookDlg::kList, ControlKind::ListView, "", 7, 7, 286, 150},
    {CAddressBookDlg::kAdd, ControlKind::Button, "Add", 7, 164, 50, 14},
    {CAddressBookDlg::kRemove, ControlKind::Button, "Remove", 61, 164, 50, 14},
    {CAddressBookDlg::kDetails, ControlKind::Button, "Details", 115, 164, 50, 14},
    {ui::IDOK, ControlKind::Button, "OK", 189, 164, 50, 14, ui::style::Default},
    {ui::IDCANCEL, ControlKind::Button, "Cancel", 243, 164, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{CAddressBookDlg::IDD, "Address Book", 300, 185, kControls};

} // namespace

bool CAddressBookDlg::MenuEntry::operator==(const MenuEntry& other) const
{
    // The texts are compared by content, not by pointer, so entries built from different literals
    // still compare equal.
    return id == other.id && std::string(text) == other.text;
}

const ui::DialogTemplate& CAddressBookDlg::Template()
{
    return kTemplate;
}

std::vector<CAddressBookDlg::MenuEntry> CAddressBookDlg::ContextMenu(bool rowSelected)
{
    // Add is always offered. The separator and the two row commands are added only when a row is
    // selected, so the menu has one entry without a selection and four with one.
    std::vector<MenuEntry> entries{{kMenuAdd, "Add Contact"}};
    if (rowSelected)
        entries.insert(entries.end(), {{0, ""}, {kMenuDelete, "Delete Contact"}, {kMenuDetails, "Details"}});
    return entries;
}

CAddressBookDlg::CAddressBookDlg(QWidget* parent) : TableDialog(kTemplate, parent)
{
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {{kAdd, QStyle::SP_FileDialogNewFolder},
                 {kRemove, QStyle::SP_TrashIcon},
                 {kDetails, QStyle::SP_FileDialogDetailedView}};
    // ControlAs gives null for a control that is missing or of another type, and such controls are
    // skipped.
    for (const auto& i : icons)
        if (auto* button = ControlAs<QPushButton>(i.id))
            button->setIcon(style()->standardIcon(i.icon));
    if (auto* view = ControlAs<ui::qt::ListView>(kList)) {
        // With this policy the view emits customContextMenuRequested with the click position in
        // viewport coordinates, instead of showing a default menu.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, &CAddressBookDlg::ShowContextMenu);
    }
}

bool CAddressBookDlg::OnInitDialog()
{
    SetFlat(FlatDefault());
    // The dialog still opens after a failed load. Add then stays disabled, and OnAdd refuses as
    // well.
    if (!book.Load(DataFile("AddressBook.adb").c_str()))
        ui::MessageBox("Error loading address book data base", "Error", ui::MsgIcon::Error);
    if (auto* list = ControlAs<ui::qt::ListView>(kList)) {
        list->InsertColumn(0, "Name", 0);
        list->InsertColumn(1, "Internet", 0);
        list->InsertColumn(2, "Machine Address", 0);
        list->KeepColumnShares({7, 4, 4}, 16);
    }
    Connect(kAdd, ui::ControlEvent::Clicked, [this] { OnAdd(); });
    Connect(kRemove, ui::ControlEvent::Clicked, [this] { OnRemove(); });
    Connect(kDetails, ui::ControlEvent::Clicked, [this] { OnDetails(); });
    Connect(kList, ui::ControlEvent::SelChanged, [this] { UpdateButtons(); });
    Connect(kList, ui::ControlEvent::DoubleClicked, [this] {
        // A double click on empty space leaves no selection, so nothing is opened.
        if (SelectedRow() >= 0)
            OnDetails();
    });
    // Listing a large book takes a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fill();
    QApplication::restoreOverrideCursor();
    return true;
}

int CAddressBookDlg::RunContactDlg(CContactDlg& dlg)
{
    return dlg.DoModal();
}

int CAddressBookDlg::SelectedRow()
{
    ui::IListRows* rows = ListRows(kList);
    // -1 stands both for no selection and for a missing list control.
    return rows ? rows->Selected() : -1;
}

void CAddressBookDlg::Fill()
{
    ui::IListRows* rows = ListRows(kList);
    if (!rows)
        return;
    // The list is rebuilt from scratch, so no stale row survives an edit. The book counts from 1,
    // so contact 1 goes into row 0.
    rows->DeleteAll();
    Contact contact;
    for (unsigned index = 1; index <= book.GetContactNumber(); ++index) {
        // A book another program shortened meanwhile ends the list early.
        if (!book.GetContact(index, &contact))
            break;
        const int row = rows->InsertRow(static_cast<int>(index) - 1, contact.GetName());
        rows->SetText(row, 1, contact.GetInternet());
        rows->SetText(row, 2, contact.GetMachineAddress());
    }
    UpdateButtons();
}

// Remove and Details act on the selected contact: without one they are off.
void CAddressBookDlg::UpdateButtons()
{
    const bool selected = SelectedRow() >= 0;
    Enable(kAdd, book.IsLoaded() != 0);
    Enable(kRemove, selected);
    Enable(kDetails, selected);
}

void CAddressBookDlg::OnAdd()
{
    // A book that did not load takes nothing (the user was told when it opened).
    if (!book.IsLoaded())
        return;
    Contact contact;
    CContactDlg dlg(contact, 0, book, CContactDlg::Add, this);
    // The dialog's result is ignored. The list is refilled after OK and after Cancel alike,
    // because Apply may already have written to the book.
    RunContactDlg(dlg);
    Fill();
}

void CAddressBookDlg::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Any answer other than OK, including closing the box, leaves the book unchanged.
    if (ui::MessageBox("Are you sure to delete the contact", "Attention", ui::MsgIcon::Warning,
                       ui::MsgButtons::OkCancel) != ui::IDOK)
        return;
    // Row 0 is contact 1. The list is refilled even after a failure, so it shows what the book now
    // holds.
    if (!book.RemoveContact(static_cast<unsigned>(row) + 1))
        ui::MessageBox("Error removing the contact", "Error", ui::MsgIcon::Error);
    Fill();
}

void CAddressBookDlg::OnDetails()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const unsigned index = static_cast<unsigned>(row) + 1;
    Contact contact;
    // A contact that can no longer be read is reported, and the list is refilled to drop the stale
    // row.
    if (!book.GetContact(index, &contact)) {
        ui::MessageBox("Error loading address book data base", "Error", ui::MsgIcon::Error);
        Fill();
        return;
    }
    // The index is passed so that Apply writes the changes back to the same place in the book.
    CContactDlg dlg(contact, index, book, CContactDlg::Edit, this);
    RunContactDlg(dlg);
    Fill();
}

void CAddressBookDlg::RunCommand(int id)
{
    // Ids other than the three menu commands are ignored.
    if (id == kMenuAdd)
        OnAdd();
    else if (id == kMenuDelete)
        OnRemove();
    else if (id == kMenuDetails)
        OnDetails();
}

void CAddressBookDlg::ShowContextMenu(const QPoint& where)
{
    auto* view = ControlAs<ui::qt::ListView>(kList);
    if (!view)
        return;
    QMenu menu(this);
    // The selection is read when the menu opens. Each command reads it again when it runs.
    for (const MenuEntry& entry : ContextMenu(SelectedRow() >= 0)) {
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        const int id = entry.id;
        menu.addAction(QString::fromLatin1(entry.text), this, [this, id] { RunCommand(id); });
    }
    // The position is relative to the viewport, not the view, so it is mapped from there to the
    // screen.
    menu.exec(view->viewport()->mapToGlobal(where));
}
