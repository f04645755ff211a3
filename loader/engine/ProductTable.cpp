#include "loader/engine/ProductTable.h"

#include <algorithm>
#include <iterator>

namespace products {
namespace {

constexpr Product kProducts[] = {
    {0x4101, "Vorsk R31", 1},
    {0x4131, "OVX41 family", 1},
    {0x4132, "OVX42 family", 1},
    {0x4231, "Talvor LN310", 1},
    {0x4232, "Talvor LN320", 1},
    {0x4301, "C8753", 3},
    {0x4311, "C-Vorsk", 2},
    {0x4348, "C-Talvor", 1},
    {0x4431, "Talvor H30", 1},
    {0x4432, "Talvor H60", 1},
    {0x4433, "Talvor H33 IBM-POS", 1},
    {0x4434, "Talvor H36 (USB)", 1},
    {0x4435, "Talvor H66 (USB)", 1},
    {0x4D01, "OVL8753 R", 3},
    {0x4D11, "ZR-Vorsk", 2},
    {0x4D31, "Talvor K150", 1},
    {0x4D32, "Talvor K250", 1},
    {0x4E00, "TESK", 1},
    {0x4E31, "SIMPLOR STANDARD", 1},
    {0x4F01, "ZR8753 R", 3},
    {0x4F11, "Vorsk K207", 2},
    {0x4F29, "Pelmar H42", 1},
    {0x4F30, "Pelmar H33", 1},
    {0x4F31, "Pelmar H39", 1},
    {0x4F32, "Pelmar H45", 1},
    {0x4F4C, "VEYRA-Modem", 1},
    {0x4F4D, "Talvor ZR", 1},
    {0x5000, "PC-CARD RADIO", 1},
    {0x5010, "Flintar USB", 1},
    {0x5020, "Flintar IBM", 1},
    {0x5030, "OVX7000-KT Standard", 1},
    {0x5040, "Palmis PRO", 1},
    {0x5051, "C-Talvor II", 1},
    {0x5060, "Talvor ZR II", 1},
    {0x5064, "Veyra Module 51", 1},
    {0x5065, "Veyra Module 52", 1},
    {0x5510, "Aurin", 1},
    {0x6000, "Netrin Q53", 1},
    {0x6010, "Netrin Q51", 1},
    {0x6100, "Crystor Q53", 1},
    {0x7075, "OVL5820/2", 1},
};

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
    return std::find(std::begin(set), std::end(set), pid) != std::end(set);
}

} // namespace

const Product* FindProduct(std::uint16_t pid)
{
    for (const Product& p : kProducts)
        if (p.pid == pid)
            return &p;
    return nullptr;
}

std::string PidString(std::uint16_t pid)
{
    const Product* p = FindProduct(pid);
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
