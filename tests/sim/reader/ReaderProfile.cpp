#include "ReaderProfile.h"

namespace sim {
namespace {

// The programs put the enter string "$+" in front of a query.
std::string WithoutEnter(std::string line)
{
    while (line.rfind("$+", 0) == 0)
        line.erase(0, 2);
    return line;
}

} // namespace

std::string ReaderProfile::Answer(const std::string& line) const
{
    const std::string command = WithoutEnter(line);
    if (command == "$!")
        return identity_ + "\r\n";
    return "";
}

} // namespace sim
