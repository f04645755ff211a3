/*
 * Provides a per-user private temporary folder and makes unique files and folders inside it.
 * PrivateTempDir tries a folder under $XDG_RUNTIME_DIR, then one under /tmp named with the
 * effective uid, each verified by CheckPrivate. CreateTempFile and CreateTempFolder call it on
 * every use and let mkostemps or mkdtemp fill the XXXXXX part of the name.
 */
#include "platform/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A private folder: ours, a real folder (no link), nobody else may enter.
bool CheckPrivate(const std::string& dir)
{
    // An existing entry is accepted here and judged by lstat below, which does not follow links,
    // so a link at the path fails the directory test.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        errno = EPERM;
        return false;
    }
    // Group or other permission bits on our own folder are removed rather than refused.
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

std::string PrivateTempDir()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or empty runtime path is ignored, and a failed check there falls through to the
    // /tmp folder.
    if (runtime && runtime[0] == '/') {
        const std::string dir = std::string(runtime) + "/quendrix";
        if (CheckPrivate(dir))
            return dir + "/";
    }
    const std::string dir = "/tmp/quendrix-" + std::to_string(geteuid());
    if (CheckPrivate(dir))
        return dir + "/";
    return "";
}

int CreateTempFile(const std::string& prefix, const std::string& suffix, std::string& path)
{
    const std::string dir = PrivateTempDir();
    if (dir.empty())
        return -1;
    std::string name = dir + prefix + "XXXXXX" + suffix;
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    // The suffix length tells mkostemps where the six X's end; O_CLOEXEC keeps the descriptor out
    // of child programs. path is set only on success.
    const int fd = mkostemps(buffer.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return -1;
    path = buffer.data();
    return fd;
}

std::string CreateTempFolder(const std::string& prefix)
{
    const std::string dir = PrivateTempDir();
    if (dir.empty())
        return "";
    std::string name = dir + prefix + "XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return "";
    return std::string(buffer.data()) + "/";
}

} // namespace platform
