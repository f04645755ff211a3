#include "remote/peer/PeerConnection.h"

#include "remote/peer/PeerSockets.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long a send may wait for the peer to take the bytes.
constexpr int kSendTimeoutMs = 30000;

} // namespace

PeerConnection::PeerConnection(int descriptor, std::string peerAddress)
    : fd(descriptor), address(std::move(peerAddress))
{
}

PeerConnection::~PeerConnection()
{
    if (fd >= 0)
        close(fd);
}

void PeerConnection::Shut(bool byLink)
{
    if (byLink)
        cut->Fire();
    // No lock: a send blocked on this connection is what the shutdown ends. The descriptor is
    // released only after Shut has returned.
    if (!closed.exchange(true)) {
        shutdown(fd, SHUT_RDWR);
        gone->Fire();
    }
}

void PeerConnection::Release()
{
    reader = CPeerMessageReader();
    std::lock_guard lock(sending);
    if (fd >= 0)
        close(fd);
    fd = -1;
}

bool PeerConnection::Send(const std::string& text)
{
    if (closed)
        return false;
    std::lock_guard lock(sending);
    return fd >= 0 && peer::SendAll(fd, text, kSendTimeoutMs);
}

int PeerConnectionSocket::Send(const std::string& text)
{
    return connection && connection->Send(text) ? 1 : 0;
}

std::string PeerConnectionSocket::PeerAddress() const
{
    return connection ? connection->address : std::string();
}

bool PeerConnectionSocket::IsConnected() const
{
    return connection && !connection->closed;
}

std::shared_ptr<ui::CancelSignal> PeerConnectionSocket::Gone() const
{
    return connection ? connection->gone : std::make_shared<ui::CancelSignal>();
}

bool PeerConnectionSocket::IsCut() const
{
    return connection && connection->cut->Fired();
}

std::shared_ptr<ui::CancelSignal> PeerConnectionSocket::Cut() const
{
    return connection ? connection->cut : std::make_shared<ui::CancelSignal>();
}
