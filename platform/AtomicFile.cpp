/*
 * POSIX file helpers: stamping a regular file, reading it whole within a size limit, and replacing
 * it through a temporary file and a rename. Reads check the file type twice, by path before the
 * open and on the descriptor after it, so the returned stamp describes the file actually read.
 * Replacement resolves a symbolic link and refuses non-regular or unwritable targets. It then
 * writes a hidden temporary file beside the target, syncs it, renames it over the target and syncs
 * the folder. Each failure path keeps the errno of the step that failed.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Saves errno when constructed and restores it at scope exit, so a close or unlink done while
// cleaning up cannot replace the error the caller sees.
struct ErrnoKeeper {
    int saved = errno;
    ~ErrnoKeeper() { errno = saved; }
};

mode_t NewFileMode()
{
    // umask() cannot be read without changing it (not thread-safe); /proc shows it.
    mode_t mask = 022;
    // When /proc cannot be read or has no Umask line, the mask stays 022; a mask of 027 gives 0640
    // and the default gives 0644.
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(f);
    }
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        // write may accept only part of the buffer, so the loop continues from done; an
        // interrupted call is retried.
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int NotRegularError(mode_t mode)
{
    // Every non-regular type except a folder reports EINVAL.
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

std::int64_t Nanoseconds(const timespec& t)
{
    // Example: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp StampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = Nanoseconds(st.st_mtim);
    stamp.changedNs = Nanoseconds(st.st_ctim);
    return stamp;
}

std::string FolderOf(const std::string& path)
{
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::optional<FileStamp> StatRegularFile(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        errno = NotRegularError(st.st_mode);
        return std::nullopt;
    }
    return StampOf(st);
}

std::optional<std::string> ReadFileBytes(const std::string& path, FileStamp* stamp, std::size_t maxBytes)
{
    // Checked before the open too: opening a terminal device may raise its modem lines.
    if (!StatRegularFile(path))
        return std::nullopt;
    // Non-blocking, so a FIFO put in the file's place between the checks cannot hang
    // the open; it is then refused by the second check.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        ErrnoKeeper keep;
        close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        errno = NotRegularError(st.st_mode);
        return std::nullopt;
    }
    // The length reported by fstat is checked before anything is reserved or read.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        close(fd);
        errno = EFBIG;
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ErrnoKeeper keep;
            close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same bound.
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) {
            close(fd);
            errno = EFBIG;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // The stamp comes from the fstat taken before reading, not from the file's state after the
    // last read.
    if (stamp)
        *stamp = StampOf(st);
    return content;
}

bool WriteFileAtomically(const std::string& path, std::string_view content)
{
    return ReplaceFileAtomically(path, [content](int fd) { return WriteAll(fd, content); });
}

bool ReplaceFileAtomically(const std::string& path, const std::function<bool(int fd)>& fill)
{
    std::string target = path;
    struct stat st {};
    bool exists = false;
    // When lstat fails, for example because the file does not exist yet, exists stays false and a
    // new file is created with the umask-derived mode.
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            char resolved[PATH_MAX];
            // realpath resolves the whole chain of links; a link whose target is missing fails
            // here, and the function returns false.
            if (!realpath(path.c_str(), resolved))
                return false;
            target = resolved;
            exists = stat(target.c_str(), &st) == 0;
        } else {
            exists = true;
        }
        if (exists && !S_ISREG(st.st_mode)) {
            errno = NotRegularError(st.st_mode);
            return false;
        }
        // The permission bits are checked too: root passes every access() test.
        if (exists && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
                       || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
            errno = EACCES;
            return false;
        }
    }

    const std::string folder = FolderOf(target);
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file sits in the target's own folder so that the rename stays on one file
    // system. mkostemp replaces the XXXXXX.
    std::string temp = folder + "/." + base + ".XXXXXX";
    // mkostemp rewrites its argument in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> buffer(temp.begin(), temp.end());
    buffer.push_back('\0');
    const int fd = mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temp = buffer.data();

    // An existing file passes on all of its mode bits, including setuid, setgid and sticky. A new
    // file gets 0666 minus the umask rather than the 0600 that mkostemp uses.
    const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
    // The calls short-circuit in order: a failing fchmod skips fill, and a failing fill skips
    // fsync.
    bool ok = fchmod(fd, mode) == 0 && fill(fd) && fsync(fd) == 0;
    // A failing close also fails the replacement, since close can report errors from earlier
    // writes.
    if (close(fd) != 0)
        ok = false;
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (ok && rename(temp.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok) {
        ErrnoKeeper keep;
        unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // Errors from syncing the folder are ignored; the content has already replaced the target,
        // so the result stays true.
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

} // namespace platform
