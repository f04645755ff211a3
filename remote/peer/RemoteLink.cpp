#include "remote/peer/RemoteLink.h"

#include "model/document/TVCConfigDoc.h"
#include "model/document/TextUtils.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/TempDir.h"
#include "remote/peer/PeerMessageReader.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/PeerSockets.h"
#include "remote/peer/RemoteSocket.h"
#include "remote/services/OwnAddress.h"
#include "ui/UiThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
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

// A socket of the link: the listener, the accepted peer or the client connection. The
// descriptor is closed when the last holder lets go, so a worker still polling it never
// meets a number that was reused meanwhile.
struct Connection {
    Connection(int descriptor, std::string peerAddress) : fd(descriptor), address(std::move(peerAddress)) {}
    ~Connection()
    {
        if (fd >= 0)
            close(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Shut()
    {
        if (!closed.exchange(true))
            shutdown(fd, SHUT_RDWR);
    }

    const int fd;
    const std::string address;
    std::atomic<bool> closed{false};
    std::atomic<bool> connected{true};
    std::mutex sending;
    // Worker-only state.
    CPeerMessageReader reader;
    std::int64_t messageSince = -1;
    std::int64_t lastByte = 0;
    std::string filePath;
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
        return peer::SendAll(connection->fd, text, kSendTimeoutMs) ? 1 : 0;
    }
    std::string PeerAddress() const override { return connection ? connection->address : std::string(); }

private:
    ConnectionPtr connection;
};

int ChunkCount(const std::string& programming)
{
    return static_cast<int>(std::count(programming.begin(), programming.end(), '~')) + 1;
}

} // namespace

struct CRemoteLink::Impl : std::enable_shared_from_this<CRemoteLink::Impl> {
    explicit Impl(CRemoteLink* owningLink) : link(owningLink) {}

    CRemoteLink* link;
    mutable std::mutex mutex;
    std::condition_variable changed;
    ConnectionPtr listener;
    ConnectionPtr accepted;
    ConnectionPtr client;
    int boundPort = -1;
    // The answer a client request waits for: its Command attribute, and the answer once in.
    std::string awaited;
    std::optional<std::string> answer;

    std::thread worker;
    int wake[2] = {-1, -1};
    std::atomic<bool> stop{false};

    // Where announced files go once their owner keeps them; private, removed with the link.
    std::string folder;
    int fileCount = 0;

    ~Impl()
    {
        for (int fd : wake)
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

    void Shutdown()
    {
        stop = true;
        Wake();
        if (worker.joinable())
            worker.join();
        std::lock_guard lock(mutex);
        for (ConnectionPtr* c : {&listener, &accepted, &client})
            if (*c)
                (*c)->Shut();
        listener.reset();
        accepted.reset();
        client.reset();
        link = nullptr;
    }

    // Runs call with the owner on the user-interface thread, unless the link is gone by then.
    void Post(std::function<void(CTVCConfigDoc&)> call)
    {
        std::weak_ptr<Impl> weak = weak_from_this();
        ui::PostToUi([weak, call = std::move(call)] {
            const auto self = weak.lock();
            if (self && self->link && self->link->GetOwner())
                call(*self->link->GetOwner());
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

    void Drop(const ConnectionPtr& c, const std::string& reason)
    {
        bool wasPeer = false;
        {
            std::lock_guard lock(mutex);
            if (c->closed)
                return;
            c->Shut();
            wasPeer = c == accepted;
            if (wasPeer)
                accepted.reset();
        }
        changed.notify_all();
        if (wasPeer)
            Post([reason](CTVCConfigDoc& doc) { doc.OnPeerDisconnected(reason); });
    }

    void Accept()
    {
        const int fd = accept4(listener->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto c = std::make_shared<Connection>(fd, peer::PeerAddress(fd));
        c->lastByte = platform::NowMs();
        bool busy;
        {
            std::lock_guard lock(mutex);
            busy = accepted && !accepted->closed;
            if (!busy)
                accepted = c;
        }
        // One peer at a time: a second caller is reported and let go at once.
        if (busy)
            c->Shut();
        Post([c, busy](CTVCConfigDoc& doc) {
            ConnectionSocket socket(c);
            doc.OnPeerConnection(socket, busy ? 0 : 1);
        });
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
                    Post([c, text = std::move(event.text)](CTVCConfigDoc& doc) {
                        ConnectionSocket socket(c);
                        doc.OnRemoteCommand(text, socket);
                    });
            } else {
                Drop(c, "The remote installation sent a file it was not asked for");
            }
            return;
        }
        switch (event.kind) {
        case Kind::Request:
            Post([c, text = std::move(event.text)](CTVCConfigDoc& doc) {
                ConnectionSocket socket(c);
                doc.OnRemoteCommand(text, socket);
            });
            break;
        case Kind::Answer:
            break;
        case Kind::FileStart:
            c->filePath = NextFilePath();
            Post([size = event.count, path = c->filePath](CTVCConfigDoc& doc) { doc.OnReceiveFileStart(size, path); });
            break;
        case Kind::FileProgress:
            Post([count = event.count](CTVCConfigDoc& doc) { doc.OnReceiveFileProgress(count); });
            break;
        case Kind::FileEnd:
            Post([c, path = c->filePath, data = std::move(event.text)](CTVCConfigDoc& doc) {
                ConnectionSocket socket(c);
                doc.OnReceiveFileEnd(path, data, socket);
            });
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
            Drop(c, midway ? "The remote installation closed the connection in the middle of a message" : "");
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
            Drop(c, "The remote installation sent " + c->reader.Error() + "; its connection was closed");
            return;
        }
        if (!c->reader.InMessage())
            c->messageSince = -1;
        else if (c->messageSince < 0)
            c->messageSince = now;
    }

    void CheckTimes(const ConnectionPtr& c)
    {
        if (!c || c->closed || c->messageSince < 0)
            return;
        const std::int64_t now = platform::NowMs();
        if (c->reader.InFile() ? now - c->lastByte > kMessageTimeMs : now - c->messageSince > kMessageTimeMs)
            Drop(c, "The remote installation stalled in the middle of a message; its connection was closed");
    }

    void Run()
    {
        while (!stop) {
            ConnectionPtr l, a, k;
            {
                std::lock_guard lock(mutex);
                l = listener;
                a = accepted;
                k = client && !client->closed ? client : nullptr;
            }
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}};
            for (const ConnectionPtr& c : {l, a, k})
                fds.push_back({c ? c->fd : -1, POLLIN, 0});
            const int ready = poll(fds.data(), fds.size(), kWorkerSliceMs);
            if (stop)
                break;
            if (ready > 0) {
                if (fds[0].revents) {
                    char drain[64];
                    while (read(wake[0], drain, sizeof drain) > 0) {
                    }
                }
                if (l && fds[1].revents && !l->closed)
                    Accept();
                if (a && fds[2].revents && !a->closed)
                    ReadFrom(a, false);
                if (k && fds[3].revents && !k->closed)
                    ReadFrom(k, true);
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
            if (client)
                client->Shut();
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

// Finishes a started connection before its first use; false (the reason in why) when it
// could not be made.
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
        c->Shut();
        return false;
    }
    c->connected = true;
    return true;
}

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
    if (!Ready(c, answerText))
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
    const bool asClient = owner ? owner->connectionMode == 4 : true;
    const ConnectionPtr c = asClient ? impl->Client() : impl->Accepted();
    std::string why;
    if (!Ready(c, why))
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
    if (!Ready(c, why))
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
        for (ConnectionPtr* c : {&impl->accepted, &impl->listener})
            if (*c) {
                (*c)->Shut();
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
