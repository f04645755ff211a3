/*
 * Resolves the suite's folders on disk (data, settings, and the shipped data or documentation),
 * each returned ending in '/'. A QUENDRIX_ variable is tried first, then the XDG variable when it
 * holds an absolute path, then the home folder. The *Path functions only compute a folder;
 * ProgramFolder and SettingsFolder also create it with MakeFolders, and ProgramFolder then seeds
 * the user's data folder from ShippedFolder through SeedFolder. SeedFolder copies only files the
 * target lacks, and SeedFile writes each copy under a temporary name and links it into place, so
 * no half-written copy ever carries the real name.
 */
#include "platform/Paths.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::string WithSlash(std::string path)
{
    // Adds '/' only when it is missing, so "" becomes "/" and "a/" stays "a/".
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string EnvPath(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and one set to "" both give "", so callers test only empty().
    return value && *value ? value : "";
}

std::string HomeFolder()
{
    std::string home = EnvPath("HOME");
    if (!home.empty())
        return home;
    // Falls back to the password database when HOME is unset or empty, then to /tmp when that has
    // no home entry either.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutablePath()
{
    std::vector<char> buffer(4096);
    // The string is built from the returned length, as readlink writes no terminating '\0'; a
    // failure gives "", which ShippedFolderOf takes as no shipped folder.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string ParentFolder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // "/usr/bin/q" gives "/usr/bin"; "/q" and a name without '/' give "/".
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Copies one file as a new file of folder: written in full under a temporary name, then
// linked to its name, which fails harmlessly when another program got there first.
void SeedFile(const std::string& source, const std::string& target)
{
    // An unreadable source copies nothing; the target stays missing, so a later seeding tries it
    // again.
    const std::optional<std::string> bytes = ReadFileBytes(source);
    if (!bytes)
        return;
    // The temporary sits in the target's folder, so link joins two names in one file system;
    // mkostemp replaces the six X with a unique suffix.
    std::string temp = target + ".seedXXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    // mkostemp creates the file with mode 0600; the seeded copy gets 0644.
    bool written = fchmod(fd, 0644) == 0;
    // A short write continues from done and EINTR retries; any other error, or a write of zero
    // bytes, ends the loop with written false.
    for (std::size_t done = 0; written && done < bytes->size();) {
        const ssize_t n = write(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // The data must be on disk before the target name can point at it; a failed fsync discards the
    // copy.
    written = fsync(fd) == 0 && written;
    close(fd);
    // Unlike rename, link never replaces: when the target appeared meanwhile it fails and that
    // file stays as it is.
    if (written)
        link(temp.c_str(), target.c_str());
    // The temporary name goes in every case; after a link the data lives on under the target name.
    unlink(temp.c_str());
}

} // namespace

std::string UserDataFolder()
{
    std::string base = EnvPath("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') // the XDG rules ignore a relative path
        base = HomeFolder() + "/.local/share";
    // With HOME=/home/u and no XDG_DATA_HOME: "/home/u/.local/share/quendrix/".
    return WithSlash(base) + "quendrix/";
}

std::string ShippedFolderOf(Shipped what, const std::string& executablePath)
{
    if (executablePath.empty())
        return "";
    // "/opt/q/bin/prog" gives the prefix "/opt/q", so the data folder tried is
    // "/opt/q/share/quendrix".
    const std::string prefix = ParentFolder(ParentFolder(executablePath));
    const std::string installed = WithSlash(prefix) + (what == Shipped::Data ? "share/quendrix" : "share/doc/quendrix");
    if (IsFolder(installed))
        return WithSlash(installed);
    // A program of the build tree takes what the source tree holds.
    const std::string build = WithSlash(Q_PLATFORM_BUILD_DIR);
    // The build folder is compared with its trailing '/', so a sibling folder whose name merely
    // begins the same does not match.
    if (executablePath.compare(0, build.size(), build) == 0) {
        const std::string source = WithSlash(Q_PLATFORM_SOURCE_DIR) + (what == Shipped::Data ? "data" : "docs");
        if (IsFolder(source))
            return WithSlash(source);
    }
    return "";
}

std::string ShippedFolder(Shipped what)
{
    return ShippedFolderOf(what, ExecutablePath());
}

void SeedFolder(const std::string& folder, const std::string& shipped)
{
    // An empty shipped path, or one that cannot be opened, seeds nothing.
    DIR* dir = shipped.empty() ? nullptr : opendir(shipped.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string target = WithSlash(folder) + name;
        struct stat st {};
        // lstat makes a dangling symlink count as present; an error other than ENOENT (such as
        // EACCES) also skips the name.
        if (lstat(target.c_str(), &st) == 0 || errno != ENOENT)
            continue; // the user's, whatever it is
        // Only regular files are copied; subfolders and other entries are skipped.
        if (StatRegularFile(WithSlash(shipped) + name))
            SeedFile(WithSlash(shipped) + name, target);
    }
    closedir(dir);
}

bool MakeFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return false;
    // mkdir runs on each prefix that ends before a '/' and then on the whole path: "/a/b" tries
    // "/a", then "/a/b". Starting at 1 skips the root itself, and EEXIST is accepted whatever the
    // existing entry is.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    // An existing non-folder got past EEXIST above; ENOTDIR tells the caller why.
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

namespace {

// The data folder is the user's own, created and seeded, unless $QUENDRIX_DATA_DIR names one.
bool DataFolderIsUsersOwn()
{
    return EnvPath("QUENDRIX_DATA_DIR").empty();
}

} // namespace

std::string ProgramFolderPath()
{
    // The named folder is used as given (a relative path too), only with '/' appended.
    return DataFolderIsUsersOwn() ? UserDataFolder() : WithSlash(EnvPath("QUENDRIX_DATA_DIR"));
}

std::string ProgramFolderSeed()
{
    return DataFolderIsUsersOwn() ? ShippedFolder(Shipped::Data) : std::string();
}

std::string ProgramFolder()
{
    const std::string folder = ProgramFolderPath();
    // The trailing '/' is dropped before creating. Seeding runs on each call but copies only
    // missing files, and it is skipped when the folder could not be made.
    if (DataFolderIsUsersOwn() && MakeFolders(folder.substr(0, folder.size() - 1), 0700))
        SeedFolder(folder, ProgramFolderSeed());
    return folder;
}

std::string SettingsFolderPath()
{
    std::string dir = EnvPath("QUENDRIX_CONFIG_DIR");
    if (dir.empty()) {
        std::string base = EnvPath("XDG_CONFIG_HOME");
        if (base.empty() || base[0] != '/') // the XDG rules ignore a relative path
            base = HomeFolder() + "/.config";
        dir = WithSlash(base) + "quendrix";
    }
    return WithSlash(dir);
}

std::string SettingsFolder()
{
    const std::string folder = SettingsFolderPath();
    // The result is ignored: the path is returned even when it could not be created, so a later
    // read or write meets the error.
    MakeFolders(folder.substr(0, folder.size() - 1), 0700);
    return folder;
}

} // namespace platform
