#pragma once

#include <string>
#include <vector>

namespace platform {

// What the file page shows under "My Computer": the root, the user's home folder and the
// volumes mounted for the user (removable media, other mounted disks, network shares).
enum class VolumeKind { Fixed, Removable, Network, Home, Other };

struct Volume {
    std::string path; // ends with '/'
    VolumeKind kind;
};

// The root, the home folder ($HOME when set) and the mounted volumes of /proc/self/mounts.
std::vector<Volume> ListVolumes();

// The volumes a mount table (the text of /proc/self/mounts) holds that a user browses:
// mount points under /media, /run/media and /mnt, and network file systems anywhere but
// the system's own folders. Mount points keep their escaped blanks decoded.
std::vector<Volume> MountedVolumes(const std::string& mountTable);

} // namespace platform
