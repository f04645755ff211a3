#include "engines/addressbook/BookFile.h"

#include "engines/addressbook/Contact.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mardock {

std::uint32_t ReadLe32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

void WriteLe32(char* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool LengthFits(std::uint32_t count, std::uint64_t size)
{
    // 64-bit: a count of 0xFFFFFFFF asks for some 7.7 TB and simply does not fit.
    return size == kHeaderSize + std::uint64_t(count) * kRecordSize;
}

namespace {

// How long the book may stay locked without changing before the holder counts as stuck.
constexpr std::int64_t kStuckMs = 10000;
// Pauses between looks at a busy lock: changes take milliseconds, so short ones first.
constexpr int kFirstPauseMs = 1;
constexpr int kLongestPauseMs = 16;

// Repeats step (given the bytes done so far, it moves more and returns how many) until size
// bytes have moved; false at an error or an early end.
template <class Step> bool Fully(std::size_t size, Step step)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAt(int fd, std::uint64_t offset, std::string_view bytes)
{
    return Fully(bytes.size(), [&](std::size_t done) {
        return pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    });
}

// size bytes of in from offset from to out at offset to: in the kernel where the file
// systems can, else through a buffer.
bool CopyRange(int in, std::uint64_t from, int out, std::uint64_t to, std::uint64_t size)
{
    loff_t inAt = static_cast<loff_t>(from), outAt = static_cast<loff_t>(to);
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t n = copy_file_range(in, &inAt, out, &outAt, static_cast<std::size_t>(size - done), 0);
        if (n > 0) {
            done += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || done != 0 || (errno != ENOSYS && errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP))
            return false;
        break;
    }
    std::vector<char> buffer(65536);
    while (done < size) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
        const ssize_t n = pread(in, buffer.data(), want, static_cast<off_t>(from + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !WriteAt(out, to + done, {buffer.data(), static_cast<std::size_t>(n)}))
            return false;
        done += static_cast<std::uint64_t>(n);
    }
    return true;
}

enum class Held { Book, Replaced, NoBook };

// What the locked fd holds: the book path names now, one a writer has replaced since the
// open, or no regular file at all.
Held WhatIsHeld(int fd, const std::string& path)
{
    struct stat held {}, named {};
    if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode))
        return Held::NoBook;
    if (stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return Held::Book;
    return Held::Replaced;
}

} // namespace

std::optional<BookFile> BookFile::Open(const std::string& path, Lock lock)
{
    const int operation = (lock == Lock::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    // While other programs change the book they hold the lock by turns, and each change
    // names a new file: that is progress, worth any wait. Only a book that stays locked and
    // unchanged is given up, after kStuckMs.
    std::optional<platform::FileStamp> seen;
    std::int64_t seenSince = 0;
    int pause = kFirstPauseMs;
    for (;;) {
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        int locked;
        do
            locked = flock(fd, operation);
        while (locked != 0 && errno == EINTR);
        const int lockError = errno;
        if (locked == 0) {
            const Held held = WhatIsHeld(fd, path);
            if (held == Held::Book)
                return BookFile(fd);
            close(fd);
            if (held == Held::NoBook)
                return std::nullopt;
            // Replaced between the open and the lock: the new book is the one to lock.
            continue;
        }
        close(fd);
        if (lockError != EWOULDBLOCK)
            return std::nullopt;
        const auto stamp = platform::StatRegularFile(path);
        if (!stamp)
            return std::nullopt;
        const std::int64_t now = platform::NowMs();
        if (!seen || !(*stamp == *seen)) {
            seen = stamp;
            seenSince = now;
        } else if (now - seenSince >= kStuckMs) {
            errno = EBUSY;
            return std::nullopt;
        }
        platform::SleepMs(pause);
        pause = std::min(pause * 2, kLongestPauseMs);
    }
}

BookFile::~BookFile()
{
    if (fd_ >= 0)
        close(fd_);
}

BookFile::BookFile(BookFile&& other) noexcept : fd_(other.fd_)
{
    other.fd_ = -1;
}

bool BookFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const
{
    return Fully(size, [&](std::size_t done) {
        return pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
    });
}

std::optional<std::uint32_t> BookFile::CheckedCount() const
{
    struct stat st {};
    char header[kHeaderSize];
    if (fstat(fd_, &st) != 0 || !ReadAt(0, header, sizeof header))
        return std::nullopt;
    const std::uint32_t count = ReadLe32(header);
    if (!LengthFits(count, static_cast<std::uint64_t>(st.st_size)))
        return std::nullopt;
    return count;
}

std::optional<std::uint32_t> BookFile::WellFormedCount() const
{
    const auto count = CheckedCount();
    if (!count)
        return std::nullopt;
    constexpr std::uint64_t kRecordsAtOnce = 64;
    std::vector<char> records(kRecordsAtOnce * kRecordSize);
    std::uint64_t first = 1;
    while (first <= *count) {
        // Records in a hole of a sparse file read as zeros, whose fields all end at once:
        // only those holding data are read.
        const off_t data = lseek(fd_, static_cast<off_t>(RecordOffset(first)), SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break;
        if (data >= 0) {
            const std::uint64_t holding = (static_cast<std::uint64_t>(data) - kHeaderSize) / kRecordSize + 1;
            if (holding > first) {
                first = holding;
                continue;
            }
        }
        const std::uint64_t n = std::min(kRecordsAtOnce, *count - first + 1);
        if (!ReadAt(RecordOffset(first), records.data(), n * kRecordSize))
            return std::nullopt;
        for (std::uint64_t i = 0; i < n; ++i) {
            const char* block = records.data() + i * kRecordSize + kBlockOffset;
            for (int field = 0; field < Contact::kFieldCount; ++field)
                if (!std::memchr(block + field * Contact::kFieldSize, '\0', Contact::kFieldSize))
                    return std::nullopt;
        }
        first += n;
    }
    return count;
}

bool BookFile::ReplaceEdited(const std::string& path, const Edit& edit) const
{
    struct stat st {};
    char header[kHeaderSize];
    if (fstat(fd_, &st) != 0 || !ReadAt(0, header, sizeof header))
        return false;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (edit.cutAt > size || edit.cutSize > size - edit.cutAt)
        return false;
    WriteLe32(header, edit.count);
    const std::uint64_t after = edit.cutAt + edit.cutSize;
    return platform::ReplaceFileAtomically(path, [&](int out) {
        return CopyRange(fd_, 0, out, 0, edit.cutAt) && CopyRange(fd_, after, out, edit.cutAt, size - after)
               && WriteAt(out, 0, {header, sizeof header}) && WriteAt(out, edit.putAt, edit.put);
    });
}

bool CreateIfMissing(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0 || CreateUnlessTaken(path);
}

bool CreateUnlessTaken(const std::string& path)
{
    // The header goes into a temporary file first and is linked under the real name,
    // which fails when the name exists: a half-written header is never seen, and a
    // book another process created meanwhile is kept and used.
    char header[kHeaderSize] = {};
    WriteLe32(header + 4, 12);
    WriteLe32(header + 8, 12);
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temp = name.data();
    bool ok = fchmod(fd, 0644) == 0 && write(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
              fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)
        ok = false;
    unlink(temp.c_str());
    return ok;
}

} // namespace mardock
