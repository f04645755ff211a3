#include "remote/peer/RemoteLink.h"

#include "model/xml/TextUtils.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/TempDir.h"
#include "remote/peer/PeerMessageReader.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/PeerSockets.h"
#include "remote/peer/RemoteLinkOwner.h"
#include "remote/peer/RemoteSocket.h"
#include "remote/services/OwnAddress.h"
#include "ui/UiThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

namespace {

constexpr int kSendTimeoutMs = 30000;
constexpr int kConnectTimeoutMs = 15000;
// Real time the worker blocks before it looks at the clock again.
constexpr int kWorkerSliceMs = 100;
// Real time the waiting request blocks before it charges the wait to the clock.
constexpr int kAnswerSliceMs = 50;
// Notices of discarded callers that may wait for the owner at once; a caller beyond them is
// still let go, only not told of.
constexpr int kMaxWaitingDiscards = 16;
// Reads of the accepted peer's pending bytes, at most, that look whether it has ended before a
// new caller is judged.
constexpr int kEndCheckReads = 8;
// How long accepting pauses when the process is out of descriptors and has no reserve one.
constexpr int kAcceptPauseMs = 1000;

// A socket of the link: the listener, the accepted peer or the client connection. The
// descriptor goes as soon as the connection has ended (Release, by the worker, which alone
// polls it, so it never meets a number reused meanwhile); what still waits for the owner keeps
// the object, not the descriptor.
struct Connection {
    Connection(int descriptor, std::string peerAddress) : fd(descriptor), address(std::move(peerAddress)) {}
    ~Connection()
    {
        if (fd >= 0)
            close(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Ends the connection for both sides; whoever waits on it is told. byLink: this side ends
    // it (the peer broke a rule, listening stops, the link goes), which voids even what the peer
    // asked without wanting an answer, also after the peer had closed.
    void Shut(bool byLink)
    {
        if (byLink)
            cut->Fire();
        // No lock: a send blocked on this connection is what the shutdown ends. The descriptor
        // is released only after Shut has returned.
        if (!closed.exchange(true)) {
            shutdown(fd, SHUT_RDWR);
            gone->Fire();
        }
    }

    // Closes the descriptor of an ended connection and drops what was half read. Worker only.
    void Release()
    {
        reader = CPeerMessageReader();
        std::lock_guard lock(sending);
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

    // -1 once released; changed only under sending.
    std::atomic<int> fd;
    const std::string address;
    std::atomic<bool> closed{false};
    std::atomic<bool> connected{true};
    std::mutex sending;
    const std::shared_ptr<ui::CancelSignal> gone = std::make_shared<ui::CancelSignal>();
    const std::shared_ptr<ui::CancelSignal> cut = std::make_shared<ui::CancelSignal>();
    // Worker-only state.
    CPeerMessageReader reader;
    std::int64_t messageSince = -1;
    std::int64_t lastByte = 0;
    // Listening side: when the caller was accepted, until its first request (or file) came.
    std::int64_t silentSince = -1;
    std::string filePath;
    // Under the link's mutex: this connection's requests that wait for the owner.
    int waiting = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

class ConnectionSocket final : public IRemoteSocket {
public:
    explicit ConnectionSocket(ConnectionPtr c) : connection(std::move(c)) {}
    int Send(const std::string& text) override
    {
        if (!connection || connection->closed)
            return 0;
        std::lock_guard lock(connection->sending);
        return connection->fd >= 0 && peer::SendAll(connection->fd, text, kSendTimeoutMs) ? 1 : 0;
    }
    std::string PeerAddress() const override { return connection ? connection->address : std::string(); }
    bool IsConnected() const override { return connection && !connection->closed; }
    std::shared_ptr<ui::CancelSignal> Gone() const override
    {
        return connection ? connection->gone : std::make_shared<ui::CancelSignal>();
    }
    bool IsCut() const override { return connection && connection->cut->Fired(); }
    std::shared_ptr<ui::CancelSignal> Cut() const override
    {
        return connection ? connection->cut : std::make_shared<ui::CancelSignal>();
    }

private:
    ConnectionPtr connection;
};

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

// One thing the link hands its owner on the user-interface thread.
struct Delivery {
    enum class Kind {
        Notice,   // connection events: accepted, discarded, gone
        Request,  // a request, or a file's start or end: counts against its connection's bound
        Progress, // a file's progress: a later one replaces one still waiting
    };
    Kind kind = Kind::Notice;
    ConnectionPtr from;
    // A request that wants no answer: kept when its peer closes the connection, dropped only
    // when this side cuts it. Any other request or file event goes with its connection; a
    // notice is always handed on.
    bool oneWay = false;
    bool discard = false;
    std::function<void(IRemoteLinkOwner&)> call;
};

} // namespace

// Everything the link receives goes to the owner one delivery at a time: the next is handed on
// only after the owner has returned from the one before, and never inside a modal loop (a
// question to the user, a dialog). A question therefore never opens inside another, whatever a
// peer sends; what keeps coming waits here, a bounded number per connection.
//
// The listening side serves one peer at a time, and a peer that has left keeps its place while
// requests of its own still wait or are with the owner: callers meanwhile are discarded, so
// callers that come and go cost the user the requests of one of them at most.
struct CRemoteLink::Impl : std::enable_shared_from_this<CRemoteLink::Impl> {
    explicit Impl(CRemoteLink* owningLink) : link(owningLink) {}

    CRemoteLink* link;
    mutable std::mutex mutex;
    std::condition_variable changed;
    ConnectionPtr listener;
    ConnectionPtr accepted;
    // The accepted peer once it has left, while requests of its own wait or are in hand.
    ConnectionPtr departed;
    ConnectionPtr client;
    int boundPort = -1;
    // The answer a client request waits for: its Command attribute, and the answer once in.
    std::string awaited;
    std::optional<std::string> answer;

    // Deliveries for the owner, and whether one is with it (or on its way), from which connection.
    std::deque<Delivery> waiting;
    bool handing = false;
    ConnectionPtr handingFrom;
    int waitingDiscards = 0;
    // Connections that have ended: the worker closes their descriptors.
    std::vector<ConnectionPtr> ended;

    std::thread worker;
    int wake[2] = {-1, -1};
    std::atomic<bool> stop{false};

    // Worker only. Kept so that a caller can still be taken and let go when the process has no
    // descriptor left; without it, accepting pauses until acceptPausedUntil on the clock.
    int reserve = -1;
    std::int64_t acceptPausedUntil = -1;
    bool outOfDescriptors = false;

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
        for (ConnectionPtr* c : {&listener, &accepted, &departed, &client})
            if (*c) {
                (*c)->Shut(true);
                (*c)->Release();
                c->reset();
            }
        for (const ConnectionPtr& c : ended)
            c->Release();
        ended.clear();
        waiting.clear();
        link = nullptr;
    }

    // Hands an ended connection to the worker, which closes its descriptor. Under the mutex.
    void Retire(const ConnectionPtr& c)
    {
        ended.push_back(c);
        Wake();
    }

    // Whether the peer that left still holds the listening side's place. Under the mutex.
    bool DepartedHoldsPlace()
    {
        if (departed && departed->waiting == 0 && handingFrom != departed)
            departed.reset();
        return departed != nullptr;
    }

    // Queues a delivery; a connection whose requests pass a bound is closed instead.
    void Deliver(Delivery delivery)
    {
        ConnectionPtr overflowed;
        std::string why;
        {
            std::lock_guard lock(mutex);
            switch (delivery.kind) {
            case Delivery::Kind::Progress:
                if (!waiting.empty() && waiting.back().kind == Delivery::Kind::Progress &&
                    waiting.back().from == delivery.from) {
                    waiting.back().call = std::move(delivery.call);
                    return;
                }
                break;
            case Delivery::Kind::Request:
                if (delivery.from->waiting >= kMaxWaitingRequests) {
                    why = " sent more than " + std::to_string(kMaxWaitingRequests) + " requests while one was in hand";
                    overflowed = delivery.from;
                } else {
                    ++delivery.from->waiting;
                }
                break;
            case Delivery::Kind::Notice:
                if (delivery.discard && waitingDiscards++ >= kMaxWaitingDiscards) {
                    --waitingDiscards;
                    return;
                }
                break;
            }
            if (!overflowed)
                waiting.push_back(std::move(delivery));
        }
        if (overflowed)
            Cut(overflowed, "The remote installation " + overflowed->address + why + "; its connection was closed");
        Pump();
    }

    // Hands the next delivery on when the owner has none.
    void Pump()
    {
        Delivery next;
        {
            std::lock_guard lock(mutex);
            if (handing || waiting.empty() || !link)
                return;
            next = std::move(waiting.front());
            waiting.pop_front();
            if (next.kind == Delivery::Kind::Request) {
                --next.from->waiting;
                handingFrom = next.from;
            }
            if (next.discard)
                --waitingDiscards;
            handing = true;
        }
        std::weak_ptr<Impl> weak = weak_from_this();
        ui::PostOutsideModal([weak, call = std::move(next.call)] {
            const auto self = weak.lock();
            if (!self)
                return;
            if (self->link && self->link->GetOwner())
                call(*self->link->GetOwner());
            {
                std::lock_guard lock(self->mutex);
                self->handing = false;
                self->handingFrom.reset();
                self->DepartedHoldsPlace();
            }
            self->Pump();
        });
    }

    // Forgets what a connection that has ended still had waiting: all of it when this side cut
    // it, else all but its one-way requests. Notices stay. Under the mutex.
    void ForgetWaiting(const ConnectionPtr& c, bool cut)
    {
        std::erase_if(waiting, [&c, cut](const Delivery& d) {
            if (d.from != c || d.kind == Delivery::Kind::Notice || (d.oneWay && !cut))
                return false;
            if (d.kind == Delivery::Kind::Request)
                --c->waiting;
            return true;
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
        bool wasPeer = false;
        bool wasClient = false;
        {
            std::lock_guard lock(mutex);
            if (c->closed)
                return;
            c->Shut(byLink);
            ForgetWaiting(c, byLink);
            wasPeer = c == accepted;
            wasClient = c == client;
            if (wasPeer) {
                accepted.reset();
                // Its requests that stand without it keep its place until they are handled.
                if (c->waiting > 0 || handingFrom == c)
                    departed = c;
            }
            Retire(c);
        }
        changed.notify_all();
        if (wasPeer)
            Deliver({Delivery::Kind::Notice, c, false, false,
                     [reason](IRemoteLinkOwner& doc) { doc.OnPeerDisconnected(reason); }});
        else if (wasClient && !reason.empty())
            Deliver({Delivery::Kind::Notice, c, false, false,
                     [reason](IRemoteLinkOwner& doc) { doc.OnRemoteConnectionLost(reason); }});
    }

    // Whether the accepted peer is still there: what it sent before a new caller came is read
    // first, so a peer that closed just before (a relay making one connection per request)
    // does not hold the place of the caller that follows it.
    bool PeerStays(const ConnectionPtr& c)
    {
        for (int i = 0; i < kEndCheckReads && !c->closed; ++i) {
            pollfd p{c->fd, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0)
                break;
            ReadFrom(c, false);
        }
        return !c->closed;
    }

    // Tells the owner something about the link itself, for its log.
    void Notify(const std::string& text)
    {
        Deliver({Delivery::Kind::Notice, nullptr, false, false, [text](IRemoteLinkOwner& doc) { doc.OnLinkNotice(text); }});
    }

    // The process has no descriptor left for a caller: with the reserve one the caller is taken
    // and let go at once, so the listener does not stay ready and spin; without it, accepting
    // pauses a while. Said once until a caller is accepted again.
    void OutOfDescriptors(const ConnectionPtr& from)
    {
        std::string address;
        bool letGo = false;
        if (reserve >= 0) {
            close(reserve);
            reserve = -1;
            const int fd = accept4(from->fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                address = peer::PeerAddress(fd);
                close(fd);
                letGo = true;
            }
            reserve = open("/dev/null", O_RDONLY | O_CLOEXEC);
        }
        if (reserve < 0)
            acceptPausedUntil = platform::NowMs() + kAcceptPauseMs;
        if (outOfDescriptors)
            return;
        outOfDescriptors = true;
        Notify(letGo ? "No file descriptor is left for incoming connections: the connection request from " + address +
                           " was closed at once, and so are the next ones until a descriptor is free"
                     : "No file descriptor is left for incoming connections: accepting pauses for " +
                           std::to_string(kAcceptPauseMs / 1000) + " s at a time until a descriptor is free");
    }

    // Takes a caller from the worker's own hold on the listener: listening may stop (or start
    // anew) on another thread meanwhile, and the listener's descriptor stays open until the
    // worker releases it.
    void Accept(const ConnectionPtr& from)
    {
        const int fd = accept4(from->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE)
                OutOfDescriptors(from);
            return;
        }
        outOfDescriptors = false;
        auto c = std::make_shared<Connection>(fd, peer::PeerAddress(fd));
        const ConnectionPtr current = Accepted();
        bool busy = current && !current->closed && PeerStays(current);
        bool stopped = false;
        {
            std::lock_guard lock(mutex);
            // Listening stopped while the caller was taken (or the peer's end was looked for):
            // the caller is no one's to serve.
            stopped = listener != from || from->closed;
            busy = !stopped && (busy || (accepted && !accepted->closed) || DepartedHoldsPlace());
            if (!busy && !stopped) {
                accepted = c;
                c->lastByte = platform::NowMs();
                c->silentSince = c->lastByte;
            }
        }
        // One peer at a time: a second caller is reported and let go at once, its descriptor
        // with it; one taken as listening stopped is let go unreported.
        if (busy || stopped) {
            c->Shut(true);
            c->Release();
        }
        if (stopped)
            return;
        Deliver({Delivery::Kind::Notice, c, false, busy, [c, busy](IRemoteLinkOwner& doc) {
                     ConnectionSocket socket(c);
                     doc.OnPeerConnection(socket, busy ? 0 : 1);
                 }});
    }

    void DeliverRequest(const ConnectionPtr& c, std::string text)
    {
        const bool oneWay = IsOneWay(text);
        Deliver({Delivery::Kind::Request, c, oneWay, false, [c, text = std::move(text)](IRemoteLinkOwner& doc) {
                     ConnectionSocket socket(c);
                     doc.OnRemoteCommand(text, socket);
                 }});
    }

    void Dispatch(const ConnectionPtr& c, bool isClient, CPeerMessageReader::Event& event)
    {
        using Kind = CPeerMessageReader::Event::Kind;
        if (isClient) {
            // The client connection takes the awaited answer and chat, nothing else.
            if (event.kind == Kind::Answer) {
                std::lock_guard lock(mutex);
                if (!awaited.empty() && !answer && peer::AnswerCommand(event.text) == awaited)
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
            Deliver({Delivery::Kind::Request, c, false, false,
                     [size = event.count, path = c->filePath](IRemoteLinkOwner& doc) {
                         doc.OnReceiveFileStart(size, path);
                     }});
            break;
        case Kind::FileProgress:
            Deliver({Delivery::Kind::Progress, c, false, false,
                     [count = event.count](IRemoteLinkOwner& doc) { doc.OnReceiveFileProgress(count); }});
            break;
        case Kind::FileEnd:
            Deliver({Delivery::Kind::Request, c, false, false,
                     [c, path = c->filePath, data = std::move(event.text)](IRemoteLinkOwner& doc) {
                         ConnectionSocket socket(c);
                         doc.OnReceiveFileEnd(path, data, socket);
                     }});
            break;
        }
    }

    void ReadFrom(const ConnectionPtr& c, bool isClient)
    {
        char buffer[8192];
        const ssize_t n = recv(c->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (n <= 0) {
            const bool midway = c->reader.InMessage();
            PeerEnded(c, midway ? "The remote installation closed the connection in the middle of a message" : "");
            return;
        }
        const std::int64_t now = platform::NowMs();
        c->lastByte = now;
        std::vector<CPeerMessageReader::Event> events;
        const bool ok = c->reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
        for (auto& event : events) {
            if (c->closed)
                return;
            Dispatch(c, isClient, event);
        }
        if (!ok) {
            Cut(c, "The remote installation sent " + c->reader.Error() + "; its connection was closed");
            return;
        }
        if (!c->reader.InMessage())
            c->messageSince = -1;
        else if (c->messageSince < 0)
            c->messageSince = now;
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
            if (l && reserve < 0)
                reserve = open("/dev/null", O_RDONLY | O_CLOEXEC);
            // The pause lasts while there is no reserve descriptor to let a caller go with.
            if (l && acceptPausedUntil >= 0) {
                if (reserve < 0 && platform::NowMs() < acceptPausedUntil)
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
                ForgetWaiting(client, true);
                Retire(client);
            }
            client = std::move(c);
        }
        Wake();
    }

    void Await(const std::string& command)
    {
        std::lock_guard lock(mutex);
        awaited = command;
        answer.reset();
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
                return 1;
            }
            if (c->closed) {
                out = "ERROR_CONNECTION_CLOSED";
                awaited.clear();
                return 0;
            }
            if (platform::NowMs() - start >= waitMs) {
                out = "ERROR_TIME_OUT_WAITING_ANSWER";
                awaited.clear();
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

namespace {

bool SendOn(const ConnectionPtr& c, const std::string& text)
{
    if (!c || c->closed)
        return false;
    std::lock_guard lock(c->sending);
    return peer::SendAll(c->fd, text, kSendTimeoutMs);
}

} // namespace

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
    std::string why;
    const int fd = peer::StartConnect(host, port, why);
    if (fd < 0) {
        answerText = "ERROR_CONNECTING";
        return 0;
    }
    auto c = std::make_shared<Connection>(fd, host);
    c->connected = false;
    impl->SetClient(std::move(c));
    return 1;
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
    const ConnectionPtr c = impl->Client();
    if (!impl->Ready(c, answerText))
        return 0;
    impl->Await(awaited);
    platform::SleepMs(kSendPauseMs);
    if (!SendOn(c, request)) {
        impl->Await("");
        answerText = "ERROR_SENDING_REQUEST";
        return 0;
    }
    return impl->WaitAnswer(c, waitMs, answerText);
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
    const ConnectionPtr c = asClient ? impl->Client() : impl->Accepted();
    std::string why;
    if (!impl->Ready(c, why))
        return 0;
    return SendOn(c, request) ? 1 : 0;
}

int CRemoteLink::SendFile(const std::string& path)
{
    const ConnectionPtr c = impl->Client();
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
    if (!SendOn(c, header))
        return 0;
    platform::SleepMs(kFileHeaderPauseMs);
    long count = static_cast<long>(header.size());
    for (std::size_t at = 0; at < bytes->size(); at += kFileChunkBytes) {
        const std::string chunk = bytes->substr(at, kFileChunkBytes);
        if (!SendOn(c, chunk))
            return 0;
        count += static_cast<long>(chunk.size());
        if (owner)
            owner->OnSendFileProgress(count);
        platform::SleepMs(kFileChunkPauseMs);
    }
    platform::SleepMs(kFileEndPauseMs);
    return SendOn(c, peer::kFileEndTag) ? 1 : 0;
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
        impl->listener = std::make_shared<Connection>(fd, std::string());
        impl->boundPort = peer::LocalPort(fd);
    }
    impl->Wake();
    return 1;
}

int CRemoteLink::StopListening()
{
    {
        std::lock_guard lock(impl->mutex);
        // Every request of a caller waits no more, also those of a peer that has left: they
        // are cut, and the one with the owner is withdrawn.
        for (ConnectionPtr* c : {&impl->accepted, &impl->departed, &impl->listener})
            if (*c) {
                (*c)->Shut(true);
                impl->ForgetWaiting(*c, true);
                impl->Retire(*c);
                c->reset();
            }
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
