// Mode 4 of the connection wizard and the write-to-remote wizard over the real links: this
// process as the client with its pages, the headless listening installation as a child with
// the simulated reader; directly over TCP and through the web service's relay page.
#include "engines/addressbook/AddressBook.h"
#include "link/ConfigTransfer.h"
#include "link/dialogs/WriteRemoteWizard.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/HTTPConfigure.h"
#include "remote/pages/IntranetConfigure.h"
#include "remote/pages/RemoteServerList.h"
#include "remote/pages/WriteRemotePages.h"
#include "remote/peer/RemoteLink.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/InitWizard.h"
#include "tests/remote/peer/ListeningInstallation.h"
#include "tests/remote/peer/PeerDocFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WebServiceProcess.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ListView.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// The simulators are built, and the listening installation logs its events to a file.
bool Built()
{
    // Each simulator program must exist in the binary folder and be executable; the first one that
    // is missing ends the check with false before any process is started.
    for (const char* program : {"peer", "reader", "webservice"})
        if (access((test::BinDir() + "/" + program).c_str(), X_OK) != 0)
            return false;
    std::string help;
    // The peer's help text is read through a pipe so the check can look for the logging option; if
    // popen fails, the text stays empty and the check returns false.
    if (FILE* out = popen((test::BinDir() + "/peer --help 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out))
            help += buffer;
        pclose(out);
    }
    // Without the --log option the tests can't wait for logged events such as the reader's first
    // read, so they are skipped rather than failed.
    return help.find("--log") != std::string::npos;
}

} // namespace

class RemoteWizardEndToEnd : public PeerDocFixture {
protected:
    // The client document's current model as a configuration file.
    std::string ClientConfiguration()
    {
        // The model is saved to a file under the fixture's root and read back, so it can be
        // compared as text with the listener's model file.
        const std::string path = folders->Root() + "client.xml";
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer saver(log, sheet);
        // A failed save is recorded, but the function still returns whatever text the path then
        // holds.
        EXPECT_EQ(saver.SaveToFile(path), 1);
        return test::ReadText(path);
    }

    std::unique_ptr<CInitWizard> MakeWizard()
    {
        auto wizard = std::make_unique<CInitWizard>("Devices connection wizard ...", nullptr, 0);
        wizard->SetWizardMode();
        // The document is later expected to hold this same connection mode, 4, once the wizard
        // finishes.
        wizard->connectionMode = 4;
        // Both configure pages take the manual timer, so their exchanges run only when a test
        // fires the exchange timer, not on a real clock.
        wizard->GetIntranetConfigure().SetTimer(timers);
        wizard->GetHTTPConfigure().SetTimer(timers);
        return wizard;
    }

    // Runs the exchange of the page now shown and measures it.
    void Exchange()
    {
        const auto start = std::chrono::steady_clock::now();
        // The time is taken around this single fire, so exchangeMs holds the time spent inside
        // Fire for the page now shown.
        timers.Fire(CExchangePage::kExchangeTimer);
        exchangeMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                         .count();
    }

    // No exchange page starts on its own; each waits until Exchange fires this timer.
    ui::ManualWindowTimer timers;
    // Stays 0 if a test never calls Exchange.
    long long exchangeMs = 0;
};

TEST_F(RemoteWizardEndToEnd, ByContactOverTcpTheModelEqualsTheListeners)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built, or the listening installation keeps no event log";
    ListeningInstallation listener("accept");
    ASSERT_TRUE(listener.Ok());
    // The test waits for the simulated reader's first logged read, so the reader is running before
    // the wizard connects.
    ASSERT_NE(listener.WaitFor("log: reader Test Reader read: 0"), "");
    {
        // The book's lifetime is scoped to this block, so it ends before the wizard starts; the
        // new contact points at the listener's loopback port.
        AddressBook book;
        ASSERT_TRUE(book.Load((folders->DataFolder() + "AddressBook.adb").c_str()));
        Contact contact;
        contact.SetName("Line 3 bench");
        contact.SetMachineAddress(("127.0.0.1:" + std::to_string(listener.Port())).c_str());
        unsigned index = 0;
        ASSERT_TRUE(book.AddContact(index, &contact));
    }
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    // The steps run in order: leave the first page, choose location kind 0 and go on, run the
    // exchange, go on, then finish.
    driver.Then([&] { wizard->PressNext(); })
        .Then([&] {
            wizard->GetChooseLoc().SetLocationKind(0);
            wizard->PressNext();
        })
        .Then([&] { Exchange(); })
        .Then([&] { wizard->PressNext(); })
        .Then([&] { wizard->PressFinish(); });
    ASSERT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    // The time is printed and recorded as a test property for the report; it is not asserted.
    std::printf("wizard's remote read beyond the protocol's pauses: %lld ms\n", exchangeMs);
    RecordProperty("wizard_remote_read_ms", static_cast<int>(exchangeMs));

    EXPECT_EQ(doc->connectionMode, 4);
    EXPECT_EQ(doc->serverAddress, "127.0.0.1:" + std::to_string(listener.Port()));
    // What the new-document flow then does with the answer the wizard left.
    ASSERT_EQ(doc->ReadRemoteConfiguration(doc->remoteAnswer), 1);
    // The whole saved XML text is compared, so any differing value fails the test.
    EXPECT_EQ(ClientConfiguration(), test::ReadText(listener.ModelXml()));
}

TEST_F(RemoteWizardEndToEnd, FromTheServerListThroughTheRelayTheModelEqualsTheListeners)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built, or the listening installation keeps no event log";
    ListeningInstallation listener("accept");
    ASSERT_TRUE(listener.Ok());
    ASSERT_NE(listener.WaitFor("log: reader Test Reader read: 0"), "");
    const std::string remote = "127.0.0.1:" + std::to_string(listener.Port());
    // The relay is the web server the registration names; the naming service is another.
    test::WebServiceProcess relay({"--relay-timeout", "20000"});
    ASSERT_TRUE(relay.Ok());
    // The naming service is given one entry built from the listener's address and the relay's URL,
    // which is why the server list below is expected to hold exactly one item.
    test::WebServiceProcess naming({"--server", remote + ",bench," + relay.BaseUrl() + ",FREE"});
    ASSERT_TRUE(naming.Ok());
    // Remoting.cfg points the client's service lookup at the naming service's URL.
    test::WriteText(folders->DataFolder() + "Remoting.cfg",
                    "[REMOTING]\nEnabled=1\nPort=0\n[SERVICE]\nhttp=" + naming.BaseUrl() + "\n");
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    driver.Then([&] { wizard->PressNext(); })
        .Then([&] {
            // Location kind 2 leads to the server list page, whose single item is selected before
            // pressing Next.
            wizard->GetChooseLoc().SetLocationKind(2);
            wizard->PressNext();
        })
        .Then([&] {
            ui::qt::ListView& list = wizard->GetRemoteServerList().List();
            ASSERT_EQ(list.Count(), 1);
            list.setCurrentItem(list.topLevelItem(0));
        })
        .Then([&] { wizard->PressNext(); })
        .Then([&] {
            // This route ends on the HTTP configure page, whose exchange is expected to reach the
            // listener through the relay.
            EXPECT_EQ(wizard->ActivePage()->DialogId(), CHTTPConfigure::IDD);
            Exchange();
        })
        .Then([&] { wizard->PressFinish(); });
    ASSERT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    EXPECT_EQ(doc->connectionMode, 4);
    EXPECT_EQ(doc->fromServerList, 1);
    ASSERT_EQ(doc->ReadRemoteConfiguration(doc->remoteAnswer), 1);
    EXPECT_EQ(ClientConfiguration(), test::ReadText(listener.ModelXml()));
}

TEST_F(RemoteWizardEndToEnd, TheWriteWizardsCommandsReachTheReaderAfterConsent)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built, or the listening installation keeps no event log";
    ListeningInstallation listener("accept");
    ASSERT_TRUE(listener.Ok());
    ASSERT_NE(listener.WaitFor("log: reader Test Reader read: 0"), "");
    const std::string remote = "127.0.0.1:" + std::to_string(listener.Port());
    // The client holds the listener's model, with one value changed.
    std::string answer;
    // The client first connects directly and loads the listener's configuration, so the write
    // wizard has a model to change.
    ASSERT_EQ(doc->remoteLink->Connect(remote, 0, 0), 1);
    ASSERT_EQ(doc->remoteLink->GetConfiguration(answer), 1);
    ASSERT_EQ(doc->ReadRemoteConfiguration(answer), 1);
    // After beeperTone is set to 2, the collected command text is expected to contain BH2;
    // otherwise the text is printed.
    doc->currentModel->beeperTone.SetValue(2, 0);
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    ASSERT_EQ(transfer.CollectRemoteText(), 1);
    const std::string text = transfer.GetRemoteText();
    ASSERT_NE(text.find("BH2"), std::string::npos) << text;

    // The document is preset with location kind 0, advanced settings and the listener's address,
    // so the address page keeps the typed address.
    doc->locationKind = 0;
    doc->advancedSettings = 1;
    doc->serverAddress = remote;
    // The previous page factory is saved and restored after the wizard, so tests that run later
    // keep the factory they had.
    const auto previous = CWriteRemoteWizard::SetPageFactory(nullptr);
    InstallWriteRemotePages();
    {
        CWriteRemoteWizard wizard("Write Configuration Wizard ...", nullptr, 0);
        wizard.SetWizardMode();
        wizard.SetTransfer(&transfer);
        // Every page that casts to an exchange page gets the manual timer, so its exchange waits
        // for Exchange.
        for (int i = 0; i < wizard.PageCount(); ++i)
            if (auto* page = dynamic_cast<CExchangePage*>(wizard.Page(i)))
                page->SetTimer(timers);
        test::DialogDriver driver;
        driver.Then([&] {
                dynamic_cast<CChooseLoc&>(*wizard.ActivePage()).SetLocationKind(0);
                wizard.PressNext();
            })
            .Then([&] { wizard.PressNext(); }) // the typed address stands
            .Then([&] { Exchange(); })
            .Then([&] { wizard.PressNext(); })
            .Then([&] { wizard.PressFinish(); });
        EXPECT_EQ(driver.Run(wizard), ui::ID_WIZFINISH);
    }
    CWriteRemoteWizard::SetPageFactory(previous);
    // The reader gets the commands as they were collected, each "~"-separated block ended by
    // a carriage return.
    std::string sent = text;
    // Replacing each "~" with a carriage return gives the exact text the reader's log should
    // contain.
    std::replace(sent.begin(), sent.end(), '~', '\r');
    // On failure, both the sent text and the reader's whole log are printed.
    EXPECT_NE(listener.ReaderLogWith(sent).find(sent), std::string::npos)
        << "sent: " << sent << "\nreader: " << test::ReadText(listener.ReaderLog());
}
