// The book's lock and creation, inside the library (its file code is built into this test):
// a lock is waited for as long as other holders keep changing the book, and given up only when
// the book stays locked and unchanged; a book another program created first is the one used.
#include "engines/addressbook/BookFile.h"
#include "tests/engines/addressbook/BookBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using booktest::Book;
using mardock::BookFile;

namespace {

// How long a locked book may stay unchanged before a waiter gives up (the header's ten seconds).
constexpr std::int64_t kStuckMs = 10000;

// Another program's hold on the book: the file at path, locked exclusively while it lives.
class Holder {
public:
    explicit Holder(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CLOEXEC))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~Holder() { Release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    void Release()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

    // A change as a writer makes it: a new file locked, then renamed over the book, and the
    // old one let go.
    void Change(const std::string& path, const std::string& bytes)
    {
        const std::string next = path + ".next";
        test::WriteText(next, bytes);
        const int fd = open(next.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        ASSERT_EQ(std::rename(next.c_str(), path.c_str()), 0);
        Release();
        fd_ = fd;
    }

private:
    int fd_;
};

class BookLock : public ::testing::Test {
protected:
    void SetUp() override { test::WriteText(path, Book({})); }

    int LongestSleep() const
    {
        const auto sleeps = clock.Sleeps();
        return sleeps.empty() ? 0 : *std::max_element(sleeps.begin(), sleeps.end());
    }

    test::ScratchFolder folder;
    std::string path = folder.File("AddressBook.adb");
    test::TestClock clock;
};

} // namespace

TEST_F(BookLock, AFreeBookIsTakenAtOnce)
{
    for (const auto lock : {BookFile::Lock::Shared, BookFile::Lock::Exclusive}) {
        clock.ClearSleeps();
        EXPECT_TRUE(BookFile::Open(path, lock).has_value());
        EXPECT_TRUE(clock.Sleeps().empty());
    }
}

TEST_F(BookLock, ABookLockedAndUnchangedIsGivenUpAfterTheWait)
{
    const std::string bytes = test::ReadText(path);
    Holder holder(path);
    for (const auto lock : {BookFile::Lock::Shared, BookFile::Lock::Exclusive}) {
        clock.ClearSleeps();
        errno = 0;
        EXPECT_FALSE(BookFile::Open(path, lock).has_value());
        EXPECT_EQ(errno, EBUSY);
        EXPECT_GE(clock.TotalSleptMs(), kStuckMs);
        EXPECT_LT(clock.TotalSleptMs(), kStuckMs + 100) << "then no longer";
        EXPECT_LE(LongestSleep(), 16) << "a freed lock is seen within milliseconds";
    }
    EXPECT_EQ(test::ReadText(path), bytes);
}

TEST_F(BookLock, ABookOthersKeepChangingIsWaitedForUntilItIsFree)
{
    // Other writers hold the book by turns for three times the wait, a new book every two
    // seconds; then the last lets go.
    Holder holder(path);
    int changes = 0;
    const std::int64_t start = clock.NowMs();
    clock.OnSleep([&](int) {
        const std::int64_t elapsed = clock.NowMs() - start;
        if (elapsed >= 3 * kStuckMs)
            holder.Release();
        else if (elapsed >= 2000 * (changes + 1))
            holder.Change(path, Book({{1, {"Change " + std::to_string(++changes)}}}));
    });
    const auto file = BookFile::Open(path, BookFile::Lock::Exclusive);
    clock.OnSleep(nullptr);
    ASSERT_TRUE(file.has_value());
    EXPECT_GE(clock.NowMs() - start, 3 * kStuckMs);
    EXPECT_EQ(changes, 14);
    EXPECT_EQ(test::ReadText(path), Book({{1, {"Change " + std::to_string(changes)}}})) << "the book as the last writer left it";
}

TEST_F(BookLock, TheProgramThatLosesTheRaceToCreateTheBookUsesTheWinners)
{
    // The name was missing when this program looked; another created the book (and added a
    // contact) before this one could: it is kept, and this program goes on with it.
    const std::string winners = Book({{1, {"Ann"}}});
    test::WriteText(path, winners);
    EXPECT_TRUE(mardock::CreateUnlessTaken(path));
    EXPECT_EQ(test::ReadText(path), winners);
    const auto file = BookFile::Open(path, BookFile::Lock::Shared);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->CheckedCount(), 1u);

    // With the name free it creates the empty book, and leaves no file of its own behind.
    const std::string fresh = folder.File("Fresh.adb");
    EXPECT_TRUE(mardock::CreateUnlessTaken(fresh));
    EXPECT_EQ(test::ReadText(fresh), Book({}));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 2u);
}

TEST_F(BookLock, WhatIsNoBookIsRefusedAtOnce)
{
    const std::string fifo = folder.File("Fifo.adb");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& notABook : {fifo, folder.Path(), folder.File("Missing.adb")}) {
        SCOPED_TRACE(notABook);
        EXPECT_FALSE(BookFile::Open(notABook, BookFile::Lock::Exclusive).has_value());
    }
    EXPECT_TRUE(clock.Sleeps().empty());
}
