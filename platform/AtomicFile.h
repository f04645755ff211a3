#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What tells one version of a file from another without reading it: which file it is,
// its size and its change times (nanoseconds since the epoch).
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0; // status change: moves with every write, and cannot be set back

    bool operator==(const FileStamp&) const = default;
};

// Stamp of a regular file; nullopt (errno set) when it is missing or not a regular file
// (EISDIR for a folder, EINVAL for a FIFO, device or socket).
std::optional<FileStamp> StatRegularFile(const std::string& path);

// Whole regular file as bytes; nullopt (errno set as above) when it cannot be read. A FIFO,
// device or folder is refused at once, before an open could block or touch a device.
// stamp, when given, receives the stamp of the version read. A file longer than maxBytes
// is refused (EFBIG) by its length before anything is read or allocated.
std::optional<std::string> ReadFileBytes(const std::string& path, FileStamp* stamp = nullptr,
                                         std::size_t maxBytes = SIZE_MAX);

// Replaces a file's content through a temporary file in the same folder and a rename,
// so readers see the old or the new file, never half of one, and a failed write leaves
// the old file whole. An existing file keeps its permissions; a symbolic link is
// followed. Only a regular file is replaced, and not a read-only one (no write
// permission bit, or none for this user: EACCES), as Windows refuses to write a
// read-only file even where the folder would allow the rename. False (errno set) on
// failure; the old file is then unchanged.
bool WriteFileAtomically(const std::string& path, std::string_view content);

// The same replacement with the new content written by fill into the temporary file's
// descriptor (open for writing, at offset 0); fill returning false fails the whole
// replacement and leaves the old file as it was. For content that is mostly copied from
// another file, which fill may do without taking it through memory.
bool ReplaceFileAtomically(const std::string& path, const std::function<bool(int fd)>& fill);

} // namespace platform
