/*
 * Builds the contact dialog from a control table. kFields pairs each edit with a Contact field, so
 * loading, clearing and saving all loop over the same seven pairs. OnInitDialog fills or clears
 * the edits according to the mode, hides Apply in View mode and makes any text change enable
 * Apply. OnApply asks for confirmation, checks the required fields and copies the edits into the
 * caller's contact. It then adds the contact to the book or replaces it there.
 */
#include "remote/mail/ContactDlg.h"

#include "engines/addressbook/AddressBook.h"
#include "ui/MessageBox.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Label and edit rows of the contact's fields.
constexpr int kLabelX = 15, kLabelWidth = 86, kEditX = 104, kEditWidth = 181, kRowY = 17, kRowStep = 17;

// For example, row 2 starts at 17 + 2 * 17 = 51. Each label sits 2 lower, which centres its 8-high
// text against the 12-high edit.
constexpr int RowY(int row)
{
    return kRowY + row * kRowStep;
}

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Contact ", 7, 4, 286, 137},
    {-1, ControlKind::Static, "Name (*)", kLabelX, RowY(0) + 2, kLabelWidth, 8},
    {CContactDlg::kName, ControlKind::Edit, "", kEditX, RowY(0), kEditWidth, 12},
    {-1, ControlKind::Static, "Company", kLabelX, RowY(1) + 2, kLabelWidth, 8},
    {CContactDlg::kCompany, ControlKind::Edit, "", kEditX, RowY(1), kEditWidth, 12},
    {-1, ControlKind::Static, "Address", kLabelX, RowY(2) + 2, kLabelWidth, 8},
    {CContactDlg::kAddress, ControlKind::Edit, "", kEditX, RowY(2), kEditWidth, 12},
    {-1, ControlKind::Static, "Internet Address", kLabelX, RowY(3) + 2, kLabelWidth, 8},
    {CContactDlg::kInternet, ControlKind::Edit, "", kEditX, RowY(3), kEditWidth, 12},
    {-1, ControlKind::Static, "Machine Address (*)", kLabelX, RowY(4) + 2, kLabelWidth, 8},
    {CContactDlg::kMachineAddress, ControlKind::IpAddress, "", kEditX, RowY(4), 90, 12},
    {-1, ControlKind::Static, "e-mail", kLabelX, RowY(5) + 2, kLabelWidth, 8},
    {CContactDlg::kEMail, ControlKind::Edit, "", kEditX, RowY(5), kEditWidth, 12},
    {-1, ControlKind::Static, "Telephone", kLabelX, RowY(6) + 2, kLabelWidth, 8},
    {CContactDlg::kTelephone, ControlKind::Edit, "", kEditX, RowY(6), kEditWidth, 12},
    {-1, ControlKind::Static, "(*) required", 7, 152, 80, 8},
    {ui::IDOK, ControlKind::Button, "OK", 135, 149, 50, 14, ui::style::Default},
    {ui::IDCANCEL, ControlKind::Button, "Cancel", 189, 149, 50, 14},
    {CContactDlg::kApply, ControlKind::Button, "Apply", 243, 149, 50, 14, ui::style::Disabled},
};

constexpr ui::DialogTemplate kTemplate{CContactDlg::IDD, "User Detail", 300, 170, kControls};

// The edits and the contact fields they show.
struct FieldControl {
    int id;
    Contact::Field field;
};

constexpr FieldControl kFields[] = {
    {CContactDlg::kName, Contact::Name},         {CContactDlg::kCompany, Contact::Company},
    {CContactDlg::kAddress, Contact::Address},   {CContactDlg::kInternet, Contact::Internet},
    {CContactDlg::kMachineAddress, Contact::MachineAddress}, {CContactDlg::kEMail, Contact::EMail},
    {CContactDlg::kTelephone, Contact::Telephone},
};

} // namespace

const ui::DialogTemplate& CContactDlg::Template()
{
    return kTemplate;
}

// Only references are kept, so the contact and the book must outlive the dialog.
CContactDlg::CContactDlg(Contact& contact, unsigned index, AddressBook& book, int mode, QWidget* parent)
    : TableDialog(kTemplate, parent), contact(contact), index(index), book(book), mode(mode)
{
}

bool CContactDlg::OnInitDialog()
{
    SetFlat(FlatDefault());
    // Edit and View mode both show "User Detail".
    SetCaption(mode == Add ? "Add User" : "User Detail");
    if (mode == Add) {
        // In Add mode the button reads "Add". A successful edit sets it back to "Apply".
        SetText(kApply, "Add");
        ClearFields();
    } else {
        LoadFields();
    }
    // The change handlers are connected only after the texts are filled in, so loading them does
    // not enable Apply.
    Enable(kApply, false);
    // In View mode Apply is hidden, which leaves no way to write to the book.
    Show(kApply, mode != View);
    for (const FieldControl& f : kFields)
        Connect(f.id, ui::ControlEvent::TextChanged, [this] { Enable(kApply, true); });
    Connect(kApply, ui::ControlEvent::Clicked, [this] { OnApply(); });
    return true;
}

void CContactDlg::LoadFields()
{
    for (const FieldControl& f : kFields)
        SetText(f.id, contact.Get(f.field));
}

void CContactDlg::ClearFields()
{
    for (const FieldControl& f : kFields)
        SetText(f.id, "");
}

void CContactDlg::OnApply()
{
    const std::string what = mode == Add ? "add the contact" : "apply the chenges";
    if (ui::MessageBox("Are you sure to " + what + " ", "Attention", ui::MsgIcon::Question, ui::MsgButtons::OkCancel) !=
        ui::IDOK)
        return;
    const std::string machine = GetText(kMachineAddress);
    if (GetText(kName).empty() || machine.empty() || machine == "0.0.0.0") {
        ui::MessageBox("Please check the data", "Attention", ui::MsgIcon::Warning);
        return;
    }
    // The book keeps at most 254 characters a field; longer texts lose their end.
    for (const FieldControl& f : kFields)
        contact.Set(f.field, GetText(f.id).c_str());
    if (mode == Add) {
        unsigned added = 0;
        // AddContact reports the new place in added. The edits are cleared so that another contact
        // can be entered while the dialog stays open.
        if (book.AddContact(added, &contact)) {
            index = added;
            ClearFields();
        } else {
            ui::MessageBox("Error adding contact to Address Book", "Error", ui::MsgIcon::Error);
        }
    } else if (!book.SetContact(index, &contact)) {
        ui::MessageBox("Error modifying contact parameters", "Error", ui::MsgIcon::Error);
    } else {
        SetText(kApply, "Apply");
    }
    // Apply is disabled in every outcome, failures included, until the next text change.
    Enable(kApply, false);
}
