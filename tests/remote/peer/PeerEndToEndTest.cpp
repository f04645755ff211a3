// Two installations on loopback, each with its own folders: this process as the client
// document, the headless listening installation as a child with the simulated reader on a
// pseudo-terminal; directly over TCP and through the web service's relay page.
#include "link/ConfigTransfer.h"
#include "remote/peer/HttpRemoteLink.h"
#include "remote/peer/RemoteLink.h"
#include "tests/remote/peer/ListeningInstallation.h"
#include "tests/remote/peer/PeerDocFixture.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WebServiceProcess.h"

#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool Built()
{
    // Each end-to-end test skips unless both simulator programs exist and can be run.
    return access((test::BinDir() + "/peer").c_str(), X_OK) == 0 &&
           access((test::BinDir() + "/reader").c_str(), X_OK) == 0;
}

} // namespace

class PeerEndToEnd : public PeerDocFixture {
protected:
    // The client document's current model as a configuration file.
    std::string ClientConfiguration()
    {
        // Saves the document's current model through CConfigTransfer into client.xml under the
        // folders' root and returns the file's text. That text can be compared with the listener's
        // model.xml.
        const std::string path = folders->Root() + "client.xml";
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer saver(log, sheet);
        EXPECT_EQ(saver.SaveToFile(path), 1);
        return test::ReadText(path);
    }

    // Calls the listening installation as the client document once its reader is read.
    void CallOnceRead(const ListeningInstallation& listener)
    {
        // It waits until the listener has read its reader before connecting, so the configuration
        // it is asked for is complete. The connection mode is set before Connect is called.
        ASSERT_TRUE(listener.Ok());
        ASSERT_NE(listener.WaitFor("log: reader Test Reader read: 0"), "");
        doc->connectionMode = 4;
        ASSERT_EQ(doc->remoteLink->Connect("127.0.0.1", listener.Port(), 0), 1);
    }
};

TEST_F(PeerEndToEnd, TheRemoteConfigurationBecomesAModelEqualToTheListeners)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built";
    ListeningInstallation listener("accept");
    ASSERT_NO_FATAL_FAILURE(CallOnceRead(listener));

    std::string answer;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(doc->remoteLink->GetConfiguration(answer), 1) << doc->remoteLink->GetAnswerText();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The elapsed time is recorded as a test property and printed; no limit is asserted on it.
    RecordProperty("remote_read_ms_beyond_pauses", static_cast<int>(took.count()));
    std::printf("remote read beyond the protocol's pauses: %lld ms\n", static_cast<long long>(took.count()));

    ASSERT_EQ(doc->ReadRemoteConfiguration(answer), 1);
    const std::string listenerModel = test::ReadText(listener.ModelXml());
    ASSERT_NE(listenerModel, "");
    // Equal saved files show that the remote answer rebuilt the listener's own model.
    EXPECT_EQ(ClientConfiguration(), listenerModel);
    EXPECT_NE(listener.WaitFor("box: The remote installation 127.0.0.1"), "");
}

TEST_F(PeerEndToEnd, ProgrammingReachesTheReaderOnlyAfterConsent)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built";
    // Each consent gets a new listener with its own folders and reader log.
    for (const std::string consent : {"refuse", "accept"}) {
        ListeningInstallation listener(consent);
        ASSERT_TRUE(listener.Ok());
        ASSERT_NE(listener.WaitFor("log: reader"), "");
        doc->connectionMode = 4;
        ASSERT_EQ(doc->remoteLink->Connect("127.0.0.1", listener.Port(), 1), 1);
        const int result = doc->remoteLink->SendProgrammingString("$+BH2$-~$+PA30$-");
        // ReaderLogWith waits at most two seconds for the text. On refusal BH2 never comes, so the
        // whole wait passes and the log is returned as it stands.
        const std::string received = listener.ReaderLogWith(consent == "accept" ? "$+PA30$-\r" : "$+BH2$-");
        if (consent == "accept") {
            EXPECT_EQ(result, 1) << doc->remoteLink->GetAnswerText();
            // On acceptance the defaults command follows a lone CR, then the entries arrive in
            // order, each with its CR.
            EXPECT_NE(received.find("\r$+$*\r"), std::string::npos);
            EXPECT_NE(received.find("$+BH2$-\r$+PA30$-\r"), std::string::npos) << received;
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_NE(doc->remoteLink->GetAnswerText().find("<ANSWER>KO</ANSWER>"), std::string::npos);
            // On refusal the reader gets neither the entries nor the defaults command.
            EXPECT_EQ(received.find("BH2"), std::string::npos) << received;
            EXPECT_EQ(received.find("$*"), std::string::npos) << received;
        }
    }
}

TEST_F(PeerEndToEnd, ChatGoesBothWaysAndAFileIsKeptOnlyAfterConsent)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built";
    // 9 + 5000 + 2 + 13 = 5024 bytes, the size the listener's file-begin line must show.
    const std::string data = std::string(":10000000") + std::string(5000, 'C') + "\r\n:00000001FF\r\n";
    const std::string file = folders->Root() + "firmware.hex";
    test::WriteText(file, data);
    for (const std::string consent : {"refuse", "accept"}) {
        ListeningInstallation listener(consent);
        ASSERT_TRUE(listener.Ok());
        doc->connectionMode = 4;
        doc->locationKind = 0;
        ASSERT_EQ(doc->remoteLink->Connect("127.0.0.1", listener.Port(), 1), 1);

        frame.calls.clear();
        ASSERT_EQ(doc->SendChatMessage("hello " + consent), 1);
        // The listener echoes chat back. RunUntil runs the posted UI calls until the echo reaches
        // the frame.
        EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage ECHO hello " + consent); }));

        ASSERT_EQ(doc->SendFile(file), 1);
        const std::string begin = listener.WaitFor("file-begin: " + std::to_string(data.size()) + " ");
        ASSERT_NE(begin, "");
        // The file-begin line ends with the path the listener will write, taken after its last
        // blank.
        const std::string path = begin.substr(begin.rfind(' ') + 1);
        if (consent == "accept") {
            EXPECT_EQ(listener.WaitFor("file-end: "), "file-end: " + path);
            EXPECT_EQ(test::ReadText(path), data);
        } else {
            EXPECT_NE(listener.WaitFor("log: The file from 127.0.0.1 was refused"), "");
            // On refusal the file at that path was never created.
            EXPECT_EQ(access(path.c_str(), F_OK), -1);
        }
    }
}

TEST_F(PeerEndToEnd, TheRelayCarriesTheSameReadAndWrite)
{
    if (!Built() || access((test::BinDir() + "/webservice").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the simulators are not built";
    ListeningInstallation listener("accept");
    ASSERT_TRUE(listener.Ok());
    ASSERT_NE(listener.WaitFor("log: reader Test Reader read: 0"), "");
    // The relay waits up to 20000 ms for the listener. Each link lives in its own block so it is
    // destroyed before the next step.
    test::WebServiceProcess web({"--relay-timeout", "20000"});
    ASSERT_TRUE(web.Ok());
    const std::string remote = "127.0.0.1:" + std::to_string(listener.Port());

    std::string answer;
    {
        CHttpRemoteLink link(web.BaseUrl(), remote);
        ASSERT_EQ(link.GetConfiguration(answer), 1) << link.GetErrorText();
    }
    ASSERT_EQ(doc->ReadRemoteConfiguration(answer), 1);
    EXPECT_EQ(ClientConfiguration(), test::ReadText(listener.ModelXml()));

    {
        CHttpRemoteLink link(web.BaseUrl(), remote);
        EXPECT_EQ(link.SetConfiguration("$+BH2$-"), 1) << link.GetErrorText();
    }
    EXPECT_NE(listener.ReaderLogWith("$+BH2$-\r").find("$+BH2$-\r"), std::string::npos);

    {
        // Values travel encoded: "+", "&" and "=" arrive as they were.
        CHttpRemoteLink link(web.BaseUrl(), remote);
        EXPECT_EQ(link.SendChatMessage("$+ & = 100%"), 1) << link.GetErrorText();
    }
    EXPECT_NE(listener.WaitFor("chat: $+ & = 100%"), "");

    {
        // Port 1 has no listener, so the relay's call fails and the link reports the answer as
        // failed.
        CHttpRemoteLink link(web.BaseUrl(), "127.0.0.1:1");
        EXPECT_EQ(link.SetConfiguration("$+BH2$-"), 0);
        EXPECT_EQ(link.AnswerFailed(), 1);
    }
}

TEST_F(PeerEndToEnd, EveryPromptListsExactlyTheBytesThatReachTheReader)
{
    if (!Built())
        GTEST_SKIP() << "the simulators are not built";
    ListeningInstallation listener("accept");
    ASSERT_NO_FATAL_FAILURE(CallOnceRead(listener));
    std::string programming = "$+CP6$-";
    // The programming value is "$+CP6$-" followed by thirty "~$+BHi$-" entries, long enough that
    // its prompt lists them under the details.
    for (int i = 0; i < 30; ++i)
        programming += "~$+BH" + std::to_string(i) + "$-";
    const std::string blanks(1600, ' ');
    const struct {
        const char* name;
        bool programming;
        std::string value;
        // Listed under the details, not in the text.
        bool long_;
    } cases[] = {
        {"programming with empty entries", true, "$+CP6$-~~$+BH2$-~", false},
        {"programming of 30 commands", true, programming, true},
        {"a reader command with a control byte", false, "BH2\x1b$-", false},
        {"a reader command holding names as text", false, "BH2<1B><CR>$-", false},
        {"a long reader command with a hidden end", false, "RX1$-" + blanks + "$+$*$-HIDDEN", true},
    };
    // These counters are the number of earlier matching lines, so each case waits for its own box
    // and details line.
    int boxes = 0;
    int details = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = test::ReadText(listener.ReaderLog()).size();
        if (c.programming)
            ASSERT_EQ(doc->remoteLink->SendProgrammingString(c.value), 1) << doc->remoteLink->GetAnswerText();
        else
            ASSERT_EQ(doc->remoteLink->SendChatCommand(c.value), 1);
        // The event lines have the box's line breaks as "|": one command between each.
        const std::string box = listener.WaitFor("box: The remote installation 127.0.0.1 asks to", 30000, boxes++);
        ASSERT_NE(box, "");
        std::string listing;
        if (c.long_) {
            EXPECT_NE(box.find(" bytes, listed whole under Show Details."), std::string::npos) << box;
            // 13 is the length of "box-details: ".
            listing = listener.WaitFor("box-details: ", 30000, details++).substr(13);
        } else {
            // The short listing lies between the first blank line (":||") and the next one.
            const std::size_t from = box.find(":||");
            const std::size_t to = box.find("||", from + 3);
            ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << box;
            listing = box.substr(from + 3, to - from - 3);
        }
        EXPECT_EQ(listing.find("..."), std::string::npos);
        // The listing read back as bytes: "<CR>", "<LF>", "<XX>" are the bytes they name, and
        // every "<" starts a name.
        std::string listed;
        // A "<" followed by a ">" is always read as a byte name, since the prompt names a literal
        // "<" as <3C>. The "|" line breaks between commands are dropped.
        for (std::size_t at = 0; at < listing.size();) {
            const std::size_t close = listing.find('>', at);
            if (listing[at] == '<' && close != std::string::npos) {
                const std::string name = listing.substr(at + 1, close - at - 1);
                listed += name == "CR" ? '\r' : name == "LF" ? '\n' : static_cast<char>(std::stoi(name, nullptr, 16));
                at = close + 1;
            } else {
                if (listing[at] != '|')
                    listed += listing[at];
                ++at;
            }
        }
        // The last command of every listing ends with its CR.
        ASSERT_TRUE(listed.ends_with('\r')) << listing;
        // Everything the reader got since, and nothing else.
        EXPECT_EQ(listener.ReaderBytesFrom(mark, listed.size()), listed) << listing;
    }
    // The lone CRs are there: after the identification, and for each empty entry.
    EXPECT_NE(listener.WaitFor("box: ").find(":||$+$!<CR>|<CR>|$+$*<CR>|$+CP0$-<CR>|$+CP6$-<CR>|<CR>|$+BH2$-<CR>|<CR>||"),
              std::string::npos);
}

TEST_F(PeerEndToEnd, ReaderCommandsFromPeersThatLeaveAtOnceReachTheReader)
{
    if (!Built() || access((test::BinDir() + "/webservice").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the simulators are not built";
    ListeningInstallation listener("accept");
    ASSERT_TRUE(listener.Ready());
    test::WebServiceProcess web({"--relay-timeout", "20000"});
    ASSERT_TRUE(web.Ok());
    // Twenty commands go through the relay, then twenty more from peer processes that close right
    // after sending.
    const int count = 20;
    std::string expected;
    // Through the web service's relay page, one connection per command, closed once sent.
    for (int i = 0; i < count; ++i) {
        CHttpRemoteLink link(web.BaseUrl(), listener.Address());
        const std::string command = "$+BH" + std::to_string(i) + "$-";
        EXPECT_EQ(link.SendChatCommand(command), 1) << link.GetErrorText();
        expected += command + "\r";
        // The next only once this one was done: one peer at a time.
        ASSERT_NE(listener.WaitFor("handled: " + command), "") << i;
    }
    // A caller that sends one command and closes at once.
    for (int i = 0; i < count; ++i) {
        // These commands lack "$+"; the expected bytes add it, as the listener does.
        const std::string command = "PA" + std::to_string(i) + "$-";
        test::SimProcess once("peer", {"--call", listener.Address(), "--flood-commands", "1", "--command", command,
                                       "--close-after-send"});
        ASSERT_EQ(once.FirstLine(), "connected") << i;
        once.Wait();
        expected += "$+" + command + "\r";
        ASSERT_NE(listener.WaitFor("handled: $+" + command), "") << i;
    }
    // Each asked about, accepted and sent, in order.
    EXPECT_NE(listener.WaitFor("command: $+PA" + std::to_string(count - 1) + "$-"), "");
    // All forty commands must reach the reader in order, each with its CR.
    const std::string received = listener.ReaderLogWith(expected);
    EXPECT_NE(received.find(expected), std::string::npos) << received;
    // Exactly forty boxes: the 2 * count - 1 skip finds the fortieth, and a forty-first does not
    // appear within 10 ms, so each command was asked about once.
    EXPECT_NE(listener.WaitFor("box: The remote installation 127.0.0.1 asks to send this command", 1000, 2 * count - 1),
              "");
    EXPECT_EQ(listener.WaitFor("box: The remote installation 127.0.0.1 asks to send this command", 10, 2 * count), "");
}
