#pragma once

#include "platform/Mail.h"

#include <string>

// A thin sender over the desktop's mail composer: gathers one message (recipients,
// copy recipients, attachments, subject and text) and hands it over with Send.
class CMapiMailer {
public:
    enum Error { None = 0, NoMailProgram = 1 };

    // Without a mail program the user is told so at once (error NoMailProgram), and
    // Send then fails.
    CMapiMailer();

    // An empty address adds nothing: the composer then asks for one.
    int AddRecipient(const std::string& address);
    int AddCopyRecipient(const std::string& address);
    // The composer shows the file under its own name; displayName is kept for callers
    // that give one.
    int AddAttachment(const std::string& path, const std::string& displayName = {});
    void SetSubject(const std::string& text) { message.subject = text; }
    void SetNoteText(const std::string& text) { message.body = text; }
    // Kept for the callers; the composer sends from the user's own account.
    void SetSenderName(const std::string& text) { senderName = text; }

    // 1 when the composer took the message, else 0 (with a message box when the
    // composer failed, as opposed to being missing, which the constructor told).
    int Send(unsigned flags = 0);

    int GetError() const { return error; }
    const platform::MailMessage& Message() const { return message; }

private:
    platform::MailMessage message;
    std::string senderName;
    int error = None;
};
