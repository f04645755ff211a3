#include "remote/peer/RemoteLink.h"

#include "model/xml/TextUtils.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/TempDir.h"
#include "remote/peer/PeerConnection.h"
#include "remote/peer/PeerDeliveryQueue.h"
#include "remote/peer/PeerMessageReader.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/PeerSockets.h"
#include "remote/peer/RemoteLinkOwner.h"
#include "remote/services/OwnAddress.h"
#include "ui/UiThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kConnectTimeoutMs = 15000;
// Real time the worker blocks before it looks at the clock again.
constexpr int kWorkerSliceMs = 100;
// Real time the waiting request blocks before it charges the wait to the clock.
constexpr int kAnswerSliceMs = 50;
// Bytes of the accepted peer, at most, read to see whether it has ended before a new caller is
// judged: more than a socket holds, so only a peer that is still sending is found there.
constexpr std::size_t kEndCheckBytes = 16 * 1024 * 1024;
// How long accepting pauses when a caller cannot be taken (no descriptor left, no memory), and
// after how many failed accepts in a row that each looked like the caller's own.
constexpr int kAcceptPauseMs = 1000;
constexpr int kAcceptFailuresBeforePause = 8;

using ConnectionPtr = PeerConnectionPtr;

int ChunkCount(const std::string& programming)
{
    return static_cast<int>(std::count(programming.begin(), programming.end(), '~')) + 1;
}

// A chat request, text or reader command, wants no answer: once whole it is the owner's to
// handle, also after its peer closed the connection.
bool IsOneWay(const std::string& request)
{
    return ExtractBetween("<COMMAND>", "</COMMAND>", request, true) == peer::kChatCommand;
}

// An accept that failed for this caller alone (it went, or its network did): the next one may
// be taken at once.
bool CallerFailed(int error)
{
    switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
        return true;
    default:
        return false;
    }
}

} // namespace

// Everything the link receives goes to the owner one delivery at a time: the next is handed on
// only after the owner has returned from the one before, and never inside a modal loop (a
// question to the user, a dialog). A question therefore never opens inside another, whatever a
// peer sends; what keeps coming waits in the queue, which keeps it bounded.
//
// The listening side serves one peer at a time. A caller that comes once the peer has left is
// the new peer, also while requests of the one that left still wait: its own wait behind them.
struct CRemoteLink::Impl : std::enable_shared_from_this<CRemoteLink::Impl> {
    explicit Impl(CRemoteLink* owningLink) : link(owningLink) {}

    CRemoteLink* link;
    mutable std::mutex mutex;
    std::condition_variable changed;
    ConnectionPtr listener;
    ConnectionPtr accepted;
    ConnectionPtr client;
    // The listening on (counted from 1; 0 while not listening): its callers carry it, so that
    // what they handed on goes with it.
    std::uint64_t listening = 0;
    std::uint64_t listenings = 0;
    int boundPort = -1;
    // The answer a client request waits for: the connection it went on, its Command
    // attribute, and the answer once in.
    ConnectionPtr awaitedOn;
    std::string awaited;
    std::optional<std::string> answer;
    // The client connection was closed for want of an answer: the next request connects anew.
    bool renewClient = false;

    // Deliveries for the owner, and whether one is with it (or on its way), from which connection.
    PeerDeliveryQueue queue{kMaxWaitingRequests};
    bool handing = false;
    ConnectionPtr handingFrom;
    // Connections that have ended: the worker closes their descriptors.
    std::vector<ConnectionPtr> ended;

    std::thread worker;
    int wake[2] = {-1, -1};
    std::atomic<bool> stop{false};

    // Worker only. Kept so that a caller can still be taken and let go when the process has no
    // descriptor left; without it, accepting pauses until acceptPausedUntil on the clock. Each
    // trouble is said once until a caller is accepted again, or listening starts anew.
    int reserve = -1;
    std::int64_t acceptPausedUntil = -1;
    int acceptFailures = 0;
    bool saidLetGo = false;
    bool saidNoDescriptor = false;
    bool saidTrouble = false;
    ConnectionPtr lastListener;

    // Where announced files go once their owner keeps them; private, removed with the link.
    std::string folder;
    int fileCount = 0;

    ~Impl()
    {
        for (int fd : {wake[0], wake[1], reserve})
            if (fd >= 0)
                close(fd);
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    void EnsureWorker()
    {
        if (worker.joinable())
            return;
        if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
            wake[0] = wake[1] = -1;
        worker = std::thread([this] { Run(); });
    }

    void Wake()
    {
        if (wake[1] >= 0) {
            const char c = 1;
            [[maybe_unused]] const ssize_t n = write(wake[1], &c, 1);
        }
    }

    // Finishes a started connection before its first use; false (the reason in why) when it
    // could not be made. The worker watches a client connection only once it is made, so that
    // nothing reads it (and takes its error) or releases its descriptor while it is finished.
    bool Ready(const ConnectionPtr& c, std::string& why)
    {
        if (!c || c->closed) {
            why = "ERROR_NOT_CONNECTED";
            return false;
        }
        if (c->connected)
            return true;
        std::string detail;
        if (!peer::FinishConnect(c->fd, kConnectTimeoutMs, detail)) {
            why = "ERROR_CONNECTING";
            c->Shut(true);
            std::lock_guard lock(mutex);
            if (client == c)
                Retire(c);
            return false;
        }
        c->connected = true;
        Wake();
        return true;
    }

    void Shutdown()
    {
        stop = true;
        Wake();
        if (worker.joinable())
            worker.join();
        std::lock_guard lock(mutex);
        for (ConnectionPtr* c : {&listener, &accepted, &client})
            if (*c) {
                (*c)->Shut(true);
                (*c)->Release();
                c->reset();
            }
        for (const ConnectionPtr& c : ended)
            c->Release();
        ended.clear();
        queue.Clear();
        link = nullptr;
    }

    // Hands an ended connection to the worker, which closes its descriptor. Under the mutex.
    void Retire(const ConnectionPtr& c)
    {
        ended.push_back(c);
        Wake();
    }

    // Queues a delivery; a connection whose requests pass their bound is closed instead. What
    // comes of a connection this side has cut, or of a listening that has stopped, is dropped:
    // the worker may have read it just before.
    void Deliver(PeerDelivery delivery)
    {
        ConnectionPtr overflowed;
        {
            std::lock_guard lock(mutex);
            const ConnectionPtr from = delivery.from;
            if (from && ((delivery.kind != PeerDelivery::Kind::Notice && from->cut->Fired()) ||
                         (from->peer && from->listening != listening)))
                return;
            if (!queue.Push(std::move(delivery)))
                overflowed = from;
        }
        if (overflowed)
            Cut(overflowed, "The remote installation " + overflowed->address + " sent more than " +
                                std::to_string(kMaxWaitingRequests) +
                                " requests while one was in hand; its connection was closed");
        Pump();
    }

    // Hands the next delivery on when the owner has none.
    void Pump()
    {
        std::optional<PeerDelivery> next;
        {
            std::lock_guard lock(mutex);
            if (handing || !link)
                return;
            next = queue.Pop();
            if (!next)
                return;
            if (next->kind == PeerDelivery::Kind::Request)
                handingFrom = next->from;
            handing = true;
        }
        std::weak_ptr<Impl> weak = weak_from_this();
        ui::PostOutsideModal([weak, delivery = std::move(*next)] {
            const auto self = weak.lock();
            if (!self)
                return;
            // A notice about callers of a listening that has ended since is told no more.
            bool stale = false;
            {
                std::lock_guard lock(self->mutex);
                stale = delivery.listening != 0 && delivery.listening != self->listening;
            }
            if (!stale && self->link && self->link->GetOwner())
                delivery.call(*self->link->GetOwner());
            {
                std::lock_guard lock(self->mutex);
                self->handing = false;
                self->handingFrom.reset();
            }
            self->Pump();
        });
    }

    std::string NextFilePath()
    {
        if (folder.empty())
            folder = platform::CreateTempFolder("RemoteFiles");
        if (folder.empty())
            return {};
        return folder + "Firmware" + std::to_string(++fileCount) + ".hex";
    }

    // The peer closed (or lost) its connection; reason, when not empty, says what of it was lost.
    void PeerEnded(const ConnectionPtr& c, const std::string& reason) { End(c, reason, false); }
    // This side ends a connection whose peer broke a rule, for the reason given.
    void Cut(const ConnectionPtr& c, const std::string& reason) { End(c, reason, true); }

    void End(const ConnectionPtr& c, const std::string& reason, bool byLink)
    {
        bool lostClient = false;
        {
            std::lock_guard lock(mutex);
            if (c->closed)
                return;
            c->Shut(byLink);
            if (c == accepted) {
                accepted.reset();
                queue.Depart(c, byLink, reason, handingFrom == c);
            } else {
                queue.Forget(c, byLink);
                lostClient = c == client && !reason.empty();
            }
            Retire(c);
        }
        changed.notify_all();
        if (lostClient)
            Deliver({PeerDelivery::Kind::Notice, c, false, false,
                     [reason](IRemoteLinkOwner& doc) { doc.OnRemoteConnectionLost(reason); }});
        Pump();
    }

    // Whether the accepted peer is still there: all it sent before a new caller came is read
    // first, so a peer that closed just before (a relay making one connection per request, or
    // one that sent a file) does not hold the place of the caller that follows it.
    bool PeerStays(const ConnectionPtr& c)
    {
        for (std::size_t read = 0; !c->closed && read < kEndCheckBytes;) {
            pollfd p{c->fd, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0)
                break;
            const std::size_t n = ReadFrom(c, false);
            if (n == 0)
                break;
            read += n;
        }
        return !c->closed;
    }

    // Tells the owner something about the link itself, for its log.
    void Notify(const std::string& text)
    {
        Deliver({PeerDelivery::Kind::Notice, nullptr, false, false,
                 [text](IRemoteLinkOwner& doc) { doc.OnLinkNotice(text); }});
    }

    // A caller was taken (or listening starts anew): the next trouble is counted and said afresh.
    void AcceptTroublesOver()
    {
        acceptFailures = 0;
        saidLetGo = saidNoDescriptor = saidTrouble = false;
    }

    // Accepting stops until the pause has passed: the caller stays queued and the listener
    // ready, and polling it meanwhile would spin.
    void PauseAccepting() { acceptPausedUntil = platform::NowMs() + kAcceptPauseMs; }

    std::string PauseText() const { return "accepting pauses for " + std::to_string(kAcceptPauseMs / 1000) + " s at a time"; }

    // The process has no descriptor left for a caller: with the reserve one the caller is taken
    // and let go at once, so the listener does not stay ready and spin; without it, or when it
    // could not be taken even so, accepting pauses a while.
    void OutOfDescriptors(const ConnectionPtr& from)
    {
        std::string address;
        int error = EMFILE;
        if (reserve >= 0) {
            close(reserve);
            reserve = -1;
            const int fd = accept4(from->fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                address = peer::PeerAddress(fd);
                close(fd);
                error = 0;
            } else {
                error = errno;
            }
            reserve = open("/dev/null", O_RDONLY | O_CLOEXEC);
        }
        if (error == 0) {
            if (!saidLetGo) {
                saidLetGo = true;
                Notify("No file descriptor is left for incoming connections: the connection request from " + address +
                       " was closed at once, and so are the next ones until a descriptor is free");
            }
            return;
        }
        // The caller went meanwhile: nothing waits.
        if (CallerFailed(error) && ++acceptFailures < kAcceptFailuresBeforePause)
            return;
        PauseAccepting();
        if (!saidNoDescriptor) {
            saidNoDescriptor = true;
            Notify("No file descriptor is left for incoming connections: " + PauseText() +
                   " until a descriptor is free");
        }
    }

    // An accept that failed: for want of descriptors, for this caller alone, or for want of
    // something else the caller needs (memory, buffers, leave), which a pause may bring back.
    // Failures of the caller's own that go on without end pause too.
    void AcceptFailed(const ConnectionPtr& from, int error)
    {
        if (error == EMFILE || error == ENFILE) {
            OutOfDescriptors(from);
            return;
        }
        if (CallerFailed(error) && ++acceptFailures < kAcceptFailuresBeforePause)
            return;
        PauseAccepting();
        if (!saidTrouble) {
            saidTrouble = true;
            Notify(std::string("Incoming connections cannot be accepted (") + std::strerror(error) + "): " +
                   PauseText() + " until they can");
        }
    }

    // Takes a caller from the worker's own hold on the listener: listening may stop (or start
    // anew) on another thread meanwhile, and the listener's descriptor stays open until the
    // worker releases it.
    void Accept(const ConnectionPtr& from)
    {
        const int fd = accept4(from->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            AcceptFailed(from, errno);
            return;
        }
        AcceptTroublesOver();
        auto c = std::make_shared<PeerConnection>(fd, peer::PeerAddress(fd));
        const ConnectionPtr current = Accepted();
        bool busy = current && !current->closed && PeerStays(current);
        const std::int64_t now = platform::NowMs();
        bool stopped = false;
        {
            std::lock_guard lock(mutex);
            // Listening stopped while the caller was taken (or the peer's end was looked for):
            // the caller is no one's to serve.
            stopped = listener != from || from->closed;
            busy = !stopped && (busy || (accepted && !accepted->closed));
            if (!busy && !stopped) {
                accepted = c;
                c->peer = true;
                c->listening = listening;
                c->lastByte = now;
                c->silentSince = now;
                queue.Push({PeerDelivery::Kind::Notice, c, false, true,
                            [c](IRemoteLinkOwner& doc) {
                                PeerConnectionSocket socket(c);
                                doc.OnPeerConnection(socket, 1);
                            },
                            c->listening});
            } else if (busy) {
                // One peer at a time: a second caller is reported.
                queue.Discarded(c);
            }
        }
        // A caller turned away, or taken as listening stopped, is let go at once, its
        // descriptor with it.
        if (busy || stopped) {
            c->Shut(true);
            c->Release();
        }
        Pump();
    }

    void DeliverRequest(const ConnectionPtr& c, std::string text)
    {
        const bool oneWay = IsOneWay(text);
        Deliver({PeerDelivery::Kind::Request, c, oneWay, false,
                 [c, text = std::move(text)](IRemoteLinkOwner& doc) {
                     PeerConnectionSocket socket(c);
                     doc.OnRemoteCommand(text, socket);
                 }});
    }

    void Dispatch(const ConnectionPtr& c, bool isClient, CPeerMessageReader::Event& event)
    {
        using Kind = CPeerMessageReader::Event::Kind;
        if (isClient) {
            // The client connection takes the answer its waiting request awaits, and chat;
            // an answer nobody awaits on it is dropped.
            if (event.kind == Kind::Answer) {
                std::lock_guard lock(mutex);
                if (c == awaitedOn && !awaited.empty() && !answer && peer::AnswerCommand(event.text) == awaited)
                    answer = std::move(event.text);
                changed.notify_all();
            } else if (event.kind == Kind::Request) {
                if (ExtractBetween("<COMMAND>", "</COMMAND>", event.text, true) == peer::kChatCommand)
                    DeliverRequest(c, std::move(event.text));
            } else {
                Cut(c, "The remote installation sent a file it was not asked for");
            }
            return;
        }
        switch (event.kind) {
        case Kind::Request:
            c->silentSince = -1;
            DeliverRequest(c, std::move(event.text));
            break;
        case Kind::Answer:
            break;
        case Kind::FileStart:
            c->silentSince = -1;
            c->filePath = NextFilePath();
            Deliver({PeerDelivery::Kind::Request, c, false, false,
                     [size = event.count, path = c->filePath](IRemoteLinkOwner& doc) {
                         doc.OnReceiveFileStart(size, path);
                     }});
            break;
        case Kind::FileProgress:
            Deliver({PeerDelivery::Kind::Progress, c, false, false,
                     [count = event.count](IRemoteLinkOwner& doc) { doc.OnReceiveFileProgress(count); }});
            break;
        case Kind::FileEnd:
            Deliver({PeerDelivery::Kind::Request, c, false, false,
                     [c, path = c->filePath, data = std::move(event.text)](IRemoteLinkOwner& doc) {
                         PeerConnectionSocket socket(c);
                         doc.OnReceiveFileEnd(path, data, socket);
                     }});
            break;
        }
    }

    // Reads what the connection has; the count of bytes read (0 at its end or when there was
    // nothing).
    std::size_t ReadFrom(const ConnectionPtr& c, bool isClient)
    {
        char buffer[8192];
        const ssize_t n = recv(c->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return 0;
        if (n <= 0) {
            const bool midway = c->reader.InMessage();
            PeerEnded(c, midway ? "The remote installation closed the connection in the middle of a message" : "");
            return 0;
        }
        const std::int64_t now = platform::NowMs();
        c->lastByte = now;
        std::vector<CPeerMessageReader::Event> events;
        const bool ok = c->reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
        for (auto& event : events) {
            if (c->closed)
                return static_cast<std::size_t>(n);
            Dispatch(c, isClient, event);
        }
        if (!ok) {
            Cut(c, "The remote installation sent " + c->reader.Error() + "; its connection was closed");
            return static_cast<std::size_t>(n);
        }
        if (!c->reader.InMessage())
            c->messageSince = -1;
        else if (c->messageSince < 0)
            c->messageSince = now;
        return static_cast<std::size_t>(n);
    }

    void CheckTimes(const ConnectionPtr& c)
    {
        if (!c || c->closed)
            return;
        const std::int64_t now = platform::NowMs();
        // A caller holds the one place of the listening side: it has to ask something soon.
        if (c->silentSince >= 0 && now - c->silentSince > kFirstRequestMs) {
            Cut(c, "The remote installation " + c->address + " sent no request within " +
                        std::to_string(kFirstRequestMs / 1000) + " s; its connection was closed");
            return;
        }
        if (c->messageSince < 0)
            return;
        if (c->reader.InFile() ? now - c->lastByte > kMessageTimeMs : now - c->messageSince > kMessageTimeMs)
            Cut(c, "The remote installation stalled in the middle of a message; its connection was closed");
    }

    void Run()
    {
        while (!stop) {
            ConnectionPtr l, a, k;
            std::vector<ConnectionPtr> done;
            {
                std::lock_guard lock(mutex);
                done.swap(ended);
                l = listener;
                a = accepted;
                k = client && !client->closed && client->connected ? client : nullptr;
            }
            for (const ConnectionPtr& c : done)
                c->Release();
            done.clear();
            if (l != lastListener) {
                // A new listening starts with none of the last one's troubles.
                lastListener = l;
                acceptPausedUntil = -1;
                AcceptTroublesOver();
            }
            if (l && reserve < 0)
                reserve = open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (l && acceptPausedUntil >= 0) {
                if (platform::NowMs() < acceptPausedUntil)
                    l = nullptr;
                else
                    acceptPausedUntil = -1;
            }
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}};
            for (const ConnectionPtr& c : {l, a, k})
                fds.push_back({c ? c->fd.load() : -1, POLLIN, 0});
            const int ready = poll(fds.data(), fds.size(), kWorkerSliceMs);
            if (stop)
                break;
            if (ready > 0) {
                if (fds[0].revents) {
                    char drain[64];
                    while (read(wake[0], drain, sizeof drain) > 0) {
                    }
                }
                // The peer's end comes before a new caller is judged.
                if (a && fds[2].revents && !a->closed)
                    ReadFrom(a, false);
                if (k && fds[3].revents && !k->closed)
                    ReadFrom(k, true);
                if (l && fds[1].revents && !l->closed)
                    Accept(l);
            }
            CheckTimes(a);
            CheckTimes(k);
        }
    }

    ConnectionPtr Client()
    {
        std::lock_guard lock(mutex);
        return client;
    }

    ConnectionPtr Accepted()
    {
        std::lock_guard lock(mutex);
        return accepted;
    }

    void SetClient(ConnectionPtr c)
    {
        {
            std::lock_guard lock(mutex);
            if (client) {
                client->Shut(true);
                queue.Forget(client, true);
                Retire(client);
            }
            client = std::move(c);
            renewClient = false;
        }
        Wake();
    }

    // Whether the next request makes its connection anew, and so no longer.
    bool TakeRenew()
    {
        std::lock_guard lock(mutex);
        const bool renew = renewClient && (!client || client->closed);
        renewClient = false;
        return renew;
    }

    void Await(const ConnectionPtr& c, const std::string& command)
    {
        std::lock_guard lock(mutex);
        awaitedOn = c;
        awaited = command;
        answer.reset();
    }

    // A request on c ended without its answer: its connection goes, so that no answer of it
    // that comes late is taken for another's, and the peer drops the request's question. What
    // the peer sent that wants no answer still stands.
    void Abandon(const ConnectionPtr& c, const std::string& reason)
    {
        {
            std::lock_guard lock(mutex);
            awaitedOn.reset();
            awaited.clear();
            answer.reset();
            if (client == c)
                renewClient = true;
        }
        End(c, reason, false);
    }

    // Waits for the awaited answer on the clock; 1 with the answer in out, else 0 with the
    // reason in out.
    int WaitAnswer(const ConnectionPtr& c, int waitMs, std::string& out)
    {
        std::unique_lock lock(mutex);
        const std::int64_t start = platform::NowMs();
        for (;;) {
            if (answer) {
                out = std::move(*answer);
                answer.reset();
                awaited.clear();
                awaitedOn.reset();
                return 1;
            }
            if (c->closed) {
                out = "ERROR_CONNECTION_CLOSED";
                return 0;
            }
            if (platform::NowMs() - start >= waitMs) {
                out = "ERROR_TIME_OUT_WAITING_ANSWER";
                return 0;
            }
            if (changed.wait_for(lock, std::chrono::milliseconds(kAnswerSliceMs)) == std::cv_status::timeout) {
                lock.unlock();
                platform::GetClock().IoWait(kAnswerSliceMs);
                lock.lock();
            }
        }
    }
};

CRemoteLink::CRemoteLink() : impl(std::make_shared<Impl>(this)) {}

CRemoteLink::~CRemoteLink()
{
    impl->Shutdown();
}

int CRemoteLink::Connect(const std::string& toHost, int toPort, int reconnect)
{
    std::string newHost = toHost;
    int newPort = toPort;
    peer::SplitHostPort(toHost, newHost, newPort);
    impl->EnsureWorker();
    const ConnectionPtr current = impl->Client();
    const bool same = current && !current->closed && newHost == host && newPort == port;
    host = newHost;
    port = newPort;
    // Without the reconnect flag a live connection to the same peer stays; one to another
    // host, or one that is gone, is made anew.
    if (same && !reconnect)
        return 1;
    if (current) {
        impl->SetClient(nullptr);
        if (reconnect)
            platform::SleepMs(kReconnectPauseMs);
    }
    return MakeClient() ? 1 : 0;
}

ConnectionPtr CRemoteLink::MakeClient()
{
    std::string why;
    const int fd = peer::StartConnect(host, port, why);
    if (fd < 0) {
        answerText = "ERROR_CONNECTING";
        return nullptr;
    }
    auto c = std::make_shared<PeerConnection>(fd, host);
    c->connected = false;
    impl->SetClient(c);
    return c;
}

ConnectionPtr CRemoteLink::ClientForSend()
{
    if (impl->TakeRenew() && !MakeClient())
        return nullptr;
    return impl->Client();
}

// Sends one client request and waits for the answer whose Command attribute is awaited;
// answerText holds the answer, or the reason there is none.
int CRemoteLink::Request(const std::string& request, const char* awaited, int waitMs)
{
    answerText.clear();
    if (request.empty()) {
        answerText = "ERROR_REQUEST_NOT_FRAMEABLE";
        return 0;
    }
    const ConnectionPtr c = ClientForSend();
    if (!c) {
        if (answerText.empty())
            answerText = "ERROR_NOT_CONNECTED";
        return 0;
    }
    if (!impl->Ready(c, answerText))
        return 0;
    platform::SleepMs(kSendPauseMs);
    // Awaited from the send on: anything before it answers no request of this one.
    impl->Await(c, awaited);
    if (!c->Send(request)) {
        answerText = "ERROR_SENDING_REQUEST";
        impl->Abandon(c, "The request could not be sent to the remote installation " + c->address +
                             "; the connection was closed");
        return 0;
    }
    if (impl->WaitAnswer(c, waitMs, answerText))
        return 1;
    impl->Abandon(c, answerText == "ERROR_TIME_OUT_WAITING_ANSWER"
                         ? "The remote installation " + c->address +
                               " did not answer in time; the connection was closed, and the next request "
                               "connects anew"
                         : std::string());
    return 0;
}

int CRemoteLink::SendProgrammingString(const std::string& value)
{
    if (!Request(peer::ProgrammingRequest(value), peer::kProgrammingAnswer,
                 kAnswerWaitMs + ChunkCount(value) * kAnswerWaitPerChunkMs))
        return 0;
    return ExtractBetween("<ANSWER>", "</ANSWER>", answerText, true) == "OK" ? 1 : 0;
}

int CRemoteLink::GetConfiguration(std::string& out)
{
    if (!Request(peer::ConfigurationRequest(peer::ComputerName()), peer::kConfigurationAnswer, kAnswerWaitMs))
        return 0;
    // A refusal carries "KO" and no configuration.
    if (ExtractBetween("<ANSWER>", "</ANSWER>", answerText, true) == "KO")
        return 0;
    out = answerText;
    return 1;
}

int CRemoteLink::SendChat(int isCommand, const std::string& text)
{
    const std::string request = peer::ChatRequest(isCommand != 0, text);
    if (request.empty())
        return 0;
    // A link without an owner (a relay, a tool) speaks only as a client.
    const bool asClient = owner ? owner->ConnectionMode() == 4 : true;
    const ConnectionPtr c = asClient ? ClientForSend() : impl->Accepted();
    std::string why;
    if (!impl->Ready(c, why))
        return 0;
    return c->Send(request) ? 1 : 0;
}

int CRemoteLink::SendFile(const std::string& path)
{
    const ConnectionPtr c = ClientForSend();
    if (!c)
        return 0;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes || bytes->empty())
        return 0;
    const std::string header = peer::FileHeader(static_cast<long>(bytes->size()));
    if (header.empty())
        return 0;
    std::string why;
    if (!impl->Ready(c, why))
        return 0;
    const long size = static_cast<long>(bytes->size());
    if (owner)
        owner->OnSendFileStart(size);
    if (!c->Send(header))
        return 0;
    platform::SleepMs(kFileHeaderPauseMs);
    long count = static_cast<long>(header.size());
    for (std::size_t at = 0; at < bytes->size(); at += kFileChunkBytes) {
        const std::string chunk = bytes->substr(at, kFileChunkBytes);
        if (!c->Send(chunk))
            return 0;
        count += static_cast<long>(chunk.size());
        if (owner)
            owner->OnSendFileProgress(count);
        platform::SleepMs(kFileChunkPauseMs);
    }
    platform::SleepMs(kFileEndPauseMs);
    return c->Send(peer::kFileEndTag) ? 1 : 0;
}

int CRemoteLink::StartListening()
{
    StopListening();
    std::string why;
    const int fd = peer::ListenOn(listenAddress, listenPort, 1, why);
    if (fd < 0) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 0;
    }
    impl->EnsureWorker();
    {
        std::lock_guard lock(impl->mutex);
        impl->listener = std::make_shared<PeerConnection>(fd, std::string());
        impl->boundPort = peer::LocalPort(fd);
        impl->listening = ++impl->listenings;
    }
    impl->Wake();
    return 1;
}

int CRemoteLink::StopListening()
{
    {
        std::lock_guard lock(impl->mutex);
        // Nothing of the listening that ends is handed on any more: every request of a caller,
        // those of peers that have left included, and the notices of its callers. The request
        // with the owner is withdrawn.
        for (ConnectionPtr* c : {&impl->accepted, &impl->listener})
            if (*c) {
                (*c)->Shut(true);
                impl->Retire(*c);
                c->reset();
            }
        if (impl->handingFrom && impl->handingFrom->peer)
            impl->handingFrom->Shut(true);
        impl->queue.ForgetListening();
        impl->listening = 0;
        impl->boundPort = -1;
    }
    impl->Wake();
    return 1;
}

int CRemoteLink::GetListenPort() const
{
    std::lock_guard lock(impl->mutex);
    return impl->boundPort;
}

bool CRemoteLink::IsListening() const
{
    std::lock_guard lock(impl->mutex);
    return impl->listener != nullptr;
}

bool CRemoteLink::HasPeer() const
{
    std::lock_guard lock(impl->mutex);
    return impl->accepted && !impl->accepted->closed;
}

void CRemoteLink::GetLocalAddressText(std::string& text) const
{
    text = "IP Adress: " + OwnAddress();
}
