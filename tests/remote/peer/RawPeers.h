#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace peertest {

// A plain TCP peer on loopback, as a foreign, slow or broken installation would be.
class RawPeer {
public:
    explicit RawPeer(int port)
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(port));
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    }
    // Takes a connection made elsewhere (one a SilentPeer accepted).
    static RawPeer Adopt(int descriptor) { return RawPeer(descriptor, true); }
    RawPeer(RawPeer&& other) noexcept : fd(other.fd), connected(other.connected) { other.fd = -1; }
    RawPeer& operator=(RawPeer&&) = delete;
    ~RawPeer() { Close(); }

    bool Send(const std::string& bytes) { return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()); }
    void Close()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    // What arrives until tag (or the end of the connection), two seconds at most.
    std::string ReadUntil(const std::string& tag)
    {
        std::string text;
        char buffer[4096];
        while (text.find(tag) == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                break;
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    // Whether the other side closed the connection (within two seconds).
    bool Closed()
    {
        char c;
        for (int i = 0; i < 100; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0)
                return recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
        }
        return false;
    }
    int fd = -1;
    bool connected = false;

private:
    RawPeer(int descriptor, bool) : fd(descriptor), connected(descriptor >= 0) {}
};

// A listening socket on loopback that says nothing unless told.
class SilentPeer {
public:
    SilentPeer()
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
        listen(fd, 4);
        socklen_t length = sizeof where;
        getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
        port = ntohs(where.sin_port);
    }
    ~SilentPeer()
    {
        if (fd >= 0)
            close(fd);
    }
    // The next caller (two seconds at most); its descriptor or -1.
    int Accept()
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0)
            return -1;
        return accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    int fd = -1;
    int port = 0;
};

} // namespace peertest
