// The remote wizard pages driven as a user would: mode 4 of the connection wizard, the
// write-to-remote wizard and the remote firmware download wizard, with the peer link and the
// web relay replaced by fakes (the naming service is the simulated web server).
#include "engines/addressbook/AddressBook.h"
#include "link/ConfigTransfer.h"
#include "link/dialogs/WriteRemoteWizard.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/StandardReader.h"
#include "remote/mail/ContactDlg.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/HTTPConfigure.h"
#include "remote/pages/IntranetConfigure.h"
#include "remote/pages/PeerRequests.h"
#include "remote/pages/RemoteDownWizard.h"
#include "remote/pages/RemoteProp.h"
#include "remote/pages/RemoteServerList.h"
#include "remote/pages/RemoteUploadPage.h"
#include "remote/pages/SummaryRemote.h"
#include "remote/pages/WriteRemotePages.h"
#include "remote/peer/HttpRemoteLink.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/InitWizard.h"
#include "tests/remote/TypedPath.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "tests/support/WebServiceProcess.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ListView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

using ::testing::ElementsAre;

namespace {

// The configuration response both fakes return by default; tests compare stored answers with it
// byte for byte.
constexpr const char* kAnswer = "<COMMANDRESPONSE Command=\"GET_CONFIGURATION\"><TARGET>QUENDRIX</TARGET>"
                                "<READERTYPE>2</READERTYPE><READERNAME>Test Reader</READERNAME><GUNANSWER>TEST "
                                "READER 1.00</GUNANSWER><GUNANSWER_GUN></GUNANSWER_GUN><CONFIGURATION>00FF"
                                "</CONFIGURATION><CONFIGURATION_GUN></CONFIGURATION_GUN></COMMANDRESPONSE>";
// Placed before or after kAnswer to show that only a declaration at the very start of a relay
// answer is dropped.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The peer as the page sees it: answers from the test, every request recorded.
class FakePeer : public IPeerRequests {
public:
    // Logs host, port and reconnect flag in one string so a test can check the whole call, then
    // succeeds or fails as connects says.
    int Connect(const std::string& host, int port, int reconnect) override
    {
        calls.push_back("Connect " + host + ":" + std::to_string(port) + " " + std::to_string(reconnect));
        return connects;
    }
    // Hands back the scripted answer even when answers is 0, so a failed read still fills the
    // output.
    int GetConfiguration(std::string& out) override
    {
        calls.push_back("GetConfiguration");
        out = answer;
        return answers;
    }
    // Shares answers with GetConfiguration, so setting it to 0 makes reads and sends fail alike.
    int SendProgrammingString(const std::string& text) override
    {
        calls.push_back("Send " + text);
        return answers;
    }

    // Set to 0 to refuse connections; LeaveExchange does this to end a pending exchange in
    // failure.
    int connects = 1;
    int answers = 1;
    std::string answer = kAnswer;
    std::vector<std::string> calls;
};

// The web relay as the page sees it.
struct RelayScript {
    // 0 makes both relay requests fail.
    int ok = 1;
    std::string answer = kAnswer;
    // Collects, in order, the calls from every relay the factory makes, including each
    // construction.
    std::vector<std::string> calls;
};

class FakeRelay : public CHttpRemoteLink {
public:
    FakeRelay(RelayScript& script, const std::string& web, const std::string& server)
        : CHttpRemoteLink(web, server), script(script)
    {
        // Logs the web server first, then the server, so a call list shows which addresses the
        // page paired.
        script.calls.push_back("Link " + web + " " + server);
    }
    int GetConfiguration(std::string& out) override
    {
        script.calls.push_back("GetConfiguration");
        out = script.answer;
        return script.ok;
    }
    int SetConfiguration(const std::string& text) override
    {
        script.calls.push_back("SetConfiguration " + text);
        return script.ok;
    }

private:
    // Refers to the fixture's script, which outlives every relay the factory builds, so calls made
    // by a relay the wizard has already destroyed can still be checked.
    RelayScript& script;
};

struct ContactEntry {
    const char* name;
    const char* machine;
    const char* internet;
};

class RemotePagesTest : public ::testing::Test {
protected:
    // The data folders come first so the document is created inside them.
    void SetUp() override
    {
        folders.emplace("remotepages");
        ASSERT_TRUE(folders->Ok());
        doc = std::make_unique<CTVCConfigDoc>();
    }
    void TearDown() override
    {
        // Reverse order: the document ends while its folders still exist.
        doc.reset();
        folders.reset();
    }

    // Loads the address book from the test's data folder, failing the test if it does not load,
    // and adds one contact per entry; with no entries it only loads.
    void WriteBook(std::initializer_list<ContactEntry> entries)
    {
        AddressBook book;
        ASSERT_TRUE(book.Load((folders->DataFolder() + "AddressBook.adb").c_str()));
        for (const ContactEntry& entry : entries) {
            Contact contact;
            contact.SetName(entry.name);
            contact.SetMachineAddress(entry.machine);
            contact.SetInternet(entry.internet);
            unsigned index = 0;
            ASSERT_TRUE(book.AddContact(index, &contact));
        }
    }

    // A connection wizard in mode 4 whose exchanges go to the fakes and wait for the test's
    // timers.
    std::unique_ptr<CInitWizard> MakeWizard()
    {
        auto wizard = std::make_unique<CInitWizard>("Devices connection wizard ...", nullptr, 0);
        wizard->SetWizardMode();
        // The mode page shows the wizard's mode when it first appears.
        wizard->connectionMode = 4;
        // Both exchange pages share one manual timer. Nothing is exchanged until a test calls Fire
        // with kExchangeTimer, and that id reaches whichever page is waiting.
        wizard->GetIntranetConfigure().SetPeerRequests(peer);
        wizard->GetIntranetConfigure().SetTimer(timers);
        wizard->GetHTTPConfigure().SetTimer(timers);
        // The web page gets its links from this factory, so every relay it opens records into the
        // fixture's script.
        wizard->GetHTTPConfigure().SetLinkFactory(RelayFactory());
        return wizard;
    }

    CHTTPConfigure::LinkFactory RelayFactory()
    {
        // Captures the fixture rather than the script, so each call builds a fresh relay bound to
        // the same script.
        return [this](const std::string& web, const std::string& server) {
            return std::make_unique<FakeRelay>(relay, web, server);
        };
    }

    // An exchange page holds Cancel until its exchange is over.
    void LeaveExchange()
    {
        // The connect now fails, so firing the timer ends the exchange and Cancel works again. The
        // peer keeps refusing for the rest of the test.
        peer.connects = 0;
        timers.Fire(CExchangePage::kExchangeTimer);
    }

    static int Active(const ui::qt::PropertySheet& wizard)
    {
        // Returns 0 when no page is active; no page id used in these tests is 0.
        return wizard.ActivePage() ? wizard.ActivePage()->DialogId() : 0;
    }

    // The document waits on the clock as it goes.
    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    // Optional so TearDown can destroy the folders at a chosen point, after the document.
    std::optional<test::PrivateDataFolders> folders;
    std::unique_ptr<CTVCConfigDoc> doc;
    // Nothing fires on its own, so a test can inspect a page before its exchange runs.
    ui::ManualWindowTimer timers;
    FakePeer peer;
    RelayScript relay;
};

} // namespace

TEST_F(RemotePagesTest, PeerToPeerThroughAContactReadsTheConfigurationAndFinishStoresIt)
{
    WriteBook({{"Bench", "10.0.0.7", "relay.example"}, {"Line 3", "10.0.0.8", ""}});
    doc->contactIndex = 1;
    auto wizard = MakeWizard();
    std::vector<int> pages;
    std::string summary;
    test::DialogDriver driver;
    // The first Next leaves the mode page for the location page.
    driver.Then([&] { wizard->PressNext(); })
        .Then([&] {
            pages.push_back(Active(*wizard));
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            CChooseLoc& loc = wizard->GetChooseLoc();
            EXPECT_EQ(loc.GetCount(CChooseLoc::kContactCombo), 2);
            EXPECT_EQ(loc.GetCurSel(CChooseLoc::kContactCombo), 1) << "the document's contact";
            EXPECT_TRUE(loc.IsEnabled(CChooseLoc::kContactCombo));
            // Kind 0 with the advanced box clear goes straight to the intranet exchange, using the
            // chosen contact.
            loc.SetLocationKind(0);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            // While the exchange waits for its timer, no wizard button is offered and Cancel is
            // disabled.
            EXPECT_EQ(wizard->WizardButtons(), 0);
            EXPECT_FALSE(wizard->Button(ui::IDCANCEL)->isEnabled());
            // The intranet page waits 2000 ms; the web page uses 1500 and the upload page 1000.
            EXPECT_EQ(timers.Interval(CExchangePage::kExchangeTimer), 2000);
            EXPECT_EQ(wizard->GetIntranetConfigure().GetText(CExchangePage::kStatus),
                      "Read configuration from 10.0.0.8");
            EXPECT_TRUE(wizard->GetIntranetConfigure().IsAnimating());
            // Fire returns true because the timer was running; the fake then answers with kAnswer.
            EXPECT_TRUE(timers.Fire(CExchangePage::kExchangeTimer));
        })
        .Then([&] {
            EXPECT_FALSE(timers.IsRunning(CExchangePage::kExchangeTimer)) << "one exchange per visit";
            EXPECT_FALSE(wizard->GetIntranetConfigure().IsAnimating());
            EXPECT_TRUE(wizard->Button(ui::IDCANCEL)->isEnabled());
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_FINISH);
            summary = wizard->GetSummaryRemote().GetText(CSummaryRemote::kSummaryEdit);
            // Finish stores the wizard's choices in the document, as checked below.
            wizard->PressFinish();
        });
    EXPECT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    // 303 is the location page, 320 the intranet exchange and 307 the summary.
    EXPECT_EQ(pages, (std::vector<int>{303, 320, 307}));
    // The read connects to port 4250 with reconnect 1; the write wizard's send connects with 0.
    EXPECT_THAT(peer.calls, ElementsAre("Connect 10.0.0.8:4250 1", "GetConfiguration"));
    EXPECT_EQ(summary, "The Configuration of Gun at Address:  10.0.0.8\r\n\r\nwas successfully read.\r\n\r\n"
                       "The Remote Quendrix is connected....");
    // The texts for mode 4 and the intranet route are kept on the wizard.
    EXPECT_EQ(wizard->modeText, "Load From Remote Detection Mode.");
    EXPECT_EQ(wizard->manualText, "Choose Intranet location");
    EXPECT_EQ(doc->connectionMode, 4);
    EXPECT_EQ(doc->locationKind, 0);
    EXPECT_EQ(doc->advancedSettings, 0);
    EXPECT_EQ(doc->serverAddress, "10.0.0.8");
    EXPECT_EQ(doc->webServer, "");
    EXPECT_EQ(doc->remoteAnswer, kAnswer);
    EXPECT_EQ(doc->contactIndex, 1) << "the contact index is not stored";
}

TEST_F(RemotePagesTest, LocationKindsLeadToTheirPagesAndBackComesHome)
{
    WriteBook({{"Bench", "10.0.0.7", "relay.example"}});
    test::WebServiceProcess server;
    ASSERT_TRUE(server.Ok());
    // Points the naming service at the local web service so the server-list route, kind 2, can
    // fetch its list.
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[SERVICE]\r\nhttp=" + server.BaseUrl() + "\r\n");
    // Kinds 0 and 1 go to their exchange pages, 320 and 124, unless advanced sends them to the
    // typed-address page 107. Kind 2 goes to the server list 413 either way. Back from each of
    // these leads to 303.
    const struct {
        int kind, advanced;
        int next;  // the page Next shows
        int back;  // the page Back from there shows
    } cases[] = {
        {0, 0, 320, 303}, {0, 1, 107, 303}, {1, 0, 124, 303}, {1, 1, 107, 303}, {2, 0, 413, 303},
    };
    // The exchange pages offer Back once their exchange is over: here it fails.
    peer.connects = 0;
    // The relay fails too, so the web exchange also ends with Back offered.
    relay.ok = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " advanced " + std::to_string(c.advanced));
        // Each case starts with an empty call log, because the check below expects no exchange
        // before the timer.
        peer.calls.clear();
        auto wizard = MakeWizard();
        std::vector<int> pages;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                CChooseLoc& loc = wizard->GetChooseLoc();
                loc.SetLocationKind(c.kind);
                loc.SetCheck(CChooseLoc::kAdvancedCheck, c.advanced);
                wizard->PressNext();
            })
            .Then([&] {
                pages.push_back(Active(*wizard));
                EXPECT_TRUE(peer.calls.empty()) << "no exchange before its timer";
                // On an exchange page this runs the failing exchange; on 107 and 413 no exchange
                // is pending, so the result goes unchecked.
                timers.Fire(CExchangePage::kExchangeTimer);
            })
            .Then([&] { wizard->PressBack(); })
            .Then([&] {
                pages.push_back(Active(*wizard));
                wizard->PressBack();
            })
            .Then([&] {
                pages.push_back(Active(*wizard));
                wizard->PressCancel();
            });
        EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
        // The second Back, from 303, lands on 425, the page before it.
        EXPECT_EQ(pages, (std::vector<int>{c.next, c.back, 425}));
        // Every route back comes home to 303, the location page.
        EXPECT_EQ(wizard->returnPage, 303);
        EXPECT_EQ(wizard->locationKind, c.kind);
    }
    // Only Cancel ended these runs, so the document's mode keeps its starting value of 0.
    EXPECT_EQ(doc->connectionMode, 0) << "Cancel stores nothing";
}

TEST_F(RemotePagesTest, WithoutContactsTheAddressesAreTyped)
{
    // Two ways to have no contacts: a book that loads empty, and a folder in the book's place so
    // that loading fails.
    const struct {
        const char* what;
        bool book;
    } cases[] = {{"an empty book", true}, {"a book that does not load", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        const std::string path = folders->DataFolder() + "AddressBook.adb";
        // Clears whatever the previous case left at the book path, whether file or folder.
        std::filesystem::remove_all(path);
        if (c.book)
            WriteBook({});
        else
            std::filesystem::create_directory(path);
        auto wizard = MakeWizard();
        std::vector<int> pages;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                CChooseLoc& loc = wizard->GetChooseLoc();
                // With no contacts, advanced is forced on and locked, and the contact list is off,
                // so kind 0 leads to the typed-address page 107 instead of 320.
                EXPECT_EQ(loc.GetCheck(CChooseLoc::kAdvancedCheck), 1);
                EXPECT_FALSE(loc.IsEnabled(CChooseLoc::kAdvancedCheck));
                EXPECT_FALSE(loc.IsEnabled(CChooseLoc::kContactCombo));
                loc.SetLocationKind(0);
                wizard->PressNext();
            })
            .Then([&] {
                pages.push_back(Active(*wizard));
                // Nothing typed: the page stays with its message.
                wizard->PressNext();
            })
            .Then([&] {
                pages.push_back(Active(*wizard));
                // A typed server name is enough for kind 0, so this Next moves on to the intranet
                // exchange.
                wizard->GetRemoteProp().SetText(CRemoteProp::kServerName, "bench-7");
                wizard->PressNext();
            })
            .Then([&] {
                pages.push_back(Active(*wizard));
                // Ends the pending exchange so Cancel is enabled again.
                LeaveExchange();
                wizard->PressCancel();
            });
        driver.Run(*wizard);
        // 107 appears twice because the first Next, with nothing typed, was refused.
        EXPECT_EQ(pages, (std::vector<int>{107, 107, 320}));
        EXPECT_EQ(wizard->serverAddress, "bench-7");
        std::vector<std::string> expected{"Check the data .."};
        // Only the failing book adds the load error, ahead of the data warning.
        if (!c.book)
            expected.insert(expected.begin(), "Error loading address book data base");
        EXPECT_EQ(boxes.Texts(), expected);
    }
}

TEST_F(RemotePagesTest, TypedAddressesTakeTheIpControlUnlessBlankAndKeepNames)
{
    WriteBook({});
    const struct {
        const char* what;
        int kind;
        std::string serverIp, serverName, webIp, webName;
        int next;               // -1: the page stays with "Check the data .."
        std::string server, web; // what the wizard then holds
    } cases[] = {
        {"an IP address", 0, "10.1.2.3", "ignored", "", "", 320, "10.1.2.3", ""},
        {"0.0.0.0 counts as blank", 0, "0.0.0.0", "bench.example.com", "", "", 320, "bench.example.com", ""},
        {"no server", 0, "", "", "", "", -1, "", ""},
        {"web server kind needs the web server", 1, "10.1.2.3", "", "", "", -1, "", ""},
        {"web server by name", 1, "", "bench", "", "relay.example.com", 124, "bench", "relay.example.com"},
        {"web server by address", 1, "", "bench", "192.168.1.9", "", 124, "bench", "192.168.1.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        auto wizard = MakeWizard();
        // Clears what the wizard took from the document, so only the typed fields can fill these.
        wizard->serverAddress.clear();
        wizard->webServer.clear();
        int shown = 0;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                wizard->GetChooseLoc().SetLocationKind(c.kind);
                wizard->PressNext();
            })
            .Then([&] {
                CRemoteProp& prop = wizard->GetRemoteProp();
                // The port follows the kind (80 for the web server, 4250 otherwise) and is never
                // editable; the web name field opens only for kind 1.
                EXPECT_EQ(prop.GetPort(), c.kind == 1 ? 80 : 4250);
                EXPECT_EQ(prop.IsEnabled(CRemoteProp::kWebName), c.kind == 1);
                EXPECT_FALSE(prop.IsEnabled(CRemoteProp::kPortEdit));
                prop.SetText(CRemoteProp::kServerName, c.serverName);
                prop.SetText(CRemoteProp::kServerIp, c.serverIp);
                prop.SetText(CRemoteProp::kWebIp, c.webIp);
                prop.SetText(CRemoteProp::kWebName, c.webName);
                wizard->PressNext();
            })
            .Then([&] {
                shown = Active(*wizard);
                // On the refused rows no exchange is pending; on the rest this ends the pending
                // one so Cancel works.
                LeaveExchange();
                wizard->PressCancel();
            });
        driver.Run(*wizard);
        if (c.next < 0) {
            EXPECT_EQ(shown, 107);
            EXPECT_THAT(boxes.Texts(), ElementsAre("Check the data .."));
            // The refusal is a warning box, and the page is left as it was.
            EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        } else {
            EXPECT_EQ(shown, c.next);
            EXPECT_EQ(wizard->serverAddress, c.server);
            EXPECT_EQ(wizard->webServer, c.web);
        }
    }
}

TEST_F(RemotePagesTest, StoredAddressesReturnToTheControlThatHoldsThem)
{
    WriteBook({});
    doc->locationKind = 1;
    // A dotted host name and a dotted address, stored as the document would hold them after an
    // earlier run.
    doc->serverAddress = "bench.example.com";
    doc->webServer = "192.168.1.9";
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    // The first Next leaves the mode page. The second takes the stored kind 1, with advanced
    // forced on by the empty book, and reaches the typed-address page.
    driver.Then([&] { wizard->PressNext(); })
        .Then([&] { wizard->PressNext(); })
        .Then([&] {
            CRemoteProp& prop = wizard->GetRemoteProp();
            // A dotted host name is a name, not an address the IP control could hold.
            EXPECT_EQ(prop.GetText(CRemoteProp::kServerName), "bench.example.com");
            EXPECT_EQ(prop.GetText(CRemoteProp::kServerIp), "");
            EXPECT_EQ(prop.GetText(CRemoteProp::kWebIp), "192.168.1.9");
            EXPECT_EQ(prop.GetText(CRemoteProp::kWebName), "");
            wizard->PressCancel();
        });
    driver.Run(*wizard);
}

TEST_F(RemotePagesTest, ServerListComesFromTheNamingServiceAndOnlyAFreeEntryIsTaken)
{
    WriteBook({{"Bench", "10.0.0.7", ""}});
    // Each --server gives address, name, relay and state. The list shows the first three as
    // columns, so row 1 reads free bench through relay.example.
    test::WebServiceProcess server(
        {"--server", "10.0.0.20,busy bench,,BUSY", "--server", "10.0.0.21,free bench,relay.example,FREE", "--server",
         "10.0.0.22,direct bench,,FREE"});
    ASSERT_TRUE(server.Ok());
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[SERVICE]\r\nhttp=" + server.BaseUrl() + "\r\n");
    // Row 0 is busy, so Next stays off and the wizard stays on 413, taking nothing. Row 1 has a
    // relay and becomes kind 1 on the web exchange 124. Row 2 has none and becomes kind 0 on the
    // intranet exchange 320.
    const struct {
        int row;
        int buttons;
        int next;
        const char* address;
        const char* web;
        int kind;
    } cases[] = {
        {0, ui::PSWIZB_BACK, 413, "", "", 2},
        {1, ui::PSWIZB_BACK | ui::PSWIZB_NEXT, 124, "10.0.0.21", "relay.example", 1},
        {2, ui::PSWIZB_BACK | ui::PSWIZB_NEXT, 320, "10.0.0.22", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        auto wizard = MakeWizard();
        wizard->serverAddress.clear();
        int shown = 0;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                wizard->GetChooseLoc().SetLocationKind(2);
                wizard->PressNext();
            })
            .Then([&] {
                // Until a row is chosen, only Back is offered.
                EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
                ui::qt::ListView& list = wizard->GetRemoteServerList().List();
                ASSERT_EQ(list.Count(), 3);
                EXPECT_EQ(list.Text(0, 0), "10.0.0.20");
                EXPECT_EQ(list.Text(1, 1), "free bench");
                EXPECT_EQ(list.Text(1, 2), "relay.example");
                EXPECT_EQ(list.GetItemData(0), 1);
                list.setCurrentItem(list.topLevelItem(c.row));
            })
            .Then([&] {
                EXPECT_EQ(wizard->WizardButtons(), c.buttons);
                // For the busy row Next is not offered, so this press leaves the list page
                // showing.
                wizard->PressNext();
            })
            .Then([&] {
                shown = Active(*wizard);
                LeaveExchange();
                wizard->PressCancel();
            });
        driver.Run(*wizard);
        EXPECT_EQ(shown, c.next);
        EXPECT_EQ(wizard->serverAddress, c.address);
        EXPECT_EQ(wizard->webServer, c.web);
        // The chosen entry decides the kind, replacing the 2 that picked the list.
        EXPECT_EQ(wizard->locationKind, c.kind);
        if (c.next != 413) {
            // Pages reached from the list return to it, and the wizard remembers that the address
            // came from the list.
            EXPECT_EQ(wizard->returnPage, 413);
            EXPECT_EQ(wizard->fromServerList, 1);
        }
    }
}

TEST_F(RemotePagesTest, AServerListThatCannotBeFetchedSaysWhy)
{
    WriteBook({});
    // The fault option makes the service answer with a failing status, so fetching the list fails.
    test::WebServiceProcess server({"--fault", "status"});
    ASSERT_TRUE(server.Ok());
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[SERVICE]\r\nhttp=" + server.BaseUrl() + "\r\n");
    auto wizard = MakeWizard();
    test::DialogDriver driver;
    driver.Then([&] { wizard->PressNext(); })
        .Then([&] {
            wizard->GetChooseLoc().SetLocationKind(2);
            wizard->PressNext();
        })
        .Then([&] {
            EXPECT_EQ(Active(*wizard), 413);
            EXPECT_EQ(wizard->GetRemoteServerList().List().Count(), 0);
            // An empty list still leaves Back, so the user can pick another kind.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
            wizard->PressCancel();
        });
    driver.Run(*wizard);
    // The failure is told once, with the request's error text appended.
    EXPECT_THAT(boxes.Texts(), ElementsAre("Error Getting Server List, Error: Failed to issue internet request"));
}

TEST_F(RemotePagesTest, WebServerExchangeFinishesOnlyWithAConfigurationAnswer)
{
    // The contact's machine name becomes the server and its internet address the relay, as the
    // Link call shows.
    WriteBook({{"Bench", "bench-7", "relay.example"}});
    const std::string declared = std::string(kDeclaration) + kAnswer;
    const std::string inside = std::string(kAnswer) + kDeclaration;
    // A configuration answer finishes, and a declaration is stripped only when it leads. A failed
    // request, or an answer that is no configuration, leaves only Back, though that answer is
    // still kept on the wizard.
    const struct {
        const char* what;
        int ok;
        std::string answer;
        bool finishes;
        std::string kept; // the wizard's remote answer
    } cases[] = {
        {"a plain answer", 1, kAnswer, true, kAnswer},
        {"a leading declaration goes", 1, declared, true, kAnswer},
        {"a declaration further in stays", 1, inside, true, inside},
        {"a failed request", 0, "", false, ""},
        {"an answer that is no configuration", 1, "<ANSWER>KO</ANSWER>", false, "<ANSWER>KO</ANSWER>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh script per case, so the call list holds only this case's relay.
        relay = RelayScript{c.ok, c.answer, {}};
        // A finishing case stores mode 4; resetting it shows that the failing cases store nothing.
        doc->connectionMode = 0;
        auto wizard = MakeWizard();
        std::string status;
        int buttons = 0;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                wizard->GetChooseLoc().SetLocationKind(1);
                wizard->PressNext();
            })
            .Then([&] {
                EXPECT_EQ(Active(*wizard), 124);
                EXPECT_EQ(wizard->GetHTTPConfigure().GetText(CExchangePage::kStatus), "Waiting ....");
                EXPECT_EQ(timers.Interval(CExchangePage::kExchangeTimer), 1500);
                timers.Fire(CExchangePage::kExchangeTimer);
            })
            .Then([&] {
                status = wizard->GetHTTPConfigure().GetText(CExchangePage::kStatus);
                buttons = wizard->WizardButtons();
                // Finish is refused when no configuration arrived, so Cancel closes the wizard
                // instead.
                if (!wizard->PressFinish())
                    wizard->PressCancel();
            });
        EXPECT_EQ(driver.Run(*wizard), c.finishes ? ui::ID_WIZFINISH : ui::IDCANCEL);
        // One relay per visit, built with the relay and then the contact's machine, and one read.
        EXPECT_THAT(relay.calls, ElementsAre("Link relay.example bench-7", "GetConfiguration"));
        EXPECT_EQ(wizard->remoteAnswer, c.kept);
        if (c.finishes) {
            EXPECT_EQ(status, " Request successfully issued");
            EXPECT_EQ(buttons, ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
            EXPECT_EQ(doc->connectionMode, 4);
            EXPECT_EQ(doc->locationKind, 1);
            EXPECT_EQ(doc->webServer, "relay.example");
            EXPECT_EQ(doc->remoteAnswer, c.kept);
        } else {
            EXPECT_EQ(status, "Error issuing request");
            EXPECT_EQ(buttons, ui::PSWIZB_BACK);
            EXPECT_EQ(doc->connectionMode, 0);
        }
    }
}

TEST_F(RemotePagesTest, AFailedPeerExchangeLeavesOnlyBackToTheReturnPage)
{
    WriteBook({{"Bench", "10.0.0.7", ""}});
    // Without a connection the read is never requested; with a connection but no answer it is
    // requested once.
    const struct {
        const char* what;
        int connects, answers;
        std::vector<std::string> calls;
    } cases[] = {
        {"no connection", 0, 1, {"Connect 10.0.0.7:4250 1"}},
        {"no answer", 1, 0, {"Connect 10.0.0.7:4250 1", "GetConfiguration"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer.connects = c.connects;
        peer.answers = c.answers;
        peer.calls.clear();
        auto wizard = MakeWizard();
        std::vector<int> pages;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                wizard->GetChooseLoc().SetLocationKind(0);
                wizard->PressNext();
            })
            .Then([&] { timers.Fire(CExchangePage::kExchangeTimer); })
            .Then([&] {
                EXPECT_EQ(wizard->GetIntranetConfigure().GetText(CExchangePage::kStatus),
                          "Error Getting configuration ..");
                EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
                // Next is refused after a failed exchange; Back leads to the return page.
                EXPECT_FALSE(wizard->PressNext());
                wizard->PressBack();
            })
            .Then([&] {
                pages.push_back(Active(*wizard));
                wizard->PressCancel();
            });
        driver.Run(*wizard);
        EXPECT_EQ(pages, (std::vector<int>{303}));
        EXPECT_EQ(peer.calls, c.calls);
        // A failed exchange leaves the wizard's answer empty, even in the no-answer case where the
        // fake still copied its text out.
        EXPECT_EQ(wizard->remoteAnswer, "");
    }
}

TEST_F(RemotePagesTest, SummaryTellsErrorAndUnsupportedAnswers)
{
    WriteBook({{"Bench", "10.0.0.7", ""}});
    // These are the two error markers the summary reports specially; either way the exchange
    // itself succeeded, so Next reaches the summary.
    const struct {
        std::string answer;
        std::string text;
    } cases[] = {
        {"<CONFIGURATION>ERROR_GETTING_CONFIGURATION</CONFIGURATION>",
         "Error getting configuration\r\nError: <CONFIGURATION>ERROR_GETTING_CONFIGURATION</CONFIGURATION>\r\n\r\n"
         "The Remote Quendrix is connected...."},
        {"<CONFIGURATION>COMMAND_NOT_SUPPORTED</CONFIGURATION>",
         "Command Get Configuration of Gun at Address:  10.0.0.7\r\n\r\nwas not supported.\r\n\r\n"
         "The Remote Quendrix is connected...."},
    };
    for (const auto& c : cases) {
        // Only the answer text changes; the peer still connects and answers, at the one contact's
        // address.
        peer.answer = c.answer;
        auto wizard = MakeWizard();
        std::string text;
        test::DialogDriver driver;
        driver.Then([&] { wizard->PressNext(); })
            .Then([&] {
                wizard->GetChooseLoc().SetLocationKind(0);
                wizard->PressNext();
            })
            .Then([&] { timers.Fire(CExchangePage::kExchangeTimer); })
            .Then([&] { wizard->PressNext(); })
            .Then([&] {
                text = wizard->GetSummaryRemote().GetText(CSummaryRemote::kSummaryEdit);
                wizard->PressCancel();
            });
        driver.Run(*wizard);
        EXPECT_EQ(text, c.text);
    }
}

namespace {

// The write-to-remote wizard with its send pages, on an engine that collected one command.
class WriteRemoteTest : public RemotePagesTest {
protected:
    void SetUp() override
    {
        RemotePagesTest::SetUp();
        // Clears the page factory, keeping the one it replaced, then installs the send pages;
        // TearDown puts the kept factory back for other tests.
        previous = CWriteRemoteWizard::SetPageFactory(nullptr);
        InstallWriteRemotePages();
        // A reader model with one beeper value changed, so collecting yields a non-empty text to
        // send.
        auto model = std::make_unique<CStandardReader>(0, 100, 1);
        model->beeperTone.SetValue(2, 0);
        doc->SetMainModel(std::move(model));
        // The transfer writes into log and sheet, which live in the fixture and outlive it;
        // TearDown resets the transfer first.
        transfer = std::make_unique<CConfigTransfer>(log, sheet);
        ASSERT_EQ(transfer->CollectRemoteText(), 1);
        ASSERT_FALSE(transfer->GetRemoteText().empty());
    }
    void TearDown() override
    {
        transfer.reset();
        CWriteRemoteWizard::SetPageFactory(previous);
        RemotePagesTest::TearDown();
    }

    std::unique_ptr<CWriteRemoteWizard> MakeWriteWizard()
    {
        auto wizard = std::make_unique<CWriteRemoteWizard>("Write Configuration Wizard ...", nullptr, 0);
        wizard->SetWizardMode();
        wizard->SetTransfer(transfer.get());
        // The pages come from the factory, so each is found by its type and given the test's
        // timer, peer or relay factory.
        for (int i = 0; i < wizard->PageCount(); ++i) {
            if (auto* page = dynamic_cast<CExchangePage*>(wizard->Page(i)))
                page->SetTimer(timers);
            if (auto* page = dynamic_cast<CIntranetConfigure*>(wizard->Page(i)))
                page->SetPeerRequests(peer);
            if (auto* page = dynamic_cast<CHTTPConfigure*>(wizard->Page(i)))
                page->SetLinkFactory(RelayFactory());
        }
        return wizard;
    }

    // Returns the first page of the given type; the throw fails the test if the wizard has none.
    template <class Page>
    static Page& PageOf(const CWriteRemoteWizard& wizard)
    {
        for (int i = 0; i < wizard.PageCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(wizard.Page(i)))
                return *page;
        throw std::logic_error("no such page");
    }

    // The factory in place before SetUp, which TearDown puts back.
    CWriteRemoteWizard::PageFactory previous;
    std::string log;
    std::vector<std::string> sheet;
    std::unique_ptr<CConfigTransfer> transfer;
};

} // namespace

TEST_F(WriteRemoteTest, PeerToPeerSendsTheCollectedTextAndReportsIt)
{
    WriteBook({{"Bench", "10.0.0.7", ""}});
    auto wizard = MakeWriteWizard();
    // Five pages come from the installed factory.
    ASSERT_EQ(wizard->PageCount(), 5);
    std::vector<int> pages;
    std::string summary;
    test::DialogDriver driver;
    driver.Then([&] {
            pages.push_back(Active(*wizard));
            // The location page comes first here, so only Next is offered.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_NEXT);
            CChooseLoc& loc = PageOf<CChooseLoc>(*wizard);
            EXPECT_FALSE(loc.IsEnabled(CChooseLoc::kListRadio)) << "no server list here";
            loc.SetLocationKind(0);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            EXPECT_EQ(PageOf<CIntranetConfigure>(*wizard).GetText(CExchangePage::kStatus),
                      "Write configuration to 10.0.0.7");
            timers.Fire(CExchangePage::kExchangeTimer);
        })
        .Then([&] {
            // After a successful send, Next alone is offered, without Back.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_NEXT);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            summary = PageOf<CSummaryRemote>(*wizard).GetText(CSummaryRemote::kSummaryEdit);
            wizard->PressFinish();
        });
    EXPECT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    EXPECT_EQ(pages, (std::vector<int>{303, 320, 307}));
    // The send connects with reconnect 0 and passes the collected text whole.
    EXPECT_THAT(peer.calls, ElementsAre("Connect 10.0.0.7:4250 0", "Send " + transfer->GetRemoteText()));
    EXPECT_EQ(summary, "The Gun at Address:  10.0.0.7\r\n\r\nwas successfully configurated");
    // The return page is the intranet exchange here.
    EXPECT_EQ(wizard->returnPage, 320);
    EXPECT_EQ(doc->connectionMode, 0) << "sending changes no connection";
}

TEST_F(WriteRemoteTest, RefusedSendsOfferNoWayForward)
{
    WriteBook({{"Bench", "10.0.0.7", "relay.example"}});
    const struct {
        const char* what;
        int kind;
        std::string status;
    } cases[] = {
        {"peer to peer", 0, "Error sending configuration .."},
        {"web server", 1, "Error issuing request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refusing answers makes the peer's send fail; a failing script makes the relay's
        // SetConfiguration fail.
        peer.answers = 0;
        // Reset every case, so after the loop the script holds only the web-server case's calls.
        relay = RelayScript{0, "", {}};
        auto wizard = MakeWriteWizard();
        std::string status;
        int buttons = -1;
        test::DialogDriver driver;
        driver.Then([&] {
                PageOf<CChooseLoc>(*wizard).SetLocationKind(c.kind);
                wizard->PressNext();
            })
            .Then([&] { timers.Fire(CExchangePage::kExchangeTimer); })
            .Then([&] {
                // Whichever exchange page the kind led to is the active one.
                status = dynamic_cast<CExchangePage*>(wizard->ActivePage())->GetText(CExchangePage::kStatus);
                buttons = wizard->WizardButtons();
                wizard->PressCancel();
            });
        EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(buttons, ui::PSWIZB_BACK);
    }
    // The relay paired the contact's internet address with its machine address and was sent the
    // collected text once.
    EXPECT_THAT(relay.calls, ElementsAre("Link relay.example 10.0.0.7", "SetConfiguration " + transfer->GetRemoteText()));
}

namespace {

class DownloadWizardTest : public RemotePagesTest {
protected:
    std::unique_ptr<CRemoteDownWizard> MakeDownloadWizard()
    {
        auto wizard = std::make_unique<CRemoteDownWizard>("Remote Download wizard", nullptr, 0);
        wizard->SetWizardMode();
        wizard->GetUploadPage().SetTimer(timers);
        return wizard;
    }

    // Range and Position read the upload page's progress bar, whose values count whole kilobytes.
    static int Range(CRemoteUploadPage& page) { return page.ControlAs<QProgressBar>(CRemoteUploadPage::kProgress)->maximum(); }
    static int Position(CRemoteUploadPage& page)
    {
        return page.ControlAs<QProgressBar>(CRemoteUploadPage::kProgress)->value();
    }

    // As the user types it, so the page sees the change.
    static void TypePath(CRemoteDownWizard& wizard, const std::string& path)
    {
        wizard.GetChooseFile().ControlAs<QComboBox>(CChooseFile::kRecentCombo)->setEditText(QString::fromStdString(path));
    }

    // Holds the files the tests send.
    test::ScratchFolder files;
};

} // namespace

TEST_F(DownloadWizardTest, SendsTheChosenFileWithProgressInKilobytesAndReportsIt)
{
    const std::string path = files.File("d4431.hex");
    test::WriteText(path, ":00000001FF\n");
    auto wizard = MakeDownloadWizard();
    std::vector<int> pages;
    std::vector<std::pair<int, int>> progress;
    std::string sent, uploading, done, summary;
    // Stands in for the real sending: it reports progress through the document as a send would and
    // returns 1 for success.
    wizard->GetUploadPage().SetFileSender([&](const std::string& file) {
        sent = file;
        // During the send the document points at the upload page; afterwards it is cleared.
        EXPECT_EQ(doc->uploadPage, static_cast<IUploadProgress*>(&wizard->GetUploadPage()));
        // 2500 bytes give a range of 2 kilobytes, and 1999 sent bytes give position 1, both
        // rounded down.
        doc->OnSendFileStart(2500);
        progress.emplace_back(Range(wizard->GetUploadPage()), Position(wizard->GetUploadPage()));
        doc->OnSendFileProgress(1999);
        progress.emplace_back(Range(wizard->GetUploadPage()), Position(wizard->GetUploadPage()));
        return 1;
    });
    test::DialogDriver driver;
    driver.Then([&] {
            pages.push_back(Active(*wizard));
            EXPECT_EQ(wizard->WizardButtons() & ui::PSWIZB_BACK, 0) << "the first page";
            // Typing a path enables Next, which is pressed in the next step.
            TypePath(*wizard, path);
        })
        .Then([&] { wizard->PressNext(); })
        .Then([&] {
            pages.push_back(Active(*wizard));
            uploading = wizard->GetUploadPage().GetText(CExchangePage::kStatus);
            EXPECT_FALSE(wizard->Button(ui::IDCANCEL)->isEnabled());
            // The upload page waits 1000 ms, with Cancel disabled until the send is over.
            EXPECT_EQ(timers.Interval(CExchangePage::kExchangeTimer), 1000);
            timers.Fire(CExchangePage::kExchangeTimer);
        })
        .Then([&] {
            done = wizard->GetUploadPage().GetText(CExchangePage::kStatus);
            EXPECT_TRUE(wizard->Button(ui::IDCANCEL)->isEnabled());
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            summary = wizard->GetSummary().GetText(CSummaryRemote::kSummaryEdit);
            wizard->PressFinish();
        });
    EXPECT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    // 276 is the file page, 371 the upload page and 307 the summary.
    EXPECT_EQ(pages, (std::vector<int>{276, 371, 307}));
    EXPECT_EQ(wizard->filePath, path);
    EXPECT_EQ(sent, path);
    EXPECT_EQ(doc->uploadPage, nullptr);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}}));
    // The status shows the path in capitals, so the expectation is the path upper-cased byte by
    // byte.
    std::string upper = path;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(uploading, "Uploading file:   " + upper);
    EXPECT_EQ(done, "Uploading file:   Successfully Executed");
    EXPECT_EQ(summary, "Firmware Sent To Remote\r\nSuccessfully Programmed.\r\n\r\n");
    EXPECT_EQ(doc->connectionMode, 0) << "the firmware summary stores no connection";
}

TEST_F(DownloadWizardTest, ATypedPathAndReturnHandTheFileOverAndLeaveTheUploadPageItsButtons)
{
    const std::string path = files.File("typed.hex");
    test::WriteText(path, ":00000001FF\n");
    auto wizard = MakeDownloadWizard();
    wizard->GetUploadPage().SetFileSender([](const std::string&) { return 1; });
    int page = 0, buttons = -1;
    test::DialogDriver driver;
    // Typing the path and pressing Return moves straight to the upload page without Next.
    driver.Then([&] { test::TypePathAndReturn(*wizard, wizard->GetChooseFile(), path); })
        .Then([&] {
            page = Active(*wizard);
            buttons = wizard->WizardButtons();
            // Lets the send finish so Cancel is enabled for the last step.
            timers.Fire(CExchangePage::kExchangeTimer);
        })
        .Then([&] { wizard->PressCancel(); });
    driver.Run(*wizard);
    EXPECT_EQ(page, 371);
    EXPECT_EQ(buttons, 0) << "the upload page's, none while the file goes";
    EXPECT_EQ(wizard->filePath, path);
}

TEST_F(DownloadWizardTest, AFileThatDidNotGoIsNotReportedAndBackChoosesAgain)
{
    const std::string path = files.File("small.hex");
    test::WriteText(path, std::string(999, 'x'));
    auto wizard = MakeDownloadWizard();
    int sends = 0;
    int range = -1;
    wizard->GetUploadPage().SetFileSender([&](const std::string&) {
        doc->OnSendFileStart(999);
        range = Range(wizard->GetUploadPage());
        // The first send fails and every later one succeeds.
        return ++sends == 1 ? 0 : 1;
    });
    std::vector<int> pages;
    std::string failed;
    test::DialogDriver driver;
    driver.Then([&] {
            TypePath(*wizard, path);
        })
        .Then([&] { wizard->PressNext(); })
        .Then([&] { timers.Fire(CExchangePage::kExchangeTimer); })
        .Then([&] {
            failed = wizard->GetUploadPage().GetText(CExchangePage::kStatus);
            // After a failed send only Back is offered, and Next is refused.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
            EXPECT_FALSE(wizard->PressNext());
            wizard->PressBack();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            // Back reaches the file page with the path still there, so Next is offered at once and
            // a second send follows.
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_NEXT);
            wizard->PressNext();
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            timers.Fire(CExchangePage::kExchangeTimer);
        })
        .Then([&] {
            EXPECT_EQ(wizard->GetUploadPage().GetText(CExchangePage::kStatus), "Uploading file:   Successfully Executed");
            wizard->PressCancel();
        });
    driver.Run(*wizard);
    EXPECT_EQ(failed, "Uploading file:   Error sending the file");
    EXPECT_EQ(pages, (std::vector<int>{276, 371}));
    // One failed send and one successful send.
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(range, 0) << "999 bytes are no kilobyte";
}

namespace {

// The location page with the contact dialog recorded instead of shown.
class RecordingChooseLoc : public CChooseLoc {
public:
    std::vector<unsigned> shown;

protected:
    // Records the dialog's index and answers OK without showing the dialog.
    int RunContactDlg(CContactDlg& dlg) override
    {
        shown.push_back(dlg.GetIndex());
        return ui::IDOK;
    }
};

} // namespace

TEST_F(RemotePagesTest, TheContactButtonShowsTheChosenContactAndTheListStaysOutOfTheWriteWizard)
{
    WriteBook({{"Bench", "10.0.0.7", ""}, {"Line 3", "10.0.0.8", ""}});
    RecordingChooseLoc* loc = nullptr;
    // The factory builds only the recording location page, marked as outside the connection
    // wizard. It is called while the wizard is built, so the previous factory can go back right
    // after.
    const auto previous = CWriteRemoteWizard::SetPageFactory([&loc] {
        CWriteRemoteWizard::Pages pages;
        auto page = std::make_unique<RecordingChooseLoc>();
        page->connectionWizard = 0;
        loc = page.get();
        pages.push_back(std::move(page));
        return pages;
    });
    // The document says the address came from the server list.
    doc->fromServerList = 1;
    doc->serverAddress = "10.9.9.9";
    CWriteRemoteWizard wizard("Write Configuration Wizard ...", nullptr, 0);
    CWriteRemoteWizard::SetPageFactory(previous);
    wizard.SetWizardMode();
    test::DialogDriver driver;
    driver.Then([&] {
            // Outside the connection wizard, the server-list choice and its label are disabled.
            EXPECT_FALSE(loc->IsEnabled(CChooseLoc::kListRadio));
            EXPECT_FALSE(loc->IsEnabled(CChooseLoc::kListLabel));
            // Row 1 of the contact list gives the dialog index 2, as the record below shows.
            loc->SetCurSel(CChooseLoc::kContactCombo, 1);
            EXPECT_TRUE(loc->Press(CChooseLoc::kContactButton));
            // Advanced: the contact controls go and Next stays.
            loc->ControlAs<QAbstractButton>(CChooseLoc::kAdvancedCheck)->click();
        })
        .Then([&] {
            EXPECT_FALSE(loc->IsEnabled(CChooseLoc::kContactCombo));
            EXPECT_FALSE(loc->IsEnabled(CChooseLoc::kContactButton));
            // With advanced on, the contact controls are disabled but Next is still offered.
            EXPECT_EQ(wizard.WizardButtons(), ui::PSWIZB_NEXT);
            // Clicking again turns advanced back off before Next.
            loc->ControlAs<QAbstractButton>(CChooseLoc::kAdvancedCheck)->click();
            loc->SetLocationKind(0);
            wizard.PressNext();
        })
        .Then([&] { wizard.PressCancel(); });
    driver.Run(wizard);
    EXPECT_EQ(loc->shown, (std::vector<unsigned>{2}));
    EXPECT_EQ(wizard.serverAddress, "10.9.9.9") << "addresses from the server list stay in the write wizard";
}
