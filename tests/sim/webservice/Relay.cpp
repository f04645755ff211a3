/*
 * Relays one web request for "/BRP/brp.asp" to an installation on this computer. Get reads Action
 * and Remote from the query, builds one XML REQUEST for the action, opens a TCP connection through
 * ConnectTo and writes the request with SendAll. Only the two configuration actions then wait in
 * ReadAnswer for a reply, which is returned as it came, or KO when nothing arrived in time. Chat
 * actions get an OK or KO page that says only whether the request went out. Each call closes its
 * socket before returning, so requests share no state.
 */
#include "Relay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {
namespace {

// Status 200 XML page whose ANSWER is OK or KO; Get uses it for every outcome except a
// configuration reply and an unknown action.
HttpReply Answer(bool ok)
{
    return {200, "text/xml", std::string("<?xml version=\"1.0\"?>\r\n<BRP><ANSWER>") + (ok ? "OK" : "KO") +
                                 "</ANSWER></BRP>\r\n"};
}

std::string Element(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// "127.0.0.1" or "127.0.0.1:4251"; loopback addresses only, so the simulator relays to
// nothing beyond this computer.
int ConnectTo(const std::string& remote)
{
    std::string host = remote;
    int port = 4250;
    const auto colon = remote.find(':');
    if (colon != std::string::npos) {
        host = remote.substr(0, colon);
        port = std::atoi(remote.c_str() + colon + 1);
    }
    if (host == "localhost")
        host = "127.0.0.1";
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    // Refuses ports outside 1..65535, anything that is not a dotted IPv4 address, and any address
    // whose first byte is not 127.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &where.sin_addr) != 1 ||
        (ntohl(where.sin_addr.s_addr) >> 24) != 127)
        return -1;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The installation's answer, up to its closing tag; empty when none came in time.
std::string ReadAnswer(int fd, int timeoutMs)
{
    // One deadline covers the whole read, so each poll waits only for the time still left.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    char buffer[4096];
    // Reading stops at the closing tag or once at least 64 KiB have gathered; a closed connection,
    // or the cap reached without the tag, gives an empty result.
    while (text.find("</COMMANDRESPONSE>") == std::string::npos && text.size() < 65536) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return {};
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        text.append(buffer, static_cast<std::size_t>(n));
    }
    const auto close = text.find("</COMMANDRESPONSE>");
    // 18 is the length of "</COMMANDRESPONSE>", so the tag is kept and anything after it is
    // dropped.
    return close == std::string::npos ? std::string() : text.substr(0, close + 18);
}

} // namespace

HttpReply Relay::Get(const std::string& target) const
{
    const auto question = target.find('?');
    const auto query = ParseQuery(question == std::string::npos ? "" : target.substr(question + 1));
    const auto value = [&query](const char* key) {
        const auto found = query.find(key);
        return found == query.end() ? std::string() : found->second;
    };
    const std::string action = value("Action");
    std::string request;
    bool answered = false;
    // Both chat actions share one request shape: Action=SEND_COMMAND&Command=X sends MESSAGE_TYPE
    // COMMAND with MESSAGE_VALUE X.
    if (action == "SEND_MESSAGE" || action == "SEND_COMMAND") {
        request = "<REQUEST>" + Element("COMMAND", "CHAT_MESSAGE") +
                  Element("MESSAGE_TYPE", action == "SEND_MESSAGE" ? "MESSAGE" : "COMMAND") +
                  Element("MESSAGE_VALUE", value(action == "SEND_MESSAGE" ? "Message" : "Command")) + "</REQUEST>";
    } else if (action == "GET_CONFIGURATION") {
        request = "<REQUEST>" + Element("COMMAND", "GET_CONFIGURATION") + Element("FROM", "WEBSERVICE") + "</REQUEST>";
        answered = true;
    } else if (action == "SET_CONFIGURATION") {
        request = "<REQUEST>" + Element("COMMAND", "PROGRAMMING_STRING") + Element("VALUE", value("Programming")) +
                  "</REQUEST>";
        answered = true;
    } else {
        // An unknown action is refused before any connection is made.
        return {404, "text/plain", "Unknown action\r\n"};
    }
    const int fd = ConnectTo(value("Remote"));
    if (fd < 0)
        return Answer(false);
    const bool sent = SendAll(fd, request);
    std::string reply;
    if (sent && answered)
        reply = ReadAnswer(fd, timeoutMs_);
    // Lets the installation read the request before the connection goes.
    if (sent && !answered) {
        // Half-closing tells the installation that nothing more is coming. The poll then waits up
        // to 2 s for it to close or write, and anything it writes is not read.
        shutdown(fd, SHUT_WR);
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 2000);
    }
    close(fd);
    if (!answered)
        return Answer(sent);
    if (reply.empty())
        return Answer(false);
    return {200, "text/xml", reply};
}

bool SendAll(int fd, const std::string& bytes)
{
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. Partial sends
    // advance done and loop, and EINTR retries the same piece.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace sim
