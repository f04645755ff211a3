/*
 * A plain TCP caller that connects to a listening installation, carries out a CallPlan and then
 * reports what arrives. Call connects with a time-out and sends the flood and the programming
 * request in that order. Unless the plan closes at once, it polls the socket in short slices so
 * that stop() is checked often. Received bytes are collected in a pending buffer, and SayArrived
 * reports each message once its closing tag has arrived.
 */
#include "Caller.h"

#include "remote/peer/PeerProtocol.h"
#include "remote/peer/PeerSockets.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {
namespace {

constexpr int kConnectMs = 15000;
constexpr int kSendMs = 30000;
constexpr int kSliceMs = 50;

// Says the messages that arrived whole; keeps the rest for the next block.
void SayArrived(std::string& pending, const std::function<void(const std::string&)>& say)
{
    for (;;) {
        // Cuts at whichever closing tag comes first; 10 and 18 are the lengths of the two tags.
        // With "…</REQUEST>…</COMMANDRESPONSE>" the request is said first and the loop goes on to
        // the answer; with neither tag present end stays npos and the bytes wait.
        const std::size_t request = pending.find("</REQUEST>");
        const std::size_t answer = pending.find("</COMMANDRESPONSE>");
        const std::size_t end = std::min(request == std::string::npos ? request : request + 10,
                                         answer == std::string::npos ? answer : answer + 18);
        if (end == std::string::npos)
            return;
        say("received: " + pending.substr(0, end));
        pending.erase(0, end);
    }
}

} // namespace

int Call(const std::string& address, const CallPlan& plan, const std::function<void(const std::string&)>& say,
         const std::function<bool()>& stop)
{
    std::string host = address;
    // Default port; SplitHostPort may replace host and port when the address names them.
    int port = 4250;
    peer::SplitHostPort(address, host, port);
    std::string why;
    const int fd = peer::StartConnect(host, port, why);
    if (fd < 0 || !peer::FinishConnect(fd, kConnectMs, why)) {
        say("cannot call " + address + ": " + why);
        // StartConnect can fail without giving a descriptor, so only a real one is closed.
        if (fd >= 0)
            close(fd);
        return 1;
    }
    say("connected");

    if (plan.floodCommands > 0) {
        const std::string request = peer::ChatRequest(true, plan.command);
        int sent = 0;
        // Stops at the first failed send, so the count said shows how many reached the socket.
        while (sent < plan.floodCommands && peer::SendAll(fd, request, kSendMs))
            ++sent;
        say("flood: sent " + std::to_string(sent) + " of " + std::to_string(plan.floodCommands));
    }
    if (!plan.programming.empty()) {
        const std::string request = peer::ProgrammingRequest(plan.programming);
        // An empty request from ProgrammingRequest counts as not sent, just like a failed send.
        say(!request.empty() && peer::SendAll(fd, request, kSendMs) ? "programming: sent" : "programming: not sent");
    }
    if (plan.closeAfterSend) {
        close(fd);
        say("closed");
        return 0;
    }

    std::string pending;
    while (!stop()) {
        pollfd p{fd, POLLIN, 0};
        // The 50 ms slices bound how late a stop() request is noticed; a poll error is retried
        // like a time-out.
        if (poll(&p, 1, kSliceMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero means orderly close and a negative value an error; both end the call with result 0.
        if (n <= 0) {
            say("closed by the listening installation");
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        SayArrived(pending, say);
    }
    close(fd);
    return 0;
}

} // namespace sim
