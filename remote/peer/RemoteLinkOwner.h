#pragma once

#include <string>

class IRemoteSocket;

// What the peer link hands its owner (the document): the requests and connection events of
// the peers, on the user-interface thread one at a time, and the progress of a file it sends.
class IRemoteLinkOwner {
public:
    virtual ~IRemoteLinkOwner() = default;

    // The owner's connection mode; in mode 4 it is the connecting side, whose chat goes on
    // the client connection.
    virtual int ConnectionMode() const = 0;

    // A request of the peer on socket, which takes the answer.
    virtual void OnRemoteCommand(const std::string& request, IRemoteSocket& socket) = 0;
    // A caller reached the listening side: accepted, or turned away (one peer at a time).
    virtual void OnPeerConnection(IRemoteSocket& socket, int accepted) = 0;
    // The peer went; reason, when not empty, says why the link let it go.
    virtual void OnPeerDisconnected(const std::string& reason) = 0;
    // The link closed the connection this installation made, for the reason given.
    virtual void OnRemoteConnectionLost(const std::string& reason) = 0;
    // Something about the link itself the user should know (the process ran out of descriptors).
    virtual void OnLinkNotice(const std::string& text) = 0;

    // A file this installation sends: its size, then the bytes sent so far.
    virtual void OnSendFileStart(long size) = 0;
    virtual void OnSendFileProgress(long sent) = 0;
    // A file from the peer: announced with its size and the path it is to be kept at, its
    // progress, and its bytes once whole.
    virtual void OnReceiveFileStart(long size, const std::string& path) = 0;
    virtual void OnReceiveFileProgress(long received) = 0;
    virtual void OnReceiveFileEnd(const std::string& path, const std::string& data, IRemoteSocket& from) = 0;
};
