#pragma once

#include <string>

// The peer-link requests a wizard page makes of the remote installation. By default they go
// through the document's peer link; a test gives its own.
class IPeerRequests {
public:
    virtual ~IPeerRequests() = default;
    virtual int Connect(const std::string& host, int port, int reconnect) = 0;
    // On 1 answer holds the peer's configuration answer.
    virtual int GetConfiguration(std::string& answer) = 0;
    virtual int SendProgrammingString(const std::string& text) = 0;
};

// The document's peer link; every request fails while there is no document or link.
IPeerRequests& DocumentPeerRequests();
