/*
 * Runs an openssl TLS server on loopback for the upgrade tests. The constructor first runs openssl
 * req to write a one-day self-signed key and certificate into the scratch folder, and waits for
 * that run to exit with status 0. It then picks a free port, spawns openssl s_server on it, and
 * polls with plain TCP connects until the port accepts. Only then does it set port_, so Ok() stays
 * false if any step fails. The destructor ends the server with SIGTERM and reaps it.
 */
#include "tests/utilities/upgrade/TlsServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace upgradetest {
namespace {

// Runs a program found through PATH, with the current environment and with all three standard
// streams opened on /dev/null, so openssl's output never reaches the test log. Returns the child
// pid, or -1 if the spawn fails.
pid_t Spawn(const std::vector<std::string>& args)
{
    // The argument pointers borrow the strings' buffers, so args must stay alive until
    // posix_spawnp returns. The null pointer at the end marks the end of argv.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Gets an unused loopback port by binding to port 0 and reading back the port the kernel assigned.
// Returns 0 if the socket, bind or getsockname fails. The socket is closed either way.
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

// True when a TCP connect to the loopback port succeeds. This tells when s_server has started
// accepting.
bool Listening(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

} // namespace

TlsServer::TlsServer()
{
    const std::string key = folder_.File("key.pem");
    const std::string cert = folder_.File("cert.pem");
    const pid_t made = Spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-keyout", key, "-out", cert, "-subj", "/CN=127.0.0.1", "-days", "1"});
    int status = 0;
    // If the certificate step did not exit normally with status 0, pid_ stays -1 and port_ stays
    // 0.
    if (made < 0 || waitpid(made, &status, 0) != made || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return;
    const int port = FreePort();
    pid_ = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert", cert, "-key", key,
                  "-www", "-quiet"});
    if (pid_ < 0)
        return;
    // Polls up to 500 times with 10 ms pauses, about five seconds in all. port_ is set only when a
    // connect succeeds, and that also ends the loop.
    for (int i = 0; i < 500 && port_ == 0; ++i) {
        if (Listening(port))
            port_ = port;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TlsServer::~TlsServer()
{
    // pid_ is positive only when s_server was spawned. waitpid after SIGTERM reaps the child so it
    // does not linger.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace upgradetest
