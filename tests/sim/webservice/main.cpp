// Simulated web server of the naming and upgrade services on the loopback interface.
#include "Relay.h"
#include "WebService.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Printed to standard output on --help and to standard error after any usage problem.
constexpr const char* kUsage =
    "usage: webservice [options]\n"
    "\n"
    "Simulated web server of the naming and upgrade services, on 127.0.0.1. Prints the\n"
    "port it listens on as the first line of its output; put http://127.0.0.1:PORT as\n"
    "[SERVICE] http in \"Remoting.cfg\". Runs until its standard input closes or SIGTERM.\n"
    "\n"
    "Options:\n"
    "  --port N           port to listen on (default 0: a free one)\n"
    "  --files DIR        folder served under /Files/ (default: none)\n"
    "  --version NAME=N   the upgrade answer gives file NAME version N (repeatable;\n"
    "                     default DEVICES.CFG=1 and REMOTING.CFG=1)\n"
    "  --server A,ALIAS,WEB,STATE  a registration present from the start (repeatable;\n"
    "                     STATE FREE or BUSY)\n"
    "  --log FILE         append each request line to FILE (default: standard error)\n"
    "  --fault KIND       none; status (answers 500); stall (reads the request, never\n"
    "                     answers); broken-xml (the XML answer stops inside an element);\n"
    "                     error-element (naming answers hold an ERROR element); short\n"
    "                     (announces a longer body than it sends, then closes);\n"
    "                     oversized (sends --oversize bytes); partial (206, whole body);\n"
    "                     unauthorized (401 with a short page); long (announces fewer\n"
    "                     bytes than it sends); unannounced (no Content-Length, the body\n"
    "                     ends with the connection); nothing (closes without a byte)\n"
    "  --fault-path TEXT  only requests whose path starts with TEXT get the fault\n"
    "  --oversize N       length of the oversized answer (default 67108864)\n"
    "  --relay-timeout MS how long a relayed request waits for the installation (120000)\n"
    "  --help             this text\n"
    "\n"
    "Rules:\n"
    "  - GET only; one request per connection (Connection: close), one connection at a\n"
    "    time (a stalled one holds the next until its client gives up). Query values are\n"
    "    percent-decoded.\n"
    "  - /brpNaming.asp?Action=Register&IPServer=A&Alias=B&DNSWeb=C registers A as FREE\n"
    "    (again: takes the new alias and web server, FREE). Action=MarkBusy and\n"
    "    Action=MarkFree with IPServer=A set its state; Action=Unregister removes it.\n"
    "    They answer <NAMING><RESULT>OK</RESULT></NAMING>; an unknown A, a missing\n"
    "    IPServer or an unknown action answers <NAMING><ERROR>...</ERROR></NAMING>.\n"
    "  - /brpNaming.asp?Action=ListServer lists the registrations in their order:\n"
    "    <SERVER><IPADDRESS/><ALIAS/><WEBSERVER/><STATE>FREE or BUSY</STATE></SERVER>.\n"
    "  - /brpUpgrade.asp answers <UPGRADE><NAME>N</NAME>...</UPGRADE>.\n"
    "  - /Files/NAME sends the file NAME of --files: a plain name only (no '/', no\n"
    "    leading '.', no symbolic link); anything else is 404, as is any other page.\n"
    "  - /BRP/brp.asp?Action=A&Remote=R relays to the installation listening at R\n"
    "    (\"127.0.0.1\" or \"127.0.0.1:PORT\", port 4250 by default; loopback only) as a\n"
    "    peer, one connection per request: SEND_MESSAGE (&Message=) and SEND_COMMAND\n"
    "    (&Command=) send a chat request and answer <BRP><ANSWER>OK</ANSWER></BRP> once\n"
    "    it went out; the connection ends right after it, as no answer comes back. The\n"
    "    installation still asks its user about a relayed reader command and, on Yes,\n"
    "    sends it to its reader;\n"
    "    GET_CONFIGURATION (FROM \"WEBSERVICE\") and SET_CONFIGURATION (&Programming=,\n"
    "    as a programming request) answer with the installation's answer\n"
    "    as it came. An installation that cannot be reached or answers nothing in time\n"
    "    gives ANSWER KO.\n";

// Command-line settings, each keeping its default when its option is absent.
struct Options {
    int port = 0;
    std::string files;
    std::map<std::string, std::string> versions;
    std::string logPath;
    std::string fault = "none";
    std::string faultPath;
    // 64u << 20 is 67108864 bytes.
    std::size_t oversize = 64u << 20;
    int relayTimeoutMs = 120000;
    std::vector<sim::WebService::Registration> servers;
};

// Set by the signal handler and by Stall when standard input closes. The accept loop, Stall and
// the oversized body loop check it.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

[[noreturn]] void Usage(const std::string& problem)
{
    std::fprintf(stderr, "webservice: %s\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

Options Parse(int argc, char** argv)
{
    Options o;
    // Every option except --help takes the next argument as its value. A last option with nothing
    // after it is refused before its name is looked at.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc)
            Usage("unknown or incomplete option '" + arg + "'");
        const std::string value = argv[++i];
        if (arg == "--port")
            o.port = std::atoi(value.c_str());
        else if (arg == "--files")
            o.files = value;
        else if (arg == "--version" && value.find('=') != std::string::npos)
            o.versions[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
        else if (arg == "--server") {
            std::vector<std::string> parts;
            std::size_t start = 0;
            for (std::size_t comma; (comma = value.find(',', start)) != std::string::npos; start = comma + 1)
                parts.push_back(value.substr(start, comma - start));
            parts.push_back(value.substr(start));
            if (parts.size() != 4 || parts[0].empty())
                Usage("--server takes ADDRESS,ALIAS,WEB,STATE");
            // Any STATE other than exactly "FREE" makes the registration busy.
            o.servers.push_back({parts[0], parts[1], parts[2], parts[3] != "FREE"});
        } else if (arg == "--log")
            o.logPath = value;
        else if (arg == "--fault")
            o.fault = value;
        else if (arg == "--fault-path")
            o.faultPath = value;
        else if (arg == "--relay-timeout")
            o.relayTimeoutMs = std::atoi(value.c_str());
        else if (arg == "--oversize")
            o.oversize = std::strtoull(value.c_str(), nullptr, 10);
        else
            Usage("unknown option '" + arg + "'");
    }
    // An unknown fault name is refused only after all options are read.
    static const char* const kFaults[] = {"none",  "status",    "stall",   "broken-xml",   "error-element", "short",
                                          "oversized", "partial", "unauthorized", "long", "unannounced", "nothing"};
    bool known = false;
    for (const char* f : kFaults)
        known = known || o.fault == f;
    if (!known)
        Usage("unknown fault '" + o.fault + "'");
    // The two default versions apply only when no --version was given.
    if (o.versions.empty())
        o.versions = {{"DEVICES.CFG", "1"}, {"REMOTING.CFG", "1"}};
    return o;
}


// The request head, up to the blank line; empty when the client sent none in time.
std::string ReadHead(int fd)
{
    std::string head;
    char buffer[1024];
    // Stops at the blank line that ends the head, or once 16384 bytes have arrived. Each poll
    // waits up to 5 s for the next piece, so a slow client can take longer in total.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0)
            return {};
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

// Holds a connection without answering until the client or this program gives up.
void Stall(int fd)
{
    char c;
    // Polling in 200 ms steps lets a signal's g_stop end the wait soon.
    while (!g_stop) {
        pollfd p[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(p, 2, 200) < 0 && errno != EINTR)
            return;
        // Client bytes are read one at a time and dropped; recv returning 0 means the client
        // closed, and Stall returns.
        if (p[0].revents && recv(fd, &c, 1, MSG_DONTWAIT) <= 0)
            return;
        // Standard input closing during a stall stops the whole program, as it does in main's
        // loop.
        if (p[1].revents && read(STDIN_FILENO, &c, 1) <= 0) {
            g_stop = 1;
            return;
        }
    }
}

std::string Head(int status, const std::string& type, std::size_t length)
{
    // Any status not named here, such as 500, gets "Internal Server Error".
    const char* reason = status == 200 ? "OK" : status == 206 ? "Partial Content" : status == 401 ? "Unauthorized"
                       : status == 404 ? "Not Found" : status == 405 ? "Method Not Allowed" : "Internal Server Error";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

void Serve(int fd, sim::WebService& service, const Options& o, std::FILE* log)
{
    // Only the first line of the head is used. Headers are ignored and no body is read, and an
    // empty head means no request.
    const std::string head = ReadHead(fd);
    const std::string line = head.substr(0, head.find("\r\n"));
    if (line.empty())
        return;
    // The line is logged before the method check, so refused methods appear in the log too.
    std::fprintf(log, "%s\n", line.c_str());
    std::fflush(log);

    const auto space = line.find(' ');
    const auto space2 = line.find(' ', space + 1);
    const std::string method = line.substr(0, space);
    // For "GET /x HTTP/1.1", space is 3 and space2 is 6, so the target is the 2 characters "/x".
    // Without a second space, the target runs to the end of the line.
    const std::string target = space == std::string::npos ? "" : line.substr(space + 1, space2 - space - 1);
    if (method != "GET") {
        sim::SendAll(fd, Head(405, "text/plain", 0));
        return;
    }
    // An empty --fault-path matches every target.
    const bool faulty = o.fault != "none" && target.starts_with(o.faultPath);
    // The faults up to oversized answer before any page is computed, so a faulty naming request
    // leaves the registrations unchanged.
    if (faulty && o.fault == "stall")
        return Stall(fd);
    if (faulty && o.fault == "nothing")
        return;
    if (faulty && o.fault == "unauthorized") {
        const std::string page = "<html>Unauthorized</html>\n";
        sim::SendAll(fd, "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"files\"\r\nContent-Type: "
                    "text/html\r\nContent-Length: " + std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
        return;
    }
    if (faulty && o.fault == "status") {
        sim::SendAll(fd, Head(500, "text/plain", 7) + "Failed\n");
        return;
    }
    if (faulty && o.fault == "oversized") {
        // The head announces o.oversize bytes, and the body follows in 64 KiB pieces with the last
        // one cut to fit: 100000 bytes go as 65536, then 34464.
        if (!sim::SendAll(fd, Head(200, "application/octet-stream", o.oversize)))
            return;
        const std::string chunk(65536, 'x');
        for (std::size_t sent = 0; sent < o.oversize && !g_stop; sent += chunk.size())
            if (!sim::SendAll(fd, chunk.substr(0, std::min(chunk.size(), o.oversize - sent))))
                return;
        return;
    }
    // The remaining faults compute the real page first, so its effects, such as a registration or
    // a relayed request, happen before the answer is altered.
    sim::HttpReply reply = sim::Relay::Handles(target) ? sim::Relay(o.relayTimeoutMs).Get(target) : service.Get(target);
    // Replaces naming pages only, with a body that has no XML declaration.
    if (faulty && o.fault == "error-element" && target.starts_with("/brpNaming.asp"))
        reply.body = "<NAMING><ERROR>Service fault</ERROR></NAMING>\r\n";
    if (faulty && o.fault == "broken-xml" && reply.contentType == "text/xml")
        reply.body = reply.body.substr(0, reply.body.find('>', reply.body.find("<N") + 1) + 1) + "<SERVER><IPADD";
    if (faulty && o.fault == "partial")
        reply.status = reply.status == 200 ? 206 : reply.status;
    // Announces half the length, rounded down, and sends all of it: a 41-byte body is announced as
    // 20. Bodies of 0 or 1 byte skip this branch and go out normally.
    if (faulty && o.fault == "long" && reply.body.size() > 1) {
        sim::SendAll(fd, Head(reply.status, reply.contentType, reply.body.size() / 2) + reply.body);
        return;
    }
    if (faulty && o.fault == "unannounced") {
        // The reason is "OK" whatever the status. With no Content-Length, the client must read
        // until the connection closes.
        sim::SendAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " OK\r\nContent-Type: " + reply.contentType +
                        "\r\nConnection: close\r\n\r\n" + reply.body);
        return;
    }
    if (faulty && o.fault == "short") {
        // Announces 100 bytes more than it sends; main then closes the connection.
        sim::SendAll(fd, Head(reply.status, reply.contentType, reply.body.size() + 100) + reply.body);
        return;
    }
    sim::SendAll(fd, Head(reply.status, reply.contentType, reply.body.size()) + reply.body);
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = Parse(argc, argv);
    std::FILE* log = o.logPath.empty() ? stderr : std::fopen(o.logPath.c_str(), "a");
    if (!log) {
        std::fprintf(stderr, "webservice: cannot open the log %s: %s\n", o.logPath.c_str(), std::strerror(errno));
        return 1;
    }
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // SO_REUSEADDR lets a fixed --port be bound again soon after a previous run closed it.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(o.port));
    socklen_t length = sizeof address;
    // getsockname reads back the port the kernel chose when --port was 0.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "webservice: cannot listen on 127.0.0.1:%d: %s\n", o.port, std::strerror(errno));
        return 1;
    }
    // The port is flushed at once as the first line of standard output, so a parent reading a pipe
    // sees it before sending any request.
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    // Without SA_RESTART, a signal interrupts poll with EINTR, and the loop then rechecks g_stop.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    sim::WebService service(o.files, o.versions);
    // Presets are added in command-line order before the first connection, and ListServer keeps
    // that order.
    for (const auto& server : o.servers)
        service.Preset(server);
    while (!g_stop) {
        pollfd p[2] = {{listener, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // Waits with no timeout for a connection or for standard input. Only EINTR is retried; any
        // other error ends the loop.
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        char c;
        // End of standard input or a read error stops the server; a byte that does arrive is
        // discarded.
        if (p[1].revents && read(STDIN_FILENO, &c, 1) <= 0)
            break;
        if (p[0].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // Each connection is served to completion before the next poll, so a stalled
                // client holds up every later one.
                Serve(client, service, o, log);
                shutdown(client, SHUT_WR);
                close(client);
            }
        }
    }
    close(listener);
    return 0;
}
