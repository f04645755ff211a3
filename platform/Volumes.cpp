/*
 * Builds the list of places a file browser offers, from the environment and the kernel's mount
 * table. ListVolumes starts with the root and the home folder, reads /proc/self/mounts into one
 * string and passes it to MountedVolumes. MountedVolumes parses the first three fields of each
 * line, decodes the escaped mount point, drops system locations and keeps user mount folders and
 * network file systems, each with a kind. The helpers are pure text functions and keep no state.
 */
#include "platform/Volumes.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The kernel writes blanks, tabs, newlines and backslashes of a mount point as \ooo.
std::string Unescape(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash is decoded only when three octal digits follow it; otherwise it is copied as
        // is. For example "My\040Disk" becomes "My Disk", since octal 040 is 32, a blank, and the
        // loop's own ++i then steps past the last digit.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string_view::npos) {
                out += static_cast<char>(std::stoi(std::string(digits), nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool IsNetworkType(std::string_view type)
{
    // Only an exact type match counts, so other fuse file systems are not treated as network ones.
    for (std::string_view net : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "davfs", "fuse.davfs2", "9p"})
        if (type == net)
            return true;
    return false;
}

std::string WithSlash(std::string path)
{
    // An empty path becomes "/".
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

std::vector<Volume> MountedVolumes(const std::string& mountTable)
{
    std::vector<Volume> volumes;
    std::istringstream lines(mountTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string source, point, type;
        // Fields are split on whitespace, which is why a blank in a mount point must still be
        // escaped here; lines with fewer than three fields are skipped.
        if (!(fields >> source >> point >> type))
            continue;
        point = Unescape(point);
        const bool userPlace = StartsWith(point, "/media/") || StartsWith(point, "/run/media/") || StartsWith(point, "/mnt/");
        // /run counts as a system place except under /run/media, so a mount below /run/user is
        // dropped even with a network type, while "/srv/share" of type nfs is kept.
        const bool systemPlace = point == "/" || StartsWith(point, "/proc") || StartsWith(point, "/sys") ||
                                 StartsWith(point, "/dev") || (StartsWith(point, "/run") && !userPlace) ||
                                 StartsWith(point, "/boot");
        const bool network = IsNetworkType(type);
        if (systemPlace || (!userPlace && !network))
            continue;
        // The network test comes first, so an nfs mount under /media/ is Network. Otherwise
        // "/mnt/data" from "/dev/sdb1" is Fixed, and the same point from "tmpfs" is Other.
        VolumeKind kind = network ? VolumeKind::Network
                          : (StartsWith(point, "/media/") || StartsWith(point, "/run/media/")) ? VolumeKind::Removable
                          : StartsWith(source, "/dev/") ? VolumeKind::Fixed
                                                        : VolumeKind::Other;
        volumes.push_back({WithSlash(point), kind});
    }
    return volumes;
}

std::vector<Volume> ListVolumes()
{
    // The root always comes first; a "/" line in the table is never added again because it counts
    // as a system place.
    std::vector<Volume> volumes{{"/", VolumeKind::Fixed}};
    // HOME is used only when it is set, non-empty and not the root itself.
    if (const char* home = std::getenv("HOME"); home && *home && std::string_view(home) != "/")
        volumes.push_back({WithSlash(home), VolumeKind::Home});
    std::ifstream mounts("/proc/self/mounts");
    std::stringstream text;
    text << mounts.rdbuf();
    for (Volume& volume : MountedVolumes(text.str()))
        volumes.push_back(std::move(volume));
    return volumes;
}

} // namespace platform
