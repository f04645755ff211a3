#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string EnvPath(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : "";
}

std::string HomeFolder()
{
    std::string home = EnvPath("HOME");
    if (!home.empty())
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

} // namespace

bool MakeFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return false;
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
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

std::string ProgramFolder()
{
    std::string dir = EnvPath("QUENDRIX_DATA_DIR");
    if (dir.empty()) {
        char buffer[4096];
        dir = getcwd(buffer, sizeof buffer) ? buffer : ".";
    }
    return WithSlash(dir);
}

std::string SettingsFolder()
{
    std::string dir = EnvPath("QUENDRIX_CONFIG_DIR");
    if (dir.empty()) {
        std::string base = EnvPath("XDG_CONFIG_HOME");
        if (base.empty() || base[0] != '/') // the XDG rules ignore a relative path
            base = HomeFolder() + "/.config";
        dir = WithSlash(base) + "quendrix";
    }
    MakeFolders(dir, 0700);
    return WithSlash(dir);
}

} // namespace platform
