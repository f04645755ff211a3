#pragma once

#include "remote/peer/PeerMessageReader.h"
#include "remote/peer/RemoteSocket.h"
#include "ui/CancelSignal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// A socket of the peer link: the listener, a caller of the listening side or the client
// connection. The descriptor goes as soon as the connection has ended (Release, by the link's
// worker, which alone polls it, so it never meets a number reused meanwhile); what still waits
// for the owner keeps the object, not the descriptor.
struct PeerConnection {
    PeerConnection(int descriptor, std::string peerAddress);
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    // Ends the connection for both sides; whoever waits on it is told. byLink: this side ends
    // it (the peer broke a rule, listening stops, the link goes), which voids even what the peer
    // asked without wanting an answer, also after the peer had closed.
    void Shut(bool byLink);
    // Closes the descriptor of an ended connection and drops what was half read. Worker only.
    void Release();
    // Every byte of text, unless the connection has ended.
    bool Send(const std::string& text);

    // -1 once released; changed only under sending.
    std::atomic<int> fd;
    const std::string address;
    std::atomic<bool> closed{false};
    // A client connection is watched by the worker only once it is made.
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

    // Under the link's mutex. A caller the listening side took as its peer, and the listening
    // (counted from 1) it belongs to.
    bool peer = false;
    std::uint64_t listening = 0;
    // Its requests that wait for the owner; once it has left, they count among those of the
    // peers that have left.
    int waiting = 0;
    bool departed = false;
};

using PeerConnectionPtr = std::shared_ptr<PeerConnection>;

// A connection as the owner sees it: where a request came from and where its answer goes.
class PeerConnectionSocket final : public IRemoteSocket {
public:
    explicit PeerConnectionSocket(PeerConnectionPtr c) : connection(std::move(c)) {}
    int Send(const std::string& text) override;
    std::string PeerAddress() const override;
    bool IsConnected() const override;
    std::shared_ptr<ui::CancelSignal> Gone() const override;
    bool IsCut() const override;
    std::shared_ptr<ui::CancelSignal> Cut() const override;

private:
    PeerConnectionPtr connection;
};
