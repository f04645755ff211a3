/*
 * A wizard page that picks how the remote installation is reached and, optionally, the
 * address-book contact that supplies its addresses. The location kind is the index into kRadios: 0
 * is peer to peer, 1 is web server, 2 is server list. OnInitDialog sets the hover hints, takes the
 * kind and the advanced flag from the shared wizard fields, and fills the drop-down from the
 * address book. OnSetActive and the click handlers keep the contact controls enabled only when a
 * contact can be used. OnWizardNext writes the choice and the contact's addresses into the fields
 * and returns the id of the next page.
 */
#include "remote/pages/ChooseLoc.h"

#include "model/document/TVCConfigDoc.h"
#include "remote/mail/ContactDlg.h"
#include "remote/services/DataFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/InitWizard.h"
#include "ui/MessageBox.h"
#include "ui/qt/HintLabel.h"
#include "ui/qt/TextCodec.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

// Picture ids, used only in kControls below.
constexpr int kPeerIcon = 305;
constexpr int kWebIcon = 306;
constexpr int kListIcon = 428;
constexpr int kAddressIcon = 322;

// The next pages by location kind.
constexpr int kRemotePropId = 107;
constexpr int kIntranetId = 320;
constexpr int kInternetId = 124;
constexpr int kServerListId = 413;

// The first radio carries style::Group, which starts the radio group. The four labels with
// style::Notify are exactly the ones kHints gives hover hints.
constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Select the remote location ", 7, 4, 300, 96},
    {kPeerIcon, ControlKind::Picture, "", 20, 18, 21, 20, 0, "computer"},
    {CChooseLoc::kPeerRadio, ControlKind::Radio, "", 52, 23, 10, 10, style::Group},
    {CChooseLoc::kWebRadio, ControlKind::Radio, "", 52, 50, 10, 10},
    {CChooseLoc::kListRadio, ControlKind::Radio, "", 52, 77, 10, 10},
    {CChooseLoc::kPeerLabel, ControlKind::Static, "Peer - 2 - Peer", 66, 24, 150, 10, style::Notify},
    {kWebIcon, ControlKind::Picture, "", 20, 45, 21, 20, 0, "network-server"},
    {CChooseLoc::kWebLabel, ControlKind::Static, "Web Server", 66, 51, 150, 10, style::Notify},
    {kListIcon, ControlKind::Picture, "", 20, 72, 21, 20, 0, "network-workgroup"},
    {CChooseLoc::kListLabel, ControlKind::Static, "Server List", 66, 78, 150, 10, style::Notify},
    {-1, ControlKind::GroupBox, " Remote address ", 7, 104, 300, 66},
    {kAddressIcon, ControlKind::Picture, "", 20, 118, 21, 20, 0, "x-office-address-book"},
    {CChooseLoc::kAdvancedCheck, ControlKind::Check, "", 52, 122, 10, 10},
    {CChooseLoc::kAdvancedLabel, ControlKind::Static, " Advanced settings", 66, 123, 150, 10, style::Notify},
    {CChooseLoc::kContactCombo, ControlKind::ComboList, "", 52, 145, 200, 100},
    {CChooseLoc::kContactButton, ControlKind::Button, "...", 258, 144, 30, 14},
};

constexpr ui::DialogTemplate kTemplate{CChooseLoc::IDD, "CHOOSE REMOTE ...", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

// A label id and the lines shown as its hint. The lines are string literals.
struct Hint {
    int label;
    std::initializer_list<const char*> lines;
};

const Hint kHints[] = {
    {CChooseLoc::kPeerLabel, {"Remote control using direct connection"}},
    {CChooseLoc::kWebLabel, {"Remote control through a Web Server"}},
    {CChooseLoc::kListLabel, {"Get all the Server active in the network(s) ... "}},
    {CChooseLoc::kAdvancedLabel, {"Input remote computer addresses", "manually ..."}},
};

// The order fixes the kind numbers that GetLocationKind and SetLocationKind use.
constexpr int kRadios[] = {CChooseLoc::kPeerRadio, CChooseLoc::kWebRadio, CChooseLoc::kListRadio};

} // namespace

const ui::DialogTemplate& CChooseLoc::Template()
{
    return kTemplate;
}

CChooseLoc::CChooseLoc() : CRemoteWizardPage(kTemplate)
{
    // All three radios share one handler, which reads the whole group.
    for (int radio : kRadios)
        Connect(radio, ui::ControlEvent::Clicked, [this] { OnKindChosen(); });
    Connect(kAdvancedCheck, ui::ControlEvent::Clicked, [this] { OnAdvancedClicked(); });
    Connect(kContactButton, ui::ControlEvent::Clicked, [this] { OnContactDetails(); });
}

int CChooseLoc::GetLocationKind() const
{
    // The first checked radio wins; when none is checked the result is -1.
    for (int kind = 0; kind < 3; ++kind)
        if (GetCheck(kRadios[kind]))
            return kind;
    return -1;
}

void CChooseLoc::SetLocationKind(int kind)
{
    // A kind outside 0..2, such as -1, clears all three radios.
    for (int i = 0; i < 3; ++i)
        SetCheck(kRadios[i], i == kind ? 1 : 0);
}

bool CChooseLoc::OnInitDialog()
{
    for (const Hint& hint : kHints) {
        // Ids that are not hint labels are skipped.
        if (ui::qt::CHintLabel* label = HintLabel(hint.label)) {
            QFont hover = font();
            hover.setUnderline(true);
            label->SetHoverFont(hover);
            QStringList lines;
            for (const char* line : hint.lines)
                lines << ui::qt::ToQString(line);
            label->SetHintLines(lines);
        }
    }

    // With no fields, locationKind stays -1 and advanced stays 0.
    const RemoteFields fields = Fields();
    if (fields) {
        advanced = *fields.advancedSettings;
        locationKind = *fields.locationKind;
    }
    if (!connectionWizard) {
        // The server list belongs to the connection wizard only.
        Enable(kListRadio, false);
        Enable(kListLabel, false);
    }

    // Contacts are numbered from 1. Drop-down row r is read back as contact r + 1 by
    // OnContactDetails and ContactAddresses.
    bookLoaded = book.Load(DataFile("AddressBook.adb").c_str());
    // A failed load leaves the drop-down empty, and the loop below never runs.
    if (!bookLoaded)
        ui::MessageBox("Error loading address book data base", "Error", ui::MsgIcon::Error);
    ResetContent(kContactCombo);
    for (unsigned index = 1; bookLoaded && index <= book.GetContactNumber(); ++index) {
        Contact contact;
        if (book.GetContact(index, &contact))
            AddString(kContactCombo, contact.GetName());
    }
    if (HasContacts()) {
        // A stored index outside the list falls back to row 0; for example, 5 with three rows
        // selects row 0.
        const int chosen = fields ? *fields.contactIndex : -1;
        SetCurSel(kContactCombo, chosen >= 0 && chosen < GetCount(kContactCombo) ? chosen : 0);
    } else {
        // Without contacts the addresses must be typed.
        advanced = 1;
    }
    return true;
}

void CChooseLoc::OnSetActive()
{
    // The kind is read again from the fields on each activation, so the radios show what the
    // fields hold now.
    if (const RemoteFields fields = Fields())
        locationKind = *fields.locationKind;
    SetLocationKind(locationKind);
    SetCheck(kAdvancedCheck, advanced);
    // The check box means nothing without a contact to clear it for.
    Enable(kAdvancedCheck, locationKind != 2 && HasContacts());
    // The drop-down and its button need contacts, no advanced settings, and a kind other than the
    // server list.
    const bool contacts = HasContacts() && advanced == 0 && locationKind != 2;
    Enable(kContactCombo, contacts);
    Enable(kContactButton, contacts);
    // Next is always offered here. Back is offered only in the connection wizard, through
    // BackFlag.
    PostButtons(BackFlag() | ui::PSWIZB_NEXT);
}

void CChooseLoc::OnKindChosen()
{
    locationKind = GetLocationKind();
    // The server list supplies its own addresses, so no contact controls apply.
    if (locationKind == 2) {
        Enable(kContactCombo, false);
        Enable(kContactButton, false);
        Enable(kAdvancedCheck, false);
        return;
    }
    const bool contacts = HasContacts() && GetCheck(kAdvancedCheck) == 0;
    Enable(kContactCombo, contacts);
    Enable(kContactButton, contacts);
    // Leaving kind 2 enables the advanced box again, if there is any contact.
    Enable(kAdvancedCheck, HasContacts());
}

void CChooseLoc::OnAdvancedClicked()
{
    // Checked means the addresses are typed on a later page, so the contact controls turn off.
    advanced = GetCheck(kAdvancedCheck) ? 1 : 0;
    if (advanced) {
        Enable(kContactCombo, false);
        Enable(kContactButton, false);
        PostButtons(BackFlag() | ui::PSWIZB_NEXT);
        return;
    }
    Enable(kContactCombo, true);
    Enable(kContactButton, true);
    // With the box cleared and no contact to take addresses from, Next is withheld.
    PostButtons(HasContacts() ? BackFlag() | ui::PSWIZB_NEXT : BackFlag());
}

int CChooseLoc::RunContactDlg(CContactDlg& dlg)
{
    return dlg.DoModal();
}

void CChooseLoc::OnContactDetails()
{
    const int selected = GetCurSel(kContactCombo);
    if (selected < 0)
        return;
    Contact contact;
    // Converts the drop-down row to the address book's index, which starts at 1.
    const unsigned index = static_cast<unsigned>(selected) + 1;
    if (!book.GetContact(index, &contact))
        return;
    CContactDlg dlg(contact, index, book, CContactDlg::View, this);
    RunContactDlg(dlg);
}

bool CChooseLoc::ContactAddresses(std::string& machine, std::string& internet)
{
    // A row of -1, meaning no selection, fails here before the book is asked.
    const int selected = GetCurSel(kContactCombo);
    Contact contact;
    if (selected < 0 || !book.GetContact(static_cast<unsigned>(selected) + 1, &contact))
        return false;
    machine = contact.GetMachineAddress();
    internet = contact.GetInternet();
    return true;
}

// Returns -1 instead of a page id when there are no fields or no radio is checked.
int CChooseLoc::OnWizardNext()
{
    const RemoteFields fields = Fields();
    const int kind = GetLocationKind();
    if (!fields || kind < 0)
        return -1;
    locationKind = kind;
    // The advanced flag is read again from the box, since it may have changed without a click.
    advanced = GetCheck(kAdvancedCheck) ? 1 : 0;
    *fields.advancedSettings = advanced;
    *fields.locationKind = kind;
    *fields.returnPage = IDD;
    // Addresses from a contact or typed by hand no longer come from the server list.
    if (fields.fromServerList && kind != 2)
        *fields.fromServerList = 0;
    // Kind 0 gives "Choose Intranet location"; any other kind gives "Choose Internet location".
    if (CInitWizard* wizard = Wizard(); wizard && connectionWizard)
        wizard->manualText = std::string("Choose ") + (kind == 0 ? "Intranet location" : "Internet location");

    // The write wizard keeps addresses that came from the server list.
    const bool takeContact = advanced == 0 && kind != 2 &&
                             (connectionWizard || !g_pDocument || g_pDocument->fromServerList == 0);
    if (takeContact) {
        std::string machine, internet;
        // Any contact found overwrites both the server and the web server address.
        if (ContactAddresses(machine, internet)) {
            *fields.serverAddress = machine;
            *fields.webServer = internet;
        } else {
            // No contact to take them from: the addresses are typed instead.
            return kRemotePropId;
        }
    }
    // Kind 1 without advanced goes to kInternetId, and with advanced to kRemotePropId. Kind 2
    // always goes to the server list.
    switch (kind) {
    case 0:
        return advanced ? kRemotePropId : kIntranetId;
    case 1:
        return advanced ? kRemotePropId : kInternetId;
    default:
        return kServerListId;
    }
}

int CChooseLoc::OnWizardBack()
{
    return connectionWizard ? static_cast<int>(CChooseMode::IDD) : 0;
}
