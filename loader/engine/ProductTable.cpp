/*
 * Answers lookups by PID against fixed tables. FindProduct scans a product table in order and
 * returns a pointer to the first row with that PID. The other functions test whether a PID is in a
 * small set or find a device's limit row. PidString combines the product table with a set of PIDs
 * whose names are withheld.
 */
#include "loader/engine/ProductTable.h"

#include <algorithm>
#include <iterator>

namespace products {
namespace {

constexpr std::uint16_t kLinearImagePids[] = {0x6000, 0x6100, 0x6010};
constexpr DeviceLimit kDeviceLimits[] = {
    {0x5051, 38400, 1},
    {0x5064, 9600, 1},
    {0x5065, 9600, 1},
};
// Left out of the names of reported PIDs.
constexpr std::uint16_t kUnnamedPids[] = {0x5064, 0x5065};

template <std::size_t N>
bool Contains(const std::uint16_t (&set)[N], std::uint16_t pid)
{
    // Linear search. An empty result is the end pointer, so any PID not listed gives false.
    return std::find(std::begin(set), std::end(set), pid) != std::end(set);
}

} // namespace

const Product* FindProduct(std::uint16_t pid, std::span<const Product> table)
{
    // The first matching row wins, so if a table listed a PID twice, the later row could never be
    // found.
    for (const Product& p : table)
        if (p.pid == pid)
            return &p;
    return nullptr;
}

std::string PidString(std::uint16_t pid)
{
    const Product* p = FindProduct(pid);
    // "Unknown" covers two cases: the PID has no row, or it is in kUnnamedPids. For example,
    // 0x5064 has a row in kProducts but still yields "Unknown".
    return p && !Contains(kUnnamedPids, pid) ? p->name : "Unknown";
}

bool IsLinearImagePid(std::uint16_t pid)
{
    return Contains(kLinearImagePids, pid);
}

bool IsRadioReaderPid(std::uint16_t pid)
{
    return Contains(kRadioReaderPids, pid);
}

const DeviceLimit* FindDeviceLimit(std::uint16_t pid)
{
    for (const DeviceLimit& limit : kDeviceLimits)
        if (limit.pid == pid)
            return &limit;
    return nullptr;
}

} // namespace products
