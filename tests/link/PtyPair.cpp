/*
 * Gives serial tests a pseudo-terminal to talk through and a temporary port map that points port
 * names at it. PtyPair's constructor opens and unlocks the master, opens the slave itself and puts
 * the master in raw mode. After that, Feed writes to the master, where a program on the slave
 * reads it, and Drain collects what the program wrote to the slave. Ok() must be checked first,
 * since a failed constructor leaves the master at -1. ScopedPortMap writes a map file for COM1 to
 * COM20, points QUENDRIX_PORT_MAP at it, and on destruction restores the variable and deletes the
 * file.
 */
#include "tests/link/PtyPair.h"

#include "platform/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal. On
    // failure the master stays -1 and slavePath stays empty.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return;
    // The slave cannot be opened until both calls succeed. On failure the master is closed and
    // reset to -1 so that the destructor does not close it a second time.
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        close(master);
        master = -1;
        return;
    }
    // ptsname returns a shared buffer, and assigning it to the string copies it before any later
    // call can overwrite it.
    slavePath = ptsname(master);
    // Held open so that what the program wrote stays readable after it closed the port.
    slaveHold = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    // The master side passes bytes through untouched.
    termios tio{};
    // If tcgetattr fails, the master keeps its default line settings. cfmakeraw turns off echo,
    // canonical input and CR/LF translation.
    if (tcgetattr(master, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(master, TCSANOW, &tio);
    }
}

PtyPair::~PtyPair()
{
    if (slaveHold >= 0)
        close(slaveHold);
    if (master >= 0)
        close(master);
}

void PtyPair::Feed(const std::string& bytes)
{
    // A write may accept only part of the bytes, so the loop resumes at done. It gives up silently
    // on an error or a zero-byte write.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string PtyPair::Drain(int waitMs)
{
    std::string out;
    int wait = waitMs;
    // Only the first poll waits waitMs; after data arrives each later poll waits 20 ms. The loop
    // ends on a time-out, an error or an event without POLLIN. Example: with waitMs 200 and 300
    // bytes written, the loop reads 256 bytes, then 44 bytes, then stops after 20 ms of silence.
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN))
            break;
        char buf[256];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
        wait = 20; // the rest of a write follows at once
    }
    return out;
}

ScopedPortMap::ScopedPortMap(const std::string& entries)
{
    // The pointer from getenv is copied into a string before setenv can replace the value it
    // points to.
    if (const char* old = std::getenv("QUENDRIX_PORT_MAP")) {
        hadPrevious = true;
        previous = old;
    }
    std::set<std::string> listed;
    std::istringstream in(entries);
    for (std::string line; std::getline(in, line);)
        listed.insert(line.substr(0, line.find('=')));
    std::string text = "[Ports]\n" + entries;
    // This newline keeps the added keys on lines of their own when the entries do not end in one.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    // Each COMn the entries do not name gets an empty value. For example, "COM3=/dev/pts/5\n"
    // leaves COM1, COM2 and COM4 to COM20 as "COMn=".
    for (int n = 1; n <= 20; ++n) {
        const std::string key = "COM" + std::to_string(n);
        if (!listed.count(key))
            text += key + "=\n";
    }
    const int fd = platform::CreateTempFile("portmap", ".ini", path);
    if (fd >= 0) {
        const ssize_t n = write(fd, text.data(), text.size());
        (void)n;
        close(fd);
    }
    setenv("QUENDRIX_PORT_MAP", path.c_str(), 1);
}

ScopedPortMap::~ScopedPortMap()
{
    // The variable is put back as it was found, and the file is removed only if a path was
    // created.
    if (hadPrevious)
        setenv("QUENDRIX_PORT_MAP", previous.c_str(), 1);
    else
        unsetenv("QUENDRIX_PORT_MAP");
    if (!path.empty())
        unlink(path.c_str());
}
