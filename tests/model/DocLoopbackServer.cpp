/*
 * Runs a small HTTP server on a loopback port the system picks, answering every connection with
 * the same status and body from a worker thread. The constructor binds port 0, reads back the
 * assigned port and starts Serve. Serve handles one client at a time: it reads until the blank
 * line ending the headers, records the request line under the mutex, replies with Connection:
 * close and closes. Requests copies the list under that mutex; the destructor writes a byte to the
 * stop pipe, which wakes poll and ends Serve before the join.
 */
#include "tests/model/DocLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace doctest {

LoopbackServer::LoopbackServer(int status, std::string body) : status(status), body(std::move(body))
{
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 4);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    if (pipe(stopPipe) != 0)
        stopPipe[0] = stopPipe[1] = -1;
    worker = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer()
{
    if (stopPipe[1] >= 0 && write(stopPipe[1], "x", 1) < 0) {
    }
    worker.join();
    close(listener);
    close(stopPipe[0]);
    close(stopPipe[1]);
}

std::vector<std::string> LoopbackServer::Requests()
{
    std::lock_guard lock(mutex);
    return requests;
}

void LoopbackServer::Serve()
{
    for (;;) {
        pollfd fds[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // A byte on the stop pipe ends the loop even if a connection is waiting at the same time.
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
            return;
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd in{client, POLLIN, 0};
            // A client silent for 5 seconds, or one that closes, ends the read; what arrived so
            // far is still recorded and answered.
            if (poll(&in, 1, 5000) <= 0)
                break;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mutex);
            // Only the request line is kept, e.g. "GET /path HTTP/1.1"; with no CRLF the whole
            // text is stored.
            requests.push_back(request.substr(0, request.find("\r\n")));
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE; a failed send is
        // ignored and the socket closed as usual.
        if (send(client, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) {
        }
        close(client);
    }
}

} // namespace doctest
