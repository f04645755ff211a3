#pragma once

#include <memory>
#include <string>

class IRemoteLinkOwner;
struct PeerConnection;

// The TCP link between two installations (port 4250): one side listens and answers, the other
// connects and sends requests, chat and firmware files. The sockets are read by a worker of the
// link, which cuts the stream into whole messages. Everything received goes to the owner, the
// document, on the user-interface thread, one thing at a time: the next only after the owner
// has returned from the one before, and never inside a modal loop (ui::PostOutsideModal). So
// the owner's questions to the local user never open one inside another, on either side of
// the link. What a connection sends meanwhile waits, kMaxWaitingRequests requests at most; a
// connection that sends more is closed. A connection that ends is closed at once and withdraws
// the question put on its behalf (IRemoteSocket::Gone); what it still had waiting is
// forgotten, but for the requests that want no answer (chat text and reader commands): once
// whole they are handled as if their peer were still there (only their bytes are kept), unless
// this side cut the connection for breaking a rule or stopped listening (IRemoteSocket::Cut).
//
// The listening side serves one peer at a time: a caller while the peer is connected is
// reported and dropped. A caller once the peer has left is the new peer, also while requests
// of the one that left still wait; its own wait behind them. Those of peers that have left wait
// kMaxWaitingRequests in all; past that they are dropped, and the owner is told. A caller that
// asks nothing within kFirstRequestMs of being accepted is let go. Out of file descriptors, a
// caller is let go at once and the owner is told (IRemoteLinkOwner::OnLinkNotice); callers
// turned away, and peers that came and went while the owner was busy, are told of one line
// each, past a few in a line that counts them. A file from the
// peer is kept in memory until it is whole; the owner decides whether it is written (to the
// path it was announced with, in a private folder of the link). A connection that breaks the
// framing, passes a message's bound or stalls inside a message is closed; the others go on.
//
// A client request reports its own answer or a failure: when the wait for the answer ends
// without one, the connection is closed (the peer's question about the request goes with it),
// an answer that comes later is never taken for another request's, and the next request
// connects anew.
class CRemoteLink {
public:
    static constexpr int kDefaultPort = 4250;
    // Pauses of the protocol, kept for peers that expect the file framing in separate blocks.
    static constexpr int kSendPauseMs = 500;
    static constexpr int kFileHeaderPauseMs = 2000;
    static constexpr int kFileChunkPauseMs = 100;
    static constexpr int kFileEndPauseMs = 5000;
    static constexpr int kFileChunkBytes = 1024;
    static constexpr int kReconnectPauseMs = 1000;
    // Waits for an answer: the base covers the listening user's consent and a configuration
    // read; every "~"-separated chunk of a programming text adds its time at the reader.
    static constexpr int kAnswerWaitMs = 60000;
    static constexpr int kAnswerWaitPerChunkMs = 2000;
    // A message begun and not ended after this long, or a file with no byte for this long,
    // loses its connection.
    static constexpr int kMessageTimeMs = 30000;
    // A caller of the listening side has this long to send its first whole request (or a
    // file's header); afterwards it may stay idle.
    static constexpr int kFirstRequestMs = 30000;
    // Requests (and file events) of one connection that may wait while the owner handles one;
    // as many of the requests of peers that have left may wait in all.
    static constexpr int kMaxWaitingRequests = 16;

    CRemoteLink();
    virtual ~CRemoteLink();

    CRemoteLink(const CRemoteLink&) = delete;
    CRemoteLink& operator=(const CRemoteLink&) = delete;

    // The document that receives requests, connection events and transfer progress.
    void SetOwner(IRemoteLinkOwner* document) { owner = document; }
    IRemoteLinkOwner* GetOwner() const { return owner; }

    const std::string& GetHost() const { return host; }
    int GetPort() const { return port; }

    // Client side. host may carry its own port ("192.168.1.5:4251"), which then wins over
    // port. 1 when the connection was started (it completes, or fails, before the next
    // request); 0 when the host is unknown or the connection was refused at once.
    int Connect(const std::string& host, int port, int reconnect);
    // 1 when the peer answered "OK"; 0 on "KO", no valid answer in time or a failed send
    // (GetAnswerText tells which).
    int SendProgrammingString(const std::string& value);
    // On 1 the peer's configuration answer is copied into answer; 0 when the peer refused
    // ("KO"), answered nothing valid in time or could not be reached.
    int GetConfiguration(std::string& answer);
    // One chat request on the client connection (owner in connection mode 4) or the accepted
    // one; no answer. 0 without that connection, for a text that cannot be framed, or when
    // the send failed.
    int SendChat(int isCommand, const std::string& text);
    int SendChatMessage(const std::string& text) { return SendChat(0, text); }
    int SendChatCommand(const std::string& text) { return SendChat(1, text); }
    // The file with the protocol's framing and pauses; 1 when every byte went out.
    int SendFile(const std::string& path);
    // The last client answer, or the error code that stands for it
    // ("ERROR_TIME_OUT_WAITING_ANSWER", "ERROR_SENDING_REQUEST", "ERROR_CONNECTION_CLOSED", ...).
    const std::string& GetAnswerText() const { return answerText; }

    // Listening side: where StartListening listens (port 0 takes a free one; "" is every
    // address of this computer).
    void SetListenPort(int value) { listenPort = value; }
    void SetListenAddress(const std::string& address) { listenAddress = address; }
    // The port listened on, once listening.
    int GetListenPort() const;
    int StartListening();
    // Closes the listener and the peer's connection; every request of a caller that still waits
    // is forgotten and the one with the owner withdrawn, those of peers that have left too, and
    // no notice of a caller of this listening is handed on afterwards.
    int StopListening();
    bool IsListening() const;
    // Whether a peer is connected to the listening side.
    bool HasPeer() const;

    // "IP Adress: %d.%d.%d.%d" of this computer.
    void GetLocalAddressText(std::string& text) const;

    struct Impl;

private:
    // A client connection started to host and port, and made the link's; null with answerText
    // set when it could not be started.
    std::shared_ptr<PeerConnection> MakeClient();
    // The client connection for what is sent next: made anew when the last one was closed for
    // want of an answer.
    std::shared_ptr<PeerConnection> ClientForSend();
    int Request(const std::string& request, const char* awaited, int waitMs);

    IRemoteLinkOwner* owner = nullptr;
    std::string host;
    int port = kDefaultPort;
    int listenPort = kDefaultPort;
    std::string listenAddress;
    std::string answerText;
    std::shared_ptr<Impl> impl;
};
