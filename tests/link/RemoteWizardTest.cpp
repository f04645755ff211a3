/*
 * Tests CWriteRemoteWizard as run by the transfer's WriteToRemote. The fixture installs the
 * transfer dialogs and swaps in a page factory that yields one SendPage, and TearDown puts back
 * the factory that was there before. SendPage copies the transfer's remote text when activated,
 * and on destruction keeps it in a static so that the test can read it after the modal wizard
 * ends. PressLater queues a Finish or Cancel press that runs inside the wizard's modal loop.
 */
#include "link/dialogs/TransferDialogs.h"
#include "link/dialogs/WriteRemoteWizard.h"
#include "tests/link/WriteTestSupport.h"
#include "tests/support/DialogDriver.h"
#include "ui/qt/PropertyPage.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr ui::ControlSpec kControls[] = {{100, ui::ControlKind::Static, "", 0, 0, 50, 10}};

// A send page as the remote services give one: it shows the engine's remote text.
class SendPage : public ui::qt::PropertyPage {
public:
    explicit SendPage(int id) : PropertyPage(Template(id)) {}

    // A 100 by 40 page whose only control is the static with ID 100.
    static ui::DialogTemplate Template(int id) { return {id, "Send", 100, 40, kControls}; }

protected:
    void OnSetActive() override
    {
        // The text is copied only when the sheet is a CWriteRemoteWizard that has a transfer.
        if (auto* wizard = dynamic_cast<CWriteRemoteWizard*>(Sheet()); wizard && wizard->GetTransfer())
            shown = wizard->GetTransfer()->GetRemoteText();
        Sheet()->SetWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
    }

public:
    std::string shown;
    static inline std::string lastShown;
    // The page dies with the wizard, so the text it saw is kept in the static.
    ~SendPage() override { lastShown = shown; }
};

// Finishes or cancels the modal wizard once it runs.
void PressLater(bool finish)
{
    // A zero-delay timer fires once the event loop runs, which is inside the modal wizard, so the
    // active modal widget is the wizard.
    QTimer::singleShot(0, [finish] {
        auto* wizard = dynamic_cast<CWriteRemoteWizard*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(finish ? wizard->PressFinish() : wizard->PressCancel());
    });
}

} // namespace

class RemoteWizard : public writetest::WriteFixture {
protected:
    void SetUp() override
    {
        WriteFixture::SetUp();
        InstallTransferDialogs(); // as the program does at start
        // The factory in place before the test is saved so that TearDown can restore it.
        previous = CWriteRemoteWizard::SetPageFactory([] {
            CWriteRemoteWizard::Pages pages;
            pages.push_back(std::make_unique<SendPage>(500));
            return pages;
        });
    }
    void TearDown() override
    {
        CWriteRemoteWizard::SetPageFactory(previous);
        WriteFixture::TearDown();
    }

    CWriteRemoteWizard::PageFactory previous;
};

TEST_F(RemoteWizard, CopiesTheDocumentsRemoteSettings)
{
    doc->locationKind = 2;
    doc->contactIndex = 5;
    doc->advancedSettings = 1;
    doc->serverAddress = "10.0.0.2";
    doc->webServer = "http://localhost:8080/";
    // The constructor copies the document's remote settings and builds the factory's one page.
    CWriteRemoteWizard wizard("Write Configuration Wizard ...", nullptr, 0);
    EXPECT_EQ(wizard.locationKind, 2);
    EXPECT_EQ(wizard.contactIndex, 5);
    EXPECT_EQ(wizard.advancedSettings, 1);
    EXPECT_EQ(wizard.serverAddress, "10.0.0.2");
    EXPECT_EQ(wizard.webServer, "http://localhost:8080/");
    EXPECT_EQ(wizard.PageCount(), 1);
}

TEST_F(RemoteWizard, ThePagesSeeTheCollectedTextAndFinishCounts)
{
    model->beeperTone.SetValue(2, 0);
    PressLater(true);
    // Finish gives 1, the page saw the collected text, and nothing is sent on the wire.
    EXPECT_EQ(transfer->WriteToRemote(), 1);
    EXPECT_EQ(transfer->GetRemoteText(), "$+BH2$-");
    EXPECT_EQ(SendPage::lastShown, "$+BH2$-");
    EXPECT_EQ(wire, "");
}

TEST_F(RemoteWizard, CancelGivesZero)
{
    PressLater(false);
    EXPECT_EQ(transfer->WriteToRemote(), 0);
}

TEST_F(RemoteWizard, WithoutPagesNothingIsShown)
{
    // No press is queued here, and with a null factory WriteToRemote returns 0 by itself.
    CWriteRemoteWizard::SetPageFactory(nullptr);
    EXPECT_EQ(transfer->WriteToRemote(), 0);
}
