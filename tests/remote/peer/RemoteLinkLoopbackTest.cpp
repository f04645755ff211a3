// The peer link on loopback sockets in this process: the document listening, a client link or
// a raw socket as the peer.
#include "platform/Clock.h"
#include "remote/peer/PeerDeliveryQueue.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/RemoteLink.h"
#include "tests/remote/peer/PeerDocFixture.h"
#include "tests/remote/peer/RawPeers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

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
    // As a relay does: one connection per request, the next one right after the last closed
    // (its request handled; its end not yet seen by the link, maybe).
    for (int i = 0; i < 40; ++i) {
        const std::string text = std::to_string(i);
        {
            RawPeer before(port);
            ASSERT_TRUE(before.Send(peer::ChatRequest(false, "before " + text)));
            ASSERT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage before " + text); })) << i;
        }
        RawPeer next(port);
        ASSERT_TRUE(next.Send(peer::ChatRequest(false, "next " + text)));
        ASSERT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage next " + text); })) << i;
    }
    for (const std::string& call : frame.calls)
        EXPECT_EQ(call.find("was discarded"), std::string::npos) << call;
}

namespace {

// A flood of reader commands named prefix0, prefix1, ...
std::string Commands(const std::string& prefix, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += peer::ChatRequest(true, prefix + std::to_string(i));
    return bytes;
}

int CountOf(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int StartingWith(const std::vector<std::string>& calls, const std::string& prefix)
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&prefix](const std::string& c) { return c.starts_with(prefix); }));
}

} // namespace

TEST_F(RemoteLinkLoopback, CallersInTurnAreEachThePeerAndThoseThatLeftWaitSixteenRequestsInAll)
{
    Listen();
    // Nobody answers meanwhile: each caller is served in turn, sends its commands and leaves.
    const int perCaller[] = {10, 16, 16};
    for (int caller = 0; caller < 3; ++caller)
        ASSERT_TRUE(peertest::RelayInTurn(*doc->remoteLink, port, Commands("C" + std::to_string(caller) + "N",
                                                                            perCaller[caller])))
            << caller;
    const std::string gone = "Log The remote installation 127.0.0.1 connected and left while the program was busy; "
                             "its 16 requests were dropped: 16 requests of installations that have left wait already";
    boxes.SetDefaultAnswer(ui::IDYES);
    ASSERT_TRUE(RunUntil([&] { return frame.Has(gone); })) << testing::PrintToString(frame.calls);
    uiThread.RunPending();

    // The first left 10, the second 6 of its 16 had room; each asked and sent, in the order they came.
    std::vector<std::string> expected = peertest::Commands("C0N", 0, 10);
    for (std::string& command : peertest::Commands("C1N", 0, 6))
        expected.push_back(std::move(command));
    EXPECT_EQ(peertest::RanCommands(frame.calls), expected);
    EXPECT_EQ(boxes.Count(), 16);
    // The others were told of, the second with its disconnection, the third in one line.
    EXPECT_TRUE(frame.Has("Log 10 requests of the remote installation 127.0.0.1 were dropped: 16 requests of "
                          "installations that have left wait already"))
        << testing::PrintToString(frame.calls);
    EXPECT_EQ(CountOf(frame.calls, gone), 1);
    EXPECT_EQ(CountOf(frame.calls, "Log Client 127.0.0.1 connection accepted..."), 2);
    EXPECT_EQ(StartingWith(frame.calls, "Log An Icoming Connection request"), 0);
    EXPECT_EQ(doc->peerConnected, 0);

    // Once they are handled the place is free again.
    RawPeer next(port);
    ASSERT_TRUE(next.Send(peer::ChatRequest(false, "served")));
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage served"); }));
}

TEST_F(RemoteLinkLoopback, EveryCallerTurnedAwayIsLoggedOneLineEachThenCounted)
{
    Listen();
    RawPeer first(port);
    ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 1; }));
    // The callers come while the document does not get to the link's notices.
    const int callers = 40;
    for (int i = 0; i < callers; ++i) {
        RawPeer second(port);
        ASSERT_TRUE(second.Closed()) << i;
    }
    uiThread.RunPending();
    const int named = StartingWith(frame.calls, "Log An Icoming Connection request from 127.0.0.1 was discarded");
    const std::string counted = "Log ... and ";
    ASSERT_EQ(StartingWith(frame.calls, counted), 1) << testing::PrintToString(frame.calls);
    const auto line = std::find_if(frame.calls.begin(), frame.calls.end(),
                                   [&counted](const std::string& c) { return c.starts_with(counted); });
    const int more = std::atoi(line->c_str() + counted.size());
    EXPECT_EQ(*line, counted + std::to_string(more) + " more incoming connection requests were discarded");
    EXPECT_EQ(named + more, callers);
    EXPECT_LE(named, 17);
    // The first goes on.
    ASSERT_TRUE(first.Send(peer::ChatRequest(false, "still here")));
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage still here"); }));
}

TEST_F(RemoteLinkLoopback, CallersThatComeAndGoAmongOthersTurnedAwayKeepTheQueueAndTheLogShort)
{
    Listen();
    // While the document does not get to the link's notices, each round a caller is taken as the
    // peer, a second is turned away and the first leaves.
    const int rounds = 300;
    for (int i = 0; i < rounds; ++i) {
        RawPeer first(port);
        ASSERT_TRUE(peertest::WaitUntil([&] { return doc->remoteLink->HasPeer(); })) << i;
        RawPeer second(port);
        ASSERT_TRUE(second.Closed()) << i;
        first.Close();
        ASSERT_TRUE(peertest::WaitUntil([&] { return !doc->remoteLink->HasPeer(); })) << i;
    }
    uiThread.RunPending();
    EXPECT_EQ(peertest::Accounted(frame.calls, "An Icoming Connection request from 127.0.0.1 was discarded",
                                  " more incoming connection"),
              rounds);
    // The first caller's acceptance was with the document already: it is told as it came.
    EXPECT_EQ(peertest::Accounted(frame.calls,
                                  "The remote installation 127.0.0.1 connected and left while the program was busy",
                                  " more remote installations connected and left"),
              rounds - 1);
    EXPECT_EQ(CountOf(frame.calls, "Log Client 127.0.0.1 connection accepted..."), 1);
    EXPECT_LE(frame.calls.size(), 2 * (PeerDeliveryQueue::kNamed + 1) + 2) << testing::PrintToString(frame.calls);
}

TEST_F(RemoteLinkLoopback, APeersEndAfterAFileCountsBeforeTheCallerTakenInTheSameRound)
{
    Listen();
    const std::string data(200 * 1024, '7');
    const std::string file = peer::FileHeader(static_cast<long>(data.size())) + data + peer::kFileEndTag;
    for (int i = 0; i < 3; ++i) {
        RawPeer sender(port);
        ASSERT_TRUE(RunUntil([&] { return doc->remoteLink->HasPeer() && doc->peerConnected == 1; })) << i;
        {
            // The file, the sender's end and the next caller meet the link in one round.
            ASSERT_TRUE(hold.Hold()) << i;
            ASSERT_TRUE(sender.Send(file)) << i;
            sender.Close();
            RawPeer next(port);
            ASSERT_TRUE(next.Send(peer::ChatRequest(false, "next " + std::to_string(i)))) << i;
            next.Close();
            hold.Release();
        }
        EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage next " + std::to_string(i)); })) << i;
        ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 0; })) << i;
    }
    EXPECT_EQ(StartingWith(frame.calls, "Log An Icoming Connection request"), 0) << testing::PrintToString(frame.calls);
}

TEST_F(RemoteLinkLoopback, NothingOfAListeningThatStoppedIsHandedOnAfterwards)
{
    Listen();
    // The caller's acceptance waits for the user-interface thread; behind it its chat and its
    // going, and a caller that came and went.
    RawPeer caller(port);
    ASSERT_TRUE(peertest::WaitUntil([&] { return doc->remoteLink->HasPeer() && uiThread.PendingCount() == 1; }));
    ASSERT_TRUE(caller.Send(peer::ChatRequest(false, "queued")));
    caller.Close();
    ASSERT_TRUE(peertest::WaitUntil([&] { return !doc->remoteLink->HasPeer(); }));
    {
        RawPeer cameAndWent(port);
        ASSERT_TRUE(peertest::WaitUntil([&] { return doc->remoteLink->HasPeer(); }));
    }
    ASSERT_TRUE(peertest::WaitUntil([&] { return !doc->remoteLink->HasPeer(); }));
    ASSERT_EQ(doc->StopListening(), 1);
    uiThread.RunPending();
    EXPECT_EQ(frame.calls, std::vector<std::string>{}) << testing::PrintToString(frame.calls);
    EXPECT_EQ(doc->peerConnected, 0);

    // Listening again serves the next caller.
    Listen();
    RawPeer next(port);
    ASSERT_TRUE(next.Send(peer::ChatRequest(false, "served")));
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage served"); }));
    EXPECT_TRUE(frame.Has("Log Client 127.0.0.1 connection accepted..."));
}

namespace {

// The sockets this process has open.
int OpenSockets()
{
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        count += std::filesystem::read_symlink(entry.path(), ignored).string().starts_with("socket:") ? 1 : 0;
    return count;
}

// Lowers the soft limit of open files to a little above what is open, and takes every
// descriptor left under it; gives them back, and the limit, when it goes.
class DescriptorsTaken {
public:
    DescriptorsTaken()
    {
        getrlimit(RLIMIT_NOFILE, &before);
        int highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
        rlimit lowered = before;
        lowered.rlim_cur = static_cast<rlim_t>(highest + 16);
        lowered_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
        TakeAll();
    }
    ~DescriptorsTaken()
    {
        for (int fd : taken)
            close(fd);
        setrlimit(RLIMIT_NOFILE, &before);
    }
    bool Lowered() const { return lowered_ && !taken.empty(); }

private:
    void TakeAll()
    {
        for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken.push_back(fd);
    }
    rlimit before{};
    bool lowered_ = false;
    std::vector<int> taken;
};

} // namespace

TEST_F(RemoteLinkLoopback, OutOfDescriptorsACallerIsLetGoAtOnceAndTheLogSaysSo)
{
    Listen();
    const int socketsBefore = OpenSockets();
    {
        // The link is up and running.
        RawPeer first(port);
        ASSERT_TRUE(first.Send(peer::ChatRequest(false, "before")));
        ASSERT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage before"); }));
    }
    ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 0; }));
    // The worker closes the peer's descriptor after it has told the document; one closed under
    // the lowered limit would let a caller in.
    ASSERT_TRUE(RunUntil([&] { return OpenSockets() == socketsBefore; }));
    frame.calls.clear();
    const std::string notice = "Log No file descriptor is left for incoming connections: the connection request "
                               "from 127.0.0.1 was closed at once, and so are the next ones until a descriptor is free";
    // The callers' sockets are made first: under the limit they only connect.
    std::vector<int> sockets;
    for (int i = 0; i < 3; ++i)
        sockets.push_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    {
        DescriptorsTaken full;
        ASSERT_TRUE(full.Lowered());
        std::vector<RawPeer> callers;
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(port));
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int fd : sockets) {
            ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
            callers.push_back(RawPeer::Adopt(fd));
            EXPECT_TRUE(callers.back().Closed()) << callers.size();
        }
        ASSERT_TRUE(RunUntil([&] { return frame.Has(notice); }));
        // Said once, not for every caller.
        EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), notice), 1);
        EXPECT_FALSE(frame.Has("Log Client 127.0.0.1 connection accepted..."));
    }

    // With descriptors again the next caller is served.
    RawPeer good(port);
    ASSERT_TRUE(good.Send(peer::ChatRequest(false, "after")));
    EXPECT_TRUE(RunUntil([&] { return frame.Has("ShowChatMessage after"); }));
}

TEST_F(RemoteLinkLoopback, ACallerTakenWhileListeningStopsIsLetGo)
{
    Listen();
    RawPeer first(port);
    ASSERT_TRUE(RunUntil([&] { return doc->peerConnected == 1; }));

    // The worker is held where it reads the time, until the peer has more pending than one read
    // takes and a second caller waits: then, seeing whether the peer is still there before it
    // judges the caller, it reads the time again, and there listening stops.
    enum class Step { Hold, Held, Go, FirstRead, Stopped };
    std::mutex mutex;
    std::condition_variable moved;
    Step step = Step::Hold;
    peertest::WatchedClock watched(clock);
    watched.OnWorker([&] {
        std::unique_lock lock(mutex);
        switch (step) {
        case Step::Hold:
            step = Step::Held;
            moved.notify_all();
            moved.wait(lock, [&] { return step == Step::Go; });
            return;
        case Step::Go:
            step = Step::FirstRead;
            return;
        case Step::FirstRead:
            step = Step::Stopped;
            lock.unlock();
            doc->remoteLink->StopListening();
            moved.notify_all();
            return;
        default:
            return;
        }
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(moved.wait_for(lock, std::chrono::seconds(10), [&] { return step == Step::Held; }));
    }
    const std::string begun = peer::ChatRequest(false, std::string(20000, 'x'));
    ASSERT_TRUE(first.Send(begun.substr(0, begun.size() - 1)));
    RawPeer second(port);
    ASSERT_TRUE(second.connected);
    {
        std::unique_lock lock(mutex);
        step = Step::Go;
        moved.notify_all();
        ASSERT_TRUE(moved.wait_for(lock, std::chrono::seconds(10), [&] { return step == Step::Stopped; }));
    }
    // The caller the worker took as listening stopped is not served.
    EXPECT_TRUE(second.Closed());
    EXPECT_FALSE(doc->remoteLink->HasPeer());
    EXPECT_FALSE(doc->remoteLink->IsListening());
    uiThread.RunPending();
    EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), "Log Client 127.0.0.1 connection accepted..."), 1)
        << testing::PrintToString(frame.calls);
    watched.OnWorker(nullptr);
    doc.reset();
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

TEST_F(RemoteLinkLoopback, TwoFilesWhileTheDocumentIsBusyEachShowTheirOwnProgress)
{
    Listen();
    RawPeer sender(port);
    // The acceptance waits for the user-interface thread, and all the files' events behind it.
    ASSERT_TRUE(peertest::WaitUntil([&] { return doc->remoteLink->HasPeer() && uiThread.PendingCount() == 1; }));
    const std::string first(300000, '1');
    const std::string second(100000, '2');
    ASSERT_TRUE(sender.Send(peer::FileHeader(static_cast<long>(first.size())) + first + peer::kFileEndTag +
                            peer::FileHeader(static_cast<long>(second.size())) + second + peer::kFileEndTag));
    // A second caller is judged once all the peer sent before is read: by then the document
    // has heard of nothing but the acceptance.
    RawPeer probe(port);
    ASSERT_TRUE(probe.Closed());
    ASSERT_TRUE(RunUntil([&] { return CountOf(frame.calls, "Log The file from 127.0.0.1 was refused") == 2; }));
    std::vector<std::string> shown;
    for (const std::string& call : frame.calls)
        if (call.starts_with("BeginRemoteDownload") || call.starts_with("StepRemoteDownload"))
            shown.push_back(call);
    EXPECT_EQ(shown, (std::vector<std::string>{"BeginRemoteDownload 300000", "StepRemoteDownload 300042",
                                               "BeginRemoteDownload 100000", "StepRemoteDownload 100042"}));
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
        // Refused, and said so: nothing else reads the connection while it is being made.
        EXPECT_EQ(client.GetConfiguration(answer), 0);
        EXPECT_EQ(client.GetAnswerText(), "ERROR_CONNECTING");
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

namespace {

// A listening installation played by a script: it answers the first request only once the
// second has come (on whichever connection), then the second 3 s later on the clock.
class LateAnswerer {
public:
    LateAnswerer(test::TestClock& clock, std::string lateAnswer, std::string ownAnswer)
        : worker([this, &clock, late = std::move(lateAnswer), own = std::move(ownAnswer)] {
              Run(clock, late, own);
          })
    {
    }
    ~LateAnswerer() { worker.join(); }

    int Port() const { return listener.port; }
    // The first request arrived.
    bool FirstIn() { return peertest::WaitUntil([this] { return firstIn.load(); }); }
    // Both requests came on one connection.
    bool sameConnection = false;

private:
    void Run(test::TestClock& clock, const std::string& late, const std::string& own)
    {
        RawPeer first = RawPeer::Adopt(listener.Accept());
        if (first.ReadUntil("</REQUEST>").find("</REQUEST>") == std::string::npos)
            return;
        firstIn = true;
        // The second request: on the first connection, or on a new one.
        std::optional<RawPeer> second;
        std::string text;
        bool firstOpen = true;
        for (int i = 0; i < 2000 && text.find("</REQUEST>") == std::string::npos; ++i) {
            pollfd p[2] = {{listener.fd, POLLIN, 0}, {firstOpen ? first.fd : -1, POLLIN, 0}};
            if (poll(p, 2, 10) <= 0)
                continue;
            if (p[0].revents && !second) {
                second.emplace(RawPeer::Adopt(listener.Accept()));
                text = second->ReadUntil("</REQUEST>");
            }
            if (p[1].revents) {
                char buffer[4096];
                const ssize_t n = recv(first.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                firstOpen = n > 0;
                if (n > 0) {
                    sameConnection = true;
                    text.append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
        send(first.fd, late.data(), late.size(), MSG_NOSIGNAL);
        clock.Advance(3000);
        RawPeer& own_ = sameConnection || !second ? first : *second;
        send(own_.fd, own.data(), own.size(), MSG_NOSIGNAL);
        // Until the client has read it.
        own_.Closed();
    }

    SilentPeer listener;
    std::atomic<bool> firstIn{false};
    std::thread worker;
};

} // namespace

TEST_F(RemoteLinkLoopback, ARequestReportsItsOwnAnswerNeverTheLateOneOfTheRequestBefore)
{
    const struct {
        const char* name;
        bool late;
        bool own;
        // The retry connects again as the remote write page does, or only sends again.
        bool connectAgain;
    } cases[] = {
        {"late OK, then its own KO", true, false, true},
        {"late KO, then its own OK", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LateAnswerer listener(clock, peer::ProgrammingAnswer(c.late), peer::ProgrammingAnswer(c.own));
        CRemoteLink client;
        ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 0), 1);
        {
            // Nothing comes in time.
            peertest::TimeLapse lapse(clock);
            EXPECT_EQ(client.SendProgrammingString("$+BH2$-"), 0);
        }
        EXPECT_EQ(client.GetAnswerText(), "ERROR_TIME_OUT_WAITING_ANSWER");
        ASSERT_TRUE(listener.FirstIn());
        if (c.connectAgain) {
            ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 0), 1);
        }
        EXPECT_EQ(client.SendProgrammingString("$+BH3$-"), c.own ? 1 : 0);
        EXPECT_EQ(client.GetAnswerText(), peer::ProgrammingAnswer(c.own));
        EXPECT_FALSE(listener.sameConnection);
    }
}
