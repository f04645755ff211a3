/*
 * Tests the mail dialog against a fake mail composer and a message box recorder, with an address
 * book written into a private data folder before each test. The dialog offers the book's contacts
 * that have a mail address; a DialogDriver fills fields and presses OK or Cancel. Each test then
 * checks the message the composer received and the boxes shown. Composers that are missing or
 * refuse the message, and an unreadable book, are also covered.
 */
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "remote/mail/SendMailDlg.h"
#include "tests/engines/addressbook/BookBytes.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeMailComposer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SendMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.Ok());
        // Bob has no mail address, so only Ann's and Cid's addresses are expected in the list.
        test::WriteText(folders.DataFolder() + "AddressBook.adb",
                        booktest::Book({{1, {"Ann", "", "", "10.0.0.1", "", "ann@example.org"}},
                                        {2, {"Bob", "", "", "10.0.0.2", "", ""}},
                                        {3, {"Cid", "", "", "10.0.0.3", "", "cid@example.org"}}}));
    }

    test::PrivateDataFolders folders{"sendmail"};
    test::MessageBoxRecorder boxes;
    test::FakeMailComposer composer;
    test::TestClock clock; // the document pauses as it ends
};

TEST_F(SendMail, AConfigurationMail)
{
    CTVCConfigDoc doc;
    auto model = std::make_unique<CReaderModel>(0, 100, 1);
    // The device name feeds the mail subject, giving "QX 2100 - Configuration file." below.
    model->deviceName = "QX 2100";
    doc.SetMainModel(std::move(model));
    const std::string attachment = CSendMailDlg::NewAttachmentPath();
    ASSERT_THAT(attachment, ::testing::EndsWith("/cfg.xml"));
    // The attachment file is written before the dialog runs, so the file exists when the message
    // is composed.
    test::WriteText(attachment, "<CONFIG/>");

    CSendMailDlg dlg;
    dlg.SetAttachment(attachment);
    std::vector<std::string> offered;
    test::DialogDriver driver;
    driver.Then([&] {
        EXPECT_EQ(dlg.Caption(), "Send Mail To...");
        for (int i = 0; i < dlg.GetCount(CSendMailDlg::kSendTo); ++i)
            offered.push_back(dlg.GetItemText(CSendMailDlg::kSendTo, i));
        dlg.SetCurSel(CSendMailDlg::kSendTo, 1);
        dlg.SetText(CSendMailDlg::kCc, "boss@example.org");
        // The body is expected back unchanged, CRLF line break included.
        dlg.SetText(CSendMailDlg::kText, "Line one\r\nLine two");
        dlg.Press(ui::IDOK);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDOK);
    EXPECT_THAT(offered, ElementsAre("ann@example.org", "cid@example.org"));
    ASSERT_EQ(composer.messages.size(), 1u);
    const platform::MailMessage& m = composer.messages[0];
    EXPECT_THAT(m.to, ElementsAre("cid@example.org"));
    EXPECT_THAT(m.cc, ElementsAre("boss@example.org"));
    EXPECT_EQ(m.subject, "QX 2100 - Configuration file.");
    EXPECT_EQ(m.body, "Line one\r\nLine two");
    EXPECT_THAT(m.attachments, ElementsAre(attachment));
    EXPECT_THAT(boxes.Texts(), ElementsAre("Mail sent successfully ..."));
    EXPECT_EQ(boxes.Last().caption, "Message");
}

TEST_F(SendMail, AnAddressMail)
{
    CSendMailDlg dlg;
    // The subject set before running is sent as given; with no attachment set, the message carries
    // none and Cc stays empty.
    dlg.SetSubject("192.168.1.5");
    test::DialogDriver driver;
    driver.Then([&] {
        dlg.SetText(CSendMailDlg::kSendTo, "someone@example.org");
        dlg.Press(ui::IDOK);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDOK);
    ASSERT_EQ(composer.messages.size(), 1u);
    const platform::MailMessage& m = composer.messages[0];
    EXPECT_THAT(m.to, ElementsAre("someone@example.org"));
    EXPECT_THAT(m.cc, IsEmpty());
    EXPECT_EQ(m.subject, "192.168.1.5");
    EXPECT_THAT(m.attachments, IsEmpty());
}

TEST_F(SendMail, AMailTheComposerDidNotTakeKeepsTheDialogOpen)
{
    // In both cases the dialog must stay open after OK, so the driver then presses Cancel and the
    // run returns IDCANCEL.
    const struct {
        const char* what;
        bool available;
        platform::MailOutcome outcome;
        std::vector<std::string> texts;
    } cases[] = {
        {"no mail program", false, platform::MailOutcome::Taken,
         {"No mail program could be started: the desktop's mail composer (xdg-email, package xdg-utils) is missing "
          "or finds no mail client.",
          "Error Sending Mail to "}},
        {"a refusing composer", true, platform::MailOutcome::Refused,
         {"The mail program could not take the message.", "Error Sending Mail to "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        composer.available = c.available;
        composer.outcome = c.outcome;
        // The boxes are cleared for each case, so the texts compared belong to that case alone.
        boxes.Clear();
        CSendMailDlg dlg;
        test::DialogDriver driver;
        driver.Then([&] { dlg.Press(ui::IDOK); }).Then([&] {
            EXPECT_TRUE(dlg.isVisible());
            dlg.Press(ui::IDCANCEL);
        });
        EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL);
        EXPECT_EQ(boxes.Texts(), c.texts);
    }
}

TEST_F(SendMail, AnUnreadableBookLeavesTheListEmpty)
{
    // An unreadable book leaves the list empty and shows no message box, and the file itself is
    // left unchanged.
    test::WriteText(folders.DataFolder() + "AddressBook.adb", "broken");
    CSendMailDlg dlg;
    dlg.EnsureInitialised();
    EXPECT_EQ(dlg.GetCount(CSendMailDlg::kSendTo), 0);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(test::ReadText(folders.DataFolder() + "AddressBook.adb"), "broken");
}

} // namespace
