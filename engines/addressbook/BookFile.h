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
inline std::uint64_t RecordOffset(std::uint64_t index)
{
    return kHeaderSize + (index - 1) * kRecordSize;
}

// True when a file of size bytes can hold count records and nothing else.
bool LengthFits(std::uint32_t count, std::uint64_t size);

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

    // The header's count, when the header is whole and the file's length (from the file
    // system, before any record is read) agrees with it.
    std::optional<std::uint32_t> CheckedCount() const;
    // CheckedCount of a whole book: every text field of every record also ends with its
    // NUL. The records are read a few at a time, so a book of any size takes little memory.
    std::optional<std::uint32_t> WellFormedCount() const;
    bool ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const;

    // A change of the book: the bytes [cutAt, cutAt + cutSize) taken out, then put written
    // at putAt of what is left (over it or after its end), and the header's count set.
    struct Edit {
        std::uint32_t count = 0;
        std::uint64_t cutAt = 0;
        std::uint64_t cutSize = 0;
        std::uint64_t putAt = 0;
        std::string_view put;
    };
    // Replaces the book at path (this file, held) with its bytes changed by edit, through a
    // temporary file and a rename, so a crash leaves the old book or the new one whole. The
    // bytes are copied file to file: no change takes the book through memory.
    bool ReplaceEdited(const std::string& path, const Edit& edit) const;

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

} // namespace mardock
