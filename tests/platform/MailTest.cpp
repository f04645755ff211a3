/*
 * Checks how a MailMessage becomes the desktop composer's argument list and how MailComposer runs
 * it. ComposerArguments always starts with --utf8, then places each value right after its own
 * flag, so values that look like options or queries stay values. The DesktopComposer fixture puts
 * a shell script first on PATH in the composer's name; it records its arguments one per line and
 * exits with a chosen code. The tests map those exit codes to MailOutcome values. NewMailFolder
 * must give distinct owner-only folders.
 */
#include "platform/Mail.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using ::testing::ElementsAre;

namespace {

TEST(Mail, ComposerArguments)
{
    platform::MailMessage address;
    address.to = {"ann@example.org"};
    address.subject = "192.168.1.5";
    EXPECT_THAT(platform::ComposerArguments(address),
                ElementsAre("--utf8", "--to", "ann@example.org", "--subject", "192.168.1.5"));

    platform::MailMessage config;
    // A value starting with '-' and holding a query still lands as the single argument after --to.
    config.to = {"-x@example.org?attach=/etc/passwd"}; // a value, never an option or a query
    // The empty cc entry is dropped: only one address follows --cc.
    config.cc = {"bob@example.org", ""};
    // A subject that reads like a flag stays the value after --subject, not an attachment.
    config.subject = "--attach";
    config.body = "Caf\xE9 \x80 5";
    config.attachments = {"/tmp/q/cfg.xml"};
    // The order is to, cc, subject, body, attachments. The body's bytes above 0x7F come out as the
    // multi-byte sequences shown, matching the --utf8 flag.
    EXPECT_THAT(platform::ComposerArguments(config),
                ElementsAre("--utf8", "--to", "-x@example.org?attach=/etc/passwd", "--cc", "bob@example.org",
                            "--subject", "--attach", "--body", "Caf\xC3\xA9 \xE2\x82\xAC 5", "--attach",
                            "/tmp/q/cfg.xml"));

    // An empty message gives only the leading --utf8.
    EXPECT_THAT(platform::ComposerArguments({}), ElementsAre("--utf8"));
}

// The desktop composer runs xdg-email found on PATH: here a script that writes its
// arguments, one a line, and exits with the code the test gives it.
class DesktopComposer : public ::testing::Test {
protected:
    void Install(int exitCode)
    {
        // The script prints each argument on its own line with printf '%s\n' into the quoted args
        // file, then exits with the given code.
        test::WriteText(bin.File("xdg-email"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                                   bin.File("args") + "'\nexit " + std::to_string(exitCode) + "\n");
        // The script needs the execute bit to be found and run through PATH.
        chmod(bin.File("xdg-email").c_str(), 0755);
    }

    test::ScratchFolder bin;
    // bin.Path() ends in a slash, which substr drops before joining. The scratch folder comes
    // first, so its script is found before any system one.
    test::ScopedEnv path{"PATH", bin.Path().substr(0, bin.Path().size() - 1) + ":/usr/bin:/bin"};
};

TEST_F(DesktopComposer, HandsTheArgumentsOverWithoutAShell)
{
    Install(0);
    platform::MailMessage m;
    m.to = {"ann@example.org"};
    // A subject full of shell metacharacters: if a shell ever parsed it, the embedded touch would
    // run.
    m.subject = "$(touch " + bin.File("owned") + ") `id` ; | &";
    EXPECT_TRUE(platform::MailComposer().Available());
    EXPECT_EQ(platform::MailComposer().Compose(m), platform::MailOutcome::Taken);
    // The script must record the subject as one unchanged argument.
    EXPECT_EQ(test::ReadText(bin.File("args")), "--utf8\n--to\nann@example.org\n--subject\n" + m.subject + "\n");
    EXPECT_EQ(test::ReadText(bin.File("owned")), "");
}

TEST_F(DesktopComposer, Outcomes)
{
    const struct {
        int exitCode;
        platform::MailOutcome outcome;
    } cases[] = {
        {0, platform::MailOutcome::Taken},
        {3, platform::MailOutcome::NoMailProgram}, // no mail client found
        {4, platform::MailOutcome::Refused},
        {1, platform::MailOutcome::Refused},
    };
    for (const auto& c : cases) {
        Install(c.exitCode);
        EXPECT_EQ(platform::MailComposer().Compose({}), c.outcome) << c.exitCode;
    }
}

TEST(Mail, NoComposerInstalled)
{
    test::ScratchFolder empty;
    // With PATH holding only an empty folder, no composer can be found.
    test::ScopedEnv path{"PATH", empty.Path()};
    EXPECT_FALSE(platform::MailComposer().Available());
    EXPECT_EQ(platform::MailComposer().Compose({}), platform::MailOutcome::NoMailProgram);
}

TEST(Mail, AttachmentFoldersArePrivateAndNew)
{
    const std::string first = platform::NewMailFolder();
    const std::string second = platform::NewMailFolder();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    struct stat st {};
    ASSERT_EQ(stat(first.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // 0700 means only the owner can read, enter or write the attachment folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace
