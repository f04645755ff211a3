#include "tests/support/FifoFile.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

FifoFile::FifoFile(std::string path) : path_(std::move(path))
{
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0) << path_;
}

FifoFile::~FifoFile()
{
    unlink(path_.c_str());
}

bool FifoFile::ReturnsPromptly(const std::function<void()>& operation) const
{
    // A watchdog releases an operation still blocked after a few seconds: a blocked reader
    // waits for a writer and a blocked writer for a reader, so it opens both ends.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
            return;
        released = true;
        lock.unlock();
        const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            close(writer);
        if (reader >= 0)
            close(reader);
    });
    operation();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return !released;
}

} // namespace test
