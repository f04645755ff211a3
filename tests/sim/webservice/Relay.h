#pragma once

#include "WebService.h"

#include <string>

namespace sim {

// The remote page "/BRP/brp.asp": each request is relayed to the named installation as a
// peer over TCP (one connection per request), and its answer sent back.
class Relay {
public:
    // timeoutMs: how long a request waits for the installation's answer.
    explicit Relay(int timeoutMs) : timeoutMs_(timeoutMs) {}

    static bool Handles(const std::string& target) { return target.rfind("/BRP/brp.asp", 0) == 0; }
    HttpReply Get(const std::string& target) const;

private:
    int timeoutMs_;
};

// Sends all of bytes on a socket (a peer gone away is no signal); false when it could not.
bool SendAll(int fd, const std::string& bytes);

} // namespace sim
