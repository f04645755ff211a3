#pragma once

#include <string>
#include <vector>

namespace platform {

// One message for the desktop's mail composer. Texts are Windows-1252.
struct MailMessage {
    std::vector<std::string> to; // none: the composer asks
    std::vector<std::string> cc;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments; // paths
};

enum class MailOutcome {
    Taken,         // the composer has the message; the user sends (or drops) it there
    NoMailProgram, // no composer to hand it to
    Refused,       // the composer failed or refused the message
};

// The desktop's mail composer.
class IMailComposer {
public:
    virtual ~IMailComposer() = default;
    // Whether a composer is installed.
    virtual bool Available() const = 0;
    // Hands the message over and waits until the composer took it.
    virtual MailOutcome Compose(const MailMessage& message) = 0;
};

// The composer in use: xdg-email, run from an argument list (no shell); one that keeps
// running (a mail client started for this message) has taken the message once it stayed
// up for a moment.
IMailComposer& MailComposer();
// Puts another composer in place (tests); returns the one before. Null: the desktop's.
IMailComposer* SetMailComposer(IMailComposer* composer);

// The arguments given to xdg-email: addresses, subject and body as option values (so
// no text can pass for an option), in UTF-8.
std::vector<std::string> ComposerArguments(const MailMessage& message);

// A new private folder for a file to attach. The composer may read the file only when
// the user sends, so it stays until the program ends, and goes then. Path ends in '/';
// empty on failure.
std::string NewMailFolder();

} // namespace platform
