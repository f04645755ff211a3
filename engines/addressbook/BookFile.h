#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The address-book file "AddressBook.adb": a 12-byte header (count, 12, 12; 32-bit
// little-endian) and one 1800-byte record per contact (index, two zero words, the
// contact block, three zero bytes). Internal to the library.
namespace mardock {

inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kRecordSize = 1800;
inline constexpr std::size_t kBlockOffset = 12; // of the contact block in a record

std::uint32_t ReadLe32(const char* bytes);
void WriteLe32(char* bytes, std::uint32_t value);

// Offset of record index (1-based).
inline std::uint64_t RecordOffset(std::uint32_t index)
{
    return kHeaderSize + std::uint64_t(index - 1) * kRecordSize;
}

// True when a file of size bytes can hold count records and nothing else.
bool LengthFits(std::uint32_t count, std::uint64_t size);

// True when bytes form a whole book: a header, a length that agrees with its count,
// and every text field ending with its NUL. count receives the header's count.
bool IsWellFormed(std::string_view bytes, std::uint32_t& count);

// The file opened for reading and writing under an advisory lock (shared for
// readers, exclusive for writers), held until the object ends. Writers replace the
// file by a rename, so the lock is taken again when the path names another file
// by the time it is granted. Open waits for the lock as long as the book keeps
// changing under other holders; it gives up (nullopt, errno EBUSY) only when the
// book stays locked and unchanged for ten seconds: a holder that hangs. Its pauses
// go through the platform clock.
class BookFile {
public:
    enum class Lock { Shared, Exclusive };

    static std::optional<BookFile> Open(const std::string& path, Lock lock);
    ~BookFile();
    BookFile(BookFile&& other) noexcept;
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;
    BookFile& operator=(BookFile&&) = delete;

    // The header's count, when the header is whole and the length agrees with it.
    std::optional<std::uint32_t> CheckedCount() const;
    bool ReadAll(std::string& bytes) const;
    bool ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const;
    // Replaces the book at path (this file, held) with its bytes followed by record and
    // its header's count set to count, as Replace does; the bytes are copied file to
    // file, so an addition costs no pass of the book through memory.
    bool ReplaceAppending(const std::string& path, std::uint32_t count, std::string_view record) const;

private:
    explicit BookFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Creates the file with an empty header unless it exists. Never replaces a file,
// even one another process creates at the same moment. False when it can be
// neither found nor created.
bool CreateIfMissing(const std::string& path);
// Its second half, for a name that was missing a moment ago: creates the book, or,
// when another process has created it meanwhile, keeps that one. True either way.
bool CreateUnlessTaken(const std::string& path);

// Replaces the file with bytes through a temporary file and a rename, so a crash
// leaves the old book or the new one whole.
bool Replace(const std::string& path, std::string_view bytes);

} // namespace mardock
