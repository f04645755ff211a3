#pragma once

#include <string>

// What the document asks of the main window: the connection display after a new connection,
// the configuration read the wizard asked for, and the remote events (log, mail offer, file
// arrival, chat, reader commands). The main frame implements it; without a frame (tests, the
// headless peer host) the document's pointer is null and these calls are skipped.
class IDocumentFrame {
public:
    virtual ~IDocumentFrame() = default;

    // Status text, pane bars and title after a new connection.
    virtual void UpdateConnectionState() = 0;
    // Reads the plugged reader's configuration into the current model (the frame's read flow).
    virtual void ReadConfiguration() = 0;

    // A line of the remote log; dropped while the log is hidden.
    virtual void AddRemoteLogLine(const std::string& text) = 0;
    // Offers to mail the local address text to someone.
    virtual void OfferIpAddressMail(const std::string& text) = 0;

    // A file from the peer: it starts to arrive (total size, the path it will be written to),
    // it progresses (bytes received), and it was accepted and written to that path.
    virtual void BeginRemoteDownload(long size, const std::string& path) = 0;
    virtual void StepRemoteDownload(long received) = 0;
    virtual void EndRemoteDownload() = 0;

    // A chat text from the peer.
    virtual void ShowChatMessage(const std::string& text) = 0;
    // A reader command from the peer, already accepted by the local user: sent to the reader
    // when the port is open.
    virtual void RunRemoteCommand(const std::string& command) = 0;
    // Listening has stopped (the local user chose so at a peer's prompt): the frame shows it as
    // after its own Stop Listening.
    virtual void ListeningStopped() = 0;
};
