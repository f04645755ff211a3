/*
 * Translates COM port names into device paths. A name is reduced to its number, the number is
 * looked up under [Ports] in the map file, and a port the file does not list falls back to the
 * built-in ranges.
 */
#include "platform/PortMap.h"

#include "platform/Paths.h"
#include "platform/Profile.h"

#include <cstdlib>

namespace platform {
namespace {

struct DefaultRange {
    int first;        // first port number of the range
    int last;
    const char* stem; // device path without its index
};

// The ranges do not overlap; the index counts from 0 within a range, so COM7 gives 7 - 5 = 2,
// "/dev/ttyUSB2".
constexpr DefaultRange kDefaults[] = {
    {1, 4, "/dev/ttyS"},
    {5, 12, "/dev/ttyUSB"},
    {13, 20, "/dev/ttyACM"},
};

} // namespace

int PortNumberFromName(std::string_view name)
{
    // "\\.\COM3" and "COM3:" both come down to "COM3" here.
    if (name.substr(0, 4) == "\\\\.\\")
        name.remove_prefix(4);
    if (!name.empty() && name.back() == ':')
        name.remove_suffix(1);
    // Only one or two digits may follow "COM", which is compared without regard to case.
    if (name.size() < 4 || name.size() > 5 || !ProfileNamesEqual(name.substr(0, 3), "COM"))
        return 0;
    int number = 0;
    for (char c : name.substr(3)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    // A leading zero is refused, so "COM03" and "COM0" give 0, as does "COM21", past
    // kLastPortNumber.
    if (name[3] == '0' || number < kFirstPortNumber || number > kLastPortNumber)
        return 0;
    return number;
}

std::string PortName(int number)
{
    return "COM" + std::to_string(number);
}

std::string DefaultPortDevice(int number)
{
    for (const DefaultRange& range : kDefaults)
        if (number >= range.first && number <= range.last)
            return range.stem + std::to_string(number - range.first);
    return "";
}

std::string PortMapFile()
{
    const char* file = std::getenv("QUENDRIX_PORT_MAP");
    if (file && *file)
        return file;
    return SettingsFolder() + "ports.ini";
}

std::string PortDevicePath(int number)
{
    if (number < kFirstPortNumber || number > kLastPortNumber)
        return "";
    // A marker default tells a missing entry from an empty one.
    constexpr const char* kMissing = "\x01";
    std::string path = GetPrivateProfileString("Ports", PortName(number), kMissing, PortMapFile());
    // Only an absent key takes the default; "COM3=" gives "", and a relative path also gives "",
    // both meaning no port.
    if (path == kMissing)
        return DefaultPortDevice(number);
    if (path.empty() || path[0] != '/')
        return "";
    return path;
}

std::string PortDevicePath(std::string_view name)
{
    return PortDevicePath(PortNumberFromName(name));
}

} // namespace platform
