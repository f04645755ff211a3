// The questions a peer's requests put to the local user, through the real window layer: the
// message boxes of the Qt implementation on the GUI thread (offscreen), the link's deliveries
// posted to it, hostile and vanishing peers on loopback, as the listening side and as the client.
#include "link/SerialPort.h"
#include "model/readers/ReaderModel.h"
#include "remote/peer/HttpRemoteLink.h"
#include "remote/peer/PeerDeliveryQueue.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/RemoteLink.h"
#include "tests/remote/peer/PeerWindowFixture.h"
#include "tests/remote/peer/RawPeers.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WebServiceProcess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

using peertest::RawPeer;
using peertest::SilentPeer;

namespace {

enum class Side { Listener, Client };

const char* Name(Side side)
{
    return side == Side::Listener ? "as the listening side" : "as the client";
}

bool PeerBuilt()
{
    return access((test::BinDir() + "/peer").c_str(), X_OK) == 0;
}

} // namespace

class PeerPrompts : public PeerWindowFixture {
protected:
    // The far end of a connection to the document: a caller of the listening document, or the
    // listening installation the document (as the client) called.
    std::optional<RawPeer> FarEnd(Side side)
    {
        if (side == Side::Listener) {
            if (!doc->remoteLink->IsListening())
                Listen();
            RawPeer caller(port);
            if (!caller.connected || !SpinUntil([&] { return doc->remoteLink->HasPeer(); }))
                return std::nullopt;
            return caller;
        }
        doc->connectionMode = 4;
        if (doc->remoteLink->Connect("127.0.0.1", listener.port, 1) != 1 || doc->SendChatMessage("hello") != 1)
            return std::nullopt;
        return RawPeer::Adopt(listener.Accept());
    }

    bool Logged(const std::string& line) const { return frame.Has("Log " + line); }

    // The simulated reader on the document's open port, its model the current one.
    void PlugReader()
    {
        reader = std::make_unique<test::ReaderProcess>(std::vector<std::string>{"--log", ReaderLog()});
        ASSERT_TRUE(reader->Ok());
        map = std::make_unique<test::ScopedPortMap>("COM1=" + reader->Path() + "\n");
        ASSERT_EQ(doc->serialPort.Open(1, 9600, 0, 8, 0, 2000), CSerialPort::kOpened);
        ASSERT_EQ(doc->ReadRemoteConfiguration("<READERTYPE>2</READERTYPE><READERNAME>Test Reader</READERNAME>"
                                               "<GUNANSWER>TEST READER 1.00</GUNANSWER>"),
                  1);
    }
    // Every byte the reader received.
    std::string ReaderLog() const { return scratch.File("received"); }

    SilentPeer listener;
    test::ScratchFolder scratch;
    std::unique_ptr<test::ReaderProcess> reader;
    std::unique_ptr<test::ScopedPortMap> map;
};

TEST_F(PeerPrompts, TheCommandsOfOneConnectionAreAskedOneAfterTheOther)
{
    for (Side side : {Side::Listener, Side::Client}) {
        frame.calls.clear();
        boxes.Clear();
        std::optional<RawPeer> far = FarEnd(side);
        ASSERT_TRUE(far && far->connected) << Name(side);
        // Sent in one go: each waits until the one before is answered.
        std::string flood;
        for (int i = 0; i < 10; ++i)
            flood += peer::ChatRequest(true, "RX" + std::to_string(i));
        boxes.Answer({ui::IDYES, ui::IDNO, ui::IDYES, ui::IDNO, ui::IDYES, ui::IDNO, ui::IDYES, ui::IDNO, ui::IDYES,
                      ui::IDNO});
        ASSERT_TRUE(far->Send(flood));
        ASSERT_TRUE(SpinUntil([&] { return boxes.Count() == 10 && boxes.OpenCount() == 0; })) << Name(side);
        EXPECT_EQ(boxes.MostAtOnce(), 1) << Name(side);
        EXPECT_EQ(peertest::RanCommands(frame.calls),
                  (std::vector<std::string>{"RunRemoteCommand $+RX0", "RunRemoteCommand $+RX2", "RunRemoteCommand $+RX4",
                                            "RunRemoteCommand $+RX6", "RunRemoteCommand $+RX8"}))
            << Name(side);
        EXPECT_TRUE(Logged("Remote command refused: $+RX9")) << Name(side);
    }
}

TEST_F(PeerPrompts, AFloodOfTenThousandCommandsEndsWithItsConnectionAndAtMostOnePrompt)
{
    if (!PeerBuilt())
        GTEST_SKIP() << "the peer simulator is not built";
    const std::string flood = "10000";
    const std::string cutOff =
        "The remote installation 127.0.0.1 sent more than " + std::to_string(CRemoteLink::kMaxWaitingRequests) +
        " requests while one was in hand; its connection was closed";
    for (Side side : {Side::Listener, Side::Client}) {
        frame.calls.clear();
        boxes.Clear();
        const long peakBefore = peertest::PeakResidentKb();
        std::unique_ptr<test::SimProcess> flooder;
        if (side == Side::Listener) {
            Listen();
            flooder = std::make_unique<test::SimProcess>(
                "peer", std::vector<std::string>{"--call", "127.0.0.1:" + std::to_string(port), "--flood-commands", flood});
            ASSERT_EQ(flooder->FirstLine(), "connected");
        } else {
            flooder = std::make_unique<test::SimProcess>(
                "peer", std::vector<std::string>{"--port", "0", "--com", "0", "--flood-commands", flood});
            ASSERT_TRUE(flooder->Ok());
            doc->connectionMode = 4;
            ASSERT_EQ(doc->remoteLink->Connect("127.0.0.1", std::atoi(flooder->FirstLine().c_str()), 1), 1);
            ASSERT_EQ(doc->SendChatMessage("hello"), 1);
        }
        // Nobody answers: the prompt open when the connection goes closes by itself.
        ASSERT_TRUE(SpinUntil([&] { return Logged(cutOff); })) << Name(side);
        ASSERT_TRUE(SpinUntil([&] { return boxes.OpenCount() == 0; })) << Name(side);
        EXPECT_LE(boxes.Count(), 1) << Name(side);
        EXPECT_LE(boxes.MostAtOnce(), 1) << Name(side);
        for (const auto& seen : boxes.seen)
            EXPECT_FALSE(seen.answered) << Name(side);
        for (const std::string& call : frame.calls)
            EXPECT_FALSE(call.starts_with("RunRemoteCommand")) << Name(side) << ": " << call;
        const long peakAfter = peertest::PeakResidentKb();
        std::printf("flood of %s reader commands %s: peak resident %ld kB (%+ld kB)\n", flood.c_str(), Name(side),
                    peakAfter, peakAfter - peakBefore);
        RecordProperty(side == Side::Listener ? "flood_listener_peak_kb" : "flood_client_peak_kb",
                       static_cast<int>(peakAfter));
        EXPECT_LT(peakAfter - peakBefore, 64 * 1024) << Name(side);

        // The program goes on: the next honest peer is asked and served.
        std::optional<RawPeer> far = FarEnd(side);
        ASSERT_TRUE(far && far->connected) << Name(side);
        boxes.Answer({ui::IDYES});
        ASSERT_TRUE(far->Send(peer::ChatRequest(true, "RX1")));
        EXPECT_TRUE(SpinUntil([&] { return frame.Has("RunRemoteCommand $+RX1"); })) << Name(side);
        doc->remoteLink->StopListening();
    }
}

TEST_F(PeerPrompts, AProgrammingPromptWhosePeerLeftClosesAsRefusedAndNothingOfItIsSent)
{
    if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the simulated reader is not built";
    ASSERT_NO_FATAL_FAILURE(PlugReader());
    // Too many commands for the box's text: they are listed under its details.
    std::string longProgramming = "$+CP6$-";
    for (int i = 0; i < 30; ++i)
        longProgramming += "~$+BH" + std::to_string(i) + "$-";
    const std::string dropped = "Programming dropped: the remote installation 127.0.0.1 has gone";
    for (const std::string& value : {std::string("$+CP6$-"), longProgramming}) {
        frame.calls.clear();
        boxes.Clear();
        std::optional<RawPeer> far = FarEnd(Side::Listener);
        ASSERT_TRUE(far && far->connected);
        // The person looks at the box; meanwhile the peer goes away.
        boxes.OnShow([&far](const peertest::BoxWatcher::Seen&) { far->Close(); });
        ASSERT_TRUE(far->Send(peer::ProgrammingRequest(value)));
        ASSERT_TRUE(SpinUntil([&] { return boxes.Count() == 1 && boxes.OpenCount() == 0; })) << value;
        EXPECT_FALSE(boxes.seen[0].answered) << value;
        ASSERT_TRUE(SpinUntil([&] { return Logged(dropped); })) << value;
        boxes.OnShow(nullptr);
    }
    // Nothing of the peer's went to the reader, not even the write sequence's own commands.
    const std::string bytes = test::ReadText(ReaderLog());
    EXPECT_EQ(bytes.find("CP6"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("$*"), std::string::npos) << bytes;
    // The long prompt names the count and lists every command under its details, lone CRs too.
    const std::string& text = boxes.seen[0].text;
    EXPECT_NE(text.find("these commands: 35 commands, 287 bytes, listed whole under Show Details."), std::string::npos)
        << text;
    const std::string& details = boxes.seen[0].details;
    EXPECT_EQ(details.find("$+$!<CR>\n<CR>\n$+$*<CR>\n$+CP0$-<CR>\n$+CP6$-<CR>\n$+BH0$-<CR>\n"), 0u) << details;
    EXPECT_TRUE(details.ends_with("\n$+BH29$-<CR>\n")) << details;
}

TEST_F(PeerPrompts, AReaderCommandWhosePeerLeftIsStillAskedAndSentOnYes)
{
    // A peer that sends one command and closes at once, on either side of the link.
    for (Side side : {Side::Listener, Side::Client}) {
        frame.calls.clear();
        boxes.Clear();
        std::optional<RawPeer> far = FarEnd(side);
        ASSERT_TRUE(far && far->connected) << Name(side);
        ASSERT_TRUE(far->Send(peer::ChatRequest(true, "RX1")));
        far->Close();
        if (side == Side::Listener) {
            // The link sees the end before the command is handed on (the GUI thread waits), so
            // the box says so.
            for (int i = 0; i < 2000 && doc->remoteLink->HasPeer(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        boxes.Answer({ui::IDYES});
        ASSERT_TRUE(SpinUntil([&] { return frame.Has("RunRemoteCommand $+RX1"); })) << Name(side);
        ASSERT_EQ(boxes.Count(), 1) << Name(side);
        if (side == Side::Listener) {
            EXPECT_NE(boxes.seen[0].text.find("$+RX1<CR>\n\nThe remote installation has disconnected since; "
                                              "nothing goes back to it.\n\nSend it?"),
                      std::string::npos)
                << boxes.seen[0].text;
        }
        doc->remoteLink->StopListening();
    }

    // A peer that goes while the box is open leaves it open; Yes still sends the command.
    frame.calls.clear();
    boxes.Clear();
    std::optional<RawPeer> far = FarEnd(Side::Listener);
    ASSERT_TRUE(far && far->connected);
    boxes.OnShow([&far](const peertest::BoxWatcher::Seen&) { far->Close(); });
    boxes.AnswerOnceReady([this] { return !doc->remoteLink->HasPeer(); });
    boxes.Answer({ui::IDYES});
    ASSERT_TRUE(far->Send(peer::ChatRequest(true, "RX2")));
    ASSERT_TRUE(SpinUntil([&] { return frame.Has("RunRemoteCommand $+RX2"); }));
    EXPECT_TRUE(boxes.seen[0].answered);
    boxes.OnShow(nullptr);
    boxes.AnswerOnceReady(nullptr);
}

TEST_F(PeerPrompts, ReturnOnAFreshPromptRefuses)
{
    if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the simulated reader is not built";
    ASSERT_NO_FATAL_FAILURE(PlugReader());
    const std::string file = ":020000040000FA\r\n";
    const struct {
        Side side;
        std::string bytes;
        std::string refused;
    } cases[] = {
        {Side::Listener, peer::ChatRequest(true, "CP6"), "Remote command refused: $+CP6"},
        {Side::Client, peer::ChatRequest(true, "CP6"), "Remote command refused: $+CP6"},
        {Side::Listener, peer::ProgrammingRequest("$+CP6$-"), "Programming refused"},
        {Side::Listener, peer::ConfigurationRequest("DESK7"), "Configuration request refused"},
        {Side::Listener, peer::FileHeader(static_cast<long>(file.size())) + file + peer::kFileEndTag,
         "The file from 127.0.0.1 was refused"},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        boxes.Clear();
        std::optional<RawPeer> far = FarEnd(c.side);
        ASSERT_TRUE(far && far->connected) << c.refused;
        // Someone typing in the chat box when the prompt comes up presses Return.
        boxes.Answer({peertest::BoxWatcher::kPressReturn});
        ASSERT_TRUE(far->Send(c.bytes));
        ASSERT_TRUE(SpinUntil([&] { return Logged(c.refused); })) << c.refused;
        ASSERT_EQ(boxes.Count(), 1) << c.refused;
        EXPECT_TRUE(boxes.seen[0].answered) << c.refused;
        EXPECT_TRUE(boxes.seen[0].noByDefault) << c.refused;
        EXPECT_FALSE(frame.Has("RunRemoteCommand $+CP6")) << c.refused;
        EXPECT_FALSE(frame.Has("EndRemoteDownload")) << c.refused;
        doc->remoteLink->StopListening();
    }
    const std::string bytes = test::ReadText(ReaderLog());
    EXPECT_EQ(bytes.find("CP6"), std::string::npos) << bytes;
}

TEST_F(PeerPrompts, ACallerThatAsksNothingWithinThirtySecondsMakesWayForTheNext)
{
    if (!PeerBuilt())
        GTEST_SKIP() << "the peer simulator is not built";
    Listen();
    const auto discarded = [&] {
        const auto before = std::count(frame.calls.begin(), frame.calls.end(),
                                              "Log An Icoming Connection request from 127.0.0.1 was discarded");
        RawPeer probe(port);
        return SpinUntil([&] {
            return std::count(frame.calls.begin(), frame.calls.end(),
                              "Log An Icoming Connection request from 127.0.0.1 was discarded") > before;
        });
    };
    test::ScratchFolder scratch;
    test::SimProcess idle("peer", {"--call", "127.0.0.1:" + std::to_string(port), "--log", scratch.File("idle")});
    ASSERT_EQ(idle.FirstLine(), "connected");
    ASSERT_TRUE(SpinUntil([&] { return Logged("Client 127.0.0.1 connection accepted..."); }));

    // Just inside the limit it keeps the place (two probes: the clock was looked at in between).
    clock.Advance(CRemoteLink::kFirstRequestMs - 1000);
    EXPECT_TRUE(discarded());
    EXPECT_TRUE(discarded());
    clock.Advance(2000);
    ASSERT_TRUE(SpinUntil([&] {
        return Logged("The remote installation 127.0.0.1 sent no request within 30 s; its connection was closed");
    }));
    ASSERT_TRUE(SpinUntil([&] { return !doc->remoteLink->HasPeer(); }));
    EXPECT_TRUE(SpinUntil([&] { return test::ReadText(scratch.File("idle")).find("closed by the listening installation") != std::string::npos; }));

    // The next caller, this program's own client, is served; once it has asked something it may
    // stay idle as long as it likes.
    CRemoteLink client;
    ASSERT_EQ(client.Connect("127.0.0.1", port, 0), 1);
    ASSERT_EQ(client.SendChatMessage("first"), 1);
    ASSERT_TRUE(SpinUntil([&] { return frame.Has("ShowChatMessage first"); }));
    clock.Advance(10 * CRemoteLink::kFirstRequestMs);
    EXPECT_TRUE(discarded());
    EXPECT_TRUE(discarded());
    ASSERT_EQ(client.SendChatMessage("still here"), 1);
    EXPECT_TRUE(SpinUntil([&] { return frame.Has("ShowChatMessage still here"); }));
    EXPECT_TRUE(doc->remoteLink->HasPeer());
}

namespace {

// Descriptors this process holds.
int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Reader commands of the peer that reached the frame.
int Ran(const std::vector<std::string>& calls, const std::string& prefix)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&prefix](const std::string& call) {
        return call.starts_with("RunRemoteCommand " + prefix);
    }));
}

// A caller that sends reader commands named prefix0, prefix1, ... and closes at once.
void ComeAndGo(int port, const std::string& prefix, int commands)
{
    RawPeer once(port);
    std::string bytes;
    for (int i = 0; i < commands; ++i)
        bytes += peer::ChatRequest(true, prefix + std::to_string(i));
    once.Send(bytes);
}

constexpr const char* kDiscarded = "An Icoming Connection request from 127.0.0.1 was discarded";
constexpr const char* kDiscardedMore = " more incoming connection requests were discarded";
constexpr const char* kCameAndWent = "The remote installation 127.0.0.1 connected and left while the program was busy";
constexpr const char* kCameAndWentMore = " more remote installations connected and left while the program was busy";

} // namespace

TEST_F(PeerPrompts, ARelaysCommandsAreEachAskedInTurnAndEveryCallerIsAccountedFor)
{
    const bool relayBuilt = access((test::BinDir() + "/webservice").c_str(), X_OK) == 0;
    std::unique_ptr<test::WebServiceProcess> web;
    if (relayBuilt) {
        web = std::make_unique<test::WebServiceProcess>(std::vector<std::string>{"--relay-timeout", "20000"});
        ASSERT_TRUE(web->Ok());
    }
    // What a relay, or callers, send from another thread while the person looks at the first
    // prompt (which is answered Yes, like every other, once they are done).
    using Send = std::function<void(const std::function<void()>& firstPromptOpen)>;
    const auto relayed = [this, &web](const std::string& command) {
        CHttpRemoteLink link(web->BaseUrl(), "127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(link.SendChatCommand(command), 1) << command;
    };
    const auto inTurn = [this](const std::string& command) {
        EXPECT_TRUE(peertest::RelayInTurn(*doc->remoteLink, port, peer::ChatRequest(true, command))) << command;
    };
    const struct {
        const char* name;
        bool needsRelay;
        Send send;
        std::vector<std::string> ran;
        int discarded;
        int cameAndWent;
    } cases[] = {
        {"five through the web service's relay, one after the other", true,
         [&relayed](const std::function<void()>& firstPromptOpen) {
             relayed("R0");
             firstPromptOpen();
             for (int i = 1; i < 5; ++i)
                 relayed("R" + std::to_string(i));
         },
         peertest::Commands("R", 0, 5), 0, 0},
        {"a relay that closes and calls again in one round of the link", false,
         [this](const std::function<void()>&) {
             RawPeer first(port);
             ASSERT_TRUE(peertest::WaitUntil([this] { return doc->remoteLink->HasPeer(); }));
             ASSERT_TRUE(hold.Hold());
             ASSERT_TRUE(first.Send(peer::ChatRequest(true, "S0")));
             first.Close();
             RawPeer next(port);
             ASSERT_TRUE(next.Send(peer::ChatRequest(true, "S1")));
             next.Close();
             hold.Release();
         },
         peertest::Commands("S", 0, 2), 0, 0},
        {"two hundred, past the bound of sixteen", false,
         [&inTurn](const std::function<void()>& firstPromptOpen) {
             inTurn("A0");
             firstPromptOpen();
             for (int i = 0; i < 200; ++i)
                 inTurn("B" + std::to_string(i));
         },
         [] {
             std::vector<std::string> ran = peertest::Commands("A", 0, 1);
             for (std::string& b : peertest::Commands("B", 0, CRemoteLink::kMaxWaitingRequests))
                 ran.push_back(std::move(b));
             return ran;
         }(),
         0, 200 - CRemoteLink::kMaxWaitingRequests},
        {"forty while the peer stays connected", false,
         [this](const std::function<void()>& firstPromptOpen) {
             RawPeer first(port);
             ASSERT_TRUE(first.Send(peer::ChatRequest(true, "P0")));
             firstPromptOpen();
             for (int i = 0; i < 40; ++i) {
                 RawPeer turnedAway(port);
                 EXPECT_TRUE(turnedAway.Closed()) << i;
             }
         },
         peertest::Commands("P", 0, 1), 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRelay && !relayBuilt)
            continue;
        frame.calls.clear();
        boxes.Clear();
        Listen();
        const int before = OpenDescriptors();
        std::atomic<bool> shown{false};
        std::atomic<bool> sent{false};
        boxes.OnShow([&shown](const peertest::BoxWatcher::Seen&) { shown = true; });
        boxes.AnswerOnceReady([&sent] { return sent.load(); });
        boxes.AnswerAllWith(ui::IDYES);
        std::thread sender([&] {
            c.send([&shown] { ASSERT_TRUE(peertest::WaitUntil([&shown] { return shown.load(); })); });
            sent = true;
        });
        const std::string last = c.ran.back();
        const bool done = SpinUntil([&] { return sent && frame.Has(last) && boxes.OpenCount() == 0; });
        sender.join();
        ASSERT_TRUE(done);
        // What the link still had to tell comes after the last command.
        SpinUntil([&] {
            return peertest::Accounted(frame.calls, kDiscarded, kDiscardedMore) >= c.discarded &&
                   peertest::Accounted(frame.calls, kCameAndWent, kCameAndWentMore) >= c.cameAndWent;
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(peertest::RanCommands(frame.calls), c.ran);
        EXPECT_EQ(boxes.Count(), static_cast<int>(c.ran.size()));
        EXPECT_EQ(boxes.MostAtOnce(), 1);
        EXPECT_EQ(peertest::Accounted(frame.calls, kDiscarded, kDiscardedMore), c.discarded);
        EXPECT_EQ(peertest::Accounted(frame.calls, kCameAndWent, kCameAndWentMore), c.cameAndWent);
        // The log stays short: a few lines of each kind, the rest counted.
        EXPECT_LT(frame.calls.size(), 6 * c.ran.size() + 2 * (PeerDeliveryQueue::kNamed + 1)) << frame.calls.size();
        // No caller kept a descriptor.
        EXPECT_LE(OpenDescriptors(), before + 2) << before;
        boxes.OnShow(nullptr);
        boxes.AnswerOnceReady(nullptr);
        boxes.AnswerAllWith(0);
        doc->remoteLink->StopListening();
    }
}

TEST_F(PeerPrompts, AnUnansweredRequestsPromptGoesWithItsConnectionAndTheRetryGetsItsOwnAnswer)
{
    if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the simulated reader is not built";
    ASSERT_NO_FATAL_FAILURE(PlugReader());
    Listen();
    for (const int own : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(own == ui::IDYES ? "then Yes" : "then No");
        frame.calls.clear();
        boxes.Clear();
        const std::size_t mark = test::ReadText(ReaderLog()).size();
        // The person does not answer the first prompt before the client's wait ends.
        boxes.Answer({0, own});
        std::atomic<bool> firstShown{false};
        std::atomic<bool> firstDone{false};
        boxes.OnShow([&firstShown](const peertest::BoxWatcher::Seen&) { firstShown = true; });
        std::thread lapse([&] {
            peertest::WaitUntil([&firstShown] { return firstShown.load(); });
            while (!firstDone) {
                clock.Advance(5000);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        int first = -1;
        int second = -1;
        std::string answer;
        std::atomic<bool> done{false};
        std::thread client([&] {
            CRemoteLink link;
            if (link.Connect("127.0.0.1", port, 0) == 1) {
                first = link.SendProgrammingString("$+BH2$-");
                firstDone = true;
                // The retry as the remote write page makes it.
                if (link.Connect("127.0.0.1", port, 0) == 1)
                    second = link.SendProgrammingString("$+BH3$-");
                answer = link.GetAnswerText();
            }
            firstDone = true;
            done = true;
        });
        const bool ended = SpinUntil([&] { return done && boxes.OpenCount() == 0; });
        client.join();
        lapse.join();
        ASSERT_TRUE(ended);
        EXPECT_EQ(first, 0);
        ASSERT_EQ(boxes.Count(), 2);
        // The first prompt went with the connection its answer was to go back on.
        EXPECT_FALSE(boxes.seen[0].answered);
        EXPECT_TRUE(Logged("Programming dropped: the remote installation 127.0.0.1 has gone"));
        EXPECT_TRUE(boxes.seen[1].answered);
        EXPECT_EQ(second, own == ui::IDYES ? 1 : 0);
        EXPECT_EQ(answer, peer::ProgrammingAnswer(own == ui::IDYES));
        // The reader writes its log as the bytes come.
        if (own == ui::IDYES) {
            EXPECT_TRUE(peertest::WaitUntil(
                [&] { return test::ReadText(ReaderLog()).find("BH3", mark) != std::string::npos; }));
        }
        const std::string bytes = test::ReadText(ReaderLog()).substr(mark);
        EXPECT_EQ(bytes.find("BH2"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("BH3") != std::string::npos, own == ui::IDYES) << bytes;
        boxes.OnShow(nullptr);
    }
}

TEST_F(PeerPrompts, StoppingListeningEndsEveryWaitingRequestThoseOfCallersThatLeftIncluded)
{
    const struct {
        const char* name;
        // Refuse with the prompt's own choice, or stop listening from elsewhere while it is open.
        bool byPrompt;
    } cases[] = {{"No, Stop Listening on the prompt", true}, {"Stop Listening while the prompt is open", false}};
    for (const auto& c : cases) {
        frame.calls.clear();
        boxes.Clear();
        Listen();
        // While the person looks at the prompt, the caller has gone and the next has been taken
        // as the peer, and has gone too: its notices and command wait.
        boxes.OnShow([this, &c](const peertest::BoxWatcher::Seen&) {
            ASSERT_TRUE(peertest::WaitUntil([this] { return !doc->remoteLink->HasPeer(); }));
            ASSERT_TRUE(peertest::RelayInTurn(*doc->remoteLink, port, peer::ChatRequest(true, "B0")));
            if (!c.byPrompt)
                doc->StopListening();
        });
        if (c.byPrompt)
            boxes.Answer({ui::IDABORT});
        // A caller that left three commands.
        ComeAndGo(port, "A", 3);
        ASSERT_TRUE(SpinUntil([&] { return boxes.Count() == 1; })) << c.name;
        ASSERT_TRUE(SpinUntil([&] { return boxes.OpenCount() == 0; })) << c.name;
        QCoreApplication::processEvents();
        EXPECT_FALSE(doc->remoteLink->IsListening()) << c.name;
        EXPECT_EQ(boxes.Count(), 1) << c.name;
        EXPECT_EQ(boxes.seen[0].answered, c.byPrompt) << c.name;
        EXPECT_EQ(Ran(frame.calls, ""), 0) << c.name;
        // Nothing of the listening that stopped was handed on afterwards: the one peer the
        // document heard of is the first, and none is connected.
        EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), "Log Client 127.0.0.1 connection accepted..."), 1)
            << c.name;
        EXPECT_EQ(doc->peerConnected, 0) << c.name;
        if (c.byPrompt) {
            EXPECT_TRUE(Logged("Remote command refused: $+A0")) << c.name;
            EXPECT_TRUE(Logged("Listening stopped by the local user; the requests that waited were dropped")) << c.name;
            EXPECT_TRUE(frame.Has("ListeningStopped")) << c.name;
        } else {
            EXPECT_TRUE(Logged("Remote command dropped: the connection of the remote installation 127.0.0.1 was "
                               "closed: $+A0"))
                << c.name;
        }
        boxes.OnShow(nullptr);
    }
}

TEST_F(PeerPrompts, TheListeningSidesPromptsOfferToStopListeningAndTheClientsDoNot)
{
    for (Side side : {Side::Listener, Side::Client}) {
        boxes.Clear();
        std::optional<RawPeer> far = FarEnd(side);
        ASSERT_TRUE(far && far->connected) << Name(side);
        boxes.Answer({peertest::BoxWatcher::kPressEscape});
        ASSERT_TRUE(far->Send(peer::ChatRequest(true, "RX1")));
        ASSERT_TRUE(SpinUntil([&] { return boxes.Count() == 1 && boxes.OpenCount() == 0; })) << Name(side);
        EXPECT_EQ(boxes.seen[0].stopLabel, side == Side::Listener ? "No, Stop Listening" : "") << Name(side);
        EXPECT_TRUE(boxes.seen[0].noByDefault) << Name(side);
        // Escape says no, and listening goes on.
        EXPECT_TRUE(Logged("Remote command refused: $+RX1")) << Name(side);
        EXPECT_FALSE(frame.Has("ListeningStopped")) << Name(side);
        doc->remoteLink->StopListening();
    }
}
