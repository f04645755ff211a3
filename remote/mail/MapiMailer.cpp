/*
 * Collects recipients, copy recipients, attachments, subject and text into a platform::MailMessage
 * and hands it to the platform mail composer. A missing composer is reported once, by the
 * constructor or by the first Send that meets it, and error keeps every later Send from trying
 * again.
 */
#include "remote/mail/MapiMailer.h"

#include "ui/MessageBox.h"

namespace {

constexpr const char* kNoMailProgram =
    "No mail program could be started: the desktop's mail composer (xdg-email, package xdg-utils) is missing or "
    "finds no mail client.";
constexpr const char* kSendFailed = "The mail program could not take the message.";

} // namespace

CMapiMailer::CMapiMailer()
{
    if (!platform::MailComposer().Available()) {
        error = NoMailProgram;
        ui::MessageBox(kNoMailProgram, "Error", ui::MsgIcon::Error);
    }
}

int CMapiMailer::AddRecipient(const std::string& address)
{
    if (!address.empty())
        message.to.push_back(address);
    // The result is 1 even when the address was empty and nothing was added.
    return 1;
}

int CMapiMailer::AddCopyRecipient(const std::string& address)
{
    if (!address.empty())
        message.cc.push_back(address);
    return 1;
}

int CMapiMailer::AddAttachment(const std::string& path, const std::string&)
{
    message.attachments.push_back(path);
    return 1;
}

int CMapiMailer::Send(unsigned)
{
    // The user has already been told, so this fails without another message box.
    if (error == NoMailProgram)
        return 0;
    switch (platform::MailComposer().Compose(message)) {
    case platform::MailOutcome::Taken:
        return 1;
    case platform::MailOutcome::NoMailProgram:
        // The composer disappeared after construction, so the error is recorded to make later Send
        // calls fail at once.
        error = NoMailProgram;
        ui::MessageBox(kNoMailProgram, "Error", ui::MsgIcon::Error);
        return 0;
    case platform::MailOutcome::Refused:
        break;
    }
    ui::MessageBox(kSendFailed, "Error", ui::MsgIcon::Error);
    return 0;
}
