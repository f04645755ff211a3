#include "engines/addressbook/BookFile.h"

#include "engines/addressbook/Contact.h"
#include "platform/AtomicFile.h"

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

bool IsWellFormed(std::string_view bytes, std::uint32_t& count)
{
    if (bytes.size() < kHeaderSize)
        return false;
    count = ReadLe32(bytes.data());
    if (!LengthFits(count, bytes.size()))
        return false;
    for (std::uint32_t index = 1; index <= count; ++index) {
        const char* block = bytes.data() + RecordOffset(index) + kBlockOffset;
        for (int field = 0; field < Contact::kFieldCount; ++field)
            if (!std::memchr(block + field * Contact::kFieldSize, '\0', Contact::kFieldSize))
                return false;
    }
    return true;
}

std::optional<BookFile> BookFile::Open(const std::string& path, Lock lock)
{
    // A bounded number of turns: each one means a writer replaced the file meanwhile.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        int locked;
        do
            locked = flock(fd, lock == Lock::Shared ? LOCK_SH : LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat held {}, named {};
        if (locked == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && stat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return BookFile(fd);
        close(fd);
        if (locked != 0 || !S_ISREG(held.st_mode))
            return std::nullopt;
    }
    return std::nullopt;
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
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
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

bool BookFile::ReadAll(std::string& bytes) const
{
    struct stat st {};
    if (fstat(fd_, &st) != 0 || st.st_size < 0)
        return false;
    bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    return ReadAt(0, bytes.data(), bytes.size());
}

bool CreateIfMissing(const std::string& path)
{
    if (access(path.c_str(), F_OK) == 0)
        return true;
    // The header goes into a temporary file first and is linked under the real name,
    // which fails when the name exists: a half-written header is never seen, and a
    // book another process creates meanwhile is kept.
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

bool Replace(const std::string& path, std::string_view bytes)
{
    return platform::WriteFileAtomically(path, bytes);
}

} // namespace mardock
