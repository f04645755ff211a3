#pragma once

#include <functional>
#include <string>

namespace sim {

// What the calling peer does once connected, in this order.
struct CallPlan {
    // Chat requests of type COMMAND sent in one go, each with command.
    int floodCommands = 0;
    std::string command = "RX1";
    // A programming request with this text ("~" between commands), when not empty.
    std::string programming;
    // Close as soon as everything is sent, without waiting for an answer.
    bool closeAfterSend = false;
};

// Calls a listening installation at address ("host" or "host:port", 4250 by default) as a
// plain peer and carries out the plan; says each event through say ("connected" first).
// Afterwards it stays connected, saying what arrives, until the other side closes or stop()
// holds. 0 when the connection was made, 1 when not.
int Call(const std::string& address, const CallPlan& plan, const std::function<void(const std::string&)>& say,
         const std::function<bool()>& stop);

} // namespace sim
