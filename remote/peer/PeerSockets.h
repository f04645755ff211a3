#pragma once

#include <cstddef>
#include <string>

// POSIX sockets of the peer link: non-blocking, close-on-exec, no SIGPIPE. Waits go through
// the clock seam (time that passes with nothing to read or write counts as I/O wait).
namespace peer {

// A listening socket on address:port ("" every address); -1 with why set on failure.
int ListenOn(const std::string& address, int port, int backlog, std::string& why);
// The port a socket is bound to; -1 when unknown.
int LocalPort(int fd);
// Starts a connection; the socket, or -1 with why set when the host is unknown or the
// connection was refused at once.
int StartConnect(const std::string& host, int port, std::string& why);
// Waits until a started connection is made; false with why set when it failed or took longer
// than timeoutMs.
bool FinishConnect(int fd, int timeoutMs, std::string& why);
// Every byte of text; false when the peer is gone or would not take them within timeoutMs.
bool SendAll(int fd, const std::string& text, int timeoutMs);
// The peer's address as text ("" when unknown).
std::string PeerAddress(int fd);
// A computer name has at most this many characters, as the peer's buffer for it holds.
constexpr std::size_t kMaxComputerName = 15;
// This computer's name as the peer sees it in a configuration request: the host name, cut to
// kMaxComputerName characters.
std::string ComputerName();
// Splits "host:port" (one colon, digits after it); false when host carries no port.
bool SplitHostPort(const std::string& text, std::string& host, int& port);

} // namespace peer
