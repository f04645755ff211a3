/*
 * Checks that CMapiMailer hands a composed message to the platform mail composer and reports
 * failures in message boxes. Each test declares a fake composer and a box recorder in place of the
 * real ones. One test fills every field, including blank recipients, and checks what arrives. The
 * other runs three failing cases (composer unavailable, message refused, no client behind it), and
 * each ends with Send returning 0 and one box shown.
 */
#include "remote/mail/MapiMailer.h"
#include "tests/support/FakeMailComposer.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(MapiMailer, HandsTheMessageOver)
{
    test::FakeMailComposer composer;
    test::MessageBoxRecorder boxes;
    CMapiMailer mailer;
    mailer.AddRecipient("ann@example.org");
    mailer.AddRecipient(""); // the composer asks
    mailer.AddCopyRecipient("");
    mailer.AddCopyRecipient("bob@example.org");
    mailer.AddAttachment("/tmp/x/cfg.xml");
    mailer.SetSenderName("QUENDRIX");
    mailer.SetSubject("Reader - Configuration file.");
    mailer.SetNoteText("See attached.");
    // Send(0) reports success as 1. Of the two To entries and the two Cc entries, only the
    // non-blank one of each reaches the message.
    EXPECT_EQ(mailer.Send(0), 1);
    ASSERT_EQ(composer.messages.size(), 1u);
    const platform::MailMessage& m = composer.messages[0];
    EXPECT_THAT(m.to, ElementsAre("ann@example.org"));
    EXPECT_THAT(m.cc, ElementsAre("bob@example.org"));
    EXPECT_THAT(m.attachments, ElementsAre("/tmp/x/cfg.xml"));
    EXPECT_EQ(m.subject, "Reader - Configuration file.");
    EXPECT_EQ(m.body, "See attached.");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST(MapiMailer, FailuresAreTold)
{
    test::MessageBoxRecorder boxes;
    test::FakeMailComposer composer;
    composer.available = false;
    {
        CMapiMailer mailer; // tells at once
        EXPECT_EQ(mailer.GetError(), CMapiMailer::NoMailProgram);
        EXPECT_EQ(mailer.Send(), 0);
    }
    EXPECT_THAT(composer.messages, IsEmpty());
    // Only one box appears although both construction and Send met the missing program, so the
    // failure is told once per mailer.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_THAT(boxes.Last().text, ::testing::StartsWith("No mail program could be started"));
    EXPECT_EQ(boxes.Last().caption, "Error");

    composer.available = true;
    composer.outcome = platform::MailOutcome::Refused;
    boxes.Clear();
    EXPECT_EQ(CMapiMailer().Send(), 0);
    EXPECT_THAT(boxes.Texts(), ElementsAre("The mail program could not take the message."));

    composer.outcome = platform::MailOutcome::NoMailProgram; // installed, but no client behind it
    boxes.Clear();
    EXPECT_EQ(CMapiMailer().Send(), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_THAT(boxes.Last().text, ::testing::StartsWith("No mail program could be started"));
}

} // namespace
