#pragma once

#include "ui/CancelSignal.h"

#include <memory>
#include <string>

// One TCP connection of the peer link as the document sees it: where a request came from and
// where its answer goes.
class IRemoteSocket {
public:
    virtual ~IRemoteSocket() = default;

    // The whole text in one go; 1 when it was sent, 0 otherwise.
    virtual int Send(const std::string& text) = 0;
    // The peer's dotted address ("" when unknown).
    virtual std::string PeerAddress() const = 0;
    // Whether the peer is still connected: it has not closed, broken or lost its connection.
    virtual bool IsConnected() const = 0;
    // Fires when the connection ends; a question put to the local user about a request whose
    // answer goes back to the peer is withdrawn with it.
    virtual std::shared_ptr<ui::CancelSignal> Gone() const = 0;
    // Whether, and when, this installation cut the connection: the peer broke a rule of the
    // link or listening stopped. It withdraws the questions about requests that want no answer
    // too, which a peer that merely closed leaves standing.
    virtual bool IsCut() const = 0;
    virtual std::shared_ptr<ui::CancelSignal> Cut() const = 0;
};
