// Simulated reader on a pseudo-terminal: the programs open the printed terminal path
// as if a reader were plugged there.
#include "ReaderProfile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: reader [--identity TEXT] [--log FILE]\n"
    "\n"
    "Simulated bar-code reader on a pseudo-terminal. Prints the terminal's path on the\n"
    "first line of its output; map a COM port to that path (QUENDRIX_PORT_MAP) and the\n"
    "programs find the reader there.\n"
    "\n"
    "  --identity TEXT  answer to the identity query \"$!\" (default \"TEST READER 1.00\")\n"
    "  --log FILE       append every byte received to FILE\n"
    "  --help           this text\n"
    "\n"
    "Runs until its standard input closes or it receives SIGTERM.\n";

constexpr std::size_t kMaxLine = 4096;

struct Options {
    std::string identity = "TEST READER 1.00";
    std::string logPath;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if ((arg == "--identity" || arg == "--log") && i + 1 < argc) {
            (arg == "--identity" ? options.identity : options.logPath) = argv[++i];
            continue;
        }
        std::fprintf(stderr, "reader: unknown or incomplete option '%s'\n%s", arg.c_str(), kUsage);
        return false;
    }
    return true;
}

void MakeRaw(int fd)
{
    termios tio {};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p {fd, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The pseudo-terminal: the master is our end of the line; we also hold the slave
// open so the line stays up while no program has the port open.
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;
};

bool OpenPty(Pty& pty)
{
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0)
        return false;
    const char* name = ptsname(pty.master);
    if (!name)
        return false;
    pty.path = name;
    pty.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.slave < 0)
        return false;
    MakeRaw(pty.slave);
    MakeRaw(pty.master);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    const sim::ReaderProfile profile(options.identity);

    FILE* log = nullptr;
    if (!options.logPath.empty() && !(log = std::fopen(options.logPath.c_str(), "ab"))) {
        std::fprintf(stderr, "reader: cannot open log '%s': %s\n", options.logPath.c_str(), std::strerror(errno));
        return 1;
    }
    Pty pty;
    if (!OpenPty(pty)) {
        std::fprintf(stderr, "reader: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("%s\n", pty.path.c_str());
    std::fflush(stdout);

    // SIGTERM is taken only inside ppoll, so it cannot slip between check and wait.
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    static volatile std::sig_atomic_t stop = 0;
    struct sigaction action {};
    action.sa_handler = [](int) { stop = 1; };
    sigaction(SIGTERM, &action, nullptr);

    std::string line;
    while (!stop) {
        pollfd fds[2] = {{pty.master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (ppoll(fds, 2, nullptr, &waiting) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents) {
            char discard[256];
            if (read(STDIN_FILENO, discard, sizeof discard) <= 0)
                break;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        char buffer[256];
        const ssize_t n = read(pty.master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        if (log) {
            std::fwrite(buffer, 1, static_cast<std::size_t>(n), log);
            std::fflush(log);
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\r') {
                if (line.size() < kMaxLine) // a line that never ends must not eat memory
                    line += buffer[i];
                continue;
            }
            const std::string answer = profile.Answer(line);
            line.clear();
            if (!answer.empty())
                WriteAll(pty.master, answer);
        }
    }
    if (log)
        std::fclose(log);
    close(pty.slave);
    close(pty.master);
    return 0;
}
