// The peer link on loopback sockets in this process: the document listening, a client link or
// a raw socket as the peer.
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/RemoteLink.h"
#include "tests/remote/peer/PeerDocFixture.h"
#include "tests/remote/peer/RawPeers.h"

#include <chrono>
#include <future>
#include <thread>

using peertest::RawPeer;
using peertest::SilentPeer;

class RemoteLinkLoopback : public PeerDocFixture {
protected:
    void Listen()
    {
        port = peertest::ListenOnLoopback(*doc);
        ASSERT_GT(port, 0);
    }

    int port = 0;
};

TEST_F(RemoteLinkLoopback, AConfigurationRequestGetsTheWholeAnswerWhenTheUserAgrees)
{
    Listen();
    ASSERT_EQ(doc->ReadRemoteConfiguration("<READERTYPE>2</READERTYPE><GUNANSWER>TEST READER 1.00</GUNANSWER>"), 1);
    CRemoteLink client;
    ASSERT_EQ(client.Connect("127.0.0.1", port, 0), 1);
    boxes.Answer({ui::IDYES});
    std::string answer;
    auto result = std::async(std::launch::async, [&] { return client.GetConfiguration(answer); });
    ASSERT_TRUE(RunUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    ASSERT_EQ(result.get(), 1) << client.GetAnswerText();
    // No port: the reader's part says so.
    EXPECT_NE(answer.find("<READERTYPE>2</READERTYPE><READERNAME>Test Reader</READERNAME>"), std::string::npos);
    EXPECT_NE(answer.find("<CONFIGURATION>ERROR_GETTING_CONFIGURATION</CONFIGURATION>"), std::string::npos);
    EXPECT_TRUE(frame.Has("Log Client 127.0.0.1 connection accepted...")) << testing::PrintToString(frame.calls);
    EXPECT_EQ(doc->peerConnected, 1);

    // Refused: "KO" at once, not a wait for the time-out.
    boxes.Answer({ui::IDNO});
    result = std::async(std::launch::async, [&] { return client.GetConfiguration(answer); });
    ASSERT_TRUE(RunUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(result.get(), 0);
    EXPECT_EQ(client.GetAnswerText(), peer::RefusedConfigurationAnswer());
}

TEST_F(RemoteLinkLoopback, IdentityTextsTravelEscapedAndComeBackAsTheyWere)
{
    Listen();
    ASSERT_EQ(doc->ReadRemoteConfiguration("<READERTYPE>2</READERTYPE><GUNANSWER>TEST READER 1.00</GUNANSWER>"), 1);
    const std::string hostile = "ID</GUNANSWER><READERTYPE>19</READERTYPE>&<";
    doc->currentModel->identificationAnswer = hostile;
    doc->currentModel->deviceName = "R&D <lab>";
    CRemoteLink client;
    ASSERT_EQ(client.Connect("127.0.0.1", port, 0), 1);
    boxes.Answer({ui::IDYES});
    std::string answer;
    auto result = std::async(std::launch::async, [&] { return client.GetConfiguration(answer); });
    ASSERT_TRUE(RunUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    ASSERT_EQ(result.get(), 1);
    EXPECT_NE(answer.find("<GUNANSWER>ID&lt;/GUNANSWER&gt;&lt;READERTYPE&gt;19&lt;/READERTYPE&gt;&amp;&lt;</GUNANSWER>"),
              std::string::npos)
        << answer;
    EXPECT_NE(answer.find("<READERNAME>R&amp;D &lt;lab&gt;</READERNAME>"), std::string::npos);
    ASSERT_EQ(doc->ReadRemoteConfiguration(answer), 1);
    EXPECT_EQ(doc->currentModel->readerType, 2);
    EXPECT_EQ(doc->currentModel->identificationAnswer, hostile);
}

TEST_F(RemoteLinkLoopback, ASecondCallerIsDiscardedAndTheFirstGoesOn)
{
    Listen();
    RawPeer first(port);
    ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 1; }));
    RawPeer second(port);
    ASSERT_TRUE(RunUntil([&] { return frame.Has("Log An Icoming Connection request from 127.0.0.1 was discarded"); }));
    EXPECT_TRUE(second.Closed());
    ASSERT_TRUE(first.Send(peer::ChatRequest(false, "still here")));
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage still here"); }));
}

TEST_F(RemoteLinkLoopback, ACallerRightAfterAPeerThatLeftIsServed)
{
    Listen();
    // As a relay does: one connection per request, the next one right after the last closed.
    for (int i = 0; i < 40; ++i) {
        const std::string text = std::to_string(i);
        {
            RawPeer before(port);
            ASSERT_TRUE(before.Send(peer::ChatRequest(false, "before " + text)));
        }
        RawPeer next(port);
        ASSERT_TRUE(next.Send(peer::ChatRequest(false, "next " + text)));
        ASSERT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage next " + text); })) << i;
    }
    for (const std::string& call : frame.calls)
        EXPECT_EQ(call.find("was discarded"), std::string::npos) << call;
}

TEST_F(RemoteLinkLoopback, CallersThatComeAndGoCannotPileUpMoreThanFourTimesSixteenCommands)
{
    Listen();
    // Each caller sends as many commands as one may and leaves; nobody answers meanwhile.
    const int perCaller = CRemoteLink::kMaxWaitingRequests;
    const auto waitFor = [this](bool peer) {
        for (int i = 0; i < 5000 && doc->remoteLink->HasPeer() != peer; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return doc->remoteLink->HasPeer() == peer;
    };
    for (int caller = 0; caller < 5; ++caller) {
        RawPeer once(port);
        ASSERT_TRUE(waitFor(true)) << caller;
        std::string flood;
        for (int i = 0; i < perCaller; ++i)
            flood += peer::ChatRequest(true, "C" + std::to_string(caller) + "N" + std::to_string(i));
        ASSERT_TRUE(once.Send(flood));
        once.Close();
        // The link has read it all and seen the end before the next caller comes.
        ASSERT_TRUE(waitFor(false)) << caller;
    }
    boxes.SetDefaultAnswer(ui::IDYES);
    ASSERT_TRUE(RunUntil([&] {
        return frame.Has("Log The remote installation 127.0.0.1 sent a request while 64 requests of remote "
                         "installations waited; its connection was closed");
    }));
    uiThread.RunPending();
    int ran = 0;
    for (const std::string& call : frame.calls) {
        ran += call.starts_with("RunRemoteCommand $+C") ? 1 : 0;
        // The caller that passed the bound lost all it sent.
        EXPECT_FALSE(call.starts_with("RunRemoteCommand $+C4")) << call;
    }
    // The four before it: every command asked about and sent.
    EXPECT_EQ(ran, 4 * perCaller);
    EXPECT_EQ(boxes.Count(), 4 * perCaller);
}

TEST_F(RemoteLinkLoopback, ABrokenFloodingOrStalledPeerLosesOnlyItsConnection)
{
    Listen();
    const struct {
        const char* name;
        std::string bytes;
        bool stall;
    } cases[] = {
        {"garbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"a flood", "<REQUEST>" + std::string(peer::kMaxMessageBytes + 10, 'x'), false},
        {"a file header that lies", "<DOWNLOADFILE><FILESIZE>12x4567</FILESIZE>", false},
        {"half a request, then silence", "<REQUEST><COMMAND>GET_CONF", true},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        RawPeer bad(port);
        ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 1; })) << c.name;
        bad.Send(c.bytes);
        if (c.stall) {
            ASSERT_TRUE(RunUntil([&] { return doc->remoteLink->HasPeer(); }));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            clock.Advance(CRemoteLink::kMessageTimeMs + 1);
        }
        EXPECT_TRUE(bad.Closed()) << c.name;
        ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 0; })) << c.name;
        EXPECT_TRUE(frame.Has("Log Remote disconnected...")) << c.name;
        EXPECT_EQ(boxes.Count(), 0) << c.name;
    }
    // The link still serves the next peer.
    RawPeer good(port);
    ASSERT_TRUE(good.Send(peer::ChatRequest(false, "after")));
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage after"); }));
}

TEST_F(RemoteLinkLoopback, AFileArrivesWholeInOddPiecesAndADropForgetsIt)
{
    Listen();
    const std::string data = std::string(":020000040000FA\r\n") + std::string(3000, '7');
    const std::string frameText = peer::FileHeader(static_cast<long>(data.size())) + data + peer::kFileEndTag;
    {
        // Dropped after half the file: nothing is offered, the next peer starts clean.
        RawPeer dropped(port);
        dropped.Send(frameText.substr(0, 1500));
        ASSERT_TRUE(RunUntil([&] { return frame.Has("BeginRemoteDownload " + std::to_string(data.size())); }));
    }
    ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 0; }));
    frame.calls.clear();

    RawPeer sender(port);
    boxes.Answer({ui::IDYES});
    for (std::size_t at = 0; at < frameText.size(); at += 13) {
        ASSERT_TRUE(sender.Send(frameText.substr(at, 13)));
        if (at % 1300 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(RunUntil([&] { return frame.Has("EndRemoteDownload"); }));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(test::ReadText(frame.beginPath), data);
    EXPECT_EQ(doc->receivedFilePath, frame.beginPath);
    // Our own name, in our private folder.
    EXPECT_NE(frame.beginPath.find("/Firmware"), std::string::npos);
}

TEST_F(RemoteLinkLoopback, ChatTravelsBothWays)
{
    Listen();
    CRemoteLink client;
    ASSERT_EQ(client.Connect("127.0.0.1:" + std::to_string(port), 1, 0), 1);
    EXPECT_EQ(client.GetPort(), port);
    ASSERT_EQ(client.SendChatMessage("hi from the client"), 1);
    ASSERT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage hi from the client"); }));
    // The listening side answers on the accepted connection.
    RawPeer watcher(port); // a second caller changes nothing for the first
    ASSERT_EQ(doc->SendChatMessage("hi from the listener"), 1);
    EXPECT_FALSE(client.SendChatMessage("a</MESSAGE_VALUE><X>"));
}

TEST_F(RemoteLinkLoopback, ASilentPeerEndsInATimeOutOnTheClock)
{
    SilentPeer silent;
    CRemoteLink client;
    ASSERT_EQ(client.Connect("127.0.0.1", silent.port, 0), 1);
    const std::int64_t start = clock.NowMs();
    peertest::TimeLapse lapse(clock);
    EXPECT_EQ(client.SendProgrammingString("$+BH2$-~$+PA30$-"), 0);
    EXPECT_EQ(client.GetAnswerText(), "ERROR_TIME_OUT_WAITING_ANSWER");
    // The wait grows with the programming text's chunks.
    EXPECT_GE(clock.NowMs() - start, CRemoteLink::kAnswerWaitMs + 2 * CRemoteLink::kAnswerWaitPerChunkMs);
}

TEST_F(RemoteLinkLoopback, UnreachableOrVanishedPeersFailClearly)
{
    SilentPeer gone;
    const int deadPort = gone.port;
    close(gone.fd);
    gone.fd = -1;
    CRemoteLink client;
    std::string answer;
    if (client.Connect("127.0.0.1", deadPort, 0) == 1) {
        EXPECT_EQ(client.GetConfiguration(answer), 0);
        EXPECT_NE(client.GetAnswerText(), "");
    }
    EXPECT_EQ(client.Connect("no-such-host.invalid", 4250, 0), 0);

    // Reconnecting without the flag to another peer does not keep the old one.
    Listen();
    SilentPeer other;
    ASSERT_EQ(client.Connect("127.0.0.1", other.port, 0), 1);
    ASSERT_EQ(client.Connect("127.0.0.1", port, 0), 1);
    ASSERT_EQ(client.SendChatMessage("to the right peer"), 1);
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage to the right peer"); }));
}
