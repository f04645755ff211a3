/*
 * Wraps POSIX socket calls for the peer link: opening a listening IPv4 socket, starting a
 * non-blocking connect and finishing it later, sending a whole string, and reading addresses,
 * ports and the host name. Waits poll in short real-time slices and charge each idle slice to the
 * platform clock's IoWait, so timeouts are measured on platform::NowMs. A socket from StartConnect
 * may still be connecting and must pass FinishConnect before use. Failures come back as -1 or
 * false, mostly with a reason in why.
 */
#include "remote/peer/PeerSockets.h"

#include "platform/Clock.h"
#include "platform/SystemError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peer {
namespace {

// Real time one poll may block before the wait is charged to the clock seam.
constexpr int kSliceMs = 50;

// Waits for events on fd; true when they came, false when timeoutMs passed on the clock.
bool WaitFor(int fd, short events, int timeoutMs)
{
    const std::int64_t start = platform::NowMs();
    for (;;) {
        pollfd p{fd, events, 0};
        // Any revents counts as ready, including POLLERR or POLLHUP that poll reports unasked;
        // FinishConnect then reads SO_ERROR to tell success from failure.
        const int ready = poll(&p, 1, kSliceMs);
        if (ready > 0)
            return true;
        // EINTR is treated like an empty slice; any other poll error ends the wait as a timeout
        // would.
        if (ready < 0 && errno != EINTR)
            return false;
        platform::GetClock().IoWait(kSliceMs);
        if (platform::NowMs() - start >= timeoutMs)
            return false;
    }
}

std::string Describe(int error)
{
    return platform::ErrorDescription(error);
}

} // namespace

int ListenOn(const std::string& address, int port, int backlog, std::string& why)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    // Only a numeric IPv4 address is taken; a host name fails inet_pton and is refused.
    if (address.empty())
        where.sin_addr.s_addr = htonl(INADDR_ANY);
    else if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        why = "not an IPv4 address: " + address;
        return -1;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = "Error Creating Socket, Error: " + platform::ErrorNumberText(errno);
        return -1;
    }
    const int yes = 1;
    // Lets the port be bound again while earlier connections linger; a failure here is ignored.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        why = "Error Creating Socket, Error: " + platform::ErrorNumberText(errno);
        close(fd);
        return -1;
    }
    if (listen(fd, backlog) != 0) {
        why = "Error Listening Socket, Error: " + platform::ErrorNumberText(errno);
        close(fd);
        return -1;
    }
    return fd;
}

// Reports the port actually bound, which differs from the one asked for when port 0 let the system
// choose.
int LocalPort(int fd)
{
    sockaddr_storage where{};
    socklen_t length = sizeof where;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0)
        return -1;
    if (where.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&where)->sin_port);
    if (where.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&where)->sin6_port);
    return -1;
}

int StartConnect(const std::string& host, int port, std::string& why)
{
    if (host.empty() || port <= 0 || port > 65535) {
        why = "no host or port to connect to";
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int looked = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (looked != 0 || !found) {
        why = "unknown host " + host + ": " + gai_strerror(looked);
        return -1;
    }
    int fd = -1;
    // Tries each resolved address in order; the first that connects at once or reports EINPROGRESS
    // is kept, and why holds the text of the last refusal.
    for (addrinfo* a = found; a; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS)
            break;
        why = "cannot connect to " + host + ": " + Describe(errno);
        close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        const int yes = 1;
        // Disables Nagle's delay so short requests leave at once; a failure is ignored.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    return fd;
}

bool FinishConnect(int fd, int timeoutMs, std::string& why)
{
    if (!WaitFor(fd, POLLOUT, timeoutMs)) {
        why = "the connection was not made in time";
        return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // Once writable, SO_ERROR holds the connect result; if it cannot be read, getsockopt's own
    // errno stands in.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        why = "cannot connect: " + Describe(error);
        return false;
    }
    return true;
}

bool SendAll(int fd, const std::string& text, int timeoutMs)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error instead of SIGPIPE. timeoutMs bounds
        // each wait for buffer space, not the whole send.
        const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, timeoutMs))
                return false;
            continue;
        }
        // A return of 0, or any error other than EINTR or would-block, ends the send as failed.
        return false;
    }
    return true;
}

std::string PeerAddress(int fd)
{
    sockaddr_storage where{};
    socklen_t length = sizeof where;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0)
        return {};
    // An IPv6-sized buffer also fits IPv4 text; other families leave it empty, giving "".
    char text[INET6_ADDRSTRLEN] = {};
    if (where.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&where)->sin_addr, text, sizeof text);
    else if (where.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&where)->sin6_addr, text, sizeof text);
    return text;
}

std::string ComputerName()
{
    char name[256] = {};
    // Passing size - 1 keeps a terminating zero even when the name is cut.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    // For example, a 20-character name "workstation-build-01" becomes "workstation-bui".
    return std::string(name).substr(0, kMaxComputerName);
}

bool SplitHostPort(const std::string& text, std::string& host, int& port)
{
    const std::size_t colon = text.find(':');
    // Exactly one colon, not at the start, so IPv6 literals and ":80" fail; host and port are left
    // unchanged on any failure.
    if (colon == std::string::npos || colon == 0 || text.find(':', colon + 1) != std::string::npos)
        return false;
    const std::string digits = text.substr(colon + 1);
    // At most five digits keeps stoi in range; "pc:8080" yields "pc" and 8080, while "pc:70000"
    // passes here and fails the range check.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(digits);
    if (value <= 0 || value > 65535)
        return false;
    host = text.substr(0, colon);
    port = value;
    return true;
}

} // namespace peer
