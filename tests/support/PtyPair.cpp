/*
 * Opens a pseudo-terminal pair in which the test owns the master end and the program under test
 * opens the slave by its path. Send writes bytes to the master, and Receive collects what the
 * program wrote, waiting for a first chunk and then for the rest of its burst. CloseMaster closes
 * both descriptors the test holds and can be called more than once.
 */
#include "tests/support/PtyPair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace test {

PtyPair::PtyPair()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    if (master_ < 0)
        return;
    // The slave cannot be opened until the master has been granted and unlocked.
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    if (const char* name = ptsname(master_))
        slave_ = name;
    // Held open so that what the program wrote stays readable after it closed the port.
    slaveHold_ = open(slave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio {};
    tcgetattr(master_, &tio);
    // Raw mode passes bytes through unchanged, with no echo, line buffering or newline
    // translation.
    cfmakeraw(&tio);
    tcsetattr(master_, TCSANOW, &tio);
}

PtyPair::~PtyPair()
{
    CloseMaster();
}

void PtyPair::CloseMaster()
{
    if (master_ >= 0)
        close(master_);
    // Resetting to -1 makes a second call, such as the destructor's after a test's own call, close
    // nothing twice.
    master_ = -1;
    if (slaveHold_ >= 0)
        close(slaveHold_);
    slaveHold_ = -1;
}

void PtyPair::Send(const std::string& bytes)
{
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string PtyPair::Receive(int waitMs)
{
    std::string out;
    for (;;) {
        pollfd p {master_, POLLIN, 0};
        // A timeout, an error or no readable data ends the read with whatever was gathered.
        if (poll(&p, 1, waitMs) <= 0 || !(p.revents & POLLIN))
            return out;
        char buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return out;
        out.append(buffer, static_cast<std::size_t>(n));
        waitMs = 20; // the rest of a burst
    }
}

} // namespace test
