/*
 * Writes a temporary port map file from the given entries and points QUENDRIX_PORT_MAP at it.
 * Every port number the platform knows gets a line in the file, and the ones not given are left
 * empty. The file is unlinked when the object ends.
 */
#include "tests/support/ScopedPortMap.h"

#include "platform/PortMap.h"
#include "platform/TempDir.h"

#include <set>
#include <sstream>
#include <unistd.h>

namespace test {
namespace {

// Writes the map file and answers its path ("" when it could not be made).
std::string WriteMap(const std::string& entries)
{
    std::set<std::string> listed;
    std::istringstream in(entries);
    for (std::string line; std::getline(in, line);)
        listed.insert(line.substr(0, line.find('=')));
    std::string text = "[Ports]\n" + entries;
    // Ensures the added empty entries start on a line of their own.
    if (text.back() != '\n')
        text += '\n';
    // For input "COM3=/dev/pts/5", COM3 keeps its value and every other port name is written as
    // "name=" with nothing after it.
    for (int n = platform::kFirstPortNumber; n <= platform::kLastPortNumber; ++n) {
        const std::string key = platform::PortName(n);
        if (!listed.count(key))
            text += key + "=\n";
    }
    std::string path;
    const int fd = platform::CreateTempFile("portmap", ".ini", path);
    if (fd >= 0) {
        const ssize_t n = write(fd, text.data(), text.size());
        (void)n;
        close(fd);
    }
    return path;
}

} // namespace

ScopedPortMap::ScopedPortMap(const std::string& entries)
    : path_(WriteMap(entries)), variable_("QUENDRIX_PORT_MAP", path_)
{
}

ScopedPortMap::~ScopedPortMap()
{
    if (!path_.empty())
        unlink(path_.c_str());
}

} // namespace test
