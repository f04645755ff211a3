/*
 * Implements the shared test helpers. ScopedEnv sets or removes an environment variable and
 * restores the old value when it goes out of scope. ScratchFolder makes a temporary folder and
 * deletes it afterwards, and the text helpers write or read a whole file as raw bytes. PtyPair
 * opens a pseudo-terminal whose master end the test drives while the code under test opens the
 * slave path.
 */
#include "tests/platform/TestUtil.h"

#include "platform/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <termios.h>
#include <unistd.h>

namespace platform_test {

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name))
{
    // The old value is copied before setenv, which may overwrite the storage that getenv pointed
    // to.
    if (const char* old = std::getenv(name_.c_str()))
        old_ = old;
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

// An empty path marks a failed creation; the destructor then skips removal.
ScratchFolder::ScratchFolder() : path_(platform::CreateTempFolder("test-"))
{
    EXPECT_FALSE(path_.empty());
}

ScratchFolder::~ScratchFolder()
{
    // The error_code form keeps a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void WriteText(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

PtyPair::PtyPair()
{
    // O_NOCTTY keeps the pty from becoming the process's controlling terminal, and O_CLOEXEC keeps
    // it out of child processes.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slave_ = ptsname(master_);
    termios tio {};
    tcgetattr(master_, &tio);
    // Raw mode is set on the pair before the code under test opens the slave.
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
    // Setting master_ to -1 makes a later call, such as the one from the destructor, do nothing.
    master_ = -1;
}

void PtyPair::Send(const std::string& bytes)
{
    // The bytes must go out in one write call, or the test fails.
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string PtyPair::Receive(int waitMs)
{
    std::string out;
    for (;;) {
        pollfd p {master_, POLLIN, 0};
        // The first wait lasts waitMs. The loop ends on a time-out, an error, or an event that is
        // not readable data.
        if (poll(&p, 1, waitMs) <= 0 || !(p.revents & POLLIN))
            return out;
        char buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return out;
        out.append(buffer, static_cast<std::size_t>(n));
        // Later waits are 20 ms, so Receive returns about 20 ms after the last byte of a burst.
        waitMs = 20; // the rest of a burst
    }
}

} // namespace platform_test
