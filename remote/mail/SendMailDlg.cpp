/*
 * The "Send Mail To..." dialog. OnInitDialog offers the e-mail addresses of the address book in
 * the Send To combo box. OnOK builds a CMapiMailer from the fields and sends. With an attachment
 * set, the subject is built from the current model's device name and the file is attached;
 * otherwise the subject member is used if it is not empty. The dialog closes only after a
 * successful send.
 */
#include "remote/mail/SendMailDlg.h"

#include "engines/addressbook/AddressBook.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "platform/Mail.h"
#include "remote/mail/MapiMailer.h"
#include "remote/services/DataFile.h"
#include "ui/MessageBox.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::Static, "Send To", 7, 9, 56, 8},
    {CSendMailDlg::kSendTo, ControlKind::ComboEdit, "", 66, 7, 187, 80},
    {-1, ControlKind::Static, "CC", 7, 26, 56, 8},
    {CSendMailDlg::kCc, ControlKind::Edit, "", 66, 24, 187, 12},
    {-1, ControlKind::Static, "Additional Text", 7, 43, 100, 8},
    {CSendMailDlg::kText, ControlKind::Edit, "", 7, 54, 246, 66, ui::style::MultiLine},
    {ui::IDOK, ControlKind::Button, "OK", 149, 128, 50, 14, ui::style::Default},
    {ui::IDCANCEL, ControlKind::Button, "Cancel", 203, 128, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{CSendMailDlg::IDD, "Send Mail To...", 260, 149, kControls};

} // namespace

const ui::DialogTemplate& CSendMailDlg::Template()
{
    return kTemplate;
}

std::string CSendMailDlg::NewAttachmentPath()
{
    const std::string folder = platform::NewMailFolder();
    // An empty folder gives an empty path. Otherwise cfg.xml is appended to the folder text as it
    // stands.
    return folder.empty() ? std::string() : folder + "cfg.xml";
}

CSendMailDlg::CSendMailDlg(QWidget* parent) : TableDialog(kTemplate, parent)
{
}

bool CSendMailDlg::OnInitDialog()
{
    SetFlat(FlatDefault());
    // A book that does not load leaves the list empty; an address can still be typed.
    AddressBook book;
    if (book.Load(DataFile("AddressBook.adb").c_str())) {
        Contact contact;
        // The loop stops at the first contact that cannot be read, so later contacts are not
        // offered.
        for (unsigned index = 1; index <= book.GetContactNumber() && book.GetContact(index, &contact); ++index)
            if (*contact.GetEMail())
                AddString(kSendTo, contact.GetEMail());
    }
    return true;
}

void CSendMailDlg::OnOK()
{
    CMapiMailer mailer;
    const std::string to = GetText(kSendTo);
    mailer.AddRecipient(to);
    mailer.AddCopyRecipient(GetText(kCc));
    mailer.SetSenderName("QUENDRIX");
    if (attachment.empty()) {
        if (!subject.empty())
            mailer.SetSubject(subject);
    } else {
        const CReaderModel* model = g_pDocument ? g_pDocument->currentModel : nullptr;
        // Without a document or a current model, the subject is just " - Configuration file.".
        mailer.SetSubject((model ? model->deviceName : std::string()) + " - Configuration file.");
        mailer.AddAttachment(attachment);
    }
    mailer.SetNoteText(GetText(kText));
    if (mailer.Send(0)) {
        ui::MessageBox("Mail sent successfully ...", "Message", ui::MsgIcon::Warning);
        EndDialog(ui::IDOK);
    } else {
        ui::MessageBox("Error Sending Mail to " + to, "Error", ui::MsgIcon::Error);
    }
}
